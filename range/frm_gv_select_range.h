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
class frmGV_SelectRange : public QDialog {
    Q_OBJECT
public:
    frmGV_SelectRange(const AppContext& context, const RecordRange& current,
                      QWidget* parent = nullptr);
    ~frmGV_SelectRange() override;

    RecordRange chosenRange() const { return range_; }

private:
    void buildControls();
    void ApplyCaptions();
    void onRowClicked(int row);
    void onOK();

    const AppContext& context_;
    RecordRange range_;
    RecordListSource rows_;
    std::array<QRadioButton*, 2> optSelect{};
    QLabel* lblIDX_S = nullptr;
    QLabel* lblIDX_E = nullptr;
    QLabel* lblDT_S = nullptr;
    QLabel* lblDT_E = nullptr;
    GridView* sprdList = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
