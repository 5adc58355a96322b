/*
 * Shows a chosen part of the records in a chart of its own, with its own option panel, over the
 * main window. A click on either time label opens RangeDialog, and an accepted choice goes to
 * setRange, which updates the labels and starts reloadTimer. The timer then calls loadRange, which
 * builds the chart data from the document's records and binds it. Colours and series visibility
 * are taken from the main chart when the window is built.
 */
#include "range_window.h"

#include "capture_window.h"
#include "chart/chart_setup.h"
#include "chart/chart_view.h"
#include "chart/view_statistics.h"
#include "chart_option_panel.h"
#include "range/range_slice.h"
#include "range_dialog.h"
#include "records/record_document.h"
#include "records/text_number.h"
#include "services/app_context.h"
#include "widgets/chart_description.h"
#include "widgets/clickable_label.h"
#include "widgets/commit_line_edit.h"
#include "widgets/form_controls.h"
#include "widgets/frame_centring.h"
#include "widgets/hand_cursor.h"
#include "widgets/run_modal.h"
#include "widgets/screen_fit.h"
#include "widgets/twips.h"
#include "widgets/wait_cursor.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

const QRect kChartRect = twipsRect(120, 2280, 15015, 8175);

// These labels act as buttons: a click on either opens the range dialog, which the hand cursor
// hints at.
ClickableLabel* makeDateLabel(QWidget* parent, const QRect& place)
{
    auto* label = new ClickableLabel(parent);
    styleRangeDateLabel(label, place);
    label->setCursor(handCursor());
    return label;
}

// Hidden from the start, yet setRange keeps its text up to date.
QLabel* makeIndexLabel(QWidget* parent, const QRect& place)
{
    auto* label = new QLabel(parent);
    frameLabel(label, place);
    label->hide();
    return label;
}

} // namespace

// buildControls has to come first, since everything after it uses the chart, the panel, the labels
// or the timer.
RangeWindow::RangeWindow(const AppContext& context, ChartView& mainChart,
                         ChartOptionPanel& mainOptions, QWidget* parent)
    : QDialog(parent), context_(context), mainChart_(mainChart)
{
    buildControls();
    options_->linkMainOptions(&mainOptions);

    applyCaptions();
    // Starts with all records: 500 of them give 0 to 499. This only starts the timer; the data is
    // bound once the event loop runs, after the chart has been set up and cleared below.
    setRange(RecordRange{0, context_.document->records().size() - 1});
    setupChartSeries(*chart_);
    {
        // The inner block ends the wait cursor as soon as the chart is cleared.
        WaitCursor wait;
        clearChart(*chart_, ChartWindowKind::Range);
    }
    // The main chart's colours go on after the series have been set up, so that they are the ones
    // that stay.
    copySeriesColors();
    options_->loadMargins();
    chart_->setAllowZoom(true);
    options_->copyVisibilityFrom(mainChart_);

    // There may be no screen to ask; the window is then left where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        FrameCentring::centre(*this, screen->availableGeometry(), parent);
}

void RangeWindow::buildControls()
{
    setFixedSize(twipsToPixels(15240), twipsToPixels(10575));
    setFont(boldFont(QStringLiteral("Arial"), 9));

    rangeFrame = new QGroupBox(this);
    rangeFrame->setGeometry(twipsRect(120, 120, 3495, 975));
    // The time labels are children of the frame, so their places count from its corner, while the
    // index labels below count from the window's.
    startTimeLabel = makeDateLabel(rangeFrame, twipsRect(120, 240, 3255, 255));
    endTimeLabel = makeDateLabel(rangeFrame, twipsRect(120, 600, 3255, 255));
    startIndexLabel = makeIndexLabel(this, twipsRect(120, 1080, 615, 255));
    endIndexLabel = makeIndexLabel(this, twipsRect(840, 1080, 615, 255));
    savePictureButton = makeDialogButton(this, twipsRect(120, 1320, 3495, 375));
    closeButton = makeDialogButton(this, twipsRect(120, 1800, 3495, 375));
    savePictureButton->setCursor(handCursor());
    closeButton->setCursor(handCursor());

    // The panel is given the chart and the rectangle it fills, so the chart is made first.
    chart_ = context_.makeChart(this);
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->widget()->setGeometry(kChartRect);
    options_ = new ChartOptionPanel(ChartWindowKind::Range, this, *chart_, kChartRect, context_);

    // A single shot of 50 milliseconds. Starting it again while it runs restarts the wait, so
    // several range changes in quick succession lead to one load, of the last range.
    reloadTimer = new QTimer(this);
    reloadTimer->setSingleShot(true);
    reloadTimer->setInterval(50);

    nameControls({{rangeFrame, "rangeFrame"},
                  {startTimeLabel, "startTimeLabel"},
                  {endTimeLabel, "endTimeLabel"},
                  {startIndexLabel, "startIndexLabel"},
                  {endIndexLabel, "endIndexLabel"},
                  {savePictureButton, "savePictureButton"},
                  {closeButton, "closeButton"},
                  {reloadTimer, "reloadTimer"}});

    connect(reloadTimer, &QTimer::timeout, this, [this] {
        reloadTimer->stop();
        loadRange();
    });
    connect(startTimeLabel, &ClickableLabel::clicked, this, &RangeWindow::openRangeDialog);
    connect(endTimeLabel, &ClickableLabel::clicked, this, &RangeWindow::openRangeDialog);
    connect(savePictureButton, &QPushButton::clicked, this, &RangeWindow::openCapture);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // Undoes the zooming that the constructor allows with setAllowZoom.
    connect(chart_, &ChartView::doubleClicked, this, [this] { chart_->resetZoom(); });
    ScreenFit::apply(this);
    // Comes after all controls exist, as it chains them into one tab order.
    setUpKeyboardAccess();
}

