#include "export/spreadsheet_export.h"

#include "export/column_letter.h"
#include "export/field_cell.h"
#include "records/line_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <xlsxwriter.h>

namespace {

constexpr const char* kSheetName = "Graph Data";
// Characters a cell holds.
constexpr size_t kCellCharacters = 32767;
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

// The number formats of the cells, each made once: "0", "0.0", "0.00", ...
// by the number of decimals, the date's and the time's.
class CellFormats {
public:
    explicit CellFormats(lxw_workbook* workbook) : workbook_(workbook) {}

    lxw_format* number(int decimals)
    {
        lxw_format*& format = numbers_[static_cast<size_t>(decimals)];
        if (!format) {
            const std::string code =
                decimals == 0 ? "0" : "0." + std::string(static_cast<size_t>(decimals), '0');
            format = make(code.c_str());
        }
        return format;
    }
    // The date as the file writes it: the slashes escaped, so that no
    // locale's date separator takes their place.
    lxw_format* date() { return date_ ? date_ : date_ = make("yyyy\\/mm\\/dd"); }
    lxw_format* time() { return time_ ? time_ : time_ = make("hh:mm:ss"); }

private:
    lxw_format* make(const char* code)
    {
        lxw_format* format = workbook_add_format(workbook_);
        format_set_num_format(format, code);
        return format;
    }

    lxw_workbook* workbook_;
    std::array<lxw_format*, kMaxNumberDigits + 1> numbers_{};
    lxw_format* date_ = nullptr;
    lxw_format* time_ = nullptr;
};

// The bytes of the first `limit` UTF-8 characters of `text`.
size_t firstCharacters(std::string_view text, size_t limit)
{
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && characters++ == limit)
            return at;
    }
    return text.size();
}

