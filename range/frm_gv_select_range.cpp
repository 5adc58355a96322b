/*
 * Lets the user pick the first and last record of a range by clicking rows in a list of the record
 * set. The constructor copies the current range, builds and captions the controls, then binds the
 * list to its row source. A click on a data row writes one end of the copy straight away, with no
 * check until OK. The caller takes the range only from an accepted dialog, so cancelling leaves
 * its own range as it was.
 */
#include "range/frm_gv_select_range.h"

#include "grid/grid_layout.h"
#include "grid/grid_view.h"
#include "platform/services/app_context.h"
#include "platform/services/message_boxes.h"
#include "platform/widgets/clickable_label.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/twips.h"
#include "records/record_set.h"
#include "records/text_number.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr Colour kLightGreen = 0xC0FFC0; // (192, 255, 192)

// Makes a visible time label or a hidden index label. The hidden one still receives the record
// number as text when the range changes.
QLabel* makeRangeLabel(QWidget* parent, const QRect& place, bool dateLabel)
{
    auto* label = new QLabel(parent);
    if (dateLabel) {
        styleRangeDateLabel(label, place);
    } else {
        frameLabel(label, place);
        label->hide();
    }
    return label;
}

} // namespace

frmGV_SelectRange::frmGV_SelectRange(const AppContext& context, const RecordRange& current,
                                     QWidget* parent)
    : QDialog(parent), context_(context), range_(current), rows_(*context.records)
{
    buildControls();
    ApplyCaptions();
    lblIDX_S->setText(NumberToText(range_.first));
    lblIDX_E->setText(NumberToText(range_.last));
    lblDT_S->setText(RecordLabel(*context_.records, range_.first));
    lblDT_E->setText(RecordLabel(*context_.records, range_.last));
    sprdList->stripeRows(kWhite, kBlack, kLightGreen, kBlack);
    // The whole record set, read from it as rows are shown.
    sprdList->bindRows(&rows_);
}

frmGV_SelectRange::~frmGV_SelectRange()
{
    // The list outlives the rows it reads (it goes with the dialog's base,
    // which may still hide and so lay it out): it lets go of them first.
    sprdList->bindRows(nullptr);
}

