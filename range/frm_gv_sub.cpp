/*
 * Shows a chart over a chosen stretch of the record set in a window of its own. While it is being
 * built, the window takes series colours and visibility from the main chart and loads the margins
 * through its own options. A new range reaches the labels at once, and a short timer then binds
 * the matching data to the chart. The range dialog feeds back into that same path, and only when
 * it is accepted.
 */
#include "range/frm_gv_sub.h"

#include "chart/chart_setup.h"
#include "chart/chart_view.h"
#include "output/frm_gv_screen_capture.h"
#include "platform/services/app_context.h"
#include "platform/widgets/chart_description.h"
#include "platform/widgets/clickable_label.h"
#include "platform/widgets/commit_line_edit.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/frame_centring.h"
#include "platform/widgets/hand_cursor.h"
#include "platform/widgets/run_modal.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/twips.h"
#include "platform/widgets/wait_cursor.h"
#include "range/chart_options.h"
#include "range/frm_gv_select_range.h"
#include "range/range_slice.h"
#include "records/text_number.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Used for the chart widget and again for its options, which place the Y range fields by it; the
// two must agree.
const QRect kChartRect = twipsRect(120, 2280, 15015, 8175);

ClickableLabel* makeDateLabel(QWidget* parent, const QRect& place)
{
    auto* label = new ClickableLabel(parent);
    styleRangeDateLabel(label, place);
    label->setCursor(handCursor());
    return label;
}

QLabel* makeIndexLabel(QWidget* parent, const QRect& place)
{
    auto* label = new QLabel(parent);
    frameLabel(label, place);
    label->hide();
    return label;
}

} // namespace

frmGV_Sub::frmGV_Sub(const AppContext& context, ChartView& mainChart, ChartOptions& mainOptions,
                     QWidget* parent)
    : QDialog(parent), context_(context), mainChart_(mainChart)
{
    buildControls();
    options_->linkMainOptions(&mainOptions);

    ApplyCaptions();
    // Record indexes run from 0, so 100 records give 0 to 99. The plot waits for the timer, which
    // fires from the event loop, so the series set-up below comes before the first LoadRange.
    setRange(RecordRange{0, context_.records->size() - 1});
    SetupChartSeries(*chart_);
    {
        WaitCursor wait;
        ClearChart(*chart_, ChartWindowKind::Range);
    }
    CopySeriesColors();
    options_->LoadMargins();
    chart_->setAllowZoom(true);
    options_->CopyVisibilityFrom(mainChart_);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        FrameCentring::centre(*this, screen->availableGeometry(), parent);
}

void frmGV_Sub::buildControls()
{
    setFixedSize(twipsToPixels(15240), twipsToPixels(10575));
    setFont(boldFont(QStringLiteral("Arial"), 9));

    Frame6 = new QGroupBox(this);
    Frame6->setGeometry(twipsRect(120, 120, 3495, 975));
    lblDT_S = makeDateLabel(Frame6, twipsRect(120, 240, 3255, 255));
    lblDT_E = makeDateLabel(Frame6, twipsRect(120, 600, 3255, 255));
    lblIDX_S = makeIndexLabel(this, twipsRect(120, 1080, 615, 255));
    lblIDX_E = makeIndexLabel(this, twipsRect(840, 1080, 615, 255));
    Command1 = makeDialogButton(this, twipsRect(120, 1320, 3495, 375));
    btnExit = makeDialogButton(this, twipsRect(120, 1800, 3495, 375));
    Command1->setCursor(handCursor());
    btnExit->setCursor(handCursor());

    chart_ = context_.makeChart(this);
    chart_->setObjectName(QStringLiteral("chart"));
    chart_->widget()->setGeometry(kChartRect);
    // Needs the chart to exist, and must itself exist before ApplyCaptions and
    // setUpKeyboardAccess, which both call into it.
    options_ = new ChartOptions(ChartWindowKind::Range, this, *chart_, kChartRect, context_);

    tmrRefresh = new QTimer(this);
    // Calling start() on a running timer begins the 50 ms again, so two setRange calls 20 ms apart
    // lead to one LoadRange, for the later range.
    tmrRefresh->setSingleShot(true);
    tmrRefresh->setInterval(50);

    nameControls({{Frame6, "Frame6"},
                  {lblDT_S, "lblDT_S"},
                  {lblDT_E, "lblDT_E"},
                  {lblIDX_S, "lblIDX_S"},
                  {lblIDX_E, "lblIDX_E"},
                  {Command1, "Command1"},
                  {btnExit, "btnExit"},
                  {tmrRefresh, "tmrRefresh"}});

    connect(tmrRefresh, &QTimer::timeout, this, [this] {
        tmrRefresh->stop();
        LoadRange();
    });
    // Either label opens the same dialog with both ends of the range; the label clicked does not
    // choose which end is edited.
    connect(lblDT_S, &ClickableLabel::clicked, this, &frmGV_Sub::openRangeDialog);
    connect(lblDT_E, &ClickableLabel::clicked, this, &frmGV_Sub::openRangeDialog);
    connect(Command1, &QPushButton::clicked, this, &frmGV_Sub::openCapture);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::accept);
    // A notice from the chart resets its zoom whatever the notice carries, since the lambda takes
    // no arguments.
    connect(chart_, &ChartView::chartNotice, this,
            [this] { chart_->chartCommand(ChartView::kCommandResetZoom, 0); });
    ScreenFit::apply(this);
    setUpKeyboardAccess();
}

