/*
 * Joins texts end to end in one buffer and notes the offset where each ends, so a text starts
 * where the one before it ended. Lookups cut the buffer between two neighbouring offsets, and a
 * sublist copies its bytes and shifts its offsets. Indexes must lie within the list.
 */
#include "records/label_list.h"

#include "records/large_array.h"

void LabelList::reserve(qsizetype count, qsizetype bytes)
{
    ends_.reserve(static_cast<size_t>(count));
    bytes_.reserve(static_cast<size_t>(bytes));
    // Comes after both reserves, which may move the arrays, and covers the capacity because the
    // size does not count the room still to be filled.
    PrepareLargeArray(ends_.data(), ends_.capacity() * sizeof(qsizetype));
    PrepareLargeArray(bytes_.data(), bytes_.capacity());
}

void LabelList::clear()
{
    bytes_.clear();
    ends_.clear();
}

void LabelList::append(std::string_view bytes)
{
    appendPart(bytes);
    finishText();
}

void LabelList::append(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    append(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::string_view LabelList::bytesAt(qsizetype i) const
{
    // With the texts "ab" and "cde" the ends are 2 and 5, so text 1 is bytes 2 to 5.
    const qsizetype begin = i == 0 ? 0 : ends_[static_cast<size_t>(i - 1)];
    const qsizetype end = ends_[static_cast<size_t>(i)];
    return std::string_view(bytes_).substr(static_cast<size_t>(begin),
                                           static_cast<size_t>(end - begin));
}

QString LabelList::at(qsizetype i) const
{
    const std::string_view bytes = bytesAt(i);
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

LabelList LabelList::mid(qsizetype first, qsizetype count) const
{
    LabelList part;
    if (count <= 0)
        return part;
    const qsizetype begin = first == 0 ? 0 : ends_[static_cast<size_t>(first - 1)];
    const qsizetype end = ends_[static_cast<size_t>(first + count - 1)];
    part.bytes_.assign(bytes_, static_cast<size_t>(begin), static_cast<size_t>(end - begin));
    part.ends_.reserve(static_cast<size_t>(count));
    // Offsets must count from the copy's own start: ends 2, 5, 9 with first 1 and count 2 become 3
    // and 7.
    for (qsizetype i = first; i < first + count; ++i)
        part.ends_.push_back(ends_[static_cast<size_t>(i)] - begin);
    return part;
}

qsizetype LabelList::memoryUsed() const
{
    return static_cast<qsizetype>(bytes_.capacity() + ends_.capacity() * sizeof(qsizetype));
}
