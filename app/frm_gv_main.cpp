/*
 * Runs the main window: it lists the record files of one folder, loads the picked one into the
 * chart and follows it on disk. A pick, a drop or a notice from the folder watch ends in
 * readAside, which waits in a nested event loop while the loader reads. New records are swapped
 * into the shared context and the chart is bound to them before the old ones are released. As
 * events still arrive during that wait, notices that come then are kept and handled by
 * runPendingNotices. Two folders are tracked: dataFolder_ is the one asked for, listFolder_ the
 * one whose names are in the list.
 */
#include "app/frm_gv_main.h"

#include "app/folder_watch.h"
#include "app/frm_gv_select_folder.h"
#include "app/record_loader.h"
#include "chart/chart_setup.h"
#include "chart/chart_view.h"
#include "output/frm_gv_screen_capture.h"
#include "output/help_launcher.h"
#include "output/spreadsheet_sender.h"
#include "platform/services/app_context.h"
#include "platform/services/message_boxes.h"
#include "platform/widgets/chart_description.h"
#include "platform/widgets/clickable_label.h"
#include "platform/widgets/commit_line_edit.h"
#include "platform/widgets/file_list_box.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/frame_centring.h"
#include "platform/widgets/gradient_label.h"
#include "platform/widgets/hand_cursor.h"
#include "platform/widgets/progress_overlay.h"
#include "platform/widgets/run_modal.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/wait_cursor.h"
#include "range/chart_options.h"
#include "range/frm_gv_sub.h"
#include "records/record_file.h"
#include "records/record_file_list.h"
#include "settings/folder_config.h"
#include "settings/settings_paths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <utility>

namespace {

const QRect kChartRect = twipsRect(120, 2760, 15015, 8175);

// The one local folder or record file that a drag brings; empty otherwise.
QString droppedPath(const QMimeData* data)
{
    // Null data, a remote address or a drag of two or more items gives an empty path, so callers
    // need only test for empty.
    if (!data || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().first().isLocalFile())
        return QString();
    const QFileInfo path(data->urls().first().toLocalFile());
    const bool recordFile = path.isFile() && IsRecordFileName(path.fileName());
    // A path that no longer exists is neither folder nor file and also comes out empty.
    return path.isDir() || recordFile ? path.absoluteFilePath() : QString();
}

} // namespace

// The order matters: startUp writes to the label, list, chart and options that buildControls
// creates.
frmGV_Main::frmGV_Main(const AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    buildControls();
    startUp();
}