void RangeWindow::applyCaptions()
{
    setWindowTitle(tr("曲線範圍"));
    rangeFrame->setTitle(tr("選擇範圍"));
    savePictureButton->setText(tr("曲線儲存"));
    closeButton->setText(tr("關閉"));
    options_->applyCaptions();
}

void RangeWindow::copySeriesColors()
{
    for (int s = 0; s < SeriesCount; ++s)
        chart_->setSeriesColor(s, mainChart_.seriesColor(s));
    chart_->refreshChart();
}

// Stores the range and shows its ends at once, but leaves the chart to the timer, so for a moment
// the labels are ahead of the curves. loadRange reads range_ when it runs, not a copy taken here.
void RangeWindow::setRange(const RecordRange& range)
{
    range_ = range;
    startIndexLabel->setText(numberToText(range.first));
    endIndexLabel->setText(numberToText(range.last));
    startTimeLabel->setText(recordLabel(context_.document->records(), range.first));
    endTimeLabel->setText(recordLabel(context_.document->records(), range.last));
    reloadTimer->start();
}

void RangeWindow::loadRange()
{
    WaitCursor wait;
    // The chart draws from the record set itself; the window is modal over
    // the main window, so the set cannot be replaced while it is shown.
    const RecordSet& records = context_.document->records();
    // Only the records from first to last go into the chart data. The document's files are added
    // before binding, so that the chart and its description get the same complete data.
    ChartDataArray shown = rangeChartData(records, range_.first, range_.last);
    shown.addRecordFiles(context_.document->files(), records.numbers);
    bindChartData(*chart_, shown);
    // Replaces the description of the previous range, or the empty one given by
    // setUpKeyboardAccess.
    describeChart(chart_->widget(), shown);
}

void RangeWindow::openRangeDialog()
{
    // The main chart plots the whole record set, point i for record i (a
    // blank chart's placeholder points are no records).
    const PointsInView view =
        pointsInView(mainChart_.axisMin(ChartView::Axis::X), mainChart_.axisMax(ChartView::Axis::X),
                     context_.document->records().size());
    RangeDialog dialog(context_, range_, RecordRange{view.first, view.last}, this);
    // Cancelling keeps both the range and the chart as they are; accepting reloads through
    // setRange.
    if (runModalOver(dialog, *this) == QDialog::Accepted)
        setRange(dialog.chosenRange());
}

// The capture window works on this window's chart itself, and the footer is read at the click, so
// it is the panel's current one.
void RangeWindow::openCapture()
{
    CaptureWindow capture(context_, this, chart_, tr("화면프린트"), options_->printFooter());
    runModalOver(capture, *this);
}

void RangeWindow::setUpKeyboardAccess()
{
    // The left column first, then the panel, then the chart and its fields.
    const ChartOptionPanel::Controls& panel = options_->controls();
    // Lets the chart take the focus by Tab as well as by click, which its place in the tab order
    // needs.
    chart_->widget()->setFocusPolicy(Qt::StrongFocus);
    // The maximum fields come just before the chart and the minimum fields just after it.
    chainTabOrder(QList<QWidget*>{startTimeLabel, endTimeLabel, savePictureButton, closeButton} +
                  options_->tabOrder() +
                  QList<QWidget*>{panel.yMaxField, panel.y2MaxField, chart_->widget(),
                                  panel.yMinField, panel.y2MinField});
    const QString opens = QStringLiteral("; Enter or Space chooses the range");
    startTimeLabel->setAccessibleDescription(QStringLiteral("Range start") + opens);
    endTimeLabel->setAccessibleDescription(QStringLiteral("Range end") + opens);
    // No data is bound yet at this point, so the chart is described as empty until the first
    // loadRange.
    describeChart(chart_->widget(), ChartDataArray());
}
