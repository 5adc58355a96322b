#include "range/chart_options.h"
#include "platform/qt_colour.h"

#include "chart/chart_view.h"
#include "chart/print_margins.h"
#include "grid/grid_view.h"
#include "platform/services/app_context.h"
#include "platform/services/colour_chooser.h"
#include "platform/services/message_boxes.h"
#include "platform/widgets/colour_swatch.h"
#include "platform/widgets/commit_line_edit.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/hand_cursor.h"
#include "grid/grid_layout.h"
#include "platform/widgets/twips.h"
#include "records/text_number.h"
#include "settings/chart_colors.h"
#include "settings/settings_paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

// Places of the panel's controls in twips, per window.
struct PanelLayout {
    QRect frame1, frame3, frame4, frame8, frame2, frame5, frame7;
    QRect chb3D, chbScroll, chbZoom, chbBorder, swatch, chbYaxis;
    QRect sprdMargin, btnPrint, sprdUseItem, cmbThick, txtTitle, colourGrid;
    bool useItemInFrame3;
    Colour yFieldBack;
    const char* const* useItemHeaders;
};

// Header captions, translated where they are shown.
const char* const kMainUseItemHeaders[SeriesCount] = {
    QT_TRANSLATE_NOOP("ChartOptions", "溫度 SV"), QT_TRANSLATE_NOOP("ChartOptions", "溫度 PV"),
    QT_TRANSLATE_NOOP("ChartOptions", "溫度 MV"), QT_TRANSLATE_NOOP("ChartOptions", "濕度 SV"),
    QT_TRANSLATE_NOOP("ChartOptions", "濕度 PV"), QT_TRANSLATE_NOOP("ChartOptions", "濕度 MV")};
const char* const kRangeUseItemHeaders[SeriesCount] = {
    QT_TRANSLATE_NOOP("ChartOptions", "溫度SV"), QT_TRANSLATE_NOOP("ChartOptions", "溫度PV"),
    QT_TRANSLATE_NOOP("ChartOptions", "溫度MV"), QT_TRANSLATE_NOOP("ChartOptions", "濕度SV"),
    QT_TRANSLATE_NOOP("ChartOptions", "濕度PV"), QT_TRANSLATE_NOOP("ChartOptions", "濕度MV")};
const char* const kMarginHeaders[4] = {
    QT_TRANSLATE_NOOP("ChartOptions", "上"), QT_TRANSLATE_NOOP("ChartOptions", "下"),
    QT_TRANSLATE_NOOP("ChartOptions", "左"), QT_TRANSLATE_NOOP("ChartOptions", "右")};

PanelLayout layoutFor(ChartWindowKind kind)
{
    if (kind == ChartWindowKind::Main) {
        return PanelLayout{
            twipsRect(3720, 600, 11415, 2055), twipsRect(120, 240, 3495, 975),
            twipsRect(3720, 240, 975, 975),    twipsRect(4800, 240, 1095, 975),
            twipsRect(6000, 240, 5295, 975),   twipsRect(6120, 1320, 1335, 615),
            twipsRect(7560, 1320, 3735, 615),  twipsRect(240, 240, 615, 255),
            twipsRect(1320, 240, 855, 255),    twipsRect(2520, 240, 855, 255),
            twipsRect(120, 240, 735, 255),     twipsRect(120, 600, 735, 255),
            twipsRect(120, 240, 855, 615),     twipsRect(120, 240, 3915, 615),
            twipsRect(4080, 240, 1095, 615),   twipsRect(120, 1320, 5865, 615),
            twipsRect(240, 240, 855, 330),     twipsRect(120, 240, 3495, 255),
            twipsRect(240, 600, 2985, 240),    false,
            0x0000FF,                          kMainUseItemHeaders};
    }
    return PanelLayout{
        twipsRect(3720, 120, 11415, 2055), twipsRect(120, 240, 3495, 1695),
        twipsRect(3720, 240, 975, 975),    twipsRect(3720, 1320, 975, 615),
        twipsRect(4800, 240, 6495, 975),   twipsRect(4800, 1320, 1335, 615),
        twipsRect(6240, 1320, 5055, 615),  twipsRect(240, 240, 615, 255),
        twipsRect(1320, 240, 855, 255),    twipsRect(2520, 240, 855, 255),
        twipsRect(120, 240, 735, 255),     twipsRect(120, 600, 735, 255),
        twipsRect(120, 240, 735, 255),     twipsRect(120, 240, 3915, 615),
        twipsRect(4080, 240, 2295, 615),   twipsRect(240, 720, 2985, 720),
        twipsRect(240, 240, 855, 330),     twipsRect(120, 240, 4815, 255),
        QRect(),                           true,
        0xC0E0FF,                          kRangeUseItemHeaders};
}

