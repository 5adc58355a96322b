/*
 * Turns what the user does in a chart window's settings panel into calls on its ChartView, and
 * keeps the grids in settings files. The constructor builds the controls and connects them;
 * captions, margins, visibility and saved colours wait for separate calls from the owner. Grid
 * access goes through a current cell: code selects a row and column first, and the next read or
 * write of text or colour applies there. Row 0 holds headers and row 1 values, and columns count
 * from 1 while chart series count from 0, hence the many "column - 1".
 */
#include "range/chart_options.h"

#include "chart/chart_view.h"
#include "chart/print_margins.h"
#include "grid/grid_view.h"
#include "platform/services/app_context.h"
#include "platform/services/colour_chooser.h"
#include "platform/services/message_boxes.h"
#include "platform/widgets/colour_swatch.h"
#include "platform/widgets/commit_line_edit.h"
#include "platform/widgets/hand_cursor.h"
#include "records/text_number.h"
#include "settings/chart_colors.h"
#include "settings/settings_paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <cmath>

namespace {

// Header captions, translated where they are shown.
const char* const kRangeUseItemHeaders[SeriesCount] = {
    QT_TRANSLATE_NOOP("ChartOptions", "溫度SV"), QT_TRANSLATE_NOOP("ChartOptions", "溫度PV"),
    QT_TRANSLATE_NOOP("ChartOptions", "溫度MV"), QT_TRANSLATE_NOOP("ChartOptions", "濕度SV"),
    QT_TRANSLATE_NOOP("ChartOptions", "濕度PV"), QT_TRANSLATE_NOOP("ChartOptions", "濕度MV")};
// The order is that of the margin grid's columns 1 to 4, whose cells PrintChart collects from left
// to right for MarginsFromCells. Reordering the captions alone would label the wrong margins.
const char* const kMarginHeaders[4] = {
    QT_TRANSLATE_NOOP("ChartOptions", "上"), QT_TRANSLATE_NOOP("ChartOptions", "下"),
    QT_TRANSLATE_NOOP("ChartOptions", "左"), QT_TRANSLATE_NOOP("ChartOptions", "右")};

// The largest font of the range window's narrow visibility grid, in points.
constexpr double kRangeUseItemFont = 7.0;

} // namespace

// The window becomes the QObject parent and so deletes this object. The chart and the context are
// held by reference and must outlive it.
ChartOptions::ChartOptions(ChartWindowKind kind, QWidget* window, ChartView& chart,
                           const QRect& chartRect, const AppContext& context)
    : QObject(window), kind_(kind), chart_(chart), context_(context), window_(window),
      ui_(BuildChartOptionControls(kind, window, chartRect, context))
{
    // The range window has no colour grid, so the pointer stays null there and ShowSeriesColors,
    // which dereferences it, must not run.
    if (ui_.sprdColor_Graph) {
        // Built-in backgrounds: the chart's own colours.
        ShowSeriesColors();
    }
    // Y range editing starts off: the axes follow the data.
    chart_.setAutoScaleY(true);
    connectHandlers();
    setUpKeyboardAccess();
}

