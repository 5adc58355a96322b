#include "records/record_document.h"

#include <utility>

RecordDocument::RecordDocument(QObject* parent) : QObject(parent) {}

void RecordDocument::replace(RecordSet& fresh, const QString& path)
{
    std::swap(records_, fresh);
    path_ = path;
    emit replaced();
}

void RecordDocument::takeGrown(RecordSet& fresh, const QString& path)
{
    // Fewer records: a last line shown unfinished is held back now that the
    // file is followed, so the records do not continue those shown.
    if (path != path_ || fresh.size() < records_.size()) {
        fresh.findGaps(gapRule_);
        replace(fresh, path);
        return;
    }
    const qsizetype first = records_.size();
    fresh.continueGaps(records_, gapRule_);
    std::swap(records_, fresh);
    emit appended(first);
}
