#pragma once

#include <QtGlobal>
#include <algorithm>
#include <vector>

// The few elements of a compact column that its compact form cannot hold,
// kept exactly beside it: each with the index of its element, in rising
// order of index. A column whose elements all fit holds none, and looking
// one up costs a search among those held.
template <typename Value> class ColumnExceptions {
public:
    qsizetype size() const { return static_cast<qsizetype>(indices_.size()); }
    bool isEmpty() const { return indices_.empty(); }
    void clear()
    {
        indices_.clear();
        values_.clear();
    }

    // Notes the value of element `index`, which lies past every index held.
    void append(qsizetype index, const Value& value)
    {
        indices_.push_back(index);
        values_.push_back(value);
    }
    // Appends those of `more`, whose indices count from `offset`.
    void appendShifted(const ColumnExceptions& more, qsizetype offset)
    {
        for (size_t k = 0; k < more.indices_.size(); ++k)
            append(more.indices_[k] + offset, more.values_[k]);
    }
    // Drops those of elements from `index` on.
    void truncate(qsizetype index)
    {
        const auto keep = static_cast<size_t>(
            std::lower_bound(indices_.begin(), indices_.end(), index) - indices_.begin());
        indices_.resize(keep);
        values_.resize(keep);
    }

    // The value held for element `index`; null when it has none.
    const Value* find(qsizetype index) const
    {
        const auto at = std::lower_bound(indices_.begin(), indices_.end(), index);
        if (at == indices_.end() || *at != index)
            return nullptr;
        return &values_[static_cast<size_t>(at - indices_.begin())];
    }

    qsizetype memoryUsed() const
    {
        return static_cast<qsizetype>(indices_.capacity()) * qsizetype(sizeof(qsizetype)) +
               static_cast<qsizetype>(values_.capacity()) * qsizetype(sizeof(Value));
    }

private:
    std::vector<qsizetype> indices_;
    std::vector<Value> values_;
};