// A grid of one data row; its text cells are edited in place.
GridLayout smallGridLayout(int columns, int headerRows, GridView::CellKind kind)
{
    GridLayout layout;
    layout.columns = columns;
    layout.headerRows = headerRows;
    layout.dataCellKind = kind;
    layout.editable = kind == GridView::CellKind::Text;
    return layout;
}

QGroupBox* makeFrame(QWidget* parent, const QRect& place)
{
    auto* frame = new QGroupBox(parent);
    frame->setGeometry(place);
    return frame;
}

QCheckBox* makeCheckBox(QWidget* parent, const QRect& place, bool checked)
{
    auto* box = new QCheckBox(parent);
    box->setGeometry(place);
    box->setChecked(checked);
    box->setCursor(handCursor());
    return box;
}

CommitLineEdit* makeYField(QWidget* window, const QRect& place, const QString& text, Colour back)
{
    auto* field = new CommitLineEdit(window);
    field->setGeometry(place);
    field->setText(text);
    field->setFont(boldFont(QStringLiteral("Tahoma"), 9));
    field->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(back).name()));
    field->hide();
    return field;
}

} // namespace

ChartOptions::ChartOptions(ChartWindowKind kind, QWidget* window, ChartView& chart,
                           const QRect& chartRect, const AppContext& context)
    : QObject(window), kind_(kind), chart_(chart), context_(context), window_(window)
{
    build(window, chartRect);
    connectHandlers();
}

