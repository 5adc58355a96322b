#pragma once

#include "grid/grid_row_source.h"

struct RecordSet;

// The record list's rows over the record set: row r shows record r - 1,
// its time label in column 1 and the six values in columns 2 to 7.
class RecordListSource : public GridRowSource {
public:
    explicit RecordListSource(const RecordSet& records) : records_(records) {}

    int rowCount() const override;
    QString cellText(int row, int column) const override;

private:
    const RecordSet& records_;
};
