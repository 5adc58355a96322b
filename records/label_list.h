#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// A list of many short texts stored as one byte buffer and an end offset
// per text, so that a million time labels cost a few bytes each instead of
// a heap block each. Texts are kept as the bytes the file held (the
// locale's encoding) and decoded when shown.
class LabelList {
public:
    qsizetype size() const { return static_cast<qsizetype>(ends_.size()); }
    bool isEmpty() const { return ends_.empty(); }

    void reserve(qsizetype count, qsizetype bytes);
    void clear();
    void append(std::string_view bytes);
    void append(const QString& text);

    // Appends bytes to the text being built; finishText() closes it.
    void appendPart(std::string_view bytes) { bytes_.append(bytes); }
    void finishText() { ends_.push_back(static_cast<qsizetype>(bytes_.size())); }

    std::string_view bytesAt(qsizetype i) const;
    QString at(qsizetype i) const;

    // A copy of texts [first, first + count).
    LabelList mid(qsizetype first, qsizetype count) const;

    // Bytes of memory held by the list.
    qsizetype memoryUsed() const;

private:
    std::string bytes_;
    std::vector<qsizetype> ends_;
};