void ChartOptions::build(QWidget* window, const QRect& chartRect)
{
    const PanelLayout place = layoutFor(kind_);
    ui_.frame1 = makeFrame(window, place.frame1);
    ui_.frame3 = makeFrame(ui_.frame1, place.frame3);
    ui_.frame4 = makeFrame(ui_.frame1, place.frame4);
    ui_.frame8 = makeFrame(ui_.frame1, place.frame8);
    ui_.frame2 = makeFrame(ui_.frame1, place.frame2);
    ui_.frame5 = makeFrame(ui_.frame1, place.frame5);
    ui_.frame7 = makeFrame(ui_.frame1, place.frame7);

    ui_.chb3D = makeCheckBox(ui_.frame3, place.chb3D, true);
    ui_.chb3D->setText(QStringLiteral("3D"));
    ui_.chb3D->setFont(boldFont(QStringLiteral("Arial Black"), 9));
    ui_.chbScroll = makeCheckBox(ui_.frame3, place.chbScroll, false);
    ui_.chbZoom = makeCheckBox(ui_.frame3, place.chbZoom, true);
    ui_.chbBorder = makeCheckBox(ui_.frame4, place.chbBorder, false);
    ui_.chbYaxis = makeCheckBox(ui_.frame8, place.chbYaxis, false);

    ui_.lblColor_Border = new ColourSwatch(ui_.frame4);
    ui_.lblColor_Border->setGeometry(place.swatch);
    ui_.lblColor_Border->setCursor(handCursor());

    ui_.cmbThick = new QComboBox(ui_.frame5);
    ui_.cmbThick->setGeometry(place.cmbThick);
    ui_.cmbThick->setEditable(true);
    ui_.cmbThick->setInsertPolicy(QComboBox::NoInsert);
    ui_.cmbThick->addItems({QStringLiteral("1"), QStringLiteral("2")});
    ui_.cmbThick->setFont(boldFont(QStringLiteral("Tahoma"), 9));

    ui_.txtG_Title = new CommitLineEdit(ui_.frame7);
    ui_.txtG_Title->setGeometry(place.txtTitle);
    ui_.txtG_Title->setAlignment(Qt::AlignCenter);

    QWidget* useItemParent = place.useItemInFrame3 ? static_cast<QWidget*>(ui_.frame3) : ui_.frame1;
    GridView* useItem =
        context_.makeGrid(smallGridLayout(SeriesCount, 1, GridView::CellKind::Check), useItemParent);
    useItem->widget()->setGeometry(place.sprdUseItem);
    if (kind_ == ChartWindowKind::Range) {
        // Six names in a narrow grid: a smaller font keeps them whole.
        useItem->widget()->setFont(boldFont(QStringLiteral("Arial"), 7));
    }
    ui_.sprdUseItem = useItem;
    // Built-in state: every series shown, as the chart starts.
    useItem->setGridRow(1);
    for (int column = 1; column <= SeriesCount; ++column) {
        useItem->setGridCol(column);
        useItem->setCellText(QStringLiteral("1"));
    }

    GridView* margin = context_.makeGrid(smallGridLayout(4, 1, GridView::CellKind::Text), ui_.frame2);
    margin->widget()->setGeometry(place.sprdMargin);
    ui_.sprdMargin = margin;
    // Built-in margins of 10 mm on every side.
    margin->setGridRow(1);
    for (int column = 1; column <= 4; ++column) {
        margin->setGridCol(column);
        margin->setCellText(QStringLiteral("10"));
    }

    ui_.btnPrint = makeFaceButton(ui_.frame2, place.btnPrint, QColor(255, 192, 255));
    ui_.btnPrint->setCursor(handCursor());

    if (kind_ == ChartWindowKind::Main) {
        GridView* colours =
            context_.makeGrid(smallGridLayout(SeriesCount, 0, GridView::CellKind::ColourFill), ui_.frame3);
        colours->widget()->setGeometry(place.colourGrid);
        ui_.sprdColor_Graph = colours;
        // Built-in backgrounds: the chart's own colours.
        ShowSeriesColors();
    }

    // The Y range fields and their captions lie over the chart's corners.
    const int fieldWidth = twipsToPixels(855);
    const int fieldHeight = twipsToPixels(375);
    const int left = chartRect.left();
    const int right = chartRect.left() + chartRect.width() - fieldWidth;
    const int top = chartRect.top();
    const int bottom = chartRect.top() + chartRect.height() - fieldHeight;
    ui_.txtYMax = makeYField(window, QRect(left, top, fieldWidth, fieldHeight),
                             QStringLiteral("100"), place.yFieldBack);
    ui_.txtYMin = makeYField(window, QRect(left, bottom, fieldWidth, fieldHeight),
                             QStringLiteral("0"), place.yFieldBack);
    ui_.txtY2Max = makeYField(window, QRect(right, top, fieldWidth, fieldHeight),
                              QStringLiteral("1.0"), place.yFieldBack);
    ui_.txtY2Min = makeYField(window, QRect(right, bottom, fieldWidth, fieldHeight),
                              QStringLiteral("0"), place.yFieldBack);
    const int scaleTop = top + twipsToPixels(360);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(window);
        label->setGeometry(QRect(i == 0 ? left : right, scaleTop, fieldWidth, fieldHeight));
        label->setFont(boldFont(QStringLiteral("Arial"), 10.5));
        label->setAlignment(Qt::AlignCenter);
        label->hide();
        ui_.lblScaleTT[static_cast<size_t>(i)] = label;
    }
}

