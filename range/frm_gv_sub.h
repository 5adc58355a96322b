#pragma once

#include "range/range_slice.h"

#include <QDialog>

class ChartOptions;
class ChartView;
class ClickableLabel;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
struct AppContext;

// The range window: a chart of its own over records S to E of the record
// set, with its own chart settings. It opens on the whole record set.
class frmGV_Sub : public QDialog {
    Q_OBJECT
public:
    frmGV_Sub(const AppContext& context, ChartView& mainChart, ChartOptions& mainOptions,
              QWidget* parent = nullptr);

    ChartView& chart() { return *chart_; }
    ChartOptions& options() { return *options_; }

    // Records S to E of the record set.
    RecordRange range() const { return range_; }
    // Shows the range in the labels and has the timer re-plot it.
    void setRange(const RecordRange& range);

    // Shows records S to E of the record set.
    void LoadRange();

private:
    void buildControls();
    void setUpKeyboardAccess();
    void ApplyCaptions();
    void CopySeriesColors();
    void openRangeDialog();
    void openCapture();

    const AppContext& context_;
    ChartView& mainChart_;
    ChartView* chart_ = nullptr;
    ChartOptions* options_ = nullptr;
    QGroupBox* Frame6 = nullptr;
    // The range: indexes S and E as decimal text, and their time labels.
    QLabel* lblIDX_S = nullptr;
    QLabel* lblIDX_E = nullptr;
    ClickableLabel* lblDT_S = nullptr;
    ClickableLabel* lblDT_E = nullptr;
    QTimer* tmrRefresh = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* btnExit = nullptr;
    RecordRange range_;
};
