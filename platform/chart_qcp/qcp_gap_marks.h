#pragma once

#include "chart/x_axis_map.h"
#include "records/time_gaps.h"

#include <QString>

#include <qcustomplot.h>

#include <vector>

// Where the points of one file of a join give way to the next file's:
// before point `point`, the first of the file named `name`.
struct FileJoinMark {
    qsizetype point = 0;
    QString name;
};

// The marks of the gaps in time on the plot area: a thin grey dashed line
// across the plot where the lines break, halfway between the points on
// both sides, with the gap's length (or that the clock was set back) at its
// top. Grey, so that no mark is taken for a series. Labels that would
// overlap a label to their left are left out; the lines always show.
// On a time axis a gap is the empty span between its records, shaded
// faintly, the mark at its middle; a step back is marked where the
// records after it begin.
// The joins between files are marked alike but with a solid line of a
// darker grey, named after the file that begins there at the foot.
class QcpGapMarks : public QCPLayerable {
public:
    // `gaps` and `joins` by point index, kept by the caller.
    QcpGapMarks(QCPAxisRect* axisRect, const QString& layer, const std::vector<TimeGap>& gaps,
                const std::vector<FileJoinMark>& joins, const XAxisMap& map);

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
    // Where the mark of `join` goes in X: NaN where its first point has no place.
    double placeOf(const FileJoinMark& join) const;

    void drawGaps(QCPPainter* painter);
    void drawJoins(QCPPainter* painter);
    // A mark's line at pixel `x` in `colour`, and its label at the top or
    // the foot unless it would overlap the label drawn before, whose right
    // end `labelsEnd` holds.
    void drawMark(QCPPainter* painter, int x, const QString& text, const QPen& pen, bool atTop,
                  double& labelsEnd);

    QCPAxisRect* axisRect_;
    const std::vector<TimeGap>& gaps_;
    const std::vector<FileJoinMark>& joins_;
    const XAxisMap& map_;
};
