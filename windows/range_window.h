#pragma once

#include "range/range_slice.h"

#include <QDialog>

class ChartOptionPanel;
class ChartView;
class ClickableLabel;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
struct AppContext;

// The range window: a chart of its own over records S to E of the record
// set, with its own chart settings. It opens on the whole record set.
class RangeWindow : public QDialog {
    Q_OBJECT
public:
    RangeWindow(const AppContext& context, ChartView& mainChart, ChartOptionPanel& mainOptions,
                QWidget* parent = nullptr);

    ChartView& chart() { return *chart_; }
    ChartOptionPanel& options() { return *options_; }

    // Records S to E of the record set.
    RecordRange range() const { return range_; }
    // Shows the range in the labels and has the timer re-plot it.
    void setRange(const RecordRange& range);

    // Shows records S to E of the record set.
    void loadRange();

private:
    void buildControls();
    void setUpKeyboardAccess();
    void applyCaptions();
    void copySeriesColors();
    void openRangeDialog();
    void openCapture();

    const AppContext& context_;
    ChartView& mainChart_;
    ChartView* chart_ = nullptr;
    ChartOptionPanel* options_ = nullptr;
    QGroupBox* rangeFrame = nullptr;
    // The range: indexes S and E as decimal text, and their time labels.
    QLabel* startIndexLabel = nullptr;
    QLabel* endIndexLabel = nullptr;
    ClickableLabel* startTimeLabel = nullptr;
    ClickableLabel* endTimeLabel = nullptr;
    QTimer* reloadTimer = nullptr;
    QPushButton* savePictureButton = nullptr;
    QPushButton* closeButton = nullptr;
    RecordRange range_;
};
