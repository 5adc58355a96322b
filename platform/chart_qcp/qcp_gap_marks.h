#pragma once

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
// The joins between files are marked alike but with a solid line of a
// darker grey, named after the file that begins there at the foot.
class QcpGapMarks : public QCPLayerable {
public:
    // `gaps` by point index, kept by the caller.
    QcpGapMarks(QCPAxisRect* axisRect, const QString& layer, const std::vector<TimeGap>& gaps,
                const std::vector<FileJoinMark>& joins);

protected:
    QRect clipRect() const override;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    // Draws the marks of `marks`, at `keyOf(mark)` with `textOf(mark)`,
    // labels at the top or at the foot of the plot.
    template <class Marks, class Key, class Text>
    void drawMarks(QCPPainter* painter, const Marks& marks, const Key& keyOf, const Text& textOf,
                   const QPen& pen, bool atTop);

    QCPAxisRect* axisRect_;
    const std::vector<TimeGap>& gaps_;
    const std::vector<FileJoinMark>& joins_;
};
