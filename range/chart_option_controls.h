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
    QGroupBox* frame1 = nullptr;
    QGroupBox* frame2 = nullptr;
    QGroupBox* frame3 = nullptr;
    QGroupBox* frame4 = nullptr;
    QGroupBox* frame5 = nullptr;
    QGroupBox* frame7 = nullptr;
    QGroupBox* frame8 = nullptr;
    QCheckBox* chb3D = nullptr;
    QCheckBox* chbScroll = nullptr;
    QCheckBox* chbZoom = nullptr;
    QCheckBox* chbBorder = nullptr;
    QCheckBox* chbYaxis = nullptr;
    ColourSwatch* lblColor_Border = nullptr;
    QComboBox* cmbThick = nullptr;
    CommitLineEdit* txtG_Title = nullptr;
    CommitLineEdit* txtYMax = nullptr;
    CommitLineEdit* txtYMin = nullptr;
    CommitLineEdit* txtY2Max = nullptr;
    CommitLineEdit* txtY2Min = nullptr;
    std::array<QLabel*, 2> lblScaleTT{};
    GridView* sprdUseItem = nullptr;
    GridView* sprdColor_Graph = nullptr; // main window only
    GridView* sprdMargin = nullptr;
    QPushButton* btnPrint = nullptr;
};

// Creates every control of the panel in `window` at its place for the
// window's kind, in its initial state, with the Y range fields over the
// corners of the chart at `chartRect`. Captions come later, from
// ChartOptions::ApplyCaptions.
ChartOptionControls BuildChartOptionControls(ChartWindowKind kind, QWidget* window,
                                             const QRect& chartRect, const AppContext& context);

// Gives a grid of `columns` equal columns the largest bold Arial font, up to
// `largest` points, in which each of `headers` fits its column, whatever
// font the system substitutes for the glyphs.
void FitGridFont(QWidget& grid, int columns, const QStringList& headers, double largest);
