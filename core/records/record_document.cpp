/*
 * Swaps in or extends the held records, updates the file list to match, and only then signals.
 */
#include "records/record_document.h"

#include <utility>

RecordDocument::RecordDocument(QObject* parent) : QObject(parent) {}

void RecordDocument::replace(RecordSet& fresh, const QString& path)
{
    replace(fresh, JoinedFiles::single(path, fresh.size()));
}

void RecordDocument::replace(RecordSet& fresh, const JoinedFiles& files)
{
    std::swap(records_, fresh);
    files_ = files;
    emit replaced();
}

void RecordDocument::append(const RecordSet& more, RecordSet& roomier)
{
    // A copy whose size differs from the records held is passed over.
    if (!roomier.isEmpty() && roomier.size() == records_.size())
        std::swap(records_, roomier);
    // Taken before the append: 100 records held and 5 more give appended(100).
    const qsizetype first = records_.size();
    records_.append(more, gapRule_);
    files_.grow(more.size());
    emit appended(first);
}
