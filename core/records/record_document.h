#pragma once

#include "records/record_join.h"
#include "records/record_set.h"

#include <QObject>
#include <QString>

// The program's records: those of the last record file that held any,
// which every window reads. Loads hand new records over here; whoever
// draws from the records rebinds when told, before the slot returns, as
// the records let go of are freed right after.
class RecordDocument : public QObject {
    Q_OBJECT
public:
    explicit RecordDocument(QObject* parent = nullptr);

    const RecordSet& records() const { return records_; }
    // The record file the records were read from, or of files joined the
    // last, which is followed; empty before the first.
    QString path() const { return files_.isEmpty() ? QString() : files_.files.back().path; }
    // The files the records were read from, in record order.
    const JoinedFiles& files() const { return files_; }
    // The rule the loads find the gaps in the recording by.
    const GapRule& gapRule() const { return gapRule_; }
    void setGapRule(const GapRule& rule) { gapRule_ = rule; }

    // Takes the records read from `path` in place of those held, which
    // `fresh` holds afterwards; tells replaced(). Their gaps are to be
    // found already (RecordSet::findGaps), off the GUI thread.
    void replace(RecordSet& fresh, const QString& path);
    // The same for the records of several files joined.
    void replace(RecordSet& fresh, const JoinedFiles& files);
    // Appends the records read from the end of the records' own file (of
    // files joined, the last),
    // which grew; tells appended(). Whoever drew from the records rebinds
    // when told, as the arrays may have moved. `roomier` is empty, or a
    // copy of the records held with room for `more` made off the GUI
    // thread (RecordSet::makeRoomFor), which is taken in their place; it
    // holds the records let go of afterwards.
    void append(const RecordSet& more, RecordSet& roomier);

signals:
    // Other records, to be shown whole.
    void replaced();
    // The same file's records with more at their end, from `first` on.
    void appended(qsizetype first);

private:
    RecordSet records_;
    JoinedFiles files_;
    GapRule gapRule_;
};
