/*
 * Moves whole text files between disk and string lists, reading line by line and writing all lines
 * as one block of bytes.
 */
#include "settings/text_settings_file.h"

#include "records/line_reader.h"
#include "settings/whole_file_writer.h"

std::optional<QStringList> readSettingsLines(const QString& path)
{
    LineReader reader;
    if (!reader.open(path))
        return std::nullopt;
    QStringList lines;
    std::string_view line;
    while (reader.next(line))
        lines.append(QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size())));
    // Checked after the loop so that lines read before an error are not returned as a complete,
    // shorter file.
    if (reader.failed())
        return std::nullopt;
    return lines;
}

bool writeSettingsLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLocal8Bit() + "\r\n";
    return writeWholeFile(path, bytes);
}