void frmGV_Sub::ApplyCaptions()
{
    setWindowTitle(tr("曲線範圍"));
    Frame6->setTitle(tr("選擇範圍"));
    Command1->setText(tr("曲線儲存"));
    btnExit->setText(tr("關閉"));
    options_->ApplyCaptions();
}

// Copies the colours once, during construction; colours changed later in the main chart do not
// come through here. The values go between beginData and endData as a block of SeriesCount by 1,
// and the chart is refreshed after the block is closed.
void frmGV_Sub::CopySeriesColors()
{
    chart_->beginData(ChartView::DataKind::Colors, SeriesCount, 1);
    for (int s = 0; s < SeriesCount; ++s)
        chart_->setSeriesColor(s, mainChart_.seriesColor(s));
    chart_->endData(ChartView::DataKind::Colors);
    chart_->refreshChart();
}

void frmGV_Sub::setRange(const RecordRange& range)
{
    range_ = range;
    lblIDX_S->setText(NumberToText(range.first));
    lblIDX_E->setText(NumberToText(range.last));
    lblDT_S->setText(RecordLabel(*context_.records, range.first));
    lblDT_E->setText(RecordLabel(*context_.records, range.last));
    tmrRefresh->start();
}

void frmGV_Sub::LoadRange()
{
    WaitCursor wait;
    // The chart draws from the record set itself; the window is modal over
    // the main window, so the set cannot be replaced while it is shown.
    const ChartDataArray shown = RangeChartData(*context_.records, range_.first, range_.last);
    // The same slice feeds the chart and its description, so the described data matches what is
    // plotted.
    BindChartData(*chart_, shown);
    describeChart(chart_->widget(), shown);
}

void frmGV_Sub::openRangeDialog()
{
    // The dialog works on its own copy of range_. Accepting it plots again even when the ends are
    // unchanged, as setRange does not compare them.
    frmGV_SelectRange dialog(context_, range_, this);
    if (RunModal(dialog, *this) == QDialog::Accepted)
        setRange(dialog.chosenRange());
}

void frmGV_Sub::openCapture()
{
    frmGV_ScreenCapture capture(context_, this, chart_->widget(), tr("화면프린트"));
    RunModal(capture, *this);
}

void frmGV_Sub::setUpKeyboardAccess()
{
    // The left column first, then the panel, then the chart and its fields.
    const ChartOptions::Controls& panel = options_->controls();
    // StrongFocus lets the chart take focus by Tab as well as by click, which its place in the tab
    // chain below needs.
    chart_->widget()->setFocusPolicy(Qt::StrongFocus);
    chainTabOrder(QList<QWidget*>{lblDT_S, lblDT_E, Command1, btnExit} + options_->tabOrder() +
                  QList<QWidget*>{panel.txtYMax, panel.txtY2Max, chart_->widget(), panel.txtYMin,
                                  panel.txtY2Min});
    const QString opens = QStringLiteral("; Enter or Space chooses the range");
    lblDT_S->setAccessibleDescription(QStringLiteral("Range start") + opens);
    lblDT_E->setAccessibleDescription(QStringLiteral("Range end") + opens);
    // An empty array describes the chart until the first LoadRange supplies the real data.
    describeChart(chart_->widget(), ChartDataArray());
}