// The buttons' clicked and the combo box's activated signals come from user action, not from
// setChecked or setCurrentIndex. Code that sets a control's state that way must therefore update
// the chart itself.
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
    connect(ui_.txtG_Title, &CommitLineEdit::textCommitted, this, [this](const QString& text) {
        chart_.setChartTitle(ChartView::TitlePosition::Top, text);
    });
    // The inner lambda copies the axis and the maximum flag because it runs long after
    // connectHandlers has returned. The four fields share this one conversion from text to an axis
    // limit.
    const auto connectLimit = [this](CommitLineEdit* field, ChartView::Axis axis, bool maximum) {
        connect(field, &CommitLineEdit::textCommitted, this,
                [this, axis, maximum](const QString& text) {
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
    // Only the column matters, as every series has its one check cell in row 1. The handler reads
    // the new state from the cell itself.
    connect(ui_.sprdUseItem, &GridView::checkClicked, this,
            [this](int column, int, int) { onUseItemToggled(column); });
    connect(&chart_, &ChartView::legendClicked, this, &ChartOptions::onLegendClicked);
    // Margins are saved once when focus leaves the grid, not at each edit.
    connect(ui_.sprdMargin, &GridView::focusLost, this, &ChartOptions::onMarginFocusLost);
    connect(ui_.btnPrint, &QPushButton::clicked, this, &ChartOptions::PrintChart);
    if (ui_.sprdColor_Graph) {
        connect(ui_.sprdColor_Graph, &GridView::cellClicked, this,
                [this](int column, int) { onColourCellClicked(column); });
    }
}

// Looks up each translation at the time of the call. It writes only header row 0 of the grids and
// leaves that row current, so code that wants values must select row 1 again.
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
    // The doubled ampersand shows as a single one; a lone "&" in a group box title would mark a
    // shortcut letter.
    ui_.frame2->setTitle(tr("列印 && 邊界(mm)"));
    ui_.btnPrint->setText(tr("列印"));
    ui_.frame5->setTitle(tr("線條"));
    ui_.frame7->setTitle(tr("標題"));
    for (QLabel* label : ui_.lblScaleTT)
        label->setText(tr("刻度"));

    // Both tables hold untranslated source texts, one per series in series order, and pass through
    // tr() below.
    const char* const* useItemHeaders =
        kind_ == ChartWindowKind::Main ? kSeriesNames : kRangeUseItemHeaders;
    QStringList headers;
    ui_.sprdUseItem->setGridRow(0);
    for (int column = 1; column <= SeriesCount; ++column) {
        headers.append(tr(useItemHeaders[column - 1]));
        ui_.sprdUseItem->setGridCol(column);
        ui_.sprdUseItem->setCellText(headers.last());
    }
    // Fitted only after the loop, because the column widths must hold the translated headers,
    // whose lengths depend on the language.
    if (kind_ == ChartWindowKind::Range)
        FitGridFont(*ui_.sprdUseItem->widget(), SeriesCount, headers, kRangeUseItemFont);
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

// Copies from the chart to the grid, never back. Call it only where the colour grid exists; column
// 1 takes the colour of series 0.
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
    // Colours are set between beginData and endData, so no path may leave the function between the
    // two calls.
    chart_.beginData(ChartView::DataKind::Colors, SeriesCount, 1);
    for (const ColourLine& line : file->lines) {
        // The colour reaches the chart as the cell holds it.
        grid.setGridCol(line.column);
        grid.setCellBackColor(line.colour);
        // The series comes from the grid's current column: a line for column 3 colours series 2.
        chart_.setSeriesColor(grid.gridCol() - 1, RebuildColour(grid.cellBackColor()));
    }
    // Closed after a bad line too, so the colours read so far reach the
    // chart and the grid refilled from the chart agrees with them.
    chart_.endData(ChartView::DataKind::Colors);
    if (!file->complete)
        ShowSeriesColors();
}

// The margins stay in the grid until PrintChart reads them, so the chart is not told here.
void ChartOptions::LoadMargins()
{
    ui_.sprdMargin->loadGrid(SettingsPath(context_.programFolder, SettingsFile::PrintMargin));
}

void ChartOptions::LoadSeriesVisibility()
{
    GridView& grid = *ui_.sprdUseItem;
    const bool loaded = grid.loadGrid(SettingsPath(context_.programFolder, SettingsFile::UseItem));
    grid.setGridRow(1);
    // When the file did not load, the cells are not consulted and every series is shown. When it
    // did, a "0" in column 2 hides series 1.
    for (int column = 1; column <= SeriesCount; ++column)
        chart_.setSeriesVisible(column - 1, !loaded || cellChecked(grid, column));
}

// Fills this window's chart first, then sets each check cell from what that chart reports. Nothing
// is written to UseItem.CFG.
void ChartOptions::CopyVisibilityFrom(const ChartView& mainChart)
{
    GridView& grid = *ui_.sprdUseItem;
    grid.setGridRow(1);
    for (int column = 1; column <= SeriesCount; ++column) {
        chart_.setSeriesVisible(column - 1, mainChart.seriesVisible(column - 1));
        grid.setGridCol(column);
        grid.setCellText(chart_.seriesVisible(column - 1) ? QStringLiteral("1")
                                                          : QStringLiteral("0"));
    }
}

// Only a cell whose text reads as exactly 1 counts as checked. The call leaves row 1 and `column`
// as the grid's current cell, which onLegendClicked relies on.
bool ChartOptions::cellChecked(GridView& grid, int column)
{
    grid.setGridRow(1);
    grid.setGridCol(column);
    return TextToNumber(QStringView(grid.cellText())) == 1;
}

// Writes the grid as it stands, so a cell must hold its new value before the call. A failed save
// is reported, and the grid keeps its change.
void ChartOptions::saveUseItems()
{
    const QString path = SettingsPath(context_.programFolder, SettingsFile::UseItem);
    if (!ui_.sprdUseItem->saveGrid(path, false))
        context_.messageBoxes->reportSettingsNotSaved(window_, path);
}

// Does not check `column`, which must be from 1 to SeriesCount; onUseItemToggled checks it before
// calling here. The cell is set before the save so that the file receives the new state.
void ChartOptions::ShowSeries(int column, bool visible)
{
    GridView& grid = *ui_.sprdUseItem;
    grid.setGridRow(1);
    grid.setGridCol(column);
    grid.setCellText(visible ? QStringLiteral("1") : QStringLiteral("0"));
    saveUseItems();
    chart_.setSeriesVisible(column - 1, visible);
}

// Reads the margin cells at the moment of printing, so values not yet saved to the file count too.
// Margins and options go to the chart before printChart, which works with them.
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
    // The swatch shows the hand cursor only while the box is ticked, matching
    // onBorderColourClicked, which ignores clicks otherwise.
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
    // No choice means the swatch and the chart both keep their colour.
    if (!chosen)
        return;
    ui_.lblColor_Border->setColour(*chosen);
    // The chart gets the colour as read back from the swatch, so the two agree.
    chart_.setBorderColor(RebuildColour(ui_.lblColor_Border->colour()));
}

