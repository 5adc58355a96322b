#pragma once

#include <QString>

// The kinds of file a chart picture is saved as. BMP and PNG hold the
// pixels grabbed from the screen; SVG and PDF are drawings of the chart.
enum class PictureFormat { Bmp, Png, Svg, Pdf };

// The save dialog's filter for a chart picture, "description|pattern"
// entries in the order of PictureFormat: BMP first, then PNG, SVG, PDF.
QString pictureFilter();

struct PictureTarget {
    PictureFormat format = PictureFormat::Bmp;
    QString fileName;
};

// What a chart picture is written as, from the filter entry chosen in the
// save dialog (its position, 0 the first) and the name typed. A name whose
// extension is one of the four, in any case, takes that format and stays
// as typed. Otherwise the chosen entry decides (BMP when it is none of
// them); a BMP name stays as typed, with no extension added, while the
// other formats add theirs, so that the file opens as what it holds.
PictureTarget pictureTarget(int chosenFilter, const QString& typedName);
