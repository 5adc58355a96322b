#pragma once

#include "settings/colour.h"

#include <QObject>
#include <QString>
#include <functional>

class GridRowSource;
class QWidget;

// A cell grid. Columns and data rows count from 1; row 0 is the header row
// of a grid with one header row, and kFirstHeaderRow the first of several.
// Every cell operation works on the current cell set by setGridRow and
// setGridCol.
class GridView : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstHeaderRow = -1000;
    enum class CellKind { Text, Check, ColourFill };

    using QObject::QObject;

    virtual QWidget* widget() = 0;

    virtual int gridRow() const = 0;
    virtual void setGridRow(int row) = 0;
    virtual int gridCol() const = 0;
    // A double column is taken as its nearest whole number.
    virtual void setGridCol(double column) = 0;

    // A check cell reads "1" when checked and "0" when not.
    virtual QString cellText() const = 0;
    virtual void setCellText(const QString& text) = 0;
    virtual void setCellNumber(double value) = 0;
    virtual Colour cellBackColor() const = 0;
    // A double colour is taken as its nearest whole number.
    virtual void setCellBackColor(double colour) = 0;

    // How the header texts are shown. The texts themselves, which a grid
    // file stores, stay as set, so that the file is the same in every language.
    using HeaderShown = std::function<QString(const QString& text)>;
    virtual void setHeaderShown(HeaderShown shown) = 0;

    virtual int gridMaxRows() const = 0;
    virtual void setGridMaxRows(int rows) = 0;

    // True only when a grid file was read; cell texts, header texts
    // included, are back as saved.
    virtual bool loadGrid(const QString& path) = 0;
    // Stores the whole grid (or its data alone) for loadGrid.
    virtual bool saveGrid(const QString& path, bool dataOnly) = 0;

    virtual void stripeRows(Colour oddBack, Colour oddText, Colour evenBack, Colour evenText) = 0;
    virtual void spanCells(int column, int row, int columns, int rows) = 0;

    // Shows the source's rows as the data rows, without one object per cell.
    // The source must outlive the binding; nullptr unbinds.
    virtual void bindRows(const GridRowSource* source) = 0;

signals:
    void cellClicked(int column, int row);
    // Raised after the check cell took its new state.
    void checkClicked(int column, int row, int buttonState);
    void focusLost();
};
