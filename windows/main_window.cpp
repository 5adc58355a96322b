/*
 * Connects a folder's file list, the record loader and the chart. A folder goes to watch_, whose
 * listing fills fileList_; a pick starts loader_, and the document's signals then bring the
 * records to the chart through showRecords(). News of a changed file comes back from watch_ to
 * reloadSelectedFile(). What arrives at a bad moment, during a load or under a modal window, is
 * held in the pending fields and replayed by runPendingNotices(). Exporting runs beside all this
 * with its own progress box and leaves the window usable.
 */
#include "main_window.h"

#include "capture_window.h"
#include "chart/chart_data_array.h"
#include "chart/chart_setup.h"
#include "chart/chart_view.h"
#include "chart_option_panel.h"
#include "export/workbook_notice.h"
#include "file_list_panel.h"
#include "folder_dialog.h"
#include "folders/folder_watch.h"
#include "help_launcher.h"
#include "loading/record_loader.h"
#include "range_window.h"
#include "record_drop_target.h"
#include "records/file_name.h"
#include "records/record_document.h"
#include "review_window.h"
#include "services/app_context.h"
#include "services/file_opener.h"
#include "services/message_boxes.h"
#include "settings/folder_config.h"
#include "settings/settings_write_notice.h"
#include "spreadsheet_export_run.h"
#include "spreadsheet_sender.h"
#include "widgets/chart_description.h"
#include "widgets/clickable_label.h"
#include "widgets/commit_line_edit.h"
#include "widgets/form_controls.h"
#include "widgets/frame_centring.h"
#include "widgets/gradient_label.h"
#include "widgets/hand_cursor.h"
#include "widgets/input_block.h"
#include "widgets/progress_overlay.h"
#include "widgets/run_modal.h"
#include "widgets/screen_fit.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <utility>

namespace {

// Shared by the chart widget and its option panel, so that the range fields over the chart's
// corners stay on it. In twips: 120 + 15015 = 15135 and 2760 + 8175 = 10935, just inside the
// window's 15240 by 11025.
const QRect kChartRect = twipsRect(120, 2760, 15015, 8175);

} // namespace

MainWindow::MainWindow(const AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    // Has to come first: startUp() lists a folder through watch_ and loads settings through
    // options_, both created here.
    buildControls();
    startUp();
}

