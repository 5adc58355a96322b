/*
 * Lets the user choose the first and last record of a range from a grid of all records, and keeps
 * the choice in range_. A row click sets one end there, while the time dialog and the main view
 * button replace both through showRange. The two ends may stand in either order while choosing;
 * onOK compares them before the dialog is accepted. chosenRange() gives whatever range_ holds,
 * even after Cancel, so a caller takes it only when the dialog ended as Accepted.
 */
#include "range_dialog.h"

#include "grid/grid_layout.h"
#include "grid/grid_view.h"
#include "range/range_by_time.h"
#include "range_time_dialog.h"
#include "records/record_document.h"
#include "records/text_number.h"
#include "services/app_context.h"
#include "services/message_boxes.h"
#include "widgets/clickable_label.h"
#include "widgets/form_controls.h"
#include "widgets/run_modal.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr Colour kLightGreen = 0xC0FFC0; // (192, 255, 192)

// Each end of the range has two labels: a visible one with the record's time and a framed one with
// its index. The index label is created hidden but still gets its text with every change, so both
// must be updated together.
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

// buildControls runs first, as the captions, the labels and the button states all use the controls
// it makes. rows_ is ready before the body starts, being a member, and is bound last, when the
// grid's headers are filled in.
RangeDialog::RangeDialog(const AppContext& context, const RecordRange& current,
                         const RecordRange& mainView, QWidget* parent)
    : QDialog(parent), context_(context), mainView_(mainView), rows_(context.document->records())
{
    buildControls();
    applyCaptions();
    showRange(current);
    // Without a single time among the records the time dialog would have nothing to search, so its
    // button stays off.
    byTimeButton->setEnabled(anyRecordHasTime(context_.document->records().timeStamps));
    // Equal ends are still a view of one record; only a last below first means that there is no
    // view to take over.
    mainViewButton->setEnabled(mainView_.last >= mainView_.first);
    recordList->stripeRows(kWhite, kBlack, kLightGreen, kBlack);
    // The whole record set, read from it as rows are shown.
    recordList->bindRows(&rows_);
}

RangeDialog::~RangeDialog()
{
    // The list outlives the rows it reads (it goes with the dialog's base,
    // which may still hide and so lay it out): it lets go of them first.
    recordList->bindRows(nullptr);
}

void RangeDialog::buildControls()
{
    setFixedSize(twipsToPixels(8760), twipsToPixels(7560));
    setFont(boldFont(QStringLiteral("Arial"), 9));

    endpointOptions[0] = new QRadioButton(this);
    endpointOptions[0]->setGeometry(twipsRect(960, 240, 1095, 255));
    endpointOptions[0]->setChecked(true);
    endpointOptions[1] = new QRadioButton(this);
    endpointOptions[1]->setGeometry(twipsRect(6840, 240, 975, 255));
    startIndexLabel = makeRangeLabel(this, twipsRect(2280, 240, 615, 255), false);
    endIndexLabel = makeRangeLabel(this, twipsRect(3000, 240, 615, 255), false);
    startTimeLabel = makeRangeLabel(this, twipsRect(120, 600, 2775, 255), true);
    endTimeLabel = makeRangeLabel(this, twipsRect(5880, 600, 2775, 255), true);

    // Column 1 fits a whole time label; the six values share the rest.
    const QRect listPlace = twipsRect(120, 1080, 8535, 5775);
    const int labelWidth = 170;
    // The division rounds down, so the label column and the value columns together always stay at
    // least 20 pixels narrower than the list.
    const int valueWidth = (listPlace.width() - labelWidth - 20) / SeriesCount;
    QList<int> widths{labelWidth};
    for (int s = 0; s < SeriesCount; ++s)
        widths.append(valueWidth);
    // The grid starts with no data rows of its own; they come from rows_ once the constructor
    // binds it. columns must match the entries of widths: one for the label and one for each
    // series.
    GridLayout layout;
    layout.columns = 1 + SeriesCount;
    layout.headerRows = 2;
    layout.dataRows = 0;
    layout.columnWidths = widths;
    recordList = context_.makeGrid(layout, this);
    recordList->widget()->setGeometry(listPlace);
    recordList->widget()->setAccessibleName(QStringLiteral("Records"));
    // The second header row is part of the list's design.
    recordList->setGridRow(GridView::kFirstHeaderRow + 1);
    // The remainder by 3 repeats the three captions: columns 2, 3 and 4 get SV, PV and MV, then 5,
    // 6 and 7 the same again. Column 1 is left out because applyCaptions stretches its top cell
    // over both header rows.
    for (int column = 2; column <= 1 + SeriesCount; ++column) {
        recordList->setGridCol(column);
        recordList->setCellText(QString::fromLatin1(column % 3 == 2   ? "SV"
                                                    : column % 3 == 0 ? "PV"
                                                                      : "MV"));
    }

    okButton = makeDialogButton(this, twipsRect(120, 7080, 2775, 375));
    cancelButton = makeDialogButton(this, twipsRect(5880, 7080, 2775, 375));
    // Between OK and Cancel, the only room left.
    byTimeButton = makeFaceButton(this, twipsRect(3000, 7080, 1335, 375), kLightBlue);
    mainViewButton = makeFaceButton(this, twipsRect(4425, 7080, 1335, 375), kLightBlue);

    nameControls({{endpointOptions[0], "startOption"},
                  {endpointOptions[1], "endOption"},
                  {startIndexLabel, "startIndexLabel"},
                  {endIndexLabel, "endIndexLabel"},
                  {startTimeLabel, "startTimeLabel"},
                  {endTimeLabel, "endTimeLabel"},
                  {recordList, "recordList"},
                  {okButton, "okButton"},
                  {cancelButton, "cancelButton"},
                  {byTimeButton, "byTimeButton"},
                  {mainViewButton, "mainViewButton"}});

    // The column is ignored, so a click anywhere in a row picks its record.
    connect(recordList, &GridView::cellClicked, this, [this](int, int row) { onRowClicked(row); });
    connect(okButton, &QPushButton::clicked, this, &RangeDialog::onOK);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(byTimeButton, &QPushButton::clicked, this, &RangeDialog::pickByTime);
    connect(mainViewButton, &QPushButton::clicked, this, [this] { showRange(mainView_); });
}

