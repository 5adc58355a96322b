/*
 * Keeps the settings controls of a chart window, its chart and the settings files in step. The
 * constructor builds the controls and connects them; from then on handlers pass what the user
 * changes to the chart and, for visibility, series colours and margins, to a file, while the load
 * methods bring saved values back. A range window's panel hands visibility changes to the main
 * window's panel, which does the saving. The grids work through a current cell that the methods
 * share, so a method sets row and column before it reads or writes. Grid columns count from 1,
 * series from 0.
 */
#include "chart_option_panel.h"

#include "chart/chart_view.h"
#include "chart/print_margins.h"
#include "chart/print_page.h"
#include "chart/view_statistics.h"
#include "grid/grid_view.h"
#include "records/record_document.h"
#include "records/text_number.h"
#include "services/app_context.h"
#include "services/colour_chooser.h"
#include "services/message_boxes.h"
#include "settings/chart_colors.h"
#include "settings/settings_paths.h"
#include "settings/settings_write_notice.h"
#include "widgets/colour_swatch.h"
#include "widgets/commit_line_edit.h"
#include "widgets/hand_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <cmath>

namespace {

// Header captions, translated where they are shown.
const char* const kRangeUseItemHeaders[SeriesCount] = {
    QT_TRANSLATE_NOOP("ChartOptionPanel", "溫度SV"),
    QT_TRANSLATE_NOOP("ChartOptionPanel", "溫度PV"),
    QT_TRANSLATE_NOOP("ChartOptionPanel", "溫度MV"),
    QT_TRANSLATE_NOOP("ChartOptionPanel", "濕度SV"),
    QT_TRANSLATE_NOOP("ChartOptionPanel", "濕度PV"),
    QT_TRANSLATE_NOOP("ChartOptionPanel", "濕度MV")};
// Top, bottom, left, right: print passes the cells on in this column order.
const char* const kMarginHeaders[4] = {
    QT_TRANSLATE_NOOP("ChartOptionPanel", "上"), QT_TRANSLATE_NOOP("ChartOptionPanel", "下"),
    QT_TRANSLATE_NOOP("ChartOptionPanel", "左"), QT_TRANSLATE_NOOP("ChartOptionPanel", "右")};

// The largest font of the range window's narrow visibility grid, in points.
constexpr double kRangeUseItemFont = 7.0;

} // namespace

// The window is the parent of both the panel and the controls, so Qt deletes them with it.
// Captions and saved settings are not applied here; applyCaptions and the load methods do that
// when the owner calls them.
ChartOptionPanel::ChartOptionPanel(ChartWindowKind kind, QWidget* window, ChartView& chart,
                                   const QRect& chartRect, const AppContext& context)
    : QObject(window), kind_(kind), chart_(chart), context_(context), window_(window),
      ui_(buildChartOptionControls(kind, window, chartRect, context))
{
    // Only the main window has this grid.
    if (ui_.colourGrid) {
        // Built-in backgrounds: the chart's own colours.
        showSeriesColors();
    }
    // Y range editing starts off: the axes follow the data.
    chart_.setAutoScaleY(true);
    // Connected last, so that the starting values are in place before any handler can run.
    connectHandlers();
    setUpKeyboardAccess();
}

