#pragma once

#include "records/compact_stamps.h"
#include "records/label_view.h"
#include "records/record_numbers.h"
#include "records/series_summary.h"
#include "records/time_gaps.h"
#include "records/uncleared_allocator.h"
#include "records/value_column.h"

#include <array>
#include <string>
#include <vector>

// Values of one series as plain doubles; resize() leaves new values unset.
using SeriesValues = std::vector<double, UnclearedAllocator<double>>;
// Time stamps in full; resize() leaves new ones unset.
using TimeStamps = std::vector<TimeStamp, UnclearedAllocator<TimeStamp>>;

// The six series, in the order used by every chart, grid and file.
enum Series { TempSV = 0, TempPV, TempMV, HumiSV, HumiPV, HumiMV, SeriesCount };

// The records of the last record file that held at least one record:
// six value columns and the time labels, all of one length, and a summary
// of each value array for drawing and statistics. The reader also reads
// each label's date and time into a time stamp (kNoTime where it is not
// one), from which the gaps in the recording are found; a label that is
// its stamp written out is made from it when shown.
struct RecordSet {
    std::array<ValueColumn, SeriesCount> values;
    TimeLabels timeLabel;
    std::array<SeriesSummary, SeriesCount> summaries;
    CompactStamps timeStamps; // as many as labels, or none
    RecordNumbers numbers;    // as many as labels
    std::vector<TimeGap> gaps;
    qint64 usualTimeStep = 0; // what the gaps were measured against

    // Finds the gaps of all records.
    void findGaps(const GapRule& rule);
    // Appends the records read after these (from a followed file that
    // grew), their time stamps, gaps and summaries with them, at a cost of
    // what is appended: the new records' steps are looked at against the
    // usual step of these, and the summaries extended. Arrays without room
    // for them move, which costs what they hold; makeRoomFor() on a copy,
    // off the GUI thread, spares the records shown that cost.
    void append(const RecordSet& more, const GapRule& rule);
    // Whether `more` can be appended without moving an array, its values
    // in these columns' forms with few kept beside them.
    bool hasRoomFor(const RecordSet& more) const;
    // Makes that room, and an eighth more to spare; a column whose form
    // holds too few of the new values takes a wider one.
    void makeRoomFor(const RecordSet& more);

    // The time label of record `k`, as text and as the file's bytes.
    QString label(qsizetype k) const { return timeLabel.at(k, timeStamps); }
    std::string labelBytes(qsizetype k) const { return timeLabel.bytesAt(k, timeStamps); }
    LabelView labels() const { return {timeLabel, timeStamps}; }

    // Bytes of memory the set holds, room to spare included.
    qsizetype memoryUsed() const;

    qsizetype size() const { return timeLabel.size(); }
    bool isEmpty() const { return timeLabel.isEmpty(); }
    // Builds the summaries of the values as they are now, the series side
    // by side on the processor's cores.
    void summarise();
};
