#pragma once

#include "settings/colour.h"
#include "widgets/clickable_label.h"

// A framed label without text whose background shows a colour; its
// accessible description reads the colour out.
class ColourSwatch : public ClickableLabel {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    Colour colour() const { return colour_; }
    void setColour(Colour colour);

private:
    Colour colour_ = 0xFFFFFF;
};
