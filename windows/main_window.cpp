#include "main_window.h"

#include "folders/folder_watch.h"
#include "folder_dialog.h"
#include "loading/record_loader.h"
#include "chart/chart_setup.h"
#include "chart/chart_view.h"
#include "capture_window.h"
#include "help_launcher.h"
#include "spreadsheet_sender.h"
#include "services/app_context.h"
#include "services/message_boxes.h"
#include "widgets/chart_description.h"
#include "widgets/clickable_label.h"
#include "widgets/commit_line_edit.h"
#include "widgets/file_list_box.h"
#include "widgets/form_controls.h"
#include "widgets/frame_centring.h"
#include "widgets/gradient_label.h"
#include "widgets/hand_cursor.h"
#include "widgets/progress_overlay.h"
#include "widgets/run_modal.h"
#include "widgets/screen_fit.h"
#include "widgets/twips.h"
#include "widgets/wait_cursor.h"
#include "chart_option_panel.h"
#include "range_window.h"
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
    if (!data || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().first().isLocalFile())
        return QString();
    const QFileInfo path(data->urls().first().toLocalFile());
    const bool recordFile = path.isFile() && isRecordFileName(path.fileName());
    return path.isDir() || recordFile ? path.absoluteFilePath() : QString();
}

} // namespace

MainWindow::MainWindow(const AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    buildControls();
    startUp();
}

void MainWindow::buildControls()
{
    setWindowTitle(QStringLiteral("QM820 - Graph Viwer OV1.2.0"));
    setFixedSize(twipsToPixels(15240), twipsToPixels(11025));
    setFont(boldFont(QStringLiteral("Arial"), 9));

    fileListFrame = new QGroupBox(this);
    fileListFrame->setGeometry(twipsRect(120, 120, 3495, 2535));
    fileList = new FileListBox(fileListFrame);
    fileList->setGeometry(twipsRect(120, 240, 3255, 2115));
    fileList->setCursor(handCursor());
    listRefreshTimer = new QTimer(this);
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
    options_ = new ChartOptionPanel(ChartWindowKind::Main, this, *chart_, kChartRect, context_);

    // The range button lies over the chart, in front of it.
    rangeButton = makeFaceButton(this, twipsRect(1440, 2760, 1575, 375), QColor(255, 192, 192));
    rangeButton->setEnabled(false);
    rangeButton->raise();

    exportBanner = new GradientLabel(QStringLiteral("Please wait..... Sending Data to Excel."), this);
    exportBanner->setGeometry(twipsRect(3720, 5040, 8055, 735));
    exportBanner->hide();

    loadProgress_ = new ProgressOverlay(this);
    loader_ = new RecordLoader(this);
    connect(loadProgress_, &ProgressOverlay::cancelRequested, loader_, &RecordLoader::cancel);

    watch_ = new FolderWatch(1000, this);
    setAcceptDrops(true);
    fileList->viewport()->installEventFilter(this);

    nameControls({{fileListFrame, "fileListFrame"},
                  {fileList, "fileList"},
                  {listRefreshTimer, "listRefreshTimer"},
                  {pathCaption, "pathCaption"},
                  {folderLabel, "folderLabel"},
                  {helpButton, "helpButton"},
                  {savePictureButton, "savePictureButton"},
                  {excelButton, "excelButton"},
                  {closeButton, "closeButton"},
                  {rangeButton, "rangeButton"},
                  {exportBanner, "exportBanner"},
                  {loadProgress_, "loadProgress"},
                  {loader_, "loader"}});

    connect(fileList, &QListWidget::itemSelectionChanged, this, &MainWindow::onFileSelected);
    connect(fileList, &QListWidget::itemClicked, this, &MainWindow::onFileClicked);
    connect(watch_, &FolderWatch::recordFilesChanged, this, &MainWindow::onRecordFilesChanged);
    connect(watch_, &FolderWatch::fileGrew, this, [this] { reloadSelectedFile(true); });
    connect(watch_, &FolderWatch::fileReplaced, this, [this] { reloadSelectedFile(false); });
    connect(listRefreshTimer, &QTimer::timeout, this, &MainWindow::onRefreshList);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(excelButton, &QPushButton::clicked, this, &MainWindow::onExcelClicked);
    connect(helpButton, &QPushButton::clicked, this, &MainWindow::onHelpClicked);
    connect(rangeButton, &QPushButton::clicked, this, &MainWindow::onRangeClicked);
    connect(savePictureButton, &QPushButton::clicked, this, &MainWindow::onCaptureClicked);
    connect(folderLabel, &ClickableLabel::clicked, this, &MainWindow::onFolderClicked);
    ScreenFit::apply(this);
    setUpKeyboardAccess();
}