// The order of creation counts: a child widget made later lies in front of its earlier siblings,
// so what covers the chart is made after it. Signals are connected once all their senders and
// receivers exist.
void MainWindow::buildControls()
{
    setWindowTitle(QStringLiteral("QM820 - Graph Viwer OV1.2.0"));
    setFixedSize(twipsToPixels(15240), twipsToPixels(11025));
    setFont(boldFont(QStringLiteral("Arial"), 9));

    fileList_ = new FileListPanel(this);
    fileList_->setGeometry(twipsRect(120, 120, 3495, 2535));
    listRefreshTimer = new QTimer(this);
    // Single shot, so one folder change gives one listing; starting it again while it runs begins
    // the 50 ms anew.
    listRefreshTimer->setSingleShot(true);
    listRefreshTimer->setInterval(50);

    pathCaption = new QLabel(this);
    pathCaption->setGeometry(twipsRect(3960, 240, 615, 255));
    folderLabel = new ClickableLabel(this);
    frameLabel(folderLabel, twipsRect(4560, 240, 5415, 255));
    folderLabel->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 0, 255); color: rgb(255, 255, 0);"));
    folderLabel->setCursor(handCursor());

    helpButton = makeFaceButton(this, twipsRect(10080, 120, 495, 375), kLightBlue);
    helpButton->setFont(boldFont(QStringLiteral("Arial"), 12));
    helpButton->setText(QStringLiteral("?"));
    helpButton->setToolTip(QStringLiteral("Help"));
    savePictureButton = makeFaceButton(this, twipsRect(10680, 120, 1815, 375), kLightBlue);
    excelButton = makeFaceButton(this, twipsRect(12600, 120, 1215, 375), kLightBlue);
    excelButton->setText(QStringLiteral("Excel"));
    closeButton = makeFaceButton(this, twipsRect(13920, 120, 1215, 375), kLightBlue);
    for (QPushButton* button : {helpButton, savePictureButton, excelButton, closeButton})
        button->setCursor(handCursor());

    chart_ = context_.makeChart(this);
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->widget()->setGeometry(kChartRect);
    // The panel keeps a reference to the chart, so the chart must exist before it.
    options_ = new ChartOptionPanel(ChartWindowKind::Main, this, *chart_, kChartRect, context_);

    // The range button lies over the chart, in front of it.
    rangeButton = makeFaceButton(this, twipsRect(1440, 2760, 1575, 375), QColor(255, 192, 192));
    // Stays off until the first pick; onFilePicked() and onFilesPicked() turn it on.
    rangeButton->setEnabled(false);
    rangeButton->raise();

    exportBanner =
        new GradientLabel(QStringLiteral("Please wait..... Sending Data to Excel."), this);
    exportBanner->setGeometry(twipsRect(3720, 5040, 8055, 735));
    exportBanner->hide();

    // Over the chart's top margin, right of the range button; hidden until
    // the settings cannot be stored anywhere.
    settingsNoticeLine = new ClickableLabel(this);
    settingsNoticeLine->setGeometry(twipsRect(3120, 2790, 11880, 480));
    settingsNoticeLine->setWordWrap(true);
    settingsNoticeLine->setStyleSheet(QStringLiteral(
        "background-color: rgb(255, 255, 192); color: black; border: 1px solid gray;"));
    settingsNoticeLine->hide();

    loadProgress_ = new ProgressOverlay(this);
    // Separate from the load's box because an export leaves the file list usable, and a load may
    // begin while it runs.
    exportProgress_ = new ProgressOverlay(this);
    exportRun_ = new SpreadsheetExportRun(this);
    loader_ = new RecordLoader(*context_.document, this);
    loadInputBlock_ = new InputBlock(*this);
    watch_ = new FolderWatch(1000, this);
    auto* drops = new RecordDropTarget(*this);
    // The review opens from the chart's menu and by a key; the window's
    // own controls stay as they are.
    review_ = new ReviewWindow(context_, *chart_, this);
    chart_->addMenuEntry(tr("檢閱測試… (Ctrl+R)"), [this] { review_->open(); });

    nameControls({{fileList_, "fileListFrame"},
                  {fileList_->list(), "fileList"},
                  {listRefreshTimer, "listRefreshTimer"},
                  {pathCaption, "pathCaption"},
                  {folderLabel, "folderLabel"},
                  {helpButton, "helpButton"},
                  {savePictureButton, "savePictureButton"},
                  {excelButton, "excelButton"},
                  {closeButton, "closeButton"},
                  {rangeButton, "rangeButton"},
                  {exportBanner, "exportBanner"},
                  {settingsNoticeLine, "settingsNoticeLine"},
                  {loadProgress_, "loadProgress"},
                  {exportProgress_, "exportProgress"},
                  {loader_, "loader"}});

    connectLoading();
    connect(fileList_, &FileListPanel::picked, this, &MainWindow::onFilePicked);
    connect(fileList_, &FileListPanel::pickedSeveral, this, &MainWindow::onFilesPicked);
    connect(drops, &RecordDropTarget::folderDropped, this, &MainWindow::showDataFolder);
    connect(drops, &RecordDropTarget::recordFileDropped, this, &MainWindow::openRecordFile);
    connect(watch_, &FolderWatch::folderListed, this, &MainWindow::onFolderListed);
    connect(watch_, &FolderWatch::recordFilesChanged, this, &MainWindow::onRecordFilesChanged);
    connect(watch_, &FolderWatch::fileGrew, this, [this] { reloadSelectedFile(true); });
    connect(watch_, &FolderWatch::fileReplaced, this, [this] { reloadSelectedFile(false); });
    connect(listRefreshTimer, &QTimer::timeout, this, &MainWindow::onRefreshList);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(excelButton, &QPushButton::clicked, this, &MainWindow::onExcelClicked);
    // Cancelling only asks the run to stop. The banner, the progress box and the Excel button are
    // put back in onExportEnded(), when the run reports its end.
    connect(exportProgress_, &ProgressOverlay::cancelRequested, exportRun_,
            &SpreadsheetExportRun::cancel);
    connect(exportRun_, &SpreadsheetExportRun::ended, this, &MainWindow::onExportEnded);
    connect(helpButton, &QPushButton::clicked, this, &MainWindow::onHelpClicked);
    connect(rangeButton, &QPushButton::clicked, this, &MainWindow::onRangeClicked);
    connect(savePictureButton, &QPushButton::clicked, this, &MainWindow::onCaptureClicked);
    connect(folderLabel, &ClickableLabel::clicked, this, &MainWindow::onFolderClicked);
    connect(context_.settingsNotice, &SettingsWriteNotice::noFolderWritable, this,
            &MainWindow::showSettingsNotice);
    connect(settingsNoticeLine, &ClickableLabel::clicked, settingsNoticeLine, &QWidget::hide);
    ScreenFit::apply(this);
    setUpKeyboardAccess();
}

