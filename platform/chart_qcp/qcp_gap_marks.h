#pragma once

#include "records/time_gaps.h"

#include <qcustomplot.h>

#include <vector>

// The marks of the gaps in time on the plot area: a thin grey dashed line
// across the plot where the lines break, halfway between the points on
// both sides, with the gap's length (or that the clock was set back) at its
// top. Grey, so that no mark is taken for a series. Labels that would
// overlap a label to their left are left out; the lines always show.
class QcpGapMarks : public QCPLayerable {
public:
    // `gaps` by point index, kept by the caller.
    QcpGapMarks(QCPAxisRect* axisRect, const QString& layer, const std::vector<TimeGap>& gaps);

protected:
    QRect clipRect() const override;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    QCPAxisRect* axisRect_;
    const std::vector<TimeGap>& gaps_;
};