void ChartOptions::onThickPicked()
{
    // Rounds to a whole width, halves away from zero: "2.5" gives 3 and "2.4" gives 2. The bounds
    // are applied before the cast because converting a double outside the qint16 range is
    // undefined; 40000 becomes 32767.
    const double width = std::round(TextToNumber(QStringView(ui_.cmbThick->currentText())));
    chart_.setLineWidth(static_cast<qint16>(qBound(-32768.0, width, 32767.0)));
}

void ChartOptions::onYaxisClicked()
{
    const bool on = ui_.chbYaxis->checkState() != Qt::Unchecked;
    // While editing is on, the limits it shows and those typed hold; once it
    // is off, the next binding or zoom reset fits the axes to the data.
    chart_.setAutoScaleY(!on);
    // The fields are refilled each time editing is turned on, since the axes may have moved with
    // the data while it was off. This happens before the fields are shown.
    if (on) {
        ui_.txtYMax->setText(NumberToText(chart_.axisMax(ChartView::Axis::Left)));
        ui_.txtYMin->setText(NumberToText(chart_.axisMin(ChartView::Axis::Left)));
        ui_.txtY2Max->setText(NumberToText(chart_.axisMax(ChartView::Axis::Right)));
        ui_.txtY2Min->setText(NumberToText(chart_.axisMin(ChartView::Axis::Right)));
    }
    for (QWidget* field :
         {static_cast<QWidget*>(ui_.txtYMax), static_cast<QWidget*>(ui_.txtYMin),
          static_cast<QWidget*>(ui_.txtY2Max), static_cast<QWidget*>(ui_.txtY2Min),
          static_cast<QWidget*>(ui_.lblScaleTT[0]), static_cast<QWidget*>(ui_.lblScaleTT[1])}) {
        // The fields lie over the chart's corners, so they are raised above their sibling widgets
        // when shown; otherwise the chart could cover them.
        field->setVisible(on);
        if (on)
            field->raise();
    }
}

void ChartOptions::onUseItemToggled(int column)
{
    // A column outside 1 to SeriesCount has no series behind it.
    if (column < 1 || column > SeriesCount)
        return;
    // The main window owns the file, so it saves its own grid and then applies the cell to its
    // chart.
    if (kind_ == ChartWindowKind::Main) {
        saveUseItems();
        chart_.setSeriesVisible(column - 1, cellChecked(*ui_.sprdUseItem, column));
        return;
    }
    // The range window saves nothing itself: ShowSeries on the main options does that. Until
    // linkMainOptions has been called, the toggle changes this window's chart alone.
    const bool visible = cellChecked(*ui_.sprdUseItem, column);
    // The main window's grid, UseItem.CFG and chart follow, so that a
    // restart shows what the user last chose.
    if (mainOptions_)
        mainOptions_->ShowSeries(column, visible);
    chart_.setSeriesVisible(column - 1, visible);
}

void ChartOptions::onLegendClicked(int series)
{
    if (series < 0 || series >= SeriesCount)
        return;
    // The same path as a click on the series' check cell, which leaves the
    // cell in its new state before raising checkClicked.
    const int column = series + 1;
    GridView& grid = *ui_.sprdUseItem;
    // Toggles the cell's state, not the chart's. Series 0 maps to column 1, and cellChecked has
    // just made that cell current, so the write below lands in it.
    const bool visible = !cellChecked(grid, column);
    grid.setCellText(visible ? QStringLiteral("1") : QStringLiteral("0"));
    onUseItemToggled(column);
}