void ChartOptions::connectHandlers()
{
    connect(ui_.chb3D, &QCheckBox::clicked, this, &ChartOptions::on3DClicked);
    connect(ui_.chbZoom, &QCheckBox::clicked, this, &ChartOptions::onZoomClicked);
    connect(ui_.chbScroll, &QCheckBox::clicked, this, &ChartOptions::onScrollClicked);
    connect(ui_.chbBorder, &QCheckBox::clicked, this, &ChartOptions::onBorderClicked);
    connect(ui_.chbYaxis, &QCheckBox::clicked, this, &ChartOptions::onYaxisClicked);
    connect(ui_.lblColor_Border, &ColourSwatch::clicked, this,
            &ChartOptions::onBorderColourClicked);
    connect(ui_.cmbThick, &QComboBox::activated, this, &ChartOptions::onThickPicked);
    connect(ui_.txtG_Title, &CommitLineEdit::textCommitted, this,
            [this](const QString& text) { chart_.setChartTitle(ChartView::TitlePosition::Top, text); });
    const auto connectLimit = [this](CommitLineEdit* field, ChartView::Axis axis, bool maximum) {
        connect(field, &CommitLineEdit::textCommitted, this, [this, axis, maximum](const QString& text) {
            const double value = TextToNumber(QStringView(text));
            if (maximum)
                chart_.setAxisMax(axis, value);
            else
                chart_.setAxisMin(axis, value);
        });
    };
    connectLimit(ui_.txtYMax, ChartView::Axis::Left, true);
    connectLimit(ui_.txtYMin, ChartView::Axis::Left, false);
    connectLimit(ui_.txtY2Max, ChartView::Axis::Right, true);
    connectLimit(ui_.txtY2Min, ChartView::Axis::Right, false);
    connect(ui_.sprdUseItem, &GridView::checkClicked, this,
            [this](int column, int, int) { onUseItemToggled(column); });
    connect(ui_.sprdMargin, &GridView::focusLost, this, &ChartOptions::onMarginFocusLost);
    connect(ui_.btnPrint, &QPushButton::clicked, this, &ChartOptions::PrintChart);
    if (ui_.sprdColor_Graph) {
        connect(ui_.sprdColor_Graph, &GridView::cellClicked, this,
                [this](int column, int) { onColourCellClicked(column); });
    }
}

void ChartOptions::ApplyCaptions()
{
    ui_.frame1->setTitle(tr("曲線設定"));
    ui_.frame3->setTitle(tr("曲線"));
    ui_.chbScroll->setText(tr("捲軸"));
    ui_.chbZoom->setText(tr("縮放"));
    ui_.frame4->setTitle(tr("邊框"));
    ui_.chbBorder->setText(tr("使用"));
    ui_.frame8->setTitle(tr("Y範圍"));
    ui_.chbYaxis->setText(tr("編輯"));
    ui_.frame2->setTitle(tr("列印 && 邊界(mm)"));
    ui_.btnPrint->setText(tr("列印"));
    ui_.frame5->setTitle(tr("線條"));
    ui_.frame7->setTitle(tr("標題"));
    for (QLabel* label : ui_.lblScaleTT)
        label->setText(tr("刻度"));

    const PanelLayout place = layoutFor(kind_);
    ui_.sprdUseItem->setGridRow(0);
    for (int column = 1; column <= SeriesCount; ++column) {
        ui_.sprdUseItem->setGridCol(column);
        ui_.sprdUseItem->setCellText(tr(place.useItemHeaders[column - 1]));
    }
    ui_.sprdMargin->setGridRow(0);
    for (int column = 1; column <= 4; ++column) {
        ui_.sprdMargin->setGridCol(column);
        ui_.sprdMargin->setCellText(tr(kMarginHeaders[column - 1]));
    }
}

void ChartOptions::ShowBorderColor()
{
    ui_.lblColor_Border->setColour(chart_.borderColor());
}

void ChartOptions::ShowSeriesColors()
{
    GridView& grid = *ui_.sprdColor_Graph;
    grid.setGridRow(1);
    for (int column = 1; column <= SeriesCount; ++column) {
        grid.setGridCol(column);
        grid.setCellBackColor(chart_.seriesColor(column - 1));
    }
}

