#pragma once

#include "grid/grid_view.h"

#include <QList>
#include <QStringList>

// The fixed shape of one grid, chosen by the window that owns it.
struct GridLayout {
    int columns = 1;
    int headerRows = 1;
    int dataRows = 1;
    GridView::CellKind dataCellKind = GridView::CellKind::Text;
    // Text cells only: the user edits them in place.
    bool editable = false;
    bool showRowHeaders = false;
    // Pixel width of each column; when empty the columns share the view's
    // width evenly.
    QList<int> columnWidths;
    // What a screen reader calls each column of a grid whose header row
    // does not name it.
    QStringList columnNames;
};
