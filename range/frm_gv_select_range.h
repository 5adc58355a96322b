#pragma once

#include "range/record_list_source.h"

#include <QDialog>
#include <array>

class GridView;
class QLabel;
class QPushButton;
class QRadioButton;
class frmGV_Sub;
struct AppContext;

// The range dialog: every record in a list; a click on a row sets the
// start or the end, as the option pair says; OK hands an end after the
// start back to the range window and makes it reload.
class frmGV_SelectRange : public QDialog {
    Q_OBJECT
public:
    frmGV_SelectRange(const AppContext& context, frmGV_Sub& rangeWindow, QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> optSelect{};
    QLabel* lblIDX_S = nullptr;
    QLabel* lblIDX_E = nullptr;
    QLabel* lblDT_S = nullptr;
    QLabel* lblDT_E = nullptr;
    GridView* sprdList = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void buildControls();
    void ApplyCaptions();
    void onRowClicked(int row);
    void onOK();

    const AppContext& context_;
    frmGV_Sub& rangeWindow_;
    RecordListSource rows_;
};