void ChartOptions::LoadSeriesColors()
{
    const auto file = ReadChartColors(context_.programFolder);
    if (!file) {
        ShowSeriesColors();
        return;
    }
    GridView& grid = *ui_.sprdColor_Graph;
    grid.setGridRow(1);
    chart_.beginData(ChartView::DataKind::Colors, SeriesCount, 1);
    for (const ColourLine& line : file->lines) {
        // The colour reaches the chart as the cell holds it.
        grid.setGridCol(line.column);
        grid.setCellBackColor(line.colour);
        chart_.setSeriesColor(grid.gridCol() - 1, RebuildColour(grid.cellBackColor()));
    }
    // Closed after a bad line too, so the colours read so far reach the
    // chart and the grid refilled from the chart agrees with them.
    chart_.endData(ChartView::DataKind::Colors);
    if (!file->complete)
        ShowSeriesColors();
}

void ChartOptions::LoadMargins()
{
    ui_.sprdMargin->loadGrid(SettingsPath(context_.programFolder, SettingsFile::PrintMargin));
}

void ChartOptions::LoadSeriesVisibility()
{
    GridView& grid = *ui_.sprdUseItem;
    const bool loaded = grid.loadGrid(SettingsPath(context_.programFolder, SettingsFile::UseItem));
    grid.setGridRow(1);
    for (int column = 1; column <= SeriesCount; ++column)
        chart_.setSeriesVisible(column - 1, !loaded || cellChecked(grid, column));
}

