#pragma once

#include "chart/chart_setup.h"
#include "range/chart_option_controls.h"

#include <QList>
#include <QObject>
#include <array>

class ChartView;
class GridView;
class QWidget;
struct AppContext;

// The settings panel of a chart window ("曲線設定"), with the Y range
// fields over the chart's corners: its captions, events and settings
// files (its controls and their places come from BuildChartOptionControls).
// One implementation serves both chart windows; the kind decides the
// differences: the main window has the colour grid and keeps the
// visibility grid in UseItem.CFG, the range window's visibility toggles
// reach the main window as well.
class ChartOptions : public QObject {
    Q_OBJECT
public:
    using Controls = ChartOptionControls;

    // Builds the panel in `window`, over `chart` placed at `chartRect`.
    ChartOptions(ChartWindowKind kind, QWidget* window, ChartView& chart, const QRect& chartRect,
                 const AppContext& context);

    const Controls& controls() const { return ui_; }
    ChartView& chart() { return chart_; }

    void ApplyCaptions();
    // The swatch shows the chart's border colour.
    void ShowBorderColor();
    // The colour grid shows the chart's series colours.
    void ShowSeriesColors();
    // Reads ChartColor.CFG into the colour grid and the chart, or shows the
    // chart's own colours when it cannot.
    void LoadSeriesColors();
    // Reads PrintMargin.CFG into the margin grid.
    void LoadMargins();
    // Reads UseItem.CFG into the visibility grid and applies it to the
    // chart; all series visible when it cannot be read.
    void LoadSeriesVisibility();
    // The range window's start: visibility taken from the main chart.
    void CopyVisibilityFrom(const ChartView& mainChart);

    // Shows or hides a series from another window: the visibility grid,
    // UseItem.CFG and the chart follow (main window).
    void ShowSeries(int column, bool visible);
    // The main window's options, which the range window's toggles reach.
    void linkMainOptions(ChartOptions* mainOptions) { mainOptions_ = mainOptions; }

    void PrintChart();

    // The panel's controls in the order Tab visits them.
    QList<QWidget*> tabOrder() const;

private:
    void connectHandlers();
    bool cellChecked(GridView& grid, int column);
    void saveUseItems();
    void setUpKeyboardAccess();

    void on3DClicked();
    void onZoomClicked();
    void onScrollClicked();
    void onBorderClicked();
    void onBorderColourClicked();
    void onThickPicked();
    void onYaxisClicked();
    void onUseItemToggled(int column);
    void onLegendClicked(int series);
    void onColourCellClicked(int column);
    void onMarginFocusLost();

    ChartWindowKind kind_;
    ChartView& chart_;
    const AppContext& context_;
    QWidget* window_;
    ChartOptions* mainOptions_ = nullptr;
    Controls ui_;
};
