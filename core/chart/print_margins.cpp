/*
 * Turns margins typed in millimetres into inches.
 */
#include "chart/print_margins.h"

#include "records/text_number.h"

double mmToInch(double mm)
{
    return mm * 0.03937;
}

PrintMarginsInch marginsFromCells(const QStringList& cellsInMm)
{
    const auto inches = [&](int i) {
        // A list shorter than four is accepted: each missing cell gives 0.
        return i < cellsInMm.size() ? mmToInch(textToNumber(QStringView(cellsInMm[i]))) : 0.0;
    };
    return PrintMarginsInch{inches(0), inches(1), inches(2), inches(3)};
}