// Signals are connected near the end, when the objects their handlers use exist. The options need
// the chart first, and the keyboard setup needs the options' controls.
void frmGV_Main::buildControls()
{
    setWindowTitle(QStringLiteral("QM820 - Graph Viwer OV1.2.0"));
    setFixedSize(twipsToPixels(15240), twipsToPixels(11025));
    setFont(boldFont(QStringLiteral("Arial"), 9));

    Frame6 = new QGroupBox(this);
    Frame6->setGeometry(twipsRect(120, 120, 3495, 2535));
    File1 = new FileListBox(Frame6);
    File1->setGeometry(twipsRect(120, 240, 3255, 2115));
    File1->setCursor(handCursor());
    tmrRefresh_List = new QTimer(this);
    // Each start gives one refresh 50 ms later; starting again while it runs restarts the wait, so
    // quick repeats lead to one refresh.
    tmrRefresh_List->setSingleShot(true);
    tmrRefresh_List->setInterval(50);

    Label5 = new QLabel(this);
    Label5->setGeometry(twipsRect(3960, 240, 615, 255));
    lblFolder = new ClickableLabel(this);
    frameLabel(lblFolder, twipsRect(4560, 240, 5415, 255));
    lblFolder->setStyleSheet(
        QStringLiteral("background-color: rgb(0, 0, 255); color: rgb(255, 255, 0);"));
    lblFolder->setCursor(handCursor());

    Command2 = makeFaceButton(this, twipsRect(10080, 120, 495, 375), kLightBlue);
    Command2->setFont(boldFont(QStringLiteral("Arial"), 12));
    Command2->setText(QStringLiteral("?"));
    Command2->setToolTip(QStringLiteral("Help"));
    Command1 = makeFaceButton(this, twipsRect(10680, 120, 1815, 375), kLightBlue);
    btnToExcel = makeFaceButton(this, twipsRect(12600, 120, 1215, 375), kLightBlue);
    btnToExcel->setText(QStringLiteral("Excel"));
    btnExit = makeFaceButton(this, twipsRect(13920, 120, 1215, 375), kLightBlue);
    for (QPushButton* button : {Command2, Command1, btnToExcel, btnExit})
        button->setCursor(handCursor());

    chart_ = context_.makeChart(this);
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->widget()->setGeometry(kChartRect);
    // The options get the same rectangle that the chart was just given; the two must stay equal if
    // the layout changes.
    options_ = new ChartOptions(ChartWindowKind::Main, this, *chart_, kChartRect, context_);

    // The range button lies over the chart, in front of it.
    btnSubGraph = makeFaceButton(this, twipsRect(1440, 2760, 1575, 375), QColor(255, 192, 192));
    btnSubGraph->setEnabled(false);
    btnSubGraph->raise();

    lblMsg = new GradientLabel(QStringLiteral("Please wait..... Sending Data to Excel."), this);
    lblMsg->setGeometry(twipsRect(3720, 5040, 8055, 735));
    lblMsg->hide();

    loadProgress_ = new ProgressOverlay(this);
    loader_ = new RecordLoader(this);
    connect(loadProgress_, &ProgressOverlay::cancelRequested, loader_, &RecordLoader::cancel);

    watch_ = new FolderWatch(1000, this);
    setAcceptDrops(true);
    // A list view receives its mouse presses on the viewport, so a filter on File1 itself would
    // miss them.
    File1->viewport()->installEventFilter(this);

    nameControls({{Frame6, "Frame6"},
                  {File1, "File1"},
                  {tmrRefresh_List, "tmrRefresh_List"},
                  {Label5, "Label5"},
                  {lblFolder, "lblFolder"},
                  {Command2, "Command2"},
                  {Command1, "Command1"},
                  {btnToExcel, "btnToExcel"},
                  {btnExit, "btnExit"},
                  {btnSubGraph, "btnSubGraph"},
                  {lblMsg, "lblMsg"},
                  {loadProgress_, "loadProgress"},
                  {loader_, "loader"}});

    connect(File1, &QListWidget::itemSelectionChanged, this, &frmGV_Main::onFileSelected);
    connect(File1, &QListWidget::itemClicked, this, &frmGV_Main::onFileClicked);
    connect(watch_, &FolderWatch::recordFilesChanged, this, &frmGV_Main::onRecordFilesChanged);
    // Both notices reload the whole file; the flag only tells the chart whether the data grew or
    // was replaced.
    connect(watch_, &FolderWatch::fileGrew, this, [this] { reloadSelectedFile(true); });
    connect(watch_, &FolderWatch::fileReplaced, this, [this] { reloadSelectedFile(false); });
    connect(tmrRefresh_List, &QTimer::timeout, this, &frmGV_Main::onRefreshList);
    // Closing through QWidget::close brings the button, the shortcuts and the title bar to the
    // same question in closeEvent.
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnToExcel, &QPushButton::clicked, this, &frmGV_Main::onExcelClicked);
    connect(Command2, &QPushButton::clicked, this, &frmGV_Main::onHelpClicked);
    connect(btnSubGraph, &QPushButton::clicked, this, &frmGV_Main::onRangeClicked);
    connect(Command1, &QPushButton::clicked, this, &frmGV_Main::onCaptureClicked);
    connect(lblFolder, &ClickableLabel::clicked, this, &frmGV_Main::onFolderClicked);
    ScreenFit::apply(this);
    setUpKeyboardAccess();
}