// The boxes are connected by clicked, which follows user action or click() but not setChecked, so
// code that sets a box does not set off its handler.
void ChartOptionPanel::connectHandlers()
{
    connect(ui_.depthViewBox, &QCheckBox::clicked, this, &ChartOptionPanel::onDepthViewClicked);
    connect(ui_.zoomBox, &QCheckBox::clicked, this, &ChartOptionPanel::onZoomClicked);
    connect(ui_.scrollBarBox, &QCheckBox::clicked, this, &ChartOptionPanel::onScrollClicked);
    connect(ui_.borderBox, &QCheckBox::clicked, this, &ChartOptionPanel::onBorderClicked);
    connect(ui_.yRangeBox, &QCheckBox::clicked, this, &ChartOptionPanel::onYaxisClicked);
    connect(ui_.borderColourSwatch, &ColourSwatch::clicked, this,
            &ChartOptionPanel::onBorderColourClicked);
    connect(ui_.lineWidthCombo, &QComboBox::activated, this, &ChartOptionPanel::onThickPicked);
    connect(ui_.titleField, &CommitLineEdit::textCommitted, this, [this](const QString& text) {
        chart_.setChartTitle(ChartView::TitlePosition::Top, text);
    });
    // Ties one field to one end of one axis. With the left axis at 0 to 100, typing 80 into
    // yMaxField calls setYRange with 0 and 80. The inner lambda copies axis and maximum because it
    // runs long after this helper has returned.
    const auto connectLimit = [this](CommitLineEdit* field, ChartView::Axis axis, bool maximum) {
        connect(field, &CommitLineEdit::textCommitted, this,
                [this, axis, maximum](const QString& text) {
                    // The other limit stays as the axis shows it.
                    const double value = textToNumber(QStringView(text));
                    if (maximum)
                        chart_.setYRange(axis, chart_.axisMin(axis), value);
                    else
                        chart_.setYRange(axis, value, chart_.axisMax(axis));
                });
    };
    connectLimit(ui_.yMaxField, ChartView::Axis::Left, true);
    connectLimit(ui_.yMinField, ChartView::Axis::Left, false);
    connectLimit(ui_.y2MaxField, ChartView::Axis::Right, true);
    connectLimit(ui_.y2MinField, ChartView::Axis::Right, false);
    // The signal brings the column counted from 1, whereas legendClicked below brings a series
    // counted from 0; the handlers convert.
    connect(ui_.visibilityGrid, &GridView::checkClicked, this,
            [this](int column, int, int) { onUseItemToggled(column); });
    connect(&chart_, &ChartView::legendClicked, this, &ChartOptionPanel::onLegendClicked);
    connect(ui_.marginGrid, &GridView::focusLost, this, &ChartOptionPanel::onMarginFocusLost);
    connect(ui_.printButton, &QPushButton::clicked, this, &ChartOptionPanel::printChart);
    if (ui_.colourGrid) {
        connect(ui_.colourGrid, &GridView::cellClicked, this,
                [this](int column, int) { onColourCellClicked(column); });
    }
}

// Leaves the current cell of both grids in header row 0, so code that runs afterwards has to
// select its own row.
void ChartOptionPanel::applyCaptions()
{
    ui_.optionsFrame->setTitle(tr("曲線設定"));
    ui_.seriesFrame->setTitle(tr("曲線"));
    ui_.scrollBarBox->setText(tr("捲軸"));
    ui_.zoomBox->setText(tr("縮放"));
    ui_.borderFrame->setTitle(tr("邊框"));
    ui_.borderBox->setText(tr("使用"));
    ui_.yRangeFrame->setTitle(tr("Y範圍"));
    ui_.yRangeBox->setText(tr("編輯"));
    // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut in the
    // title.
    ui_.printFrame->setTitle(tr("列印 && 邊界(mm)"));
    ui_.printButton->setText(tr("列印"));
    ui_.lineFrame->setTitle(tr("線條"));
    ui_.titleFrame->setTitle(tr("標題"));
    for (QLabel* label : ui_.scaleLabels)
        label->setText(tr("刻度"));

    // The grids hold the headers as written, which their files store, and
    // show them in the run's language.
    const auto shown = [](const QString& text) { return tr(text.toUtf8().constData()); };
    // The range window uses its own set of headers for its narrower columns.
    const char* const* useItemHeaders =
        kind_ == ChartWindowKind::Main ? kSeriesNames : kRangeUseItemHeaders;
    QStringList headers;
    ui_.visibilityGrid->setHeaderShown(shown);
    ui_.visibilityGrid->setGridRow(0);
    for (int column = 1; column <= SeriesCount; ++column) {
        ui_.visibilityGrid->setGridCol(column);
        // The cell gets the untranslated text and the list the translated one. The list serves
        // only to measure what will really be drawn.
        ui_.visibilityGrid->setCellText(QString::fromUtf8(useItemHeaders[column - 1]));
        headers.append(tr(useItemHeaders[column - 1]));
    }
    // Has to follow the loop, since the fit depends on the translated length of all the headers.
    if (kind_ == ChartWindowKind::Range)
        fitGridFont(*ui_.visibilityGrid->widget(), SeriesCount, headers, kRangeUseItemFont);
    ui_.marginGrid->setHeaderShown(shown);
    ui_.marginGrid->setGridRow(0);
    for (int column = 1; column <= 4; ++column) {
        ui_.marginGrid->setGridCol(column);
        ui_.marginGrid->setCellText(QString::fromUtf8(kMarginHeaders[column - 1]));
    }
}

