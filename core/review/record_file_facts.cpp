/*
 * Digests a file's bytes, and sums up a range of a record set for the report. The digest is made
 * first and handed in, so the file is not read again when the facts are gathered.
 */
#include "review/record_file_facts.h"

#include <QCryptographicHash>
#include <QFile>

std::optional<FileDigest> fileDigestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return FileDigest{file.size(), QString::fromLatin1(hash.result().toHex())};
}

RecordFileFacts recordFileFactsOf(const QString& name, const FileDigest& digest,
                                  const RecordSet& records, qsizetype first, qsizetype end)
{
    RecordFileFacts facts;
    facts.name = name;
    facts.size = digest.size;
    facts.sha256 = digest.sha256;
    facts.records = end - first;
    const auto at = [](qsizetype k) { return static_cast<size_t>(k); };
    const bool timed = records.timeStamps.size() == at(records.size());
    if (timed)
        facts.usualStep = usualStep(records.timeStamps.view().subspan(at(first), at(end - first)));
    TimeStamp before = kNoTime;
    for (qsizetype k = first; timed && k < end; ++k) {
        const TimeStamp stamp = records.timeStamps[at(k)];
        if (stamp == kNoTime)
            continue;
        if (facts.firstTime.isEmpty())
            facts.firstTime = records.label(k);
        facts.lastTime = records.label(k);
        // `before` starts as kNoTime and untimed records never reach this line, so the first timed
        // record is no duplicate, while 10:00, no time, 10:00 counts as one.
        if (stamp == before)
            ++facts.duplicates;
        before = stamp;
    }
    // The range to gapTotals ends with its last record, hence end - 1; an empty range has none and
    // keeps the default totals.
    if (end > first)
        facts.gaps = gapTotals(records.gaps, first, end - 1);
    return facts;
}