void frmGV_Main::ApplyCaptions()
{
    Frame6->setTitle(tr("檔案目錄"));
    Label5->setText(tr("路徑"));
    Command1->setText(tr("曲線儲存"));
    btnExit->setText(tr("關閉"));
    btnSubGraph->setText(tr("曲線範圍"));
    loadProgress_->setText(tr("讀取中… Esc 取消"));
    options_->ApplyCaptions();
}

// Lists the folder with no row selected, so the window opens with a cleared chart and no file is
// read here.
void frmGV_Main::startUp()
{
    ApplyCaptions();
    const QString folder = ChooseDataFolder(ReadFolderConfig(context_.programFolder),
                                            context_.programFolder, context_.defaultDataFolder);
    setDataFolder(folder);
    showFolder(folder);
    SetupChartSeries(*chart_);
    {
        WaitCursor wait;
        ClearChart(*chart_, ChartWindowKind::Main);
    }
    options_->LoadSeriesColors();
    options_->ShowBorderColor();
    options_->LoadMargins();
    options_->LoadSeriesVisibility();
    chart_->setAllowZoom(true);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        FrameCentring::centre(*this, screen->availableGeometry());
}

void frmGV_Main::setDataFolder(const QString& folder)
{
    dataFolder_ = folder;
    lblFolder->setText(folder);
}

// Fills the list and points the watch at the folder. On failure it returns before listFolder_
// changes, so the names still listed keep resolving to the folder they came from, even if
// dataFolder_ has moved on.
void frmGV_Main::showFolder(const QString& folder)
{
    const auto names = ListRecordFiles(folder);
    if (!names)
        return; // a folder that vanished keeps the previous list
    listFolder_ = folder;
    // Clearing and refilling would otherwise emit selection changes, and each of those could start
    // a load.
    const QSignalBlocker quiet(File1);
    File1->clear();
    File1->addItems(*names);
    File1->setCurrentRow(-1);
    watch_->setFolder(folder);
    // No row is selected in the new list, so no file is followed until one is picked.
    watch_->setFile(QString());
}

// Unlike onFolderClicked, this does not save the folder to the configuration, so a dropped folder
// holds for this session only.
void frmGV_Main::showDataFolder(const QString& folder)
{
    setDataFolder(folder);
    showFolder(folder);
}

// Splits the path into folder and name, lists the folder and selects the row with exactly that
// name. Without a match the folder stays listed and nothing is loaded.
void frmGV_Main::openRecordFile(const QString& path)
{
    const QFileInfo file(path);
    showDataFolder(file.absolutePath());
    const QList<QListWidgetItem*> found = File1->findItems(file.fileName(), Qt::MatchExactly);
    if (found.isEmpty())
        return;
    // The list was just filled without a selection, so selecting the row
    // loads the file, as a click does.
    File1->setCurrentItem(found.first());
}

// Rebuilds the list while keeping the selected name rather than the row number: with b selected in
// a, b, a new list of a, aa, b moves the selection from row 1 to row 2. Signals are blocked, so
// this does not load the file again.
void frmGV_Main::onRecordFilesChanged(const QStringList& names)
{
    if (loader_->isLoading()) {
        // Each notice carries the full list, so a later one may overwrite an earlier one that is
        // still waiting.
        pendingNames_ = names;
        return;
    }
    // The text is copied because clear() deletes the items.
    const QString selected = File1->currentItem() ? File1->currentItem()->text() : QString();
    const QSignalBlocker quiet(File1);
    File1->clear();
    File1->addItems(names);
    const int row = selected.isEmpty() ? -1 : int(names.indexOf(selected));
    File1->setCurrentRow(row);
    // A file that left the folder is no longer followed; the chart keeps it.
    if (row < 0)
        watch_->setFile(QString());
}

// Clicking the row already selected changes no selection, so this handler reloads it. For a newly
// picked row the flag is false and the selection change alone loads it, which keeps one click to
// one load.
void frmGV_Main::onFileClicked(QListWidgetItem* item)
{
    const bool again = pressedOnSelected_;
    pressedOnSelected_ = false;
    if (again && item == File1->currentItem())
        onFileSelected();
}

