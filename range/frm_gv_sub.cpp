#include "range/frm_gv_sub.h"

#include "chart/chart_options.h"
#include "chart/chart_setup.h"
#include "chart/chart_view.h"
#include "output/frm_gv_screen_capture.h"
#include "platform/app_context.h"
#include "platform/clickable_label.h"
#include "platform/form_controls.h"
#include "platform/hand_cursor.h"
#include "platform/qcp_chart_view.h"
#include "platform/twips.h"
#include "platform/wait_cursor.h"
#include "range/frm_gv_select_range.h"
#include "range/range_slice.h"
#include "records/text_number.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace {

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

// A label's whole number, as the program writes them.
qint64 indexFrom(const QLabel* label)
{
    const double value = std::round(TextToNumber(QStringView(label->text())));
    return static_cast<qint64>(qBound(-2147483648.0, value, 2147483647.0));
}

} // namespace

frmGV_Sub::frmGV_Sub(const AppContext& context, ChartView& mainChart, ChartOptions& mainOptions,
                     QWidget* parent)
    : QDialog(parent), context_(context), mainChart_(mainChart)
{
    buildControls();
    options_->linkMainOptions(&mainOptions);

    ApplyCaptions();
    const RecordSet& records = *context_.records;
    lblIDX_S->setText(QStringLiteral("0"));
    lblIDX_E->setText(NumberToText(records.size() - 1));
    lblDT_S->setText(records.isEmpty() ? QString() : records.timeLabel.at(0));
    lblDT_E->setText(records.isEmpty() ? QString() : records.timeLabel.at(records.size() - 1));
    SetupChartSeries(*chart_);
    ClearChart(*chart_, ChartWindowKind::Range);
    CopySeriesColors();
    options_->LoadMargins();
    chart_->setAllowZoom(true);
    options_->CopyVisibilityFrom(mainChart_);
    tmrRefresh->start();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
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

    auto* chart = new QcpChartView(context_.printTarget, this);
    chart->widget()->setGeometry(kChartRect);
    chart_ = chart;
    options_ = new ChartOptions(ChartWindowKind::Range, this, *chart_, kChartRect, context_);

    tmrRefresh = new QTimer(this);
    tmrRefresh->setSingleShot(true);
    tmrRefresh->setInterval(50);

    connect(tmrRefresh, &QTimer::timeout, this, [this] {
        tmrRefresh->stop();
        LoadRange();
    });
    connect(lblDT_S, &ClickableLabel::clicked, this, &frmGV_Sub::openRangeDialog);
    connect(lblDT_E, &ClickableLabel::clicked, this, &frmGV_Sub::openRangeDialog);
    connect(Command1, &QPushButton::clicked, this, &frmGV_Sub::openCapture);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(chart_, &ChartView::chartNotice, this,
            [this] { chart_->chartCommand(ChartView::kCommandResetZoom, 0); });
}

void frmGV_Sub::ApplyCaptions()
{
    setWindowTitle(QStringLiteral("曲線範圍"));
    Frame6->setTitle(QStringLiteral("選擇範圍"));
    Command1->setText(QStringLiteral("曲線儲存"));
    btnExit->setText(QStringLiteral("關閉"));
    options_->ApplyCaptions();
}

void frmGV_Sub::CopySeriesColors()
{
    chart_->beginData(ChartView::DataKind::Colors, SeriesCount, 1);
    for (int s = 0; s < SeriesCount; ++s)
        chart_->setSeriesColor(s, mainChart_.seriesColor(s));
    chart_->endData(ChartView::DataKind::Colors);
    chart_->refreshChart();
}

void frmGV_Sub::LoadRange()
{
    WaitCursor wait;
    const qint64 last = indexFrom(lblIDX_E);
    const qint64 first = indexFrom(lblIDX_S);
    rangeSlice_ = SliceRecords(*context_.records, first, last);
    BindChartData(*chart_, rangeSlice_.values, rangeSlice_.timeLabel);
}

void frmGV_Sub::openRangeDialog()
{
    frmGV_SelectRange dialog(context_, *this, this);
    dialog.exec();
}

void frmGV_Sub::openCapture()
{
    frmGV_ScreenCapture capture(context_, this, chart_->widget(), QStringLiteral("화면프린트"), this);
    capture.exec();
}
