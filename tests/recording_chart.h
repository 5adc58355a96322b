/*
 * Plain members hold the chart's state: setters write them, getters read them back, and calls
 * keeps the order of the recorded requests. Setters defined in the class body, such as those for
 * border and zoom, leave no line there, so a test checks them through their getters. Array indexes
 * are not range checked, so callers must pass valid ones.
 */
#pragma once

#include "chart/chart_view.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

// A chart that draws nothing and records what the windows ask of it, so
// that window tests can check the calls without a plotting backend.
class RecordingChart : public ChartView {
    Q_OBJECT
public:
    explicit RecordingChart(QWidget* parent);

    // One line per call that changes the chart, e.g. "bind 3" or
    // "visible 2 0".
    QStringList calls;
    // The arrays of the last binding.
    std::vector<ValueSpan> boundValues;

    QWidget* widget() override { return widget_; }

    void showPlaceholderPoints(int count, double value) override;

    // The number of labels last bound or the placeholder count, whichever came later; it is not
    // taken from the lengths in boundValues.
    int pointCount() const override { return points_; }
    double value(int series, int point) const override;
    QString axisLabel(int point) const override;
    SeriesStatistics seriesStatistics(int series, qsizetype from, qsizetype to) const override;

    Colour seriesColor(int series) const override { return colours_[size_t(series)]; }
    void setSeriesColor(int series, Colour colour) override;
    QString seriesName(int series) const override { return names_[size_t(series)]; }
    void setSeriesName(int series, const QString& name) override;
    Axis seriesAxis(int series) const override { return axes_[size_t(series)]; }
    void setSeriesAxis(int series, Axis axis) override;
    bool seriesVisible(int series) const override { return visible_[size_t(series)]; }
    void setSeriesVisible(int series, bool visible) override;

    // Both limits are 0 until a range is set; auto scaling does not compute them.
    double axisMin(Axis axis) const override { return limits_[size_t(axis)][0]; }
    double axisMax(Axis axis) const override { return limits_[size_t(axis)][1]; }
    void setYRange(Axis side, double min, double max) override;
    void setXRange(double first, double last) override;
    PointsInView shownPoints() const override
    {
        // Worked out on each call from the X limits and the point count, so nothing must be kept
        // in step when either changes.
        return pointsInView(axisMin(Axis::X), axisMax(Axis::X), points_);
    }
    bool timeAxis() const override { return timeAxis_; }
    void setTimeAxis(bool on) override;
    void setAutoScaleY(bool on) override;

    QString chartTitle(TitlePosition position) const override;
    void setChartTitle(TitlePosition position, const QString& text) override;

    void bindDataArray(const ChartDataArray& data) override;
    void bindGrownData(const ChartDataArray& data) override;

    bool depthView() const override { return depthView_; }
    void setDepthView(bool on) override;
    bool allowZoom() const override { return allowZoom_; }
    void setAllowZoom(bool on) override { allowZoom_ = on; }
    bool borderVisible() const override { return border_; }
    void setBorderVisible(bool on) override { border_ = on; }
    bool scrollBarVisible() const override { return scrollBar_; }
    void setScrollBarVisible(bool on) override { scrollBar_ = on; }
    Colour borderColor() const override { return borderColour_; }
    void setBorderColor(Colour colour) override { borderColour_ = colour; }
    // The colour is dropped: neither stored nor recorded in calls.
    void setChartBackColor(Colour) override {}
    int lineWidth() const override { return lineWidth_; }
    void setLineWidth(int width) override { lineWidth_ = width; }
    void setLegendBackColor(Colour) override {}

    void setToleranceBand(Quantity quantity, const std::optional<ToleranceBand>& band) override;
    std::optional<ToleranceBand> toleranceBand(Quantity quantity) const override
    {
        return bands_[size_t(quantity)];
    }
    int cursorPoint(Cursor cursor) const override { return cursors_[size_t(cursor)]; }
    void setCursorPoint(Cursor cursor, int point) override;
    void addMenuEntry(const QString& text, std::function<void()> action,
                      std::function<bool()> checked) override;
    // The menu entries added, by their text.
    struct MenuEntry {
        QString text;
        // A test runs the entry by calling this; adding the entry leaves no line in calls.
        std::function<void()> action;
        std::function<bool()> checked;
    };
    std::vector<MenuEntry> menuEntries;

    PrintOutcome printPage(const PrintRequest& request) override;
    bool saveSvg(const QString& fileName, const QString& footer) override;
    bool savePdf(const QString& fileName, const QString& footer) override;

    void resetZoom() override;

    void refreshChart() override {}

private:
    // A bare child of the parent given to the constructor, which deletes it as Qt parents do.
    QWidget* widget_;
    int points_ = 0;
    bool timeAxis_ = false;
    // Empty before the first binding, after placeholder points and after binding data without
    // labels; axisLabel() then returns an empty string.
    std::optional<LabelView> labels_;
    std::array<Colour, SeriesCount> colours_{};
    std::array<QString, SeriesCount> names_;
    std::array<Axis, SeriesCount> axes_{};
    // Written out because elements left off the list would start as false, that is hidden.
    std::array<bool, SeriesCount> visible_{true, true, true, true, true, true};
    // The first index is the axis, the second 0 for the minimum and 1 for the maximum:
    // setXRange(2, 8) stores {2, 8} under Axis::X.
    std::array<std::array<double, 2>, 3> limits_{};
    std::array<QString, 4> titles_;
    bool depthView_ = true;
    bool allowZoom_ = false;
    bool border_ = false;
    bool scrollBar_ = false;
    Colour borderColour_ = 0x800000;
    int lineWidth_ = 1;
    std::array<std::optional<ToleranceBand>, 2> bands_;
    // Both are -1 until setCursorPoint() is called, which stores the point as given without
    // comparing it with points_.
    std::array<int, 2> cursors_{-1, -1};
};

// Declaring the name is enough for a reference parameter and spares this header test_support.h.
struct TestContext;
// Makes the windows of `t` draw into RecordingCharts, the last one made
// kept in `chart`.
void recordChartsInto(TestContext& t, RecordingChart*& chart);
