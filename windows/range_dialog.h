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
// start, which chosenRange() then gives.
class RangeDialog : public QDialog {
    Q_OBJECT
public:
    RangeDialog(const AppContext& context, const RecordRange& current, QWidget* parent = nullptr);
    ~RangeDialog() override;

    RecordRange chosenRange() const { return range_; }

private:
    void buildControls();
    void applyCaptions();
    void onRowClicked(int row);
    void onOK();

    const AppContext& context_;
    RecordRange range_;
    RecordListSource rows_;
    std::array<QRadioButton*, 2> endpointOptions{};
    QLabel* startIndexLabel = nullptr;
    QLabel* endIndexLabel = nullptr;
    QLabel* startTimeLabel = nullptr;
    QLabel* endTimeLabel = nullptr;
    GridView* recordList = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
