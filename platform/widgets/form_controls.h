#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <initializer_list>
#include <utility>

class QLabel;
class QObject;
class QPainter;
class QPushButton;
class QWidget;

// The look shared by the program's windows.

inline const QColor kLightBlue(192, 192, 255);
inline const QColor kRangeGreen(0, 255, 0);

// A bold font of the given family and point size (fractions allowed).
QFont boldFont(const QString& family, double points);

// A push button at `place` with the given face colour.
QPushButton* makeFaceButton(QWidget* parent, const QRect& place, const QColor& face);

// The light blue buttons of the dialogs, in Arial 10.5 bold.
QPushButton* makeDialogButton(QWidget* parent, const QRect& place);

// Gives a label a single-line frame; a range date label also the green
// background and centred text.
void frameLabel(QLabel* label, const QRect& place);
void styleRangeDateLabel(QLabel* label, const QRect& place);

// Gives each control its name as an object name, so that other code finds
// it with findChild.
void nameControls(std::initializer_list<std::pair<QObject*, const char*>> controls);

// Sets the Tab order of a window's controls to the order given.
void chainTabOrder(const QList<QWidget*>& controls);

// The keyboard focus mark of the program's own controls: white under black
// dashes, so that it shows on any background colour.
void drawFocusMark(QPainter& painter, const QRect& rect);