void ChartOptionPanel::showBorderColor()
{
    ui_.borderColourSwatch->setColour(chart_.borderColor());
}

// Copies from the chart to the grid, never back. It uses colourGrid without a test, so it may run
// only in the main window.
void ChartOptionPanel::showSeriesColors()
{
    GridView& grid = *ui_.colourGrid;
    grid.setGridRow(1);
    for (int column = 1; column <= SeriesCount; ++column) {
        grid.setGridCol(column);
        grid.setCellBackColor(chart_.seriesColor(column - 1));
    }
}

// For the main window only, as it uses colourGrid without a test. Colours go through the grid into
// the chart one line at a time.
void ChartOptionPanel::loadSeriesColors()
{
    const auto file = readChartColors(context_.programFolder);
    // With no file to read, the chart keeps its colours and the grid is made to show them.
    if (!file) {
        showSeriesColors();
        return;
    }
    GridView& grid = *ui_.colourGrid;
    grid.setGridRow(1);
    for (const ColourLine& line : file->lines) {
        // The colour reaches the chart as the cell holds it.
        grid.setGridCol(line.column);
        grid.setCellBackColor(line.colour);
        // The column is counted from 1, so a line for column 3 sets series 2.
        chart_.setSeriesColor(grid.gridCol() - 1, rebuildColour(grid.cellBackColor()));
    }
    // After a bad line the colours read so far stay in the chart, and the
    // grid refilled from the chart agrees with them.
    if (!file->complete)
        showSeriesColors();
}

// Nothing is passed to the chart: the margins live in the grid alone, and print reads them from
// there each time.
void ChartOptionPanel::loadMargins()
{
    ui_.marginGrid->loadGrid(settingsPath(context_.programFolder, SettingsFile::PrintMargin));
}

// If the file could not be loaded, every series is shown and the cells are not consulted.
// Otherwise a series is shown only where its cell reads as 1.
void ChartOptionPanel::loadSeriesVisibility()
{
    GridView& grid = *ui_.visibilityGrid;
    const bool loaded = grid.loadGrid(settingsPath(context_.programFolder, SettingsFile::UseItem));
    grid.setGridRow(1);
    for (int column = 1; column <= SeriesCount; ++column)
        chart_.setSeriesVisible(column - 1, !loaded || cellChecked(grid, column));
}

// Takes the state from the other chart, not from its grid, and writes no file: copying is not a
// choice of the user's.
void ChartOptionPanel::copyVisibilityFrom(const ChartView& mainChart)
{
    GridView& grid = *ui_.visibilityGrid;
    grid.setGridRow(1);
    for (int column = 1; column <= SeriesCount; ++column) {
        chart_.setSeriesVisible(column - 1, mainChart.seriesVisible(column - 1));
        grid.setGridCol(column);
        grid.setCellText(chart_.seriesVisible(column - 1) ? QStringLiteral("1")
                                                          : QStringLiteral("0"));
    }
}

// Leaves the current cell at row 1 of the given column. onLegendClicked relies on this and writes
// to the cell without selecting it again.
bool ChartOptionPanel::cellChecked(GridView& grid, int column)
{
    grid.setGridRow(1);
    grid.setGridCol(column);
    return textToNumber(QStringView(grid.cellText())) == 1;
}

void ChartOptionPanel::saveUseItems()
{
    const QString path = settingsPath(context_.programFolder, SettingsFile::UseItem);
    // A failed write is only reported; the grid and chart keep the user's choice for this run.
    if (!ui_.visibilityGrid->saveGrid(path, false))
        context_.settingsNotice->writeFailed(context_.programFolder);
}

