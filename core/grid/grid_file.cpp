/*
 * Turns a grid's texts into a line-based file and back. Writing escapes each text, so that a raw
 * TAB or line feed in the bytes is always a separator and reading can split on them before it
 * undoes the escapes. Reading checks the frame first, then the shape, then the number of lines,
 * and decodes the rows last. A fault at one of these steps refuses the whole file, so a caller
 * never gets a partly filled grid.
 */
#include "grid/grid_file.h"

#include "records/regular_file.h"
#include "settings/whole_file_writer.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Reading compares this with the whole first line, so a changed text makes files saved before
// unreadable.
constexpr char kSignature[] = "QM820_VEriz grid 1";
constexpr char kWhole[] = "whole";
constexpr char kDataOnly[] = "data";
constexpr char kEnd[] = "end";

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // The backslash has to be escaped as well: a text holding a backslash and a t would
        // otherwise come back as a TAB.
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::optional<QString> unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\')) {
            out += text[i];
            continue;
        }
        // Steps onto the character that tells the escape's kind; a backslash that ends the text
        // has none and is refused.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case '\\':
            out += QLatin1Char('\\');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

void appendRow(QByteArray& bytes, const QStringList& texts)
{
    QStringList fields;
    fields.reserve(texts.size());
    for (const QString& text : texts)
        fields.append(escaped(text));
    bytes += fields.join(QLatin1Char('\t')).toUtf8();
    bytes += '\n';
}

std::optional<QStringList> parseRow(const QByteArray& line, int columns)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(line);
    if (decoder.hasError())
        return std::nullopt;
    // Split while still escaped, so that a TAB inside a text does not add a field. An empty line
    // gives one empty field, which is how a one-column row with an empty text reads back.
    const QList<QStringView> fields = QStringView(text).split(QLatin1Char('\t'));
    if (fields.size() != columns)
        return std::nullopt;
    QStringList texts;
    texts.reserve(columns);
    for (const QStringView field : fields) {
        auto cell = unescaped(field);
        if (!cell)
            return std::nullopt;
        texts.append(*cell);
    }
    return texts;
}

std::optional<int> parseCount(const QByteArray& field)
{
    bool ok = false;
    // An empty field or a number too large for int fails here too.
    const int value = field.toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

QByteArray gridFileBytes(const GridFile& grid)
{
    QByteArray bytes = kSignature;
    bytes += '\n';
    // Three columns, one header row and two data rows give "3 1 2 whole". The header count comes
    // from headerRows, not from headerTexts, so for a whole grid the two must agree or the file
    // will not read back. Data alone still records the header count, though no header lines
    // follow.
    bytes += QByteArray::number(grid.columns) + ' ' + QByteArray::number(grid.headerRows) + ' ' +
             QByteArray::number(grid.dataTexts.size()) + ' ' +
             (grid.dataOnly ? kDataOnly : kWhole) + '\n';
    if (!grid.dataOnly) {
        for (const QStringList& row : grid.headerTexts)
            appendRow(bytes, row);
    }
    for (const QStringList& row : grid.dataTexts)
        appendRow(bytes, row);
    bytes += kEnd;
    bytes += '\n';
    return bytes;
}

namespace {

// `layout`, when given, is the shape the file must have: its columns, its
// header rows unless only the data was stored, and its data rows. A file
// of another shape is refused before its rows are read.
std::optional<GridFile> parse(const QByteArray& bytes, const GridLayout* layout)
{
    // The line feed after the end line leaves an empty last piece, which is dropped. An empty line
    // before the end line stays, since it can be a row.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Tolerate a file whose line ends were turned into CR LF on the way.
    for (QByteArray& line : lines) {
        // A carriage return within a text was written escaped, so a raw one here is not part of a
        // cell.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // Signature, shape and end line make three, the least a grid without rows has. The end line
    // shows that the file was not cut short.
    if (lines.size() < 3 || lines.first() != kSignature || lines.last() != kEnd)
        return std::nullopt;

    const QList<QByteArray> shape = lines[1].split(' ');
    if (shape.size() != 4)
        return std::nullopt;
    const auto columns = parseCount(shape[0]);
    const auto headerRows = parseCount(shape[1]);
    const auto dataRows = parseCount(shape[2]);
    // Zero columns are refused because a split line has at least one field and could never match.
    if (!columns || *columns == 0 || !headerRows || !dataRows)
        return std::nullopt;
    if (shape[3] != kWhole && shape[3] != kDataOnly)
        return std::nullopt;

    GridFile grid;
    grid.columns = *columns;
    grid.headerRows = *headerRows;
    grid.dataOnly = shape[3] == kDataOnly;
    if (layout && (grid.columns != layout->columns || *dataRows != layout->dataRows ||
                   (!grid.dataOnly && grid.headerRows != layout->headerRows)))
        return std::nullopt;
    // With the shape "3 1 2 whole" the file must have 3 + 1 + 2 = 6 lines; with "3 1 2 data" it
    // must have 5.
    const qsizetype storedHeaders = grid.dataOnly ? 0 : grid.headerRows;
    // Counting the lines first keeps a garbled shape from allocating.
    if (lines.size() != 3 + storedHeaders + qsizetype(*dataRows))
        return std::nullopt;

    for (qsizetype i = 0; i < storedHeaders + *dataRows; ++i) {
        auto row = parseRow(lines[2 + i], grid.columns);
        if (!row)
            return std::nullopt;
        (i < storedHeaders ? grid.headerTexts : grid.dataTexts).append(*row);
    }
    return grid;
}

} // namespace

std::optional<GridFile> parseGridFile(const QByteArray& bytes)
{
    return parse(bytes, nullptr);
}

bool saveGridFile(const QString& path, const GridFile& grid)
{
    return writeWholeFile(path, gridFileBytes(grid));
}

std::optional<GridFile> loadGridFile(const QString& path, const GridLayout& layout)
{
    QFile file;
    qint64 size = 0;
    if (!openRegularFile(file, path, size))
        return std::nullopt;
    const QByteArray bytes = file.read(size);
    // A read that gives fewer bytes than the size found at opening is refused before parsing.
    if (bytes.size() != size)
        return std::nullopt;
    return parse(bytes, &layout);
}