// Reads the followed file again after it changed on disk. Only a successful read touches the
// chart; otherwise the earlier records stay bound.
void frmGV_Main::reloadSelectedFile(bool grown)
{
    if (modalOpen_ || loader_->isLoading()) {
        // Waiting notices merge into one, and a single replacement outweighs any growth: grown,
        // replaced, grown gives true, false, false. The reload is then treated as a replacement.
        pendingReloadGrown_ = pendingReloadGrown_.value_or(true) && grown;
        return;
    }
    const QString path = selectedFilePath();
    if (path.isEmpty())
        return;
    WaitCursor wait;
    // The file is read whole either way: lines the recorder was still
    // writing at the last read are read complete now.
    watch_->setFile(path);
    // The nested loop in readAside still delivers input, so the window is disabled to keep the
    // user from starting a second load.
    setEnabled(false);
    const RecordFileResult result = readAside(path);
    if (result == RecordFileResult::Replaced) {
        shownFile_ = path;
        showLoadedRecords(result, grown ? ChartDataChange::Grown : ChartDataChange::Replaced);
    }
    setEnabled(true);
    // Queued so that notices kept during the read run after this call has returned, not nested
    // inside it.
    QMetaObject::invokeMethod(this, &frmGV_Main::runPendingNotices, Qt::QueuedConnection);
}

// Makes the loader's asynchronous read look like a plain call: it starts the read, spins a local
// event loop so painting and cancelling go on, and returns when finished arrives. Callers must
// expect other handlers to run before it returns.
RecordFileResult frmGV_Main::readAside(const QString& path)
{
    // Stays empty if the loop ends without a finished signal, which tells a shutdown from a
    // completed read.
    std::optional<RecordFileResult> result;
    QEventLoop loop;
    const auto done =
        connect(loader_, &RecordLoader::finished, &loop, [&result, &loop](RecordFileResult read) {
            result = read;
            loop.quit();
        });
    loader_->start(path);
    loadProgress_->begin(chart_->widget()->geometry(), [this] { return loader_->progress(); });
    loop.exec();
    loadProgress_->end();
    disconnect(done);
    if (!result) {
        // The application is ending: its event loops were told to quit.
        loader_->cancel();
        loader_->wait();
        return RecordFileResult::Cancelled;
    }
    return *result;
}

// The order is swap, bind, release. The swap parks the previous records in the loader instead of
// destroying them, so they outlive the chart's use of them. For any result but Replaced, the
// context's present records are simply bound again.
void frmGV_Main::showLoadedRecords(RecordFileResult result, ChartDataChange change)
{
    if (result == RecordFileResult::Replaced)
        std::swap(*context_.records, loader_->records());
    BindChartData(*chart_, ChartDataArrayOf(*context_.records), change);
    // The chart drew from the old records until it was bound to the new ones.
    loader_->release();
}

// The list goes first: if the selected file has left the folder, the selection is gone and the
// reload finds no path and does nothing.
void frmGV_Main::runPendingNotices()
{
    // The slot is emptied before the handler runs, so a handler that has to wait again can store
    // its notice without it being wiped afterwards.
    if (const auto names = std::exchange(pendingNames_, std::nullopt))
        onRecordFilesChanged(*names);
    if (const auto grown = std::exchange(pendingReloadGrown_, std::nullopt))
        reloadSelectedFile(*grown);
}

// While the window is open, reloads wait so that the chart does not change beneath it; list
// updates still go through. Waiting notices are handled before this returns, so a reload may run
// before the caller sees the result.
int frmGV_Main::runModal(QDialog& window)
{
    modalOpen_ = true;
    const int result = RunModal(window, *this);
    modalOpen_ = false;
    runPendingNotices();
    return result;
}

// Notes whether a press lands on the selected row before the list handles that press and moves the
// selection. The event is passed on, so the list still acts on it.
bool frmGV_Main::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == File1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QListWidgetItem* item = File1->itemAt(press->position().toPoint());
        // A press on empty space has no item and gives false.
        pressedOnSelected_ = item && item == File1->currentItem() && item->isSelected();
    }
    return QWidget::eventFilter(watched, event);
}

