#include "app/frm_gv_main.h"

#include "records/record_file_list.h"
#include "range/chart_options.h"
#include "chart/chart_setup.h"
#include "chart/chart_view.h"
#include "output/frm_gv_screen_capture.h"
#include "app/frm_gv_select_folder.h"
#include "output/help_launcher.h"
#include "output/spreadsheet_sender.h"
#include "platform/services/app_context.h"
#include "platform/widgets/chart_description.h"
#include "platform/widgets/clickable_label.h"
#include "platform/widgets/file_list_box.h"
#include "platform/widgets/commit_line_edit.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/frame_centring.h"
#include "platform/services/message_boxes.h"
#include "platform/widgets/gradient_label.h"
#include "platform/widgets/hand_cursor.h"
#include "platform/widgets/run_modal.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/wait_cursor.h"
#include "range/frm_gv_sub.h"
#include "records/record_file.h"
#include "settings/folder_config.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {

const QRect kChartRect = twipsRect(120, 2760, 15015, 8175);

} // namespace

frmGV_Main::frmGV_Main(const AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    buildControls();
    startUp();
}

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
    tmrRefresh_List->setSingleShot(true);
    tmrRefresh_List->setInterval(50);

    Label5 = new QLabel(this);
    Label5->setGeometry(twipsRect(3960, 240, 615, 255));
    lblFolder = new ClickableLabel(this);
    frameLabel(lblFolder, twipsRect(4560, 240, 5415, 255));
    lblFolder->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 255); color: rgb(255, 255, 0);"));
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
    options_ = new ChartOptions(ChartWindowKind::Main, this, *chart_, kChartRect, context_);

    // The range button lies over the chart, in front of it.
    btnSubGraph = makeFaceButton(this, twipsRect(1440, 2760, 1575, 375), QColor(255, 192, 192));
    btnSubGraph->setEnabled(false);
    btnSubGraph->raise();

    lblMsg = new GradientLabel(QStringLiteral("Please wait..... Sending Data to Excel."), this);
    lblMsg->setGeometry(twipsRect(3720, 5040, 8055, 735));
    lblMsg->hide();

    nameControls({{Frame6, "Frame6"}, {File1, "File1"}, {tmrRefresh_List, "tmrRefresh_List"}, {Label5, "Label5"}, {lblFolder, "lblFolder"}, {Command2, "Command2"}, {Command1, "Command1"}, {btnToExcel, "btnToExcel"}, {btnExit, "btnExit"}, {btnSubGraph, "btnSubGraph"}, {lblMsg, "lblMsg"}});

    connect(File1, &QListWidget::itemSelectionChanged, this, &frmGV_Main::onFileSelected);
    connect(tmrRefresh_List, &QTimer::timeout, this, &frmGV_Main::onRefreshList);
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
    Frame6->setTitle(QStringLiteral("檔案目錄"));
    Label5->setText(QStringLiteral("路徑"));
    Command1->setText(QStringLiteral("曲線儲存"));
    btnExit->setText(QStringLiteral("關閉"));
    btnSubGraph->setText(QStringLiteral("曲線範圍"));
    options_->ApplyCaptions();
}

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

void frmGV_Main::showFolder(const QString& folder)
{
    const auto names = ListRecordFiles(folder);
    if (!names)
        return; // a folder that vanished keeps the previous list
    listFolder_ = folder;
    const QSignalBlocker quiet(File1);
    File1->clear();
    File1->addItems(*names);
    File1->setCurrentRow(-1);
}

QString frmGV_Main::selectedFilePath() const
{
    const QListWidgetItem* item = File1->currentItem();
    if (!item || !item->isSelected())
        return QString();
    return QDir(listFolder_).filePath(item->text());
}

void frmGV_Main::onFileSelected()
{
    // Only a row the user picked loads; the current row alone does not.
    const QList<QListWidgetItem*> picked = File1->selectedItems();
    if (picked.isEmpty())
        return;
    setEnabled(false);
    LoadRecordFile(QDir(listFolder_).filePath(picked.first()->text()));
    setEnabled(true);
    btnSubGraph->setEnabled(true);
}

void frmGV_Main::LoadRecordFile(const QString& path)
{
    WaitCursor wait;
    ReadRecordFile(path, *context_.records);
    BindChartData(*chart_, context_.records->values, context_.records->timeLabel);
    describeChart(chart_->widget(), context_.records->timeLabel);
}

void frmGV_Main::onRefreshList()
{
    tmrRefresh_List->stop();
    showFolder(dataFolder_);
}

void frmGV_Main::onExcelClicked()
{
    lblMsg->show();
    lblMsg->repaint(); // painted before the export holds the window
    SendFileToSpreadsheet(selectedFilePath(), *context_.spreadsheetOpener);
    lblMsg->hide();
}

void frmGV_Main::onHelpClicked()
{
    RunAssociated(QStringLiteral("OPEN"), HelpDocumentPath(context_.programFolder), QString(),
                  context_.programFolder, 10, *context_.documentOpener, *context_.programLauncher,
                  this);
}

void frmGV_Main::onRangeClicked()
{
    frmGV_Sub rangeWindow(context_, *chart_, *options_, this);
    RunModal(rangeWindow, *this);
}

void frmGV_Main::onCaptureClicked()
{
    // The picture shows the chart alone, without the range button over it.
    btnSubGraph->hide();
    frmGV_ScreenCapture capture(context_, this, chart_->widget(), QStringLiteral("Screen Capture"));
    RunModal(capture, *this);
    btnSubGraph->show();
}

void frmGV_Main::onFolderClicked()
{
    frmGV_SelectFolder dialog(context_, dataFolder_, this);
    if (RunModal(dialog, *this) != QDialog::Accepted)
        return;
    SaveFolderConfig(context_.programFolder, dialog.chosenFolder());
    setDataFolder(dialog.chosenFolder());
    tmrRefresh_List->start();
}

void frmGV_Main::closeEvent(QCloseEvent* event)
{
    if (!context_.messageBoxes->askYesNo(this, QStringLiteral("確認"), QStringLiteral("退出?"))) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the program with every window it has open.
    QCoreApplication::exit(0);
}

void frmGV_Main::setUpKeyboardAccess()
{
    const ChartOptions::Controls& panel = options_->controls();
    chart_->widget()->setFocusPolicy(Qt::StrongFocus);
    chainTabOrder(QList<QWidget*>{File1, lblFolder, Command2, Command1, btnToExcel, btnExit} +
                  options_->tabOrder() +
                  QList<QWidget*>{panel.txtYMax, btnSubGraph, panel.txtY2Max, chart_->widget(),
                                  panel.txtYMin, panel.txtY2Min});

    const auto addKey = [this](const QKeySequence& key, auto action) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
    };
    addKey(QKeySequence(Qt::Key_F1), [this] { Command2->click(); });
    // Alt+F4 for window systems that leave the key to the program.
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    addKey(QKeySequence(Qt::ALT | Qt::Key_F4), [this] { close(); });

    File1->setAccessibleName(QStringLiteral("Record files"));
    lblFolder->setAccessibleDescription(QStringLiteral("Data folder; Enter or Space chooses another"));
    Command2->setAccessibleName(QStringLiteral("Help"));
    describeChart(chart_->widget(), LabelList());
}