void MainWindow::applyCaptions()
{
    fileListFrame->setTitle(tr("檔案目錄"));
    pathCaption->setText(tr("路徑"));
    savePictureButton->setText(tr("曲線儲存"));
    closeButton->setText(tr("關閉"));
    rangeButton->setText(tr("曲線範圍"));
    loadProgress_->setText(tr("讀取中… Esc 取消"));
    options_->applyCaptions();
}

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

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        FrameCentring::centre(*this, screen->availableGeometry());
}

void MainWindow::setDataFolder(const QString& folder)
{
    dataFolder_ = folder;
    folderLabel->setText(folder);
}

void MainWindow::showFolder(const QString& folder)
{
    const auto names = listRecordFiles(folder);
    if (!names)
        return; // a folder that vanished keeps the previous list
    listFolder_ = folder;
    const QSignalBlocker quiet(fileList);
    fileList->clear();
    fileList->addItems(*names);
    fileList->setCurrentRow(-1);
    watch_->setFolder(folder);
    watch_->setFile(QString());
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
    const QList<QListWidgetItem*> found = fileList->findItems(file.fileName(), Qt::MatchExactly);
    if (found.isEmpty())
        return;
    // The list was just filled without a selection, so selecting the row
    // loads the file, as a click does.
    fileList->setCurrentItem(found.first());
}

void MainWindow::onRecordFilesChanged(const QStringList& names)
{
    if (loader_->isLoading()) {
        pendingNames_ = names;
        return;
    }
    const QString selected = fileList->currentItem() ? fileList->currentItem()->text() : QString();
    const QSignalBlocker quiet(fileList);
    fileList->clear();
    fileList->addItems(names);
    const int row = selected.isEmpty() ? -1 : int(names.indexOf(selected));
    fileList->setCurrentRow(row);
    // A file that left the folder is no longer followed; the chart keeps it.
    if (row < 0)
        watch_->setFile(QString());
}

void MainWindow::onFileClicked(QListWidgetItem* item)
{
    const bool again = pressedOnSelected_;
    pressedOnSelected_ = false;
    if (again && item == fileList->currentItem())
        onFileSelected();
}

