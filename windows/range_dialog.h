#pragma once

#include "range/range_slice.h"
#include "range/record_list_source.h"

#include <QDialog>
#include <array>

class GridView;
class QLabel;
class QPushButton;
class QRadioButton;
struct AppContext;

// The range dialog: every record in a list; a click on a row sets the
// start or the end, as the option pair says; OK accepts an end after the
// start, which chosenRange() then gives. Two buttons set both at once: by
// date and time, in a window of their own, and to the main chart's view.
class RangeDialog : public QDialog {
    Q_OBJECT
public:
    // `mainView` is the records the main chart shows (none: last < first).
    RangeDialog(const AppContext& context, const RecordRange& current,
                const RecordRange& mainView = {}, QWidget* parent = nullptr);
    ~RangeDialog() override;

    RecordRange chosenRange() const { return range_; }

private:
    void buildControls();
    void applyCaptions();
    void onRowClicked(int row);
    void onOK();
    void pickByTime();
    void showRange(const RecordRange& range);

    const AppContext& context_;
    RecordRange range_;
    RecordRange mainView_;
    RecordListSource rows_;
    std::array<QRadioButton*, 2> endpointOptions{};
    QLabel* startIndexLabel = nullptr;
    QLabel* endIndexLabel = nullptr;
    QLabel* startTimeLabel = nullptr;
    QLabel* endTimeLabel = nullptr;
    GridView* recordList = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* byTimeButton = nullptr;
    QPushButton* mainViewButton = nullptr;
};