// A load that began with started() ends in finished(), failed() or cancelled(), and all three lead
// to onLoadEnded(). An end that missed it would leave the window disabled with its input blocked.
// The records themselves come separately, through the document's signals.
void MainWindow::connectLoading()
{
    connect(loadProgress_, &ProgressOverlay::cancelRequested, loader_, &RecordLoader::cancel);
    connect(loader_, &RecordLoader::started, this, &MainWindow::onLoadStarted);
    connect(loader_, &RecordLoader::finished, this, &MainWindow::onLoadEnded);
    // A pick whose file gave no records shows the records held afresh,
    // whole; a cancelled one changes nothing, and the list goes back to
    // their file.
    connect(loader_, &RecordLoader::failed, this, [this](RecordFileResult reason) {
        showRecords(ChartDataChange::Replaced);
        // Ends the wait before any message is shown: the message boxes have this window as their
        // parent, and it would otherwise still be disabled under the wait cursor.
        onLoadEnded();
        // The list goes back to the file shown.
        const QString file = QDir::toNativeSeparators(displayFileName(loader_->path()));
        // Read byte by byte, such a file would show nothing but zeros.
        if (reason == RecordFileResult::WrongEncoding) {
            selectShownFile();
            context_.messageBoxes->inform(this, QStringLiteral("QM820_VEriz"),
                                          tr("此檔案為 UTF-16 編碼,無法讀取:\n%1").arg(file));
        } else if (reason == RecordFileResult::OutOfMemory) {
            selectShownFile();
            // One decimal, in steps of 1024 with the customary unit names: 1610612736 bytes read
            // as 1.5 GB.
            const QString need = QLocale().formattedDataSize(
                static_cast<qint64>(loader_->memoryNeed()), 1, QLocale::DataSizeTraditionalFormat);
            context_.messageBoxes->inform(
                this, QStringLiteral("QM820_VEriz"),
                tr("記憶體不足,無法讀取記錄檔:\n%1\n約需 %2 記憶體。").arg(file, need));
        } else if (reason == RecordFileResult::Unreadable && joinPicked_) {
            // Of several files, the user is told which one failed them.
            selectShownFile();
            // Reached for a join only. A single file that cannot be read brings no message, and
            // its row stays picked.
            context_.messageBoxes->inform(this, QStringLiteral("QM820_VEriz"),
                                          tr("無法讀取記錄檔:\n%1").arg(file));
        }
    });
    connect(loader_, &RecordLoader::cancelled, this, [this] {
        selectShownFile();
        onLoadEnded();
    });
    const RecordDocument* document = context_.document;
    connect(document, &RecordDocument::replaced, this,
            [this] { showRecords(ChartDataChange::Replaced); });
    connect(document, &RecordDocument::appended, this,
            [this] { showRecords(ChartDataChange::Grown); });
}

void MainWindow::applyCaptions()
{
    fileList_->setTitle(tr("檔案目錄"));
    pathCaption->setText(tr("路徑"));
    savePictureButton->setText(tr("曲線儲存"));
    closeButton->setText(tr("關閉"));
    rangeButton->setText(tr("曲線範圍"));
    loadProgress_->setText(tr("讀取中… Esc 取消"));
    exportProgress_->setText(tr("匯出中… Esc 取消"));
    options_->applyCaptions();
}

