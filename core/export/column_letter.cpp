/*
 * Spells a column number in one or two letters, counting from 1.
 */
#include "export/column_letter.h"

QString columnLetter(qint32 n)
{
    if (n < 1 || n > kLastLetteredColumn)
        return {};
    if (n <= 26)
        return QString(QChar(u'@' + n));
    // Letters have no zero, hence n - 1: 52 gives 1 and 25, "AZ".
    const qint32 first = (n - 1) / 26;
    const qint32 second = (n - 1) % 26;
    return QString(QChar(u'@' + first)) + QChar(u'A' + second);
}
