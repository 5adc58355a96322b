#pragma once

#include <QString>

// Rows that a grid shows without holding them: the grid asks for a cell's
// text only when it is drawn or read. Rows and columns count from 1.
class GridRowSource {
public:
    virtual ~GridRowSource() = default;
    virtual int rowCount() const = 0;
    virtual QString cellText(int row, int column) const = 0;
};
