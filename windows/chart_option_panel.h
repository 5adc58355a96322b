#pragma once

#include "chart/chart_setup.h"
#include "chart_option_controls.h"

#include <QList>
#include <QObject>
#include <array>

class ChartView;
class GridView;
class QWidget;
struct AppContext;

// The settings panel of a chart window ("曲線設定"), with the Y range
// fields over the chart's corners: its captions, events and settings
// files (its controls and their places come from buildChartOptionControls).
// One implementation serves both chart windows; the kind decides the
// differences: the main window has the colour grid and keeps the
// visibility grid in UseItem.CFG, the range window's visibility toggles
// reach the main window as well.
class ChartOptionPanel : public QObject {
    Q_OBJECT
public:
    using Controls = ChartOptionControls;

    // Builds the panel in `window`, over `chart` placed at `chartRect`.
    ChartOptionPanel(ChartWindowKind kind, QWidget* window, ChartView& chart,
                     const QRect& chartRect, const AppContext& context);

    const Controls& controls() const { return ui_; }
    ChartView& chart() { return chart_; }

    void applyCaptions();
    // The swatch shows the chart's border colour.
    void showBorderColor();
    // The colour grid shows the chart's series colours.
    void showSeriesColors();
    // Reads ChartColor.CFG into the colour grid and the chart, or shows the
    // chart's own colours when it cannot.
    void loadSeriesColors();
    // Reads PrintMargin.CFG into the margin grid.
    void loadMargins();
    // Reads UseItem.CFG into the visibility grid and applies it to the
    // chart; all series visible when it cannot be read.
    void loadSeriesVisibility();
    // The range window's start: visibility taken from the main chart.
    void copyVisibilityFrom(const ChartView& mainChart);

    // Shows or hides a series from another window: the visibility grid,
    // UseItem.CFG and the chart follow (main window).
    void showSeries(int column, bool visible);
    // The main window's options, which the range window's toggles reach.
    void linkMainOptions(ChartOptionPanel* mainOptions) { mainOptions_ = mainOptions; }

    // Prints the chart with the margins of the grid and a footer telling
    // its file, records and the time of printing: on the default printer,
    // or through the print dialog when there is none.
    void printChart();
    // The same on the printer the user picks in the print dialog.
    void printChartWithDialog();
    // The footer line of a printed page or a saved picture: the chart's
    // file, the records in view and the time it was made.
    QString printFooter() const;

    // The time axis on or off, its box with it; not stored.
    void setTimeAxis(bool on);

    // The panel's controls in the order Tab visits them.
    QList<QWidget*> tabOrder() const;

private:
    void connectHandlers();
    bool cellChecked(GridView& grid, int column);
    void saveUseItems();
    void setUpKeyboardAccess();
    void print(bool askPrinter);

    void onDepthViewClicked();
    void onZoomClicked();
    void onScrollClicked();
    void onBorderClicked();
    void onBorderColourClicked();
    void onThickPicked();
    void onYaxisClicked();
    void onTimeAxisClicked();
    void onUseItemToggled(int column);
    void onLegendClicked(int series);
    void onColourCellClicked(int column);
    void onMarginFocusLost();

    ChartWindowKind kind_;
    ChartView& chart_;
    const AppContext& context_;
    QWidget* window_;
    ChartOptionPanel* mainOptions_ = nullptr;
    Controls ui_;
};