// Called on the main window's panel by the range window's panel. It updates the cell before
// saving, because the file is written from the grid, and it does not pass the change on, so the
// two panels cannot call each other in a loop.
void ChartOptionPanel::showSeries(int column, bool visible)
{
    GridView& grid = *ui_.visibilityGrid;
    grid.setGridRow(1);
    grid.setGridCol(column);
    grid.setCellText(visible ? QStringLiteral("1") : QStringLiteral("0"));
    saveUseItems();
    chart_.setSeriesVisible(column - 1, visible);
}

void ChartOptionPanel::printChart()
{
    print(false);
}

void ChartOptionPanel::printChartWithDialog()
{
    print(true);
}

// Reads the margins from the grid at the moment of printing, so values not yet saved to the file
// count too.
void ChartOptionPanel::print(bool askPrinter)
{
    QStringList cells;
    GridView& grid = *ui_.marginGrid;
    grid.setGridRow(1);
    for (int column = 1; column <= 4; ++column) {
        grid.setGridCol(column);
        cells.append(grid.cellText());
    }
    // The footer is built once, so a second attempt below carries the same time and records as the
    // first.
    PrintRequest request{marginsFromCells(cells), printFooter(), askPrinter};
    PrintOutcome outcome = chart_.printPage(request);
    // Without a default printer the user picks one rather than being
    // left with nothing printed.
    if (outcome == PrintOutcome::NoPrinter && !askPrinter) {
        // Runs only if the first attempt did not ask, so there are at most two attempts.
        request.askPrinter = true;
        outcome = chart_.printPage(request);
    }
    // Other outcomes return without a message.
    if (outcome == PrintOutcome::NoPrinter || outcome == PrintOutcome::Failed)
        context_.messageBoxes->inform(window_, QStringLiteral("QM820_VEriz"),
                                      tr("無法列印:沒有設定印表機,或印表機無法使用。"));
}

QString ChartOptionPanel::printFooter() const
{
    // The records the chart shows, as the page does: those in view.
    const ViewStatistics view = statisticsInView(chart_);
    PrintFooterFacts facts;
    // Without a document the footer facts simply carry no file name.
    if (context_.document) {
        // The main chart's points are the records; the range window's are
        // a stretch of them, named by all the files.
        const JoinedFiles& files = context_.document->files();
        // An empty view has its last index below its first. In that case, and in the range window,
        // whose indexes do not count the document's records, the name covers the files of all
        // records instead.
        const bool byView = kind_ == ChartWindowKind::Main && view.last >= view.first;
        facts.fileName = byView ? fileNamesText(files, view.first, view.last)
                                : fileNamesText(files, 0, context_.document->records().size() - 1);
    }
    if (view.last >= view.first) {
        facts.firstTime = chart_.axisLabel(static_cast<int>(view.first));
        facts.lastTime = chart_.axisLabel(static_cast<int>(view.last));
        // Both ends are included: a view from 10 to 19 holds 19 - 10 + 1 = 10 records. With an
        // empty view the times and counts keep their defaults.
        facts.records = view.last - view.first + 1;
        facts.gaps = view.gaps;
    }
    facts.printedAt = QDateTime::currentDateTime();
    return printFooterText(facts);
}

void ChartOptionPanel::onDepthViewClicked()
{
    chart_.setDepthView(ui_.depthViewBox->checkState() == Qt::Checked);
}

void ChartOptionPanel::onZoomClicked()
{
    chart_.setAllowZoom(ui_.zoomBox->checkState() == Qt::Checked);
}

void ChartOptionPanel::onScrollClicked()
{
    // The chart's own state decides, not the box.
    chart_.setScrollBarVisible(!chart_.scrollBarVisible());
}

void ChartOptionPanel::onBorderClicked()
{
    const bool on = ui_.borderBox->checkState() == Qt::Checked;
    // The hand cursor follows the border because onBorderColourClicked ignores clicks on the
    // swatch while the border is off.
    chart_.setBorderVisible(on);
    if (on)
        ui_.borderColourSwatch->setCursor(handCursor());
    else
        ui_.borderColourSwatch->unsetCursor();
}

