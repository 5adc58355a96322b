#include "range/frm_gv_select_range.h"

#include "grid/grid_view.h"
#include "platform/app_context.h"
#include "platform/clickable_label.h"
#include "platform/form_controls.h"
#include "platform/message_boxes.h"
#include "platform/qt_grid_view.h"
#include "platform/twips.h"
#include "range/frm_gv_sub.h"
#include "records/record_set.h"
#include "records/text_number.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
constexpr Colour kLightGreen = 0xC0FFC0; // (192, 255, 192)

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

frmGV_SelectRange::frmGV_SelectRange(const AppContext& context, frmGV_Sub& rangeWindow,
                                     QWidget* parent)
    : QDialog(parent), context_(context), rangeWindow_(rangeWindow), rows_(*context.records)
{
    buildControls();
    ApplyCaptions();
    lblIDX_S->setText(rangeWindow_.lblIDX_S->text());
    lblIDX_E->setText(rangeWindow_.lblIDX_E->text());
    lblDT_S->setText(rangeWindow_.lblDT_S->text());
    lblDT_E->setText(rangeWindow_.lblDT_E->text());
    sprdList->stripeRows(kWhite, kBlack, kLightGreen, kBlack);
    // The whole record set, read from it as rows are shown.
    sprdList->bindRows(&rows_);
}

void frmGV_SelectRange::buildControls()
{
    setFixedSize(twipsToPixels(8760), twipsToPixels(7560));
    setFont(boldFont(QStringLiteral("Arial"), 9));

    optSelect[0] = new QRadioButton(this);
    optSelect[0]->setGeometry(twipsRect(960, 240, 1095, 255));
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
    const int valueWidth = (listPlace.width() - labelWidth - 20) / SeriesCount;
    QList<int> widths{labelWidth};
    for (int s = 0; s < SeriesCount; ++s)
        widths.append(valueWidth);
    GridLayout layout;
    layout.columns = 1 + SeriesCount;
    layout.headerRows = 2;
    layout.dataRows = 0;
    layout.columnWidths = widths;
    auto* list = new QtGridView(layout, this);
    list->widget()->setGeometry(listPlace);
    sprdList = list;
    // The second header row is part of the list's design.
    sprdList->setGridRow(GridView::kFirstHeaderRow + 1);
    for (int column = 2; column <= 1 + SeriesCount; ++column) {
        sprdList->setGridCol(column);
        sprdList->setCellText(QString::fromLatin1(column % 3 == 2 ? "SV" : column % 3 == 0 ? "PV" : "MV"));
    }

    btnOK = makeDialogButton(this, twipsRect(120, 7080, 2775, 375));
    btnCancel = makeDialogButton(this, twipsRect(5880, 7080, 2775, 375));

    connect(sprdList, &GridView::cellClicked, this, [this](int, int row) { onRowClicked(row); });
    connect(btnOK, &QPushButton::clicked, this, &frmGV_SelectRange::onOK);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGV_SelectRange::ApplyCaptions()
{
    setWindowTitle(QStringLiteral("選擇範圍"));
    optSelect[0]->setText(QStringLiteral("開始"));
    optSelect[1]->setText(QStringLiteral("結束"));
    btnOK->setText(QStringLiteral("確認"));
    btnCancel->setText(QStringLiteral("取消"));
    sprdList->setGridRow(GridView::kFirstHeaderRow);
    sprdList->setGridCol(1);
    sprdList->setCellText(QStringLiteral("日期/時間"));
    sprdList->setGridCol(2);
    sprdList->setCellText(QStringLiteral("溫度"));
    sprdList->setGridCol(5);
    sprdList->setCellText(QStringLiteral("濕度"));
    sprdList->spanCells(1, GridView::kFirstHeaderRow, 1, 2);
    sprdList->spanCells(2, GridView::kFirstHeaderRow, 3, 1);
    sprdList->spanCells(5, GridView::kFirstHeaderRow, 3, 1);
}

void frmGV_SelectRange::onRowClicked(int row)
{
    if (row < 1 || row > sprdList->gridMaxRows())
        return;
    sprdList->setGridRow(row);
    sprdList->setGridCol(1);
    const bool start = optSelect[0]->isChecked();
    (start ? lblIDX_S : lblIDX_E)->setText(NumberToText(row - 1));
    (start ? lblDT_S : lblDT_E)->setText(sprdList->cellText());
}

void frmGV_SelectRange::onOK()
{
    const double last = TextToNumber(QStringView(lblIDX_E->text()));
    const double first = TextToNumber(QStringView(lblIDX_S->text()));
    if (!(last > first)) {
        context_.messageBoxes->inform(this, QStringLiteral("QM820_VEriz"),
                                      QStringLiteral("開始/結束:日時誤謬"));
        return;
    }
    rangeWindow_.lblIDX_S->setText(lblIDX_S->text());
    rangeWindow_.lblIDX_E->setText(lblIDX_E->text());
    rangeWindow_.lblDT_S->setText(lblDT_S->text());
    rangeWindow_.lblDT_E->setText(lblDT_E->text());
    rangeWindow_.tmrRefresh->start();
    accept();
}
