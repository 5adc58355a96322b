#pragma once

#include <QString>
#include <QStringList>

// Millimetres to inches with the fixed factor 0.03937 (not 1 / 25.4), so
// that 25.4 mm prints as 0.999998 in.
double mmToInch(double mm);

struct PrintMarginsInch {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// The margins of the four cells top, bottom, left, right typed in
// millimetres; a cell that does not start with a number gives 0.
PrintMarginsInch marginsFromCells(const QStringList& cellsInMm);
