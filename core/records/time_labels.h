#pragma once

#include "records/label_list.h"
#include "records/stamp_span.h"

#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The time labels of a record set. A label that is its record's time
// stamp written out (what a recorder writes) is made from the stamp when
// shown and costs nothing held; only the texts that do not come back so
// (no time, no real date, other forms or bytes) are kept, with the records
// they belong to.
class TimeLabels {
public:
    qsizetype size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }

    // Appends a label made from its record's stamp.
    void appendMade() { ++count_; }
    // Appends a label kept as it is.
    void append(std::string_view bytes);
    void append(const QString& text);
    // Appends the labels of `more`, making room first where there is none.
    void appendList(const TimeLabels& more);
    bool hasRoomFor(const TimeLabels& more) const;
    // Makes that room, and an eighth more to spare.
    void makeRoomFor(const TimeLabels& more);
    // Room for `texts` kept texts of `bytes` bytes in all.
    void reserveKept(qsizetype texts, qsizetype bytes) { kept_.reserve(texts, bytes); }

    // Label `i`, the stamps being those of the labels' records.
    QString at(qsizetype i, StampSpan stamps) const;
    std::string bytesAt(qsizetype i, StampSpan stamps) const;

    // The texts kept, and the bytes they take.
    qsizetype keptCount() const { return kept_.size(); }
    qsizetype memoryUsed() const;

    // The labels of a stretch of records, filled by a reader of its own;
    // finishParts() replaces the labels by those of `parts` in order, part
    // k's records from record firstRecord[k] on.
    struct Part {
        // The kept texts' bytes in chunks that are never moved: one that
        // has no room starts the next.
        std::vector<LabelBytes> chunks;
        std::vector<qsizetype> chunkFirst; // the first kept text of each chunk
        LabelEnds ends;                    // of the kept texts, in their chunk
        qsizetype count = 0;
        std::vector<qsizetype> keptAt; // of the part's records, beyond its prefix
        qsizetype keptPrefix = 0;

        // Where the next kept text's `bytes` bytes go.
        LabelBytes& roomFor(size_t bytes);
        // Notes the label of the part's next record: kept, its bytes just
        // appended to roomFor(), or made.
        void noteKept()
        {
            ends.push_back(static_cast<qsizetype>(chunks.back().size()));
            markKept(count++, keptAt, keptPrefix);
        }
        void noteMade() { ++count; }
    };
    void finishParts(std::vector<Part>& parts, std::span<const qsizetype> firstRecord);

private:
    // Notes that record `index`, past all noted, keeps its text.
    static void markKept(qsizetype index, std::vector<qsizetype>& keptAt, qsizetype& keptPrefix)
    {
        if (keptAt.empty() && keptPrefix == index)
            ++keptPrefix;
        else
            keptAt.push_back(index);
    }
    // The index among the kept texts of label `i`'s text; -1 for a made one.
    qsizetype keptIndexOf(qsizetype i) const;

    LabelList kept_;
    qsizetype count_ = 0;
    // Records [0, keptPrefix_) keep their texts, as the first of kept_; of
    // the records after, those in keptAt_ keep the texts that follow.
    qsizetype keptPrefix_ = 0;
    std::vector<qsizetype> keptAt_;
};