void RangeDialog::applyCaptions()
{
    setWindowTitle(tr("選擇範圍"));
    endpointOptions[0]->setText(tr("開始"));
    endpointOptions[1]->setText(tr("結束"));
    okButton->setText(tr("確認"));
    cancelButton->setText(tr("取消"));
    byTimeButton->setText(tr("依時間..."));
    mainViewButton->setText(tr("目前畫面"));
    // setGridRow and setGridCol choose the cell that the next setCellText writes to, so each pair
    // has to come before its text.
    recordList->setGridRow(GridView::kFirstHeaderRow);
    recordList->setGridCol(1);
    recordList->setCellText(tr("日期/時間"));
    recordList->setGridCol(2);
    recordList->setCellText(tr("溫度"));
    recordList->setGridCol(5);
    recordList->setCellText(tr("濕度"));
    // The date caption covers one column and both header rows. The other two each cover three
    // columns of the first row, 2 to 4 and 5 to 7, above the captions set in buildControls.
    recordList->spanCells(1, GridView::kFirstHeaderRow, 1, 2);
    recordList->spanCells(2, GridView::kFirstHeaderRow, 3, 1);
    recordList->spanCells(5, GridView::kFirstHeaderRow, 3, 1);
}

void RangeDialog::onRowClicked(int row)
{
    // Rows below 1 hold no record and would give a negative index further down.
    if (row < 1 || row > recordList->gridMaxRows())
        return;
    // cellText() reads the current cell, so row and column 1, the time label, are set before it is
    // used. Grid rows count from 1 and records from 0: row 1 sets record 0, row 250 sets record
    // 249. The option pair stays as it is, so a second click moves the same end again.
    recordList->setGridRow(row);
    recordList->setGridCol(1);
    const bool start = endpointOptions[0]->isChecked();
    (start ? range_.first : range_.last) = row - 1;
    (start ? startIndexLabel : endIndexLabel)->setText(numberToText(row - 1));
    (start ? startTimeLabel : endTimeLabel)->setText(recordList->cellText());
}

void RangeDialog::onOK()
{
    // The comparison is strict, so a range needs at least two records: 5 to 6 passes, 5 to 5 and 6
    // to 5 do not. A refusal leaves the dialog open with range_ unchanged, ready for another pick.
    if (!(range_.last > range_.first)) {
        context_.messageBoxes->inform(this, QStringLiteral("QM820_VEriz"),
                                      tr("開始/結束:日時誤謬"));
        return;
    }
    accept();
}

void RangeDialog::pickByTime()
{
    // The time dialog starts from the range picked so far and works on its own copy, so cancelling
    // it changes nothing here. It may return an end before the start; that is shown as it is and
    // refused by onOK.
    RangeTimeDialog dialog(context_.document->records().timeStamps, range_, this);
    if (runModalOver(dialog, *this) == QDialog::Accepted)
        showRange(dialog.chosenRange());
}

// Sets both ends at once and rewrites all four labels, which keeps them in step with range_. The
// constructor uses it too, for the range the dialog opens with.
void RangeDialog::showRange(const RecordRange& range)
{
    const RecordSet& records = context_.document->records();
    range_ = range;
    startIndexLabel->setText(numberToText(range_.first));
    endIndexLabel->setText(numberToText(range_.last));
    startTimeLabel->setText(recordLabel(records, range_.first));
    endTimeLabel->setText(recordLabel(records, range_.last));
}
