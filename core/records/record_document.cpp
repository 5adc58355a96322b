#include "records/record_document.h"

#include <algorithm>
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
    if (path != path_) {
        replace(fresh, path);
        return;
    }
    const qsizetype first = std::min(records_.size(), fresh.size());
    std::swap(records_, fresh);
    emit appended(first);
}