// Writes one field, NUL-terminated at field[length], into its cell; false
// when it had to be cut to fit.
bool writeField(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, char* field, size_t length,
                CellFormats& formats)
{
    const FieldCell cell = fieldCell(std::string_view(field, length));
    switch (cell.kind) {
    case FieldCell::Kind::Number:
        worksheet_write_number(sheet, row, column, cell.number, formats.number(cell.decimals));
        return true;
    case FieldCell::Kind::Date: {
        lxw_datetime date{cell.year, cell.month, cell.day, 0, 0, 0.0};
        worksheet_write_datetime(sheet, row, column, &date, formats.date());
        return true;
    }
    case FieldCell::Kind::Time: {
        // A time without a date: the spreadsheet's fraction of a day.
        lxw_datetime time{0, 0, 0, cell.hour, cell.minute, double(cell.second)};
        worksheet_write_datetime(sheet, row, column, &time, formats.time());
        return true;
    }
    case FieldCell::Kind::Text:
        break;
    }
    if (length == 0 || worksheet_write_string(sheet, row, column, field, nullptr) !=
                           LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        return true;
    field[firstCharacters(std::string_view(field, length), kCellCharacters)] = '\0';
    worksheet_write_string(sheet, row, column, field, nullptr);
    return false;
}

// Writes one line's fields into `row`, cutting them out of `buffer` in
// place; false when the line did not fit whole (see exportToExcel).
bool writeRow(lxw_worksheet* sheet, lxw_row_t row, std::string_view line, std::string& buffer,
              CellFormats& formats)
{
    if (needsRewrite(line))
        buffer = spreadsheetText(line);
    else
        buffer.assign(line);
    char* field = buffer.data();
    char* const end = field + buffer.size();
    bool whole = true;
    for (lxw_col_t column = 0;; ++column) {
        if (column == kLastLetteredColumn)
            return false;
        char* const tab = std::find(field, end, '\t');
        *tab = '\0'; // at the end, the string's own terminator
        if (!writeField(sheet, row, column, field, static_cast<size_t>(tab - field), formats))
            whole = false;
        if (tab == end)
            return whole;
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

// A sheet name a spreadsheet takes: none of []:*?/\ (each becomes "_"),
// at most 31 characters, with room for `suffix` after it.
std::string sheetName(const QString& base, const std::string& suffix)
{
    constexpr qsizetype kSheetNameLimit = 31;
    QString name = base;
    for (QChar& c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    }
    const qsizetype room = kSheetNameLimit - static_cast<qsizetype>(suffix.size());
    while (name.size() > room) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name.toStdString() + suffix;
}

// The sheets of the workbook, each started with the header row. Each file
// starts a sheet named after it; the next one starts when the last is full,
// named after the file with its count: "Graph Data", "Graph Data (2)", ...
class SheetSequence {
public:
    SheetSequence(lxw_workbook* workbook, qint64 rows)
        : workbook_(workbook), rows_(std::clamp<qint64>(rows, 2, kSheetRowLimit))
    {
    }

    // Starts the first sheet of a file; false when no sheet could be added.
    bool begin(const QString& name)
    {
        base_ = name;
        ofFile_ = 0;
        return addSheet();
    }
    // The sheet and row of the next line; false when no sheet could be added.
    bool nextRow(lxw_worksheet*& sheet, lxw_row_t& row)
    {
        if (row_ == rows_ && !addSheet())
            return false;
        sheet = sheet_;
        row = static_cast<lxw_row_t>(row_++);
        return true;
    }
    int count() const { return count_; }
    // A workbook that failed to close may leave row files open, and the C
    // library flushes those at exit: their buffers must outlive them.
    void keepRowFileBuffers()
    {
        for (std::unique_ptr<char[]>& buffer : rowFileBuffers_)
            static_cast<void>(buffer.release());
    }

private:
    bool addSheet()
    {
        ++count_;
        ++ofFile_;
        std::string suffix = ofFile_ > 1 ? " (" + std::to_string(ofFile_) + ")" : std::string();
        std::string name = sheetName(base_, suffix);
        // Two files whose names are cut alike still get sheets of their own.
        for (int tag = 2; used_.contains(QString::fromStdString(name).toLower()); ++tag)
            name = sheetName(base_, "~" + std::to_string(tag) + suffix);
        used_.insert(QString::fromStdString(name).toLower());
        sheet_ = workbook_add_worksheet(workbook_, name.c_str());
        if (!sheet_)
            return false;
        // The sheet's rows go to its file in large writes: the writer's
        // default of a few kilobytes a write costs several per cent of the export.
        rowFileBuffers_.emplace_back(new char[kRowFileBuffer]);
        std::setvbuf(sheet_->optimize_tmpfile, rowFileBuffers_.back().get(), _IOFBF,
                     kRowFileBuffer);
        lxw_col_t column = 0;
        for (const char* header : kHeaders)
            worksheet_write_string(sheet_, 0, column++, header, nullptr);
        row_ = 1;
        return true;
    }

    lxw_workbook* workbook_;
    const qint64 rows_;
    lxw_worksheet* sheet_ = nullptr;
    qint64 row_ = 0;
    int count_ = 0;
    QString base_;
    int ofFile_ = 0;     // sheets of the file under way
    QSet<QString> used_; // the spreadsheet tells names apart regardless of case
    // Each sheet's row file keeps its buffer until the workbook is closed.
    static constexpr size_t kRowFileBuffer = size_t(64) << 10;
    std::vector<std::unique_ptr<char[]>> rowFileBuffers_;
};

// Frees a workbook without writing it: nothing is written before it is
// closed. Freeing leaves the sheets' row files open; they are unlinked
// already, but would hold their disk space until the program ends.
void discardWorkbook(lxw_workbook* workbook)
{
    lxw_worksheet* sheet = nullptr;
    LXW_FOREACH_WORKSHEET(sheet, workbook)
    {
        if (sheet->optimize_tmpfile) {
            std::fclose(sheet->optimize_tmpfile);
            sheet->optimize_tmpfile = nullptr;
        }
    }
    lxw_workbook_free(workbook);
}

// Writes the record file's lines into the sheets; the status tells how it
// ended (Written, ReadStopped, Cancelled or Failed).
ExportStatus writeLines(const QString& recordPath, const QString& sheetBase, SheetSequence& sheets,
                        CellFormats& formats, const ExportOptions& options, qint64& linesCut)
{
    // The header row stands even when the file cannot be read.
    if (!sheets.begin(sheetBase))
        return ExportStatus::Failed;
    LineReader reader;
    if (!reader.open(recordPath))
        return ExportStatus::ReadStopped;

    // The flag and the progress are looked at every so many bytes: often
    // enough for a bar and a prompt stop, rarely enough to cost nothing.
    constexpr qint64 kReportBytes = qint64(256) << 10;
    qint64 reported = 0;
    const auto report = [&] {
        reported = reader.position();
        if (options.progress)
            options.progress(reported, reader.fileSize());
        return !(options.cancel && options.cancel->load());
    };
    if (!report())
        return ExportStatus::Cancelled;
    std::string buffer;
    std::string_view line;
    lxw_worksheet* sheet = nullptr;
    lxw_row_t row = 0;
    while (reader.next(line)) {
        if (!sheets.nextRow(sheet, row))
            return ExportStatus::Failed;
        if (!writeRow(sheet, row, line, buffer, formats))
            ++linesCut;
        if (reader.position() - reported >= kReportBytes && !report())
            return ExportStatus::Cancelled;
    }
    if (reader.failed())
        return ExportStatus::ReadStopped;
    return report() ? ExportStatus::Written : ExportStatus::Cancelled;
}

// The workbook writer prints its numbers with the C library, in the
// thread's locale, and a workbook holds them with a decimal point whatever
// the user's locale is: while it lives, this thread prints numbers in the
// C locale, its other categories as they were.
class CNumbersOnThisThread {
public:
    CNumbersOnThisThread()
    {
        const locale_t base = duplocale(LC_GLOBAL_LOCALE);
        locale_ = base ? newlocale(LC_NUMERIC_MASK, "C", base) : nullptr;
        if (!locale_) {
            if (base)
                freelocale(base);
            return;
        }
        previous_ = uselocale(locale_);
    }
    ~CNumbersOnThisThread()
    {
        if (!locale_)
            return;
        uselocale(previous_);
        freelocale(locale_);
    }
    CNumbersOnThisThread(const CNumbersOnThisThread&) = delete;
    CNumbersOnThisThread& operator=(const CNumbersOnThisThread&) = delete;

private:
    locale_t locale_ = nullptr;
    locale_t previous_ = nullptr;
};

// Why the workbook could not be written: the writer's own words, with the
// system's for the last failure (a full disk, a folder gone) when it set one.
QString failureReason(lxw_error error)
{
    const int code = errno;
    QString reason = error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
    if (code != 0) {
        const QString system = QString::fromLocal8Bit(std::strerror(code));
        reason = reason.isEmpty() ? system : reason + QStringLiteral(" (") + system + u')';
    }
    return reason;
}

} // namespace

ExportResult exportToExcel(const QString& recordPath, const QString& outputFolder,
                           const ExportOptions& options)
{
    return exportFilesToExcel(recordPath.isEmpty() ? QStringList() : QStringList{recordPath},
                              outputFolder, options);
}

ExportResult exportFilesToExcel(const QStringList& recordPaths, const QString& outputFolder,
                                const ExportOptions& options)
{
    ExportResult result;
    if (recordPaths.isEmpty())
        return result;
    QString name = QFileInfo(recordPaths.first()).completeBaseName();
    if (recordPaths.size() > 1)
        name += u'-' + QFileInfo(recordPaths.last()).completeBaseName();
    if (name.isEmpty())
        name = QString::fromLatin1(kSheetName);
    QString outputPath = QDir(outputFolder).filePath(workbookFileName(name));
    const CNumbersOnThisThread numbers;

    // Constant memory: each row goes to a temporary file in the output
    // folder as soon as the next one starts, so a file of any length costs
    // one row of memory; the rows must come in order, sheet by sheet.
    const QByteArray outputName = QFile::encodeName(outputPath);
    QByteArray temporaryFolder = QFile::encodeName(outputFolder);
    lxw_workbook_options workbookOptions{};
    workbookOptions.constant_memory = LXW_TRUE;
    workbookOptions.tmpdir = temporaryFolder.data();
    errno = 0;
    lxw_workbook* workbook = workbook_new_opt(outputName.constData(), &workbookOptions);
    if (!workbook) {
        result.error = failureReason(LXW_NO_ERROR);
        return result;
    }

    CellFormats formats(workbook);
    SheetSequence sheets(workbook, options.sheetRows);
    // Each file after the one before, its progress counted on from theirs.
    qint64 totalBytes = 0;
    for (const QString& path : recordPaths)
        totalBytes += QFileInfo(path).size();
    qint64 bytesBefore = 0;
    ExportStatus status = ExportStatus::Written;
    errno = 0;
    for (const QString& path : recordPaths) {
        ExportOptions fileOptions = options;
        if (options.progress) {
            fileOptions.progress = [&options, bytesBefore, totalBytes](qint64 done, qint64) {
                options.progress(bytesBefore + done, totalBytes);
            };
        }
        // One file alone goes to the sheet the program always named so.
        const QString sheetBase =
            recordPaths.size() == 1 ? QString::fromLatin1(kSheetName) : QFileInfo(path).fileName();
        status = writeLines(path, sheetBase, sheets, formats, fileOptions, result.linesCut);
        if (status != ExportStatus::Written)
            break;
        bytesBefore += QFileInfo(path).size();
    }
    if (status == ExportStatus::Cancelled || status == ExportStatus::Failed) {
        if (status == ExportStatus::Failed)
            result.error = failureReason(LXW_NO_ERROR);
        discardWorkbook(workbook);
        result.status = status;
        return result;
    }
    errno = 0;
    if (const lxw_error closed = workbook_close(workbook); closed != LXW_NO_ERROR) {
        result.error = failureReason(closed);
        sheets.keepRowFileBuffers();
        QFile::remove(outputPath);
        return result;
    }
    result.status = status;
    result.path = outputPath;
    result.sheets = sheets.count();
    return result;
}