void MainWindow::reloadSelectedFile(bool grown)
{
    if (modalOpen_ || loader_->isLoading()) {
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
    setEnabled(false);
    const RecordFileResult result = readAside(path);
    if (result == RecordFileResult::Replaced) {
        shownFile_ = path;
        showLoadedRecords(result, grown ? ChartDataChange::Grown : ChartDataChange::Replaced);
    }
    setEnabled(true);
    QMetaObject::invokeMethod(this, &MainWindow::runPendingNotices, Qt::QueuedConnection);
}

RecordFileResult MainWindow::readAside(const QString& path)
{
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

void MainWindow::showLoadedRecords(RecordFileResult result, ChartDataChange change)
{
    if (result == RecordFileResult::Replaced)
        std::swap(*context_.records, loader_->records());
    bindChartData(*chart_, chartDataArrayOf(*context_.records), change);
    // The chart drew from the old records until it was bound to the new ones.
    loader_->release();
}

void MainWindow::runPendingNotices()
{
    if (const auto names = std::exchange(pendingNames_, std::nullopt))
        onRecordFilesChanged(*names);
    if (const auto grown = std::exchange(pendingReloadGrown_, std::nullopt))
        reloadSelectedFile(*grown);
}

int MainWindow::runModal(QDialog& window)
{
    modalOpen_ = true;
    const int result = runModalOver(window, *this);
    modalOpen_ = false;
    runPendingNotices();
    return result;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fileList->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QListWidgetItem* item = fileList->itemAt(press->position().toPoint());
        pressedOnSelected_ = item && item == fileList->currentItem() && item->isSelected();
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Left unaccepted, the drag shows the no-drop pointer.
    if (!droppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!droppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event)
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

QString MainWindow::selectedFilePath() const
{
    const QListWidgetItem* item = fileList->currentItem();
    if (!item || !item->isSelected())
        return QString();
    return QDir(listFolder_).filePath(item->text());
}

void MainWindow::onFileSelected()
{
    // Only a row the user picked loads; the current row alone does not.
    const QList<QListWidgetItem*> picked = fileList->selectedItems();
    if (picked.isEmpty())
        return;
    setEnabled(false);
    const QString path = QDir(listFolder_).filePath(picked.first()->text());
    // Taken before the read, so that records appended meanwhile are read next.
    watch_->setFile(path);
    if (loadRecordFile(path) == RecordFileResult::Cancelled)
        selectShownFile();
    setEnabled(true);
    rangeButton->setEnabled(true);
    // Left until now, as this runs inside the list's own selection change.
    QMetaObject::invokeMethod(this, &MainWindow::runPendingNotices, Qt::QueuedConnection);
}

// A cancelled load leaves the list and the watch on the file whose records
// the chart still shows, or on none when that file is not in the list.
void MainWindow::selectShownFile()
{
    const QString name = QFileInfo(shownFile_).fileName();
    const bool listed = !shownFile_.isEmpty() && QDir(listFolder_).filePath(name) == shownFile_;
    const QList<QListWidgetItem*> found =
        listed ? fileList->findItems(name, Qt::MatchExactly) : QList<QListWidgetItem*>();
    const QSignalBlocker quiet(fileList);
    fileList->clearSelection();
    fileList->setCurrentRow(-1);
    if (!found.isEmpty())
        fileList->setCurrentItem(found.first());
    watch_->setFile(found.isEmpty() ? QString() : shownFile_);
}

RecordFileResult MainWindow::loadRecordFile(const QString& path)
{
    WaitCursor wait;
    const RecordFileResult result = readAside(path);
    // A cancelled read changed nothing: the chart goes on showing what it showed.
    if (result == RecordFileResult::Cancelled)
        return result;
    if (result == RecordFileResult::Replaced)
        shownFile_ = path;
    showLoadedRecords(result, ChartDataChange::Replaced);
    describeChart(chart_->widget(), chartDataArrayOf(*context_.records));
    return result;
}

void MainWindow::onRefreshList()
{
    listRefreshTimer->stop();
    showFolder(dataFolder_);
}

void MainWindow::onExcelClicked()
{
    exportBanner->show();
    exportBanner->repaint(); // painted before the export holds the window
    const SentWorkbook sent =
        sendFileToSpreadsheet(selectedFilePath(), *context_.spreadsheetOpener);
    exportBanner->hide();
    if (!sent.path.isEmpty() && !sent.opened)
        context_.messageBoxes->inform(this, QStringLiteral("QM820_VEriz"),
                                      tr("找不到開啟活頁簿的程式。活頁簿已存於:\n%1")
                                          .arg(QDir::toNativeSeparators(sent.path)));
}

void MainWindow::onHelpClicked()
{
    runAssociated(QStringLiteral("OPEN"), helpDocumentPath(context_.programFolder), QString(),
                  context_.programFolder, 10, *context_.documentOpener, *context_.programLauncher,
                  this);
}

void MainWindow::onRangeClicked()
{
    RangeWindow rangeWindow(context_, *chart_, *options_, this);
    runModal(rangeWindow);
}

void MainWindow::onCaptureClicked()
{
    // The picture shows the chart alone, without the range button over it.
    rangeButton->hide();
    CaptureWindow capture(context_, this, chart_->widget(), QStringLiteral("Screen Capture"));
    runModal(capture);
    rangeButton->show();
}

void MainWindow::onFolderClicked()
{
    FolderDialog dialog(context_, dataFolder_, this);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    if (!saveFolderConfig(context_.programFolder, dialog.chosenFolder()))
        context_.messageBoxes->reportSettingsNotSaved(
            this, settingsPath(context_.programFolder, SettingsFile::Folder));
    setDataFolder(dialog.chosenFolder());
    listRefreshTimer->start();
}

void MainWindow::closeEvent(QCloseEvent* event)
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

void MainWindow::setUpKeyboardAccess()
{
    const ChartOptionPanel::Controls& panel = options_->controls();
    chart_->widget()->setFocusPolicy(Qt::StrongFocus);
    chainTabOrder(QList<QWidget*>{fileList, folderLabel, helpButton, savePictureButton, excelButton, closeButton} +
                  options_->tabOrder() +
                  QList<QWidget*>{panel.yMaxField, rangeButton, panel.y2MaxField, chart_->widget(),
                                  panel.yMinField, panel.y2MinField});

    const auto addKey = [this](const QKeySequence& key, auto action) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    };
    addKey(QKeySequence(Qt::Key_F1), [this] { helpButton->click(); });
    // Alt+F4 for window systems that leave the key to the program.
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    addKey(QKeySequence(Qt::ALT | Qt::Key_F4), [this] { close(); });

    fileList->setAccessibleName(QStringLiteral("Record files"));
    folderLabel->setAccessibleDescription(
        QStringLiteral("Data folder; Enter or Space chooses another"));
    helpButton->setAccessibleName(QStringLiteral("Help"));
    describeChart(chart_->widget(), ChartDataArray());
}
