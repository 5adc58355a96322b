#pragma once

#include "settings/colour.h"

#include <optional>

class QWidget;

// The colour dialog of a chart window. Cancel is reported as no value.
class ColourChooser {
public:
    virtual ~ColourChooser() = default;
    virtual std::optional<Colour> choose(Colour start, QWidget* parent) = 0;
};
