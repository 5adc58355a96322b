#pragma once

#include "review/chamber_review.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class ChartView;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;
class QTimer;
class ReviewSetupPanel;
class ReviewTableModel;
struct AppContext;

// The review of a test, a window of its own beside the main window: the
// band preset, bands and rules; the excursions (a click on one zooms the
// main chart to it), the totals with the mean kinetic temperature, the
// set-value steps, and the readout of cursors A and B, each table with the
// rules its figures were made by. It follows the records (a new file, or
// records appended while following) and the cursors of the main chart,
// and draws the bands on the charts while they are switched on.
class ReviewWindow : public QWidget {
    Q_OBJECT
public:
    ReviewWindow(const AppContext& context, ChartView& mainChart, QWidget* parent);

    // Shows the window in front, its figures up to date.
    void open();
    bool bandsShown() const;
    void setBandsShown(bool shown);
    // Draws the bands on `chart` too, while it lives (the range window's).
    void addChart(ChartView& chart);

    const ChamberReview& review() const { return review_; }
    ReviewSettings setup() const;

private:
    void buildTables();
    void scheduleRecompute(qint64 delayMs);
    void recompute();
    void showExcursions();
    void showTotals();
    void showSteps();
    void showCursors();
    void showRules();
    void applyBands();
    // The chart's menu entry that switches the bands on and off.
    void addBandEntry(ChartView& chart);
    void zoomToExcursion(int row);
    // Asks for a file name and writes the review report of the records' files there.
    void writeReport();

    const AppContext& context_;
    ChartView& mainChart_;
    std::vector<QPointer<ChartView>> otherCharts_;
    ReviewSetupPanel* setupPanel_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPushButton* reportButton = nullptr;
    ReviewTableModel* excursionModel_ = nullptr;
    QTableView* excursionTable = nullptr;
    QLabel* excursionRules = nullptr;
    QTableWidget* totalsTable = nullptr;
    QLabel* kineticLine = nullptr;
    QLabel* totalsRules = nullptr;
    ReviewTableModel* stepModel_ = nullptr;
    QTableView* stepTable = nullptr;
    QLabel* stepRules = nullptr;
    QLabel* cursorTimeLine = nullptr;
    QTableWidget* cursorTable = nullptr;
    QTimer* recomputeTimer_ = nullptr;
    bool stale_ = true;
    qint64 lastReviewMs_ = 0; // how long the last review took
    ChamberReview review_;
    // The excursions of both quantities in order of their start: the
    // quantity (0 temperature, 1 humidity) and its index there.
    std::vector<std::pair<int, size_t>> excursionRows_;
    std::vector<std::pair<int, size_t>> stepRows_;
};