// The folder is only requested here; its names arrive later through onFolderListed(). The chart's
// series are set up before the stored colours and visibility are loaded, because those settings
// are applied to the series.
void MainWindow::startUp()
{
    applyCaptions();
    const QString folder = chooseDataFolder(readFolderConfig(context_.programFolder),
                                            context_.programFolder, context_.defaultDataFolder);
    setDataFolder(folder);
    showFolder(folder);
    setupChartSeries(*chart_);
    {
        WaitCursor wait;
        clearChart(*chart_, ChartWindowKind::Main);
    }
    options_->loadSeriesColors();
    options_->showBorderColor();
    options_->loadMargins();
    options_->loadSeriesVisibility();
    chart_->setAllowZoom(true);

    // primaryScreen() is null when no screen is connected; the window then stays where the system
    // puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        FrameCentring::centre(*this, screen->availableGeometry());
}

// Records and shows the folder without listing it. Callers follow with showFolder(), at once or
// through listRefreshTimer.
void MainWindow::setDataFolder(const QString& folder)
{
    dataFolder_ = folder;
    folderLabel->setText(folder);
}

// Listed beside the window's event loop; a folder that cannot be listed
// keeps the previous list.
void MainWindow::showFolder(const QString& folder)
{
    // A name still waiting for an earlier folder's listing must not be picked in this one.
    pendingPick_.reset();
    watch_->setFolder(folder);
}

void MainWindow::onFolderListed(const QString& folder, const QStringList& names)
{
    fileList_->showFolder(folder, names);
    watch_->setFile(QString());
    // Comes last because pick() leads straight to onFilePicked(), which sets the watched file;
    // clearing the watch after it would stop the following of the new pick. The name is taken out
    // of pendingPick_ first, so a later listing does not pick it again.
    if (const auto name = std::exchange(pendingPick_, std::nullopt))
        fileList_->pick(*name);
}

void MainWindow::showDataFolder(const QString& folder)
{
    setDataFolder(folder);
    showFolder(folder);
}

void MainWindow::openRecordFile(const QString& path)
{
    const QFileInfo file(path);
    showDataFolder(file.absolutePath());
    // Set after showDataFolder(), which clears pendingPick_ on its way. For "/data/a" the folder
    // "/data" is listed first, and "a" is picked when that listing arrives.
    pendingPick_ = file.fileName();
}

void MainWindow::onRecordFilesChanged(const QStringList& names)
{
    if (loader_->isLoading()) {
        // Only the newest list is kept. Each one holds all the names of the folder, so it replaces
        // the one before.
        pendingNames_ = names;
        return;
    }
    // A file that left the folder is no longer followed; the chart keeps it.
    if (!fileList_->showNames(names))
        watch_->setFile(QString());
}

void MainWindow::reloadSelectedFile(bool grown)
{
    if (modalOpen_ || loader_->isLoading()) {
        // Several postponed changes become one reload, which counts as growth only if every one of
        // them was. An empty field starts as true: grown, replaced, grown gives true, false,
        // false, and the file is read whole.
        pendingReloadGrown_ = pendingReloadGrown_.value_or(true) && grown;
        return;
    }
    // Files joined are followed by their last file.
    const JoinedFiles& shown = context_.document->files();
    // For a single file the picked row decides, so nothing is read when no row is picked, even
    // though the chart still shows records.
    const QString path = shown.isJoin() ? context_.document->path() : selectedFilePath();
    if (path.isEmpty())
        return;
    // Read in the background, the window staying as it is: the appended
    // lines only, or the file whole when its earlier bytes changed.
    watch_->setFile(path);
    loader_->follow(path, grown ? RecordLoader::Change::Grown : RecordLoader::Change::Rewritten);
}

void MainWindow::onFilePicked(const QString& path)
{
    // Taken before the read, so that records appended meanwhile are read next.
    watch_->setFile(path);
    rangeButton->setEnabled(true);
    joinPicked_ = false;
    loadRecordFile(path);
}