void frmGV_Main::dragEnterEvent(QDragEnterEvent* event)
{
    // Left unaccepted, the drag shows the no-drop pointer.
    if (!droppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// Repeats the test of dragEnterEvent, since each move event carries its own acceptance.
void frmGV_Main::dragMoveEvent(QDragMoveEvent* event)
{
    if (!droppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmGV_Main::dropEvent(QDropEvent* event)
{
    const QString path = droppedPath(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (QFileInfo(path).isDir())
        showDataFolder(path);
    else
        openRecordFile(path);
}

// Uses listFolder_, not dataFolder_, because the two differ after a failed listing or while a
// refresh is pending. A current row that is not selected gives an empty path.
QString frmGV_Main::selectedFilePath() const
{
    const QListWidgetItem* item = File1->currentItem();
    if (!item || !item->isSelected())
        return QString();
    return QDir(listFolder_).filePath(item->text());
}

// Loads the picked file, whether reached by a selection change or by a second click through
// onFileClicked. The window is disabled during the read because events keep running in readAside.
void frmGV_Main::onFileSelected()
{
    // Only a row the user picked loads; the current row alone does not.
    const QList<QListWidgetItem*> picked = File1->selectedItems();
    if (picked.isEmpty())
        return;
    setEnabled(false);
    const QString path = QDir(listFolder_).filePath(picked.first()->text());
    // Taken before the read, so that records appended meanwhile are read next.
    watch_->setFile(path);
    // By now the list and the watch already point at the new file, so a cancelled read has to move
    // both back.
    if (LoadRecordFile(path) == RecordFileResult::Cancelled)
        selectShownFile();
    setEnabled(true);
    btnSubGraph->setEnabled(true);
    // Left until now, as this runs inside the list's own selection change.
    QMetaObject::invokeMethod(this, &frmGV_Main::runPendingNotices, Qt::QueuedConnection);
}

// A cancelled load leaves the list and the watch on the file whose records
// the chart still shows, or on none when that file is not in the list.
void frmGV_Main::selectShownFile()
{
    const QString name = QFileInfo(shownFile_).fileName();
    // Comparing full paths keeps a namesake in another folder from being selected: with /d1/a
    // shown and /d2 listed, /d2/a differs from /d1/a and counts as not listed.
    const bool listed = !shownFile_.isEmpty() && QDir(listFolder_).filePath(name) == shownFile_;
    const QList<QListWidgetItem*> found =
        listed ? File1->findItems(name, Qt::MatchExactly) : QList<QListWidgetItem*>();
    // Without this, selecting the shown file would start loading it again.
    const QSignalBlocker quiet(File1);
    File1->clearSelection();
    File1->setCurrentRow(-1);
    if (!found.isEmpty())
        File1->setCurrentItem(found.first());
    watch_->setFile(found.isEmpty() ? QString() : shownFile_);
}

// Replaced records the path and shows the new data; Cancelled returns early; any other result
// binds the existing records again and leaves shownFile_ as it was.
RecordFileResult frmGV_Main::LoadRecordFile(const QString& path)
{
    WaitCursor wait;
    const RecordFileResult result = readAside(path);
    // A cancelled read changed nothing: the chart goes on showing what it showed.
    if (result == RecordFileResult::Cancelled)
        return result;
    if (result == RecordFileResult::Replaced)
        shownFile_ = path;
    showLoadedRecords(result, ChartDataChange::Replaced);
    describeChart(chart_->widget(), ChartDataArrayOf(*context_.records));
    return result;
}

// Runs 50 ms after a folder was chosen. It reads dataFolder_ at that moment, so the latest choice
// is the one listed.
void frmGV_Main::onRefreshList()
{
    tmrRefresh_List->stop();
    showFolder(dataFolder_);
}

// Sends the selected file by its path, not the records held for the chart.
void frmGV_Main::onExcelClicked()
{
    lblMsg->show();
    lblMsg->repaint(); // painted before the export holds the window
    const SentWorkbook sent =
        SendFileToSpreadsheet(selectedFilePath(), *context_.spreadsheetOpener);
    lblMsg->hide();
    // The message covers one case, a workbook that was saved but not opened. With an empty path
    // there is no saved place to name.
    if (!sent.path.isEmpty() && !sent.opened)
        context_.messageBoxes->inform(this, QStringLiteral("QM820_VEriz"),
                                      tr("找不到開啟活頁簿的程式。活頁簿已存於:\n%1")
                                          .arg(QDir::toNativeSeparators(sent.path)));
}

void frmGV_Main::onHelpClicked()
{
    RunAssociated(QStringLiteral("OPEN"), HelpDocumentPath(context_.programFolder), QString(),
                  context_.programFolder, 10, *context_.documentOpener, *context_.programLauncher,
                  this);
}

// The window borrows the chart and the options, so range changes act on the live objects. It lives
// on the stack, which works because runModal returns only after it closes.
void frmGV_Main::onRangeClicked()
{
    frmGV_Sub rangeWindow(context_, *chart_, *options_, this);
    runModal(rangeWindow);
}

// Hiding leaves the button's enabled state alone, so it comes back as it was, after any reload
// that waited for the capture window.
void frmGV_Main::onCaptureClicked()
{
    // The picture shows the chart alone, without the range button over it.
    btnSubGraph->hide();
    frmGV_ScreenCapture capture(context_, this, chart_->widget(), QStringLiteral("Screen Capture"));
    runModal(capture);
    btnSubGraph->show();
}

void frmGV_Main::onFolderClicked()
{
    frmGV_SelectFolder dialog(context_, dataFolder_, this);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    // A failed save is reported but does not undo the choice: the folder is still used for this
    // session.
    if (!SaveFolderConfig(context_.programFolder, dialog.chosenFolder()))
        context_.messageBoxes->reportSettingsNotSaved(
            this, SettingsPath(context_.programFolder, SettingsFile::Folder));
    // The label changes at once, while the list follows when the timer fires.
    setDataFolder(dialog.chosenFolder());
    tmrRefresh_List->start();
}

// Answering no leaves everything running, including a read. Answering yes stops the loader and
// waits for it, then ends the event loops; a readAside still waiting then returns Cancelled if it
// has no result.
void frmGV_Main::closeEvent(QCloseEvent* event)
{
    if (!context_.messageBoxes->askYesNo(this, tr("確認"), tr("退出?"))) {
        event->ignore();
        return;
    }
    event->accept();
    // A read under way stops before the program ends.
    loader_->cancel();
    loader_->wait();
    // Ends the program with every window it has open.
    QCoreApplication::exit(0);
}

// Sets the Tab order, shortcuts and accessible names. It relies on the panel controls that
// options_ created.
void frmGV_Main::setUpKeyboardAccess()
{
    const ChartOptions::Controls& panel = options_->controls();
    // Lets the chart take focus by Tab as well as by click, which its place in the chain needs.
    chart_->widget()->setFocusPolicy(Qt::StrongFocus);
    chainTabOrder(QList<QWidget*>{File1, lblFolder, Command2, Command1, btnToExcel, btnExit} +
                  options_->tabOrder() +
                  QList<QWidget*>{panel.txtYMax, btnSubGraph, panel.txtY2Max, chart_->widget(),
                                  panel.txtYMin, panel.txtY2Min});

    const auto addKey = [this](const QKeySequence& key, auto action) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    };
    // Going through the button means F1 does nothing while the button is disabled.
    addKey(QKeySequence(Qt::Key_F1), [this] { Command2->click(); });
    // Alt+F4 for window systems that leave the key to the program.
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    addKey(QKeySequence(Qt::ALT | Qt::Key_F4), [this] { close(); });

    File1->setAccessibleName(QStringLiteral("Record files"));
    lblFolder->setAccessibleDescription(
        QStringLiteral("Data folder; Enter or Space chooses another"));
    Command2->setAccessibleName(QStringLiteral("Help"));
    // An empty array describes the chart until the first load supplies real data.
    describeChart(chart_->widget(), ChartDataArray());
}
