#pragma once

#include <QMarginsF>
#include <QSizeF>

// The page margins a print can use, from the margins asked for, the page
// size and the printer's smallest margins, all in one unit. Each side is
// kept between the printer's minimum and the page edge (a side that is not
// a number takes the minimum), and when two opposite sides together leave
// less than `leastPrintable` of the page, both shrink in proportion so that
// something still fits on the page.
QMarginsF fitPageMargins(const QMarginsF& wanted, const QSizeF& page, const QMarginsF& minimum,
                         double leastPrintable);