void MainWindow::onFilesPicked(const QStringList& paths)
{
    // Which file comes last, and is followed, is known once they are read.
    watch_->setFile(QString());
    watch_->setOtherFiles({});
    rangeButton->setEnabled(true);
    joinPicked_ = true;
    loader_->startJoin(paths);
}

void MainWindow::loadRecordFile(const QString& path)
{
    loader_->start(path);
}

void MainWindow::onLoadStarted()
{
    // Disabling takes the focus away; it goes back where it was once the
    // load ends, so that Up and Down in the file list walk from file to file.
    focusBeforeLoad_ = QApplication::focusWidget();
    setEnabled(false);
    loadInputBlock_->begin();
    // Held in a member because the wait cursor has to outlast this function, until onLoadEnded()
    // resets it.
    loadCursor_.emplace();
    loadProgress_->begin(chart_->widget()->geometry(), [this] { return loader_->progress(); });
}

void MainWindow::onLoadEnded()
{
    loadProgress_->end();
    loadCursor_.reset();
    loadInputBlock_->end();
    // Before the focus is given back, since a disabled widget cannot take it. The remembered
    // widget may have been deleted or hidden meanwhile, hence the test that follows.
    setEnabled(true);
    if (focusBeforeLoad_ && focusBeforeLoad_->isVisible())
        focusBeforeLoad_->setFocus(Qt::OtherFocusReason);
    // Left for the event loop, as the loader is still telling of the load.
    QMetaObject::invokeMethod(this, &MainWindow::runPendingNotices, Qt::QueuedConnection);
}

// A cancelled load leaves the list and the watch on the file whose records
// the chart still shows, or on none when that file is not in the list.
void MainWindow::selectShownFile()
{
    const QString shown = context_.document->path();
    // Selected quietly, as a picked() from here would start another load. For joined files one
    // listed row is enough to keep the watch.
    watch_->setFile(fileList_->selectQuietly(context_.document->files().paths()) ? shown
                                                                                 : QString());
}

// All records reach the chart through here, whether newly read, appended or, after a failed load,
// the ones still held. The chart's description is renewed with them, so it matches what is drawn.
void MainWindow::showRecords(ChartDataChange change)
{
    ChartDataArray shown = chartDataArrayOf(context_.document->records());
    shown.addRecordFiles(context_.document->files(), context_.document->records().numbers);
    bindChartData(*chart_, shown, change);
    describeChart(chart_->widget(), shown);
    // Appended records come from the file marked already; marking goes
    // over the whole list.
    if (change == ChartDataChange::Replaced) {
        fileList_->markShown(context_.document->path());
        followShownFiles();
    }
}

// Files joined are followed by their last file; a change of any other
// reads them again.
void MainWindow::followShownFiles()
{
    const JoinedFiles& files = context_.document->files();
    // With a, b and c joined, c goes to setFile() and a and b to setOtherFiles(). For a single
    // file the list ends up empty, which drops the other files of an earlier join, and the file
    // being watched is left alone. The test is needed because removeLast() must not be called on
    // an empty list.
    QStringList earlier = files.paths();
    if (!earlier.isEmpty())
        earlier.removeLast();
    if (files.isJoin())
        watch_->setFile(context_.document->path());
    watch_->setOtherFiles(earlier);
}

void MainWindow::runPendingNotices()
{
    // Each field is emptied before its handler runs, because the handler may postpone again and
    // refill it; clearing afterwards would lose that. Names go before the reload: if the picked
    // file has left the folder, its row is gone by then and no reload is tried.
    if (const auto names = std::exchange(pendingNames_, std::nullopt))
        onRecordFilesChanged(*names);
    if (const auto grown = std::exchange(pendingReloadGrown_, std::nullopt))
        reloadSelectedFile(*grown);
}

// The modal window runs its own event loop, in which watch_ goes on reporting. modalOpen_ makes
// reloadSelectedFile() hold back until the window closes, and the held news is then handled before
// the result is returned.
int MainWindow::runModal(QDialog& window)
{
    modalOpen_ = true;
    const int result = runModalOver(window, *this);
    modalOpen_ = false;
    runPendingNotices();
    return result;
}

