#pragma once

#include <QString>

// The spreadsheet name of column n: 1 gives "A", 26 "Z", 27 "AA", 702 "ZZ".
// Outside 1..702 there is no one- or two-letter name and the result is empty.
QString columnLetter(qint32 n);

// The last column that has a name.
inline constexpr qint32 kLastLetteredColumn = 702;