void ChartOptions::CopyVisibilityFrom(const ChartView& mainChart)
{
    GridView& grid = *ui_.sprdUseItem;
    grid.setGridRow(1);
    for (int column = 1; column <= SeriesCount; ++column) {
        chart_.setSeriesVisible(column - 1, mainChart.seriesVisible(column - 1));
        grid.setGridCol(column);
        grid.setCellText(chart_.seriesVisible(column - 1) ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

bool ChartOptions::cellChecked(GridView& grid, int column)
{
    grid.setGridRow(1);
    grid.setGridCol(column);
    return TextToNumber(QStringView(grid.cellText())) == 1;
}

void ChartOptions::saveUseItems()
{
    const QString path = SettingsPath(context_.programFolder, SettingsFile::UseItem);
    if (!ui_.sprdUseItem->saveGrid(path, false))
        context_.messageBoxes->reportSettingsNotSaved(window_, path);
}

void ChartOptions::ShowSeries(int column, bool visible)
{
    GridView& grid = *ui_.sprdUseItem;
    grid.setGridRow(1);
    grid.setGridCol(column);
    grid.setCellText(visible ? QStringLiteral("1") : QStringLiteral("0"));
    saveUseItems();
    chart_.setSeriesVisible(column - 1, visible);
}

void ChartOptions::PrintChart()
{
    QStringList cells;
    GridView& grid = *ui_.sprdMargin;
    grid.setGridRow(1);
    for (int column = 1; column <= 4; ++column) {
        grid.setGridCol(column);
        cells.append(grid.cellText());
    }
    const PrintMarginsInch margins = MarginsFromCells(cells);
    chart_.setPrinterMargin(margins.top, margins.bottom, margins.left, margins.right);
    chart_.setPrinterOption(ChartView::kPrinterOptionLandscapeFit);
    if (!chart_.printChart(0, 0))
        context_.messageBoxes->inform(window_, QStringLiteral("QM820_VEriz"),
                                      tr("無法列印:沒有設定印表機,或印表機無法使用。"));
}

void ChartOptions::on3DClicked()
{
    chart_.setView3D(ui_.chb3D->checkState() == Qt::Checked);
}

void ChartOptions::onZoomClicked()
{
    chart_.setAllowZoom(ui_.chbZoom->checkState() == Qt::Checked);
}

void ChartOptions::onScrollClicked()
{
    // The chart's own state decides, not the box.
    chart_.setScrollBarVisible(!chart_.scrollBarVisible());
}

void ChartOptions::onBorderClicked()
{
    const bool on = ui_.chbBorder->checkState() == Qt::Checked;
    chart_.setBorderVisible(on);
    if (on)
        ui_.lblColor_Border->setCursor(handCursor());
    else
        ui_.lblColor_Border->unsetCursor();
}

void ChartOptions::onBorderColourClicked()
{
    if (ui_.chbBorder->checkState() != Qt::Checked)
        return;
    const auto chosen = context_.colourChooser->choose(ui_.lblColor_Border->colour(), window_);
    if (!chosen)
        return;
    ui_.lblColor_Border->setColour(*chosen);
    chart_.setBorderColor(RebuildColour(ui_.lblColor_Border->colour()));
}

void ChartOptions::onThickPicked()
{
    const double width = std::round(TextToNumber(QStringView(ui_.cmbThick->currentText())));
    chart_.setLineWidth(static_cast<qint16>(qBound(-32768.0, width, 32767.0)));
}

void ChartOptions::onYaxisClicked()
{
    const bool on = ui_.chbYaxis->checkState() != Qt::Unchecked;
    if (on) {
        ui_.txtYMax->setText(NumberToText(chart_.axisMax(ChartView::Axis::Left)));
        ui_.txtYMin->setText(NumberToText(chart_.axisMin(ChartView::Axis::Left)));
        ui_.txtY2Max->setText(NumberToText(chart_.axisMax(ChartView::Axis::Right)));
        ui_.txtY2Min->setText(NumberToText(chart_.axisMin(ChartView::Axis::Right)));
    }
    for (QWidget* field : {static_cast<QWidget*>(ui_.txtYMax), static_cast<QWidget*>(ui_.txtYMin),
                           static_cast<QWidget*>(ui_.txtY2Max), static_cast<QWidget*>(ui_.txtY2Min),
                           static_cast<QWidget*>(ui_.lblScaleTT[0]),
                           static_cast<QWidget*>(ui_.lblScaleTT[1])}) {
        field->setVisible(on);
        if (on)
            field->raise();
    }
}

void ChartOptions::onUseItemToggled(int column)
{
    if (column < 1 || column > SeriesCount)
        return;
    if (kind_ == ChartWindowKind::Main) {
        saveUseItems();
        chart_.setSeriesVisible(column - 1, cellChecked(*ui_.sprdUseItem, column));
        return;
    }
    const bool visible = cellChecked(*ui_.sprdUseItem, column);
    // The main window's grid, UseItem.CFG and chart follow, so that a
    // restart shows what the user last chose.
    if (mainOptions_)
        mainOptions_->ShowSeries(column, visible);
    chart_.setSeriesVisible(column - 1, visible);
}

void ChartOptions::onColourCellClicked(int column)
{
    if (column < 1 || column > SeriesCount)
        return;
    GridView& grid = *ui_.sprdColor_Graph;
    grid.setGridRow(1);
    grid.setGridCol(column);
    const auto chosen = context_.colourChooser->choose(grid.cellBackColor(), window_);
    if (!chosen)
        return;
    grid.setCellBackColor(*chosen);
    chart_.beginData(ChartView::DataKind::Colors, SeriesCount, 1);
    chart_.setSeriesColor(column - 1, RebuildColour(grid.cellBackColor()));
    chart_.endData(ChartView::DataKind::Colors);
    chart_.refreshChart();
    std::array<Colour, SeriesCount> colours{};
    for (int c = 1; c <= SeriesCount; ++c) {
        grid.setGridCol(c);
        colours[size_t(c - 1)] = grid.cellBackColor();
    }
    if (!SaveChartColors(context_.programFolder, colours))
        context_.messageBoxes->reportSettingsNotSaved(
            window_, SettingsPath(context_.programFolder, SettingsFile::ChartColor));
}

void ChartOptions::onMarginFocusLost()
{
    const QString path = SettingsPath(context_.programFolder, SettingsFile::PrintMargin);
    if (!ui_.sprdMargin->saveGrid(path, false))
        context_.messageBoxes->reportSettingsNotSaved(window_, path);
}