QString MainWindow::listFolder() const
{
    return fileList_->folder();
}

QString MainWindow::selectedFilePath() const
{
    return fileList_->selectedPath();
}

void MainWindow::onRefreshList()
{
    listRefreshTimer->stop();
    // Uses dataFolder_ as it is when the timer fires, so the latest choice is the one listed.
    showFolder(dataFolder_);
}

void MainWindow::onExcelClicked()
{
    // Files joined go out one after the other, in the order shown.
    const JoinedFiles& shown = context_.document->files();
    QStringList paths = shown.paths();
    if (!shown.isJoin()) {
        const QString path = selectedFilePath();
        paths = path.isEmpty() ? QStringList() : QStringList{path};
    }
    // One export at a time; with nothing picked and no join shown there is nothing to send.
    if (paths.isEmpty() || exportRun_->isRunning())
        return;
    excelButton->setEnabled(false);
    exportBanner->show();
    // The progress box lies under the banner, which stays as it is.
    const QRect banner = exportBanner->geometry();
    // QRect::bottom() is top + height - 1, so the box overlaps the banner's last pixel row: a
    // banner at top 300, 49 high, has bottom 348, and the box starts there, 147 high.
    exportProgress_->begin(
        QRect(banner.left(), banner.bottom(), banner.width(), banner.height() * 3),
        [this] { return exportRun_->progress(); });
    // Started last: should the run end at once, onExportEnded() finds the button, banner and
    // progress box ready to be put back.
    exportRun_->start(paths);
}

// Restores the controls first, whatever the outcome. A cancelled run then ends silently and an
// empty path means no workbook was written. An incomplete one is still opened after its notices: a
// stopped read with 3 lines cut gives two messages, then the workbook.
void MainWindow::onExportEnded(const SentWorkbook& workbook)
{
    exportProgress_->end();
    exportBanner->hide();
    excelButton->setEnabled(true);
    if (workbook.status == ExportStatus::Cancelled)
        return;
    const auto tell = [this](const QString& text) {
        context_.messageBoxes->inform(this, QStringLiteral("QM820_VEriz"), text);
    };
    if (workbook.path.isEmpty()) {
        tell(workbookNotWrittenText(workbook.error));
        return;
    }
    if (workbook.status == ExportStatus::ReadStopped)
        tell(tr("記錄檔無法讀到結尾,活頁簿只含之前的行。"));
    if (workbook.linesCut > 0)
        tell(tr("有 %1 行超出工作表的欄數或儲存格長度,已截斷。").arg(workbook.linesCut));
    openWorkbook(workbook.path);
}

void MainWindow::openWorkbook(const QString& path)
{
    // The opener may end after this window has gone; then nobody is told.
    const QPointer<MainWindow> window(this);
    // The callback can run after this function has returned, so it holds its own copy of the path
    // and reaches the context through the guarded window pointer.
    context_.spreadsheetOpener->open(path, [window, path](OpenOutcome outcome) {
        const std::optional<WorkbookNotice> notice = workbookOpenNotice(outcome, path);
        if (!window || !notice)
            return;
        MessageBoxes& boxes = *window->context_.messageBoxes;
        if (!boxes.informWithChoice(window, QStringLiteral("QM820_VEriz"), notice->text,
                                    notice->folderChoice))
            return;
        // The user took the choice offered with the notice, so the folder is opened in place of
        // the workbook: "/out/a.xlsx" leads to "/out".
        const QString folder = QFileInfo(path).absolutePath();
        window->context_.spreadsheetOpener->open(folder, [window, folder](OpenOutcome opened) {
            if (const auto failed = folderOpenNotice(opened, folder); window && failed)
                window->context_.messageBoxes->inform(window, QStringLiteral("QM820_VEriz"),
                                                      failed->text);
        });
    });
}

void MainWindow::onHelpClicked()
{
    // Only the document's path has an effect here: runAssociated() looks at neither the verb, the
    // parameters, the folder nor the show state.
    runAssociated(QStringLiteral("OPEN"), helpDocumentPath(context_.programFolder), QString(),
                  context_.programFolder, 10, *context_.documentOpener, *context_.programLauncher,
                  *context_.messageBoxes, this);
}

