#pragma once

#include "chart/chart_data_array.h"
#include "chart/print_page.h"
#include "records/series_statistics.h"
#include "review/tolerance_band.h"
#include "settings/colour.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The chart of both chart windows: six series over N points, a left and a
// right Y axis, an X axis with a text label per point, four titles and a
// legend in one row under the plot area. Getters read; setters take effect
// at once.
class ChartView : public QObject {
    Q_OBJECT
public:
    enum class Axis { Left = 0, Right = 1, X = 2 };
    enum class TitlePosition { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    using QObject::QObject;

    // The on-screen widget of the chart.
    virtual QWidget* widget() = 0;

    // ---- data ----

    // Replaces all points with the arrays' contents; colours, visibility
    // and every other setting stay. The chart draws from the arrays
    // themselves, so they must outlive the binding until the next one.
    virtual void bindDataArray(const ChartDataArray& data) = 0;
    // Binds data that continues the data bound last, with more points at
    // its end: a zoomed view keeps its place, moved along with the end when
    // it showed the last point; an unzoomed view shows the whole new data.
    virtual void bindGrownData(const ChartDataArray& data) = 0;
    // Replaces the data with `count` points with empty labels, every series
    // at `value` at each point (NaN: no value), shown as a binding shows its
    // data; colours, visibility and every other setting stay.
    virtual void showPlaceholderPoints(int count, double value) = 0;

    virtual int pointCount() const = 0;
    virtual double value(int series, int point) const = 0;
    virtual QString axisLabel(int point) const = 0;
    // Statistics of the values of `series` at points [from, to); points
    // outside the data have no value.
    virtual SeriesStatistics seriesStatistics(int series, qsizetype from, qsizetype to) const = 0;
    // The gaps in time and steps back between the points, in order: every
    // line breaks after point `before` of each. None for data without times.
    virtual std::span<const TimeGap> timeGaps() const { return {}; }
    // The file and record number of `point` (recordOriginText); empty when
    // the records came without their files.
    virtual QString pointOrigin(int /*point*/) const { return {}; }

    // ---- series ----

    virtual Colour seriesColor(int series) const = 0;
    virtual void setSeriesColor(int series, Colour colour) = 0;
    virtual QString seriesName(int series) const = 0;
    virtual void setSeriesName(int series, const QString& name) = 0;
    virtual Axis seriesAxis(int series) const = 0;
    virtual void setSeriesAxis(int series, Axis axis) = 0;
    virtual bool seriesVisible(int series) const = 0;
    virtual void setSeriesVisible(int series, bool visible) = 0;

    // ---- axes and zoom ----

    virtual double axisMin(Axis axis) const = 0;
    virtual double axisMax(Axis axis) const = 0;
    // The limits of the left or the right Y axis (a minimum above the
    // maximum turns the axis over); limits that are not both finite numbers
    // change nothing, and so does Axis::X.
    virtual void setYRange(Axis side, double min, double max) = 0;
    // Shows points `first` to `last` (fractions allowed) until the next
    // binding or zoom reset; limits that are not both finite change nothing.
    virtual void setXRange(double first, double last) = 0;
    // On: each binding and each zoom reset fits both Y axes to the data of
    // the visible series, and limits set so far give way at the next one.
    // Off: the Y limits in force, and those set from then on, stay across
    // bindings and zoom resets.
    virtual void setAutoScaleY(bool on) = 0;
    // Back to the whole data: X spans all points, and the Y axes show the
    // limits last set (or fit the data, see setAutoScaleY).
    virtual void resetZoom() = 0;
    // Whether the user may zoom into the chart (see the implementation).
    virtual bool allowZoom() const = 0;
    virtual void setAllowZoom(bool on) = 0;
    virtual bool scrollBarVisible() const = 0;
    virtual void setScrollBarVisible(bool on) = 0;

    // ---- titles and look ----

    virtual QString chartTitle(TitlePosition position) const = 0;
    virtual void setChartTitle(TitlePosition position, const QString& text) = 0;
    // The depth view (the "3D" box): the plot area drawn as a box, each
    // line with a ribbon towards its back wall.
    virtual bool depthView() const = 0;
    virtual void setDepthView(bool on) = 0;
    virtual bool borderVisible() const = 0;
    virtual void setBorderVisible(bool on) = 0;
    virtual Colour borderColor() const = 0;
    virtual void setBorderColor(Colour colour) = 0;
    virtual void setChartBackColor(Colour colour) = 0;
    virtual void setLegendBackColor(Colour colour) = 0;
    // In pixels.
    virtual int lineWidth() const = 0;
    virtual void setLineWidth(int width) = 0;

    // ---- review ----

    enum class Quantity { Temperature = 0, Humidity = 1 };
    // A light translucent band behind the quantity's PV, against PV's Y
    // axis: SV plus and minus the tolerance point by point, or the fixed
    // limits, over the points that have an SV and broken where the lines
    // break. None takes it away; a hidden PV hides its band.
    virtual void setToleranceBand(Quantity quantity, const std::optional<ToleranceBand>& band) = 0;
    virtual std::optional<ToleranceBand> toleranceBand(Quantity quantity) const = 0;

    // Two cursors, each a vertical line marked with its letter at a point;
    // -1 for none. The user places them too (see the implementation), which
    // cursorPlaced() tells.
    enum class Cursor { A = 0, B = 1 };
    virtual int cursorPoint(Cursor cursor) const = 0;
    virtual void setCursorPoint(Cursor cursor, int point) = 0;

    // Adds an entry to the chart's own menu that runs `action`; with
    // `checked`, the entry is ticked while it tells true.
    virtual void addMenuEntry(const QString& text, std::function<void()> action,
                              std::function<bool()> checked = {}) = 0;

    // ---- printing and painting ----

    // Prints the chart on one landscape page, fitted within the request's
    // margins keeping its proportions, its footer in small print below it:
    // on the default printer, or on the one the user picks in the print
    // dialog. Nothing is printed unless the outcome is Printed.
    virtual PrintOutcome printPage(const PrintRequest& request) = 0;
    // The same on the default printer without a footer; true when printed.
    bool print(const PrintMarginsInch& margins)
    {
        return printPage({margins, QString(), false}) == PrintOutcome::Printed;
    }
    // Writes the chart as a drawing of its lines, shapes and text (not of
    // its pixels) at its on-screen size, as an SVG or a PDF file, with the
    // `footer` line under it; false when the file could not be written.
    virtual bool saveSvg(const QString& fileName, const QString& footer) = 0;
    virtual bool savePdf(const QString& fileName, const QString& footer) = 0;
    // Draws the chart now rather than at the next turn of the event loop.
    virtual void refreshChart() = 0;

signals:
    // The user double-clicked the chart: the point nearest to the pointer
    // (-1 with no points), the visible series whose line passes nearest to
    // the pointer there (-1 for none), and the pointer in the widget's
    // pixels.
    void doubleClicked(int series, int point, QPoint at);
    // The user clicked the legend entry of a series.
    void legendClicked(int series);
    // The user asked for the print dialog from the chart's own menu.
    void printRequested();
    // The user placed a cursor at `point`, or took it away (-1).
    void cursorPlaced(ChartView::Cursor cursor, int point);
};
