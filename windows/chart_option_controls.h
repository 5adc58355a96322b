#pragma once

#include "chart/chart_setup.h"

#include <QRect>
#include <QStringList>
#include <array>

class ColourSwatch;
class CommitLineEdit;
class GridView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
struct AppContext;

// The controls of a chart window's settings panel ("曲線設定") and the Y
// range fields over its chart. Each carries its name as its object name.
struct ChartOptionControls {
    QGroupBox* optionsFrame = nullptr;
    QGroupBox* printFrame = nullptr;
    QGroupBox* seriesFrame = nullptr;
    QGroupBox* borderFrame = nullptr;
    QGroupBox* lineFrame = nullptr;
    QGroupBox* titleFrame = nullptr;
    QGroupBox* yRangeFrame = nullptr;
    QCheckBox* depthViewBox = nullptr;
    QCheckBox* scrollBarBox = nullptr;
    QCheckBox* zoomBox = nullptr;
    QCheckBox* borderBox = nullptr;
    QCheckBox* yRangeBox = nullptr;
    QCheckBox* timeAxisBox = nullptr; // our own: over the chart's top edge
    ColourSwatch* borderColourSwatch = nullptr;
    QComboBox* lineWidthCombo = nullptr;
    CommitLineEdit* titleField = nullptr;
    CommitLineEdit* yMaxField = nullptr;
    CommitLineEdit* yMinField = nullptr;
    CommitLineEdit* y2MaxField = nullptr;
    CommitLineEdit* y2MinField = nullptr;
    std::array<QLabel*, 2> scaleLabels{};
    GridView* visibilityGrid = nullptr;
    GridView* colourGrid = nullptr; // main window only
    GridView* marginGrid = nullptr;
    QPushButton* printButton = nullptr;
};

// Creates every control of the panel in `window` at its place for the
// window's kind, in its initial state, with the Y range fields over the
// corners of the chart at `chartRect` and the time axis box over its top
// edge, beside the range button. Captions come later, from
// ChartOptionPanel::applyCaptions.
ChartOptionControls buildChartOptionControls(ChartWindowKind kind, QWidget* window,
                                             const QRect& chartRect, const AppContext& context);

// Gives a grid of `columns` equal columns the largest bold Arial font, up to
// `largest` points, in which each of `headers` fits its column, whatever
// font the system substitutes for the glyphs.
void fitGridFont(QWidget& grid, int columns, const QStringList& headers, double largest);