void ChartOptionPanel::onBorderColourClicked()
{
    if (ui_.borderBox->checkState() != Qt::Checked)
        return;
    // The dialog starts from the colour shown now; cancelling it leaves both swatch and chart as
    // they were.
    const auto chosen = context_.colourChooser->choose(ui_.borderColourSwatch->colour(), window_);
    if (!chosen)
        return;
    ui_.borderColourSwatch->setColour(*chosen);
    // The chart gets the colour as read back from the swatch, so the two agree.
    chart_.setBorderColor(rebuildColour(ui_.borderColourSwatch->colour()));
}

void ChartOptionPanel::onThickPicked()
{
    // Works from the text, not the list index, as the box is editable. Rounding takes halves away
    // from zero, so 1.5 becomes 2.
    const double width = std::round(textToNumber(QStringView(ui_.lineWidthCombo->currentText())));
    // Limited to the 16 bit range before the cast, because converting a double that does not fit
    // an int is undefined. 70000 becomes 32767.
    chart_.setLineWidth(static_cast<int>(qBound(-32768.0, width, 32767.0)));
}

void ChartOptionPanel::onYaxisClicked()
{
    const bool on = ui_.yRangeBox->checkState() != Qt::Unchecked;
    // While editing is on, the limits it shows and those typed hold; once it
    // is off, the next binding or zoom reset fits the axes to the data.
    chart_.setAutoScaleY(!on);
    if (on) {
        // The fields are filled before they are shown, so editing starts from the limits in force
        // on each axis.
        ui_.yMaxField->setText(numberToText(chart_.axisMax(ChartView::Axis::Left)));
        ui_.yMinField->setText(numberToText(chart_.axisMin(ChartView::Axis::Left)));
        ui_.y2MaxField->setText(numberToText(chart_.axisMax(ChartView::Axis::Right)));
        ui_.y2MinField->setText(numberToText(chart_.axisMin(ChartView::Axis::Right)));
    }
    // The casts give the list a single element type, which the loop needs since fields and labels
    // are different classes.
    for (QWidget* field :
         {static_cast<QWidget*>(ui_.yMaxField), static_cast<QWidget*>(ui_.yMinField),
          static_cast<QWidget*>(ui_.y2MaxField), static_cast<QWidget*>(ui_.y2MinField),
          static_cast<QWidget*>(ui_.scaleLabels[0]), static_cast<QWidget*>(ui_.scaleLabels[1])}) {
        // Fields and chart are children of the same window, so a field has to be raised or the
        // chart could cover it.
        field->setVisible(on);
        if (on)
            field->raise();
    }
}

// Expects the cell to hold its new state already, whether the click came from the grid or from the
// legend.
void ChartOptionPanel::onUseItemToggled(int column)
{
    // Keeps column - 1 a valid series index.
    if (column < 1 || column > SeriesCount)
        return;
    // The main window's panel owns the file, so it saves and then updates its own chart.
    if (kind_ == ChartWindowKind::Main) {
        saveUseItems();
        chart_.setSeriesVisible(column - 1, cellChecked(*ui_.visibilityGrid, column));
        return;
    }
    const bool visible = cellChecked(*ui_.visibilityGrid, column);
    // The main window's grid, UseItem.CFG and chart follow, so that a
    // restart shows what the user last chose.
    if (mainOptions_)
        mainOptions_->showSeries(column, visible);
    // Done with or without a main panel; if none is set, only this chart changes and nothing is
    // saved.
    chart_.setSeriesVisible(column - 1, visible);
}

void ChartOptionPanel::onLegendClicked(int series)
{
    if (series < 0 || series >= SeriesCount)
        return;
    // The same path as a click on the series' check cell, which leaves the
    // cell in its new state before raising checkClicked.
    const int column = series + 1;
    // A click on series 2, for example, reads column 3; if that cell holds 1 it becomes 0, and the
    // handler then hides the series.
    GridView& grid = *ui_.visibilityGrid;
    const bool visible = !cellChecked(grid, column);
    grid.setCellText(visible ? QStringLiteral("1") : QStringLiteral("0"));
    onUseItemToggled(column);
}

