#include "records/record_file.h"

#include "records/large_array.h"
#include "records/line_reader.h"
#include "records/text_number.h"

#include <algorithm>
#include <cstring>

namespace {

// Room made at first and at least each time more is needed, in records, and
// the label bytes a record is assumed to need before any has been read
// (a date, a blank and a time).
constexpr qsizetype ReserveStep = 4096;
constexpr qsizetype LabelBytesGuess = 24;

// Cuts the TAB-separated fields off the front of a line, one at a time.
class FieldCutter {
  public:
    explicit FieldCutter(std::string_view line) : rest_(line) {}

    bool atEnd() const { return atEnd_; }

    // The next field; only while !atEnd().
    std::string_view next()
    {
        const auto* tab = static_cast<const char*>(std::memchr(rest_.data(), '\t', rest_.size()));
        if (!tab) {
            atEnd_ = true;
            return rest_;
        }
        const auto length = static_cast<size_t>(tab - rest_.data());
        const std::string_view field = rest_.substr(0, length);
        rest_.remove_prefix(length + 1);
        return field;
    }

  private:
    std::string_view rest_;
    bool atEnd_ = false;
};

// Makes room for the records still to come, judged from what the records so
// far took of the file, so that a big file is neither copied while its
// arrays grow nor left with much unused room.
void reserveAhead(RecordSet& set, qint64 labelBytes, const LineReader& reader)
{
    const double wholeFile = static_cast<double>(reader.fileSize()) /
                             static_cast<double>(std::max<qint64>(reader.position(), 1));
    const double margin = 1.03;
    const auto count =
        static_cast<qsizetype>(static_cast<double>(set.size()) * wholeFile * margin) + ReserveStep;
    const auto bytes =
        static_cast<qsizetype>(static_cast<double>(labelBytes) * wholeFile * margin) +
        ReserveStep * LabelBytesGuess;
    for (auto& series : set.values) {
        series.reserve(static_cast<size_t>(count));
        PrepareLargeArray(series.data(), series.capacity() * sizeof(double));
    }
    set.timeLabel.reserve(count, bytes);
}

} // namespace

RecordFileResult ReadRecordFile(const QString& path, RecordSet& records)
{
    LineReader reader;
    if (!reader.open(path))
        return RecordFileResult::Unreadable;

    // Filled aside and swapped in whole, so that a file without records or
    // a failed read leaves the caller's set untouched.
    RecordSet fresh;
    // A small file gets no more room than its size could hold in short lines.
    const auto firstGuess =
        static_cast<qsizetype>(std::min<qint64>(ReserveStep, reader.fileSize() / 16 + 16));
    for (auto& series : fresh.values)
        series.reserve(static_cast<size_t>(firstGuess));
    fresh.timeLabel.reserve(firstGuess, firstGuess * LabelBytesGuess);
    qint64 labelBytes = 0;

    std::string_view line;
    while (reader.next(line)) {
        FieldCutter fields(line);
        fields.next(); // the record number only takes part in the TAB test
        if (fields.atEnd())
            continue;

        if (static_cast<size_t>(fresh.size()) == fresh.values[0].capacity())
            reserveAhead(fresh, labelBytes, reader);

        const std::string_view date = fields.next();
        if (!fields.atEnd()) {
            const std::string_view time = fields.next();
            fresh.timeLabel.appendPart(date);
            fresh.timeLabel.appendPart(" ");
            fresh.timeLabel.appendPart(time);
            labelBytes += static_cast<qint64>(date.size() + 1 + time.size());
        }
        fresh.timeLabel.finishText();

        for (auto& series : fresh.values)
            series.push_back(fields.atEnd() ? 0.0 : TextToNumber(fields.next()));
    }

    if (reader.failed())
        return RecordFileResult::Unreadable;
    if (fresh.isEmpty())
        return RecordFileResult::NoRecords;
    records = std::move(fresh);
    return RecordFileResult::Replaced;
}
