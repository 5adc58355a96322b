/*
 * Stores texts end to end in byte buffers and finds each one by its end offset. Appending always
 * goes to the last part, while adoptParts() takes over buffers filled elsewhere. Reading first
 * finds the part that holds a text, then takes the bytes between two ends.
 */
#include "records/label_list.h"

#include "records/large_array.h"

#include <algorithm>
#include <utility>

// Starts with one empty part, since appending and reserving use parts_.back() without a check.
LabelList::LabelList() : parts_(1), partFirst_{0} {}

void LabelList::reserve(qsizetype count, qsizetype bytes)
{
    ends_.reserve(static_cast<size_t>(count));
    parts_.back().bytes.reserve(static_cast<size_t>(bytes));
}

void LabelList::clear()
{
    parts_.resize(1);
    parts_[0].bytes.clear();
    // The remaining part must start at text 0 again, or bytesAt() would look texts up by the old
    // stretches.
    partFirst_.assign(1, 0);
    ends_.clear();
}

void LabelList::append(std::string_view bytes)
{
    appendPart(bytes);
    finishText();
}

void LabelList::append(const QString& text)
{
    // Encoded in the locale's encoding, which at() decodes from.
    const QByteArray bytes = text.toLocal8Bit();
    append(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

size_t LabelList::byteCount() const
{
    size_t bytes = 0;
    for (const Part& part : parts_)
        bytes += part.bytes.size();
    return bytes;
}

bool LabelList::hasRoomFor(const LabelList& more) const
{
    // Only the last part's room counts, as new bytes go nowhere else.
    const LabelBytes& last = parts_.back().bytes;
    return ends_.capacity() >= ends_.size() + more.ends_.size() &&
           last.capacity() >= last.size() + more.byteCount();
}

void LabelList::makeRoomFor(const LabelList& more)
{
    const size_t texts = ends_.size() + more.ends_.size();
    // The spare room lets later small appends go without another move: 800 texts reserve room for
    // 900.
    ends_.reserve(texts + texts / 8);
    LabelBytes& last = parts_.back().bytes;
    const size_t bytes = last.size() + more.byteCount();
    last.reserve(bytes + byteCount() / 8);
}

void LabelList::appendList(const LabelList& more)
{
    if (!hasRoomFor(more))
        makeRoomFor(more);
    // Texts are added one by one because their ends must be counted anew from the start of this
    // list's last part.
    for (qsizetype i = 0; i < more.size(); ++i)
        append(more.bytesAt(i));
}

void LabelList::adoptParts(std::vector<LabelBytes>&& parts, std::span<const qsizetype> firstText,
                           LabelEnds&& ends)
{
    parts_.clear();
    for (LabelBytes& bytes : parts) {
        // Room a part was given beyond its bytes holds no memory.
        releaseArrayPages(bytes.data(), bytes.size(), bytes.capacity());
        parts_.push_back({std::move(bytes)});
    }
    // bytesAt() searches these by bisection, so they must start at 0 and not fall.
    partFirst_.assign(firstText.begin(), firstText.end());
    ends_ = std::move(ends);
}

std::string_view LabelList::bytesAt(qsizetype i) const
{
    // The last part starting at or before `i` holds the text. With starts 0, 3, 3 and `i` 3 that
    // is part 2, so the empty part 1 is passed over.
    const auto part =
        std::upper_bound(partFirst_.begin(), partFirst_.end(), i) - partFirst_.begin() - 1;
    // A part's first text begins at 0, because the end before it counts from another part. With
    // starts 0, 3 and ends 2, 5, 9, 4, text 2 is bytes 5 to 9 of part 0 and text 3 is bytes 0 to 4
    // of part 1.
    const qsizetype begin =
        i == partFirst_[static_cast<size_t>(part)] ? 0 : ends_[static_cast<size_t>(i - 1)];
    const qsizetype end = ends_[static_cast<size_t>(i)];
    const LabelBytes& bytes = parts_[static_cast<size_t>(part)].bytes;
    return std::string_view(bytes.data(), bytes.size())
        .substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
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
    // The bytes are added up first so that the copy is filled without its buffers growing on the
    // way.
    qsizetype bytes = 0;
    for (qsizetype i = first; i < first + count; ++i)
        bytes += static_cast<qsizetype>(bytesAt(i).size());
    part.reserve(count, bytes);
    for (qsizetype i = first; i < first + count; ++i)
        part.append(bytesAt(i));
    return part;
}

qsizetype LabelList::memoryUsed() const
{
    // Counts capacity rather than size, so reserved room is included.
    qsizetype bytes = static_cast<qsizetype>(ends_.capacity()) * qsizetype(sizeof(qsizetype));
    for (const Part& part : parts_)
        bytes += static_cast<qsizetype>(part.bytes.capacity());
    return bytes;
}
