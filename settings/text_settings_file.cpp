/*
 * Turns a settings file into a list of strings and back, all or nothing in both directions.
 */
#include "settings/text_settings_file.h"

#include "records/line_reader.h"

#include <QSaveFile>

std::optional<QStringList> ReadSettingsLines(const QString& path)
{
    LineReader reader;
    if (!reader.open(path))
        return std::nullopt;
    QStringList lines;
    std::string_view line;
    while (reader.next(line))
        lines.append(QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size())));
    // The loop also ends on a read error, and the lines read until then are dropped.
    if (reader.failed())
        return std::nullopt;
    return lines;
}

bool WriteSettingsLines(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& line : lines)
        file.write(line.toLocal8Bit() + "\r\n");
    // Fails after an earlier write error too, so the writes above need no check of their own.
    return file.commit();
}