// Changes one series' colour in the cell, then the chart, then the file; a cancelled dialog
// touches none of them.
void ChartOptionPanel::onColourCellClicked(int column)
{
    if (column < 1 || column > SeriesCount)
        return;
    GridView& grid = *ui_.colourGrid;
    grid.setGridRow(1);
    grid.setGridCol(column);
    const auto chosen = context_.colourChooser->choose(grid.cellBackColor(), window_);
    if (!chosen)
        return;
    grid.setCellBackColor(*chosen);
    chart_.setSeriesColor(column - 1, rebuildColour(grid.cellBackColor()));
    chart_.refreshChart();
    // The file is saved as a whole, so the colours of all columns are gathered from the grid, not
    // just the one that changed.
    std::array<Colour, SeriesCount> colours{};
    for (int c = 1; c <= SeriesCount; ++c) {
        grid.setGridCol(c);
        colours[size_t(c - 1)] = grid.cellBackColor();
    }
    if (!saveChartColors(context_.programFolder, colours))
        context_.settingsNotice->writeFailed(context_.programFolder);
}

void ChartOptionPanel::onMarginFocusLost()
{
    // Saved when the user leaves the grid, not at each keystroke; printing does not depend on it.
    const QString path = settingsPath(context_.programFolder, SettingsFile::PrintMargin);
    if (!ui_.marginGrid->saveGrid(path, false))
        context_.settingsNotice->writeFailed(context_.programFolder);
}

// The two orders differ because the frames do. In the range window the series, border and print
// frames form the top row and the Y range frame starts the row below, so yRangeBox comes after the
// print button. The Y limit fields and the time axis box are not in the list.
QList<QWidget*> ChartOptionPanel::tabOrder() const
{
    // Group by group, in the order the groups read.
    if (kind_ == ChartWindowKind::Main) {
        return {ui_.depthViewBox,   ui_.scrollBarBox,
                ui_.zoomBox,        ui_.colourGrid->widget(),
                ui_.borderBox,      ui_.borderColourSwatch,
                ui_.yRangeBox,      ui_.marginGrid->widget(),
                ui_.printButton,    ui_.visibilityGrid->widget(),
                ui_.lineWidthCombo, ui_.titleField};
    }
    return {ui_.depthViewBox,
            ui_.scrollBarBox,
            ui_.zoomBox,
            ui_.visibilityGrid->widget(),
            ui_.borderBox,
            ui_.borderColourSwatch,
            ui_.marginGrid->widget(),
            ui_.printButton,
            ui_.yRangeBox,
            ui_.lineWidthCombo,
            ui_.titleField};
}

void ChartOptionPanel::setUpKeyboardAccess()
{
    // Ctrl+P prints as the print button does; Ctrl+Shift+P asks for the
    // printer first, as the chart's menu does.
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), window_);
    // Goes through the button, so the shortcut does nothing while the button is disabled.
    connect(print, &QShortcut::activated, ui_.printButton, &QPushButton::click);
    auto* printWithDialog = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), window_);
    connect(printWithDialog, &QShortcut::activated, this, &ChartOptionPanel::printChartWithDialog);
    // The chart only asks for printing; the panel does it, since the margins and the footer facts
    // are here.
    connect(&chart_, &ChartView::printRequested, this, &ChartOptionPanel::printChartWithDialog);

    // Names for the controls that show no text of their own.
    ui_.borderColourSwatch->setAccessibleName(QStringLiteral("Border colour"));
    ui_.lineWidthCombo->setAccessibleName(QStringLiteral("Line thickness"));
    ui_.titleField->setAccessibleName(QStringLiteral("Chart title"));
    ui_.yMaxField->setAccessibleName(QStringLiteral("Left axis maximum"));
    ui_.yMinField->setAccessibleName(QStringLiteral("Left axis minimum"));
    ui_.y2MaxField->setAccessibleName(QStringLiteral("Right axis maximum"));
    ui_.y2MinField->setAccessibleName(QStringLiteral("Right axis minimum"));
    ui_.visibilityGrid->widget()->setAccessibleName(QStringLiteral("Series shown"));
    ui_.marginGrid->widget()->setAccessibleName(QStringLiteral("Print margins in millimetres"));
    // The range window has no colour grid to name.
    if (ui_.colourGrid)
        ui_.colourGrid->widget()->setAccessibleName(QStringLiteral("Series colours"));
}
