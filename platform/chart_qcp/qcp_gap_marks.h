#pragma once

#include "chart/x_axis_map.h"
#include "records/time_gaps.h"

#include <qcustomplot.h>

#include <vector>

// The marks of the gaps in time on the plot area: a thin grey dashed line
// across the plot where the lines break, halfway between the points on
// both sides, with the gap's length (or that the clock was set back) at its
// top. Grey, so that no mark is taken for a series. Labels that would
// overlap a label to their left are left out; the lines always show.
// On a time axis a gap is the empty span between its records, shaded
// faintly, the mark at its middle; a step back is marked where the
// records after it begin.
class QcpGapMarks : public QCPLayerable {
public:
    // `gaps` by point index, kept by the caller.
    QcpGapMarks(QCPAxisRect* axisRect, const QString& layer, const std::vector<TimeGap>& gaps,
                const XAxisMap& map);

protected:
    QRect clipRect() const override;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    // Where the mark of `gap` goes, and the span it leaves empty (from,
    // to: equal on the index axis), in X.
    struct Place {
        double mark;
        double from;
        double to;
    };
    Place placeOf(const TimeGap& gap) const;
    // The gaps that may lie between X `low` and `high`, in the order drawn.
    std::vector<const TimeGap*> gapsBetween(double low, double high) const;

    QCPAxisRect* axisRect_;
    const std::vector<TimeGap>& gaps_;
    const XAxisMap& map_;
};
