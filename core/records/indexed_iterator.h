/*
 * Turns a view and a position into a random-access iterator. Movement changes only the position,
 * and the other steps are built on +=; an element is read from the view when the iterator is
 * dereferenced.
 */
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>

// Steps through a view whose elements are read by index and given by
// value (a compact column's view: its elements are decoded when read), for
// the standard algorithms.
template <typename View, typename Value> class IndexedIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;

    IndexedIterator() = default;
    IndexedIterator(const View& view, difference_type at) : view_(view), at_(at) {}

    // Gives a value, not a reference, so the view's elements can't be changed through the
    // iterator.
    Value operator*() const { return view_[static_cast<size_t>(at_)]; }
    // Counts from the current position: at 5, [-2] reads element 3.
    Value operator[](difference_type k) const { return view_[static_cast<size_t>(at_ + k)]; }

    IndexedIterator& operator++() { return *this += 1; }
    IndexedIterator operator++(int)
    {
        // The copy takes the view along with the position, so the prefix form does less work.
        IndexedIterator was = *this;
        ++*this;
        return was;
    }
    IndexedIterator& operator--() { return *this -= 1; }
    IndexedIterator operator--(int)
    {
        IndexedIterator was = *this;
        --*this;
        return was;
    }
    IndexedIterator& operator+=(difference_type k)
    {
        at_ += k;
        return *this;
    }
    IndexedIterator& operator-=(difference_type k) { return *this += -k; }
    // `it` is taken by value, so the caller's iterator stays where it was.
    friend IndexedIterator operator+(IndexedIterator it, difference_type k) { return it += k; }
    friend IndexedIterator operator+(difference_type k, IndexedIterator it) { return it += k; }
    friend IndexedIterator operator-(IndexedIterator it, difference_type k) { return it -= k; }
    friend difference_type operator-(const IndexedIterator& a, const IndexedIterator& b)
    {
        return a.at_ - b.at_;
    }
    friend bool operator==(const IndexedIterator& a, const IndexedIterator& b)
    {
        // Only positions are compared, so the answer has meaning only between iterators over the
        // same view.
        return a.at_ == b.at_;
    }
    friend auto operator<=>(const IndexedIterator& a, const IndexedIterator& b)
    {
        return a.at_ <=> b.at_;
    }

private:
    // Held by value, so the view object an iterator was made from may be gone before the iterator
    // is.
    View view_;
    difference_type at_ = 0;
};
