#include "export/spreadsheet_export.h"

#include "export/column_letter.h"
#include "records/line_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>
#include <string_view>
#include <xlsxwriter.h>

namespace {

constexpr const char* kSheetName = "Graph Data";
constexpr const char* kHeaders[] = {"No.",  "Date", "Time", "T.SV", "T.PV",
                                    "T.MV", "H.SV", "H.PV", "H.MV"};

// A spreadsheet reads "_xHHHH_" in a text as the escape of one character and
// cannot hold some characters in its XML at all. Lines with neither, in
// plain ASCII, go to the workbook as they are.
bool needsRewrite(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || c == '\0' || c == '_';
    });
}

// Whether "_xHHHH_" starts at i.
bool isEscapeAt(const QString& text, qsizetype i)
{
    if (i + 7 > text.size() || text[i + 1] != u'x' || text[i + 6] != u'_')
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const char16_t c = text[k].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

// The line as valid UTF-8 whose characters the spreadsheet shows as they
// were: bytes invalid in the locale's encoding become U+FFFD, characters
// XML cannot hold and text that looks like an escape are escaped. Other
// control characters are escaped by the workbook writer itself.
std::string spreadsheetText(std::string_view line)
{
    const QString text = QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0 || c == 0xFFFE || c == 0xFFFF) {
            result += QString::asprintf("_x%04X_", c);
            continue;
        }
        if (c == u'_' && isEscapeAt(text, i))
            result += QLatin1String("_x005F");
        result += text[i];
    }
    return result.toStdString();
}

// Writes one line's fields into `row`, cutting them out of `buffer` in
// place. An empty field, and so an empty line, leaves no cell. False when
// the export must stop here, which a row past the sheet's last one does.
bool writeRow(lxw_worksheet* sheet, lxw_row_t row, std::string_view line, std::string& buffer)
{
    if (needsRewrite(line))
        buffer = spreadsheetText(line);
    else
        buffer.assign(line);
    char* field = buffer.data();
    char* const end = field + buffer.size();
    for (lxw_col_t column = 0;; ++column) {
        if (column >= kLastLetteredColumn)
            return false;
        char* const tab = std::find(field, end, '\t');
        if (tab != end)
            *tab = '\0';
        if (worksheet_write_string(sheet, row, column, field, nullptr) != LXW_NO_ERROR)
            return false;
        if (tab == end)
            return true;
        field = tab + 1;
    }
}

// The workbook's file name for a record file's base name. A record name
// near the file system's limit of 255 bytes leaves no room for ".xlsx", so
// such a name is cut and tagged with a hash of the whole name: two long
// names that begin alike still give two workbooks.
QString workbookFileName(const QString& baseName)
{
    constexpr qsizetype kNameLimit = 255;
    const QString extension = QStringLiteral(".xlsx");
    if (QFile::encodeName(baseName + extension).size() <= kNameLimit)
        return baseName + extension;
    const QString tag =
        QLatin1Char('~') +
        QString::fromLatin1(
            QCryptographicHash::hash(baseName.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    QString cut = baseName;
    while (!cut.isEmpty() && QFile::encodeName(cut + tag + extension).size() > kNameLimit) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    return cut + tag + extension;
}

void writeLines(lxw_worksheet* sheet, const QString& recordPath)
{
    LineReader reader;
    if (!reader.open(recordPath))
        return;
    std::string buffer;
    std::string_view line;
    for (lxw_row_t row = 1; reader.next(line); ++row) {
        if (!writeRow(sheet, row, line, buffer))
            return;
    }
}

} // namespace

QString exportToExcel(const QString& recordPath, const QString& outputFolder)
{
    if (recordPath.isEmpty())
        return {};
    QString name = QFileInfo(recordPath).completeBaseName();
    if (name.isEmpty())
        name = QString::fromLatin1(kSheetName);
    QString outputPath = QDir(outputFolder).filePath(workbookFileName(name));

    // Constant memory: each row goes to a temporary file in the output
    // folder as soon as the next one starts, so a file of any length costs
    // one row of memory.
    const QByteArray outputName = QFile::encodeName(outputPath);
    QByteArray temporaryFolder = QFile::encodeName(outputFolder);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = temporaryFolder.data();
    lxw_workbook* workbook = workbook_new_opt(outputName.constData(), &options);
    if (!workbook)
        return {};
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, kSheetName);
    if (!sheet) {
        lxw_workbook_free(workbook);
        return {};
    }

    lxw_col_t column = 0;
    for (const char* header : kHeaders)
        worksheet_write_string(sheet, 0, column++, header, nullptr);
    writeLines(sheet, recordPath);

    if (workbook_close(workbook) != LXW_NO_ERROR) {
        QFile::remove(outputPath);
        return {};
    }
    return outputPath;
}
