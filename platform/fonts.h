#pragma once

#include <QFont>

// A bold font of the given family and point size (fractions allowed).
inline QFont boldFont(const QString& family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}
