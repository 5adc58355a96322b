/*
 * Reads record numbers from text and stores them as runs, each holding just its first record and
 * that record's number. Appending opens a new run when a number does not follow on; looking one up
 * finds its run by binary search and counts on from there.
 */
#include "records/record_numbers.h"

#include <algorithm>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

qint64 RecordNumbers::numberOf(std::string_view field)
{
    while (!field.empty() && isBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back()))
        field.remove_suffix(1);
    bool negative = false;
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    // A sign with nothing after it is empty by now, and so no number.
    if (field.empty() || field.size() > kMaxDigits)
        return kNoNumber;
    qint64 number = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return kNoNumber;
        number = number * 10 + (c - '0');
    }
    return negative ? -number : number;
}

bool RecordNumbers::continuesLastRun(qint64 number) const
{
    if (runs_.empty())
        return false;
    const Run& last = runs_.back();
    // Records without a number share a run that repeats the mark instead of counting up.
    if (last.number == kNoNumber || number == kNoNumber)
        return last.number == number;
    // A run from record 10 with number 5 goes on at record 13 with 8.
    return number == last.number + (size_ - last.first);
}

void RecordNumbers::append(qint64 number)
{
    if (!continuesLastRun(number))
        runs_.push_back({size_, number});
    ++size_;
}

void RecordNumbers::appendNumbers(const RecordNumbers& more)
{
    for (const Run& run : more.runs_) {
        const qsizetype first = size_ + run.first;
        // Only the first run of `more` can merge into the last one here. size_ stays unchanged
        // until the loop ends, as every run is shifted by it.
        if (!(run.first == 0 && continuesLastRun(run.number)))
            runs_.push_back({first, run.number});
    }
    size_ += more.size_;
}

qint64 RecordNumbers::at(qsizetype record) const
{
    const auto after =
        std::upper_bound(runs_.begin(), runs_.end(), record,
                         [](qsizetype at, const Run& run) { return at < run.first; });
    if (after == runs_.begin())
        return kNoNumber;
    const Run& run = *(after - 1);
    return run.number == kNoNumber ? kNoNumber : run.number + (record - run.first);
}
