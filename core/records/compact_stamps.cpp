/*
 * Builds, joins and compares columns of stamps kept as narrow offsets from a base. A stamp too far
 * from the base also goes into far_ under its index.
 */
#include "records/compact_stamps.h"

#include <algorithm>

void CompactStamps::push_back(TimeStamp stamp)
{
    // Until then every stamp held is kNoTime, whatever the base.
    if (!hasBase_ && stamp != kNoTime) {
        base_ = stamp;
        hasBase_ = true;
    }
    const NarrowStamp narrow = narrowed(stamp, base_);
    // The index is the size before the push, which keeps far_ in rising order.
    if (narrow == kNarrowFar)
        far_.append(static_cast<qsizetype>(narrow_.size()), stamp);
    narrow_.push_back(narrow);
}

void CompactStamps::append(const CompactStamps& more)
{
    if (more.empty())
        return;
    if (!hasBase_ && more.hasBase_) {
        base_ = more.base_;
        hasBase_ = true;
    }
    // Narrow forms mean the same here, so they are copied as they are; otherwise each stamp is
    // decoded and narrowed again from this base.
    if (base_ == more.base_ || !more.hasBase_) {
        far_.appendShifted(more.far_, static_cast<qsizetype>(narrow_.size()));
        narrow_.insert(narrow_.end(), more.narrow_.begin(), more.narrow_.end());
        return;
    }
    narrow_.reserve(narrow_.size() + more.size());
    const StampSpan stamps = more.view();
    for (size_t i = 0; i < stamps.size(); ++i)
        push_back(stamps[i]);
}

bool operator==(const CompactStamps& a, const CompactStamps& b)
{
    // Compared decoded, since equal columns may have different bases.
    const StampSpan left = a.view();
    const StampSpan right = b.view();
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
}