void ChartOptions::onColourCellClicked(int column)
{
    if (column < 1 || column > SeriesCount)
        return;
    GridView& grid = *ui_.sprdColor_Graph;
    grid.setGridRow(1);
    grid.setGridCol(column);
    const auto chosen = context_.colourChooser->choose(grid.cellBackColor(), window_);
    // Leaving here keeps the cell, the chart and the file unchanged.
    if (!chosen)
        return;
    grid.setCellBackColor(*chosen);
    // Just the clicked series is set inside this batch, though it is opened for SeriesCount
    // entries as in LoadSeriesColors.
    chart_.beginData(ChartView::DataKind::Colors, SeriesCount, 1);
    chart_.setSeriesColor(column - 1, RebuildColour(grid.cellBackColor()));
    chart_.endData(ChartView::DataKind::Colors);
    chart_.refreshChart();
    // The file takes the colours of the whole row, so all cells are gathered, not only the changed
    // one. The walk moves the grid's current column, which is why it comes after the clicked cell
    // has been handled.
    std::array<Colour, SeriesCount> colours{};
    for (int c = 1; c <= SeriesCount; ++c) {
        grid.setGridCol(c);
        colours[size_t(c - 1)] = grid.cellBackColor();
    }
    if (!SaveChartColors(context_.programFolder, colours))
        context_.messageBoxes->reportSettingsNotSaved(
            window_, SettingsPath(context_.programFolder, SettingsFile::ChartColor));
}

// Writes the same file that LoadMargins reads, each time focus leaves, whether or not a value
// changed.
void ChartOptions::onMarginFocusLost()
{
    const QString path = SettingsPath(context_.programFolder, SettingsFile::PrintMargin);
    if (!ui_.sprdMargin->saveGrid(path, false))
        context_.messageBoxes->reportSettingsNotSaved(window_, path);
}

// Only returns the order; the caller has to apply it. The Y range fields are in neither list.
QList<QWidget*> ChartOptions::tabOrder() const
{
    // Group by group, in the order the groups read.
    if (kind_ == ChartWindowKind::Main) {
        return {ui_.chb3D,     ui_.chbScroll,
                ui_.chbZoom,   ui_.sprdColor_Graph->widget(),
                ui_.chbBorder, ui_.lblColor_Border,
                ui_.chbYaxis,  ui_.sprdMargin->widget(),
                ui_.btnPrint,  ui_.sprdUseItem->widget(),
                ui_.cmbThick,  ui_.txtG_Title};
    }
    // The range window's list must leave out the colour grid, whose pointer is null here.
    return {ui_.chb3D,
            ui_.chbScroll,
            ui_.chbZoom,
            ui_.sprdUseItem->widget(),
            ui_.chbBorder,
            ui_.lblColor_Border,
            ui_.sprdMargin->widget(),
            ui_.btnPrint,
            ui_.chbYaxis,
            ui_.cmbThick,
            ui_.txtG_Title};
}

void ChartOptions::setUpKeyboardAccess()
{
    // Ctrl+P prints as the print button does.
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), window_);
    // Going through click() emits the button's clicked signal, so PrintChart runs by the same
    // route, and a disabled button disables the shortcut's effect too.
    connect(print, &QShortcut::activated, ui_.btnPrint, &QPushButton::click);

    // Names for the controls that show no text of their own.
    ui_.lblColor_Border->setAccessibleName(QStringLiteral("Border colour"));
    ui_.cmbThick->setAccessibleName(QStringLiteral("Line thickness"));
    ui_.txtG_Title->setAccessibleName(QStringLiteral("Chart title"));
    ui_.txtYMax->setAccessibleName(QStringLiteral("Left axis maximum"));
    ui_.txtYMin->setAccessibleName(QStringLiteral("Left axis minimum"));
    ui_.txtY2Max->setAccessibleName(QStringLiteral("Right axis maximum"));
    ui_.txtY2Min->setAccessibleName(QStringLiteral("Right axis minimum"));
    ui_.sprdUseItem->widget()->setAccessibleName(QStringLiteral("Series shown"));
    ui_.sprdMargin->widget()->setAccessibleName(QStringLiteral("Print margins in millimetres"));
    if (ui_.sprdColor_Graph)
        ui_.sprdColor_Graph->widget()->setAccessibleName(QStringLiteral("Series colours"));
}
