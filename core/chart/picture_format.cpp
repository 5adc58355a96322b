/*
 * Builds the save dialog's filter and settles a picture's format and file name; both use
 * kExtensions, whose order must match PictureFormat because indexes are cast to it.
 */
#include "chart/picture_format.h"

#include <QFileInfo>
#include <QStringList>
#include <array>

namespace {

constexpr std::array<const char*, 4> kExtensions{"BMP", "PNG", "SVG", "PDF"};

} // namespace

QString pictureFilter()
{
    QStringList entries;
    for (const char* extension : kExtensions)
        entries.append(QStringLiteral("%1 FILES(*.%1)|*.%1").arg(QLatin1String(extension)));
    return entries.join(QLatin1Char('|'));
}

PictureTarget pictureTarget(int chosenFilter, const QString& typedName)
{
    // Only the text after the last dot counts: "run.5" with entry 1 chosen becomes "run.5.png".
    const QString typedExtension = QFileInfo(typedName).suffix();
    for (std::size_t i = 0; i < kExtensions.size(); ++i)
        if (typedExtension.compare(QLatin1String(kExtensions[i]), Qt::CaseInsensitive) == 0)
            return {PictureFormat(i), typedName};
    // Entry 0 gets no extension, so it shares the fallback.
    if (chosenFilter <= 0 || chosenFilter >= int(kExtensions.size()))
        return {PictureFormat::Bmp, typedName};
    const QString extension = QString::fromLatin1(kExtensions[std::size_t(chosenFilter)]).toLower();
    return {PictureFormat(chosenFilter), typedName + QLatin1Char('.') + extension};
}
