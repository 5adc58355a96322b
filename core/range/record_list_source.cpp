/*
 * Serves grid cells from the record set on request, turning rows and columns that count from 1
 * into indexes from 0.
 */
#include "range/record_list_source.h"

#include "records/record_set.h"
#include "records/text_number.h"

int RecordListSource::rowCount() const
{
    return static_cast<int>(records_.size());
}

QString RecordListSource::cellText(int row, int column) const
{
    if (row < 1 || row > rowCount() || column < 1 || column > 1 + SeriesCount)
        return QString();
    if (column == 1)
        return records_.label(row - 1);
    // Row 5, column 3 reads series 1 of record 4.
    return numberToText(
        records_.values[static_cast<size_t>(column - 2)][static_cast<qsizetype>(row - 1)]);
}