void frmGV_SelectRange::buildControls()
{
    setFixedSize(twipsToPixels(8760), twipsToPixels(7560));
    setFont(boldFont(QStringLiteral("Arial"), 9));

    optSelect[0] = new QRadioButton(this);
    optSelect[0]->setGeometry(twipsRect(960, 240, 1095, 255));
    // The two options share a parent, so Qt keeps them exclusive. With this one checked, a row
    // clicked before any choice sets the start.
    optSelect[0]->setChecked(true);
    optSelect[1] = new QRadioButton(this);
    optSelect[1]->setGeometry(twipsRect(6840, 240, 975, 255));
    lblIDX_S = makeRangeLabel(this, twipsRect(2280, 240, 615, 255), false);
    lblIDX_E = makeRangeLabel(this, twipsRect(3000, 240, 615, 255), false);
    lblDT_S = makeRangeLabel(this, twipsRect(120, 600, 2775, 255), true);
    lblDT_E = makeRangeLabel(this, twipsRect(5880, 600, 2775, 255), true);

    // Column 1 fits a whole time label; the six values share the rest.
    const QRect listPlace = twipsRect(120, 1080, 8535, 5775);
    const int labelWidth = 170;
    // With a list 569 pixels wide, each of the six values gets (569 - 170 - 20) / 6 = 63 pixels;
    // the division drops the remainder.
    const int valueWidth = (listPlace.width() - labelWidth - 20) / SeriesCount;
    QList<int> widths{labelWidth};
    for (int s = 0; s < SeriesCount; ++s)
        widths.append(valueWidth);
    GridLayout layout;
    layout.columns = 1 + SeriesCount;
    layout.headerRows = 2;
    // The record rows come from bindRows in the constructor, not from the layout.
    layout.dataRows = 0;
    layout.columnWidths = widths;
    sprdList = context_.makeGrid(layout, this);
    sprdList->widget()->setGeometry(listPlace);
    sprdList->widget()->setAccessibleName(QStringLiteral("Records"));
    // The second header row is part of the list's design.
    sprdList->setGridRow(GridView::kFirstHeaderRow + 1);
    // Columns 2 to 7 run SV, PV, MV twice: column 2 leaves remainder 2, column 3 leaves 0, column
    // 4 leaves 1, and 5 to 7 repeat this.
    for (int column = 2; column <= 1 + SeriesCount; ++column) {
        sprdList->setGridCol(column);
        sprdList->setCellText(QString::fromLatin1(column % 3 == 2   ? "SV"
                                                  : column % 3 == 0 ? "PV"
                                                                    : "MV"));
    }

    btnOK = makeDialogButton(this, twipsRect(120, 7080, 2775, 375));
    btnCancel = makeDialogButton(this, twipsRect(5880, 7080, 2775, 375));

    nameControls({{optSelect[0], "optSelect0"},
                  {optSelect[1], "optSelect1"},
                  {lblIDX_S, "lblIDX_S"},
                  {lblIDX_E, "lblIDX_E"},
                  {lblDT_S, "lblDT_S"},
                  {lblDT_E, "lblDT_E"},
                  {sprdList, "sprdList"},
                  {btnOK, "btnOK"},
                  {btnCancel, "btnCancel"}});

    connect(sprdList, &GridView::cellClicked, this, [this](int, int row) { onRowClicked(row); });
    connect(btnOK, &QPushButton::clicked, this, &frmGV_SelectRange::onOK);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGV_SelectRange::ApplyCaptions()
{
    setWindowTitle(tr("選擇範圍"));
    optSelect[0]->setText(tr("開始"));
    optSelect[1]->setText(tr("結束"));
    btnOK->setText(tr("確認"));
    btnCancel->setText(tr("取消"));
    sprdList->setGridRow(GridView::kFirstHeaderRow);
    sprdList->setGridCol(1);
    sprdList->setCellText(tr("日期/時間"));
    sprdList->setGridCol(2);
    sprdList->setCellText(tr("溫度"));
    sprdList->setGridCol(5);
    sprdList->setCellText(tr("濕度"));
    // The time caption covers both header rows. The other two each cover three columns, 2 to 4 and
    // 5 to 7, above the SV, PV and MV cells set in buildControls.
    sprdList->spanCells(1, GridView::kFirstHeaderRow, 1, 2);
    sprdList->spanCells(2, GridView::kFirstHeaderRow, 3, 1);
    sprdList->spanCells(5, GridView::kFirstHeaderRow, 3, 1);
}

// Grid rows count from 1 and records from 0, so a click on row 5 sets record 4. Rows outside 1 to
// gridMaxRows() change nothing.
void frmGV_SelectRange::onRowClicked(int row)
{
    if (row < 1 || row > sprdList->gridMaxRows())
        return;
    // Selects the cell that cellText() reads below: column 1 holds the record's time label.
    sprdList->setGridRow(row);
    sprdList->setGridCol(1);
    const bool start = optSelect[0]->isChecked();
    (start ? range_.first : range_.last) = row - 1;
    (start ? lblIDX_S : lblIDX_E)->setText(NumberToText(row - 1));
    (start ? lblDT_S : lblDT_E)->setText(sprdList->cellText());
}

void frmGV_SelectRange::onOK()
{
    // Equal ends are refused too: 5 to 5 shows the message, 5 to 6 is accepted. After the message
    // the dialog stays open with the clicked ends kept, so one more click can correct them.
    if (!(range_.last > range_.first)) {
        context_.messageBoxes->inform(this, QStringLiteral("QM820_VEriz"),
                                      tr("開始/結束:日時誤謬"));
        return;
    }
    accept();
}
