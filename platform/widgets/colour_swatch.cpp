/*
 * Shows the colour through the palette's Window role, which autoFillBackground paints behind the
 * label.
 */
#include "widgets/colour_swatch.h"
#include "widgets/qt_colour.h"

ColourSwatch::ColourSwatch(QWidget* parent) : ClickableLabel(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    // Brings the palette and description in line with the initial colour_.
    setColour(colour_);
}

void ColourSwatch::setColour(Colour colour)
{
    colour_ = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    setPalette(palette);
    setAccessibleDescription(describeColour(colour));
}