void MainWindow::onRangeClicked()
{
    // Lives for this call only, as runModal() returns once it has closed. The review must
    // therefore learn of its chart before runModal(), not after.
    RangeWindow rangeWindow(context_, *chart_, *options_, this);
    review_->addChart(rangeWindow.chart());
    runModal(rangeWindow);
}

void MainWindow::onCaptureClicked()
{
    // The picture shows the chart alone, without the range button over it.
    rangeButton->hide();
    CaptureWindow capture(context_, this, chart_, QStringLiteral("Screen Capture"),
                          options_->printFooter());
    runModal(capture);
    // Shown again only after the capture window has closed, whatever its result.
    rangeButton->show();
}

void MainWindow::onFolderClicked()
{
    FolderDialog dialog(context_, dataFolder_, this);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    // A failed save does not stop the change: the notice is given and the chosen folder is used
    // for this run all the same.
    if (!saveFolderConfig(context_.programFolder, dialog.chosenFolder()))
        context_.settingsNotice->writeFailed(context_.programFolder);
    setDataFolder(dialog.chosenFolder());
    // Needs dataFolder_ set already, as onRefreshList() lists that folder 50 ms later.
    listRefreshTimer->start();
}

// A click on the line hides it, and the next noFolderWritable() brings it back with the folders of
// that attempt.
void MainWindow::showSettingsNotice(const QStringList& foldersTried)
{
    QStringList folders;
    for (const QString& folder : foldersTried)
        folders.append(QDir::toNativeSeparators(folder));
    settingsNoticeLine->setText(
        tr("設定無法儲存:%1 都無法寫入。本次的設定保留到程式結束。(按一下關閉)")
            .arg(folders.join(tr("、"))));
    settingsNoticeLine->show();
    // Raised so that nothing laid over the chart since can cover the text.
    settingsNoticeLine->raise();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close button, Ctrl+Q and Alt+F4 all go through close() and so meet this question. After
    // a no, the ignored event keeps the window open and nothing has been stopped yet.
    if (!context_.messageBoxes->askYesNo(this, tr("確認"), tr("退出?"))) {
        event->ignore();
        return;
    }
    event->accept();
    // A read under way stops; the loader waits for it when it goes.
    loader_->cancel();
    // Ends the program with every window it has open.
    QCoreApplication::exit(0);
}

void MainWindow::setUpKeyboardAccess()
{
    const ChartOptionPanel::Controls& panel = options_->controls();
    // Without a focus policy that accepts Tab, the chart would be skipped in the order set up
    // below.
    chart_->widget()->setFocusPolicy(Qt::StrongFocus);
    // The range fields and the range button lie over the chart, so they are visited around it:
    // upper fields and button first, then the chart, then the lower fields.
    chainTabOrder(QList<QWidget*>{fileList_->list(), folderLabel, helpButton, savePictureButton,
                                  excelButton, closeButton} +
                  options_->tabOrder() +
                  QList<QWidget*>{panel.yMaxField, rangeButton, panel.y2MaxField, chart_->widget(),
                                  panel.yMinField, panel.y2MinField});

    const auto addKey = [this](const QKeySequence& key, auto action) {
        // The window owns each shortcut, which by Qt's default works while the window is active,
        // whichever of its children has the focus.
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    };
    // Goes through the button's click(), so the key does nothing while the button is disabled, as
    // during a load.
    addKey(QKeySequence(Qt::Key_F1), [this] { helpButton->click(); });
    // Alt+F4 for window systems that leave the key to the program.
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    addKey(QKeySequence(Qt::ALT | Qt::Key_F4), [this] { close(); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { review_->open(); });

    folderLabel->setAccessibleDescription(
        QStringLiteral("Data folder; Enter or Space chooses another"));
    helpButton->setAccessibleName(QStringLiteral("Help"));
    // Describes the chart as empty until showRecords() replaces the text with that of the first
    // records.
    describeChart(chart_->widget(), ChartDataArray());
}
