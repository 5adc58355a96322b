#pragma once

#include "review/chamber_review.h"

#include <utility>

class QCustomPlot;

// The lowest and highest limit of `band` over the set values `sv`.
std::pair<double, double> bandExtent(std::span<const double> sv, const ToleranceBand& band);

// Draws what a review adds to a chart of the records over the point index:
// each quantity's band as a light translucent area behind the lines (the
// temperature's against the left axis, the humidity's against the right),
// and each excursion as a shaded stretch across the plot carrying its
// mark (see excursionMark).
void drawReviewMarks(QCustomPlot& plot, const RecordSet& records, const ChamberReview& review,
                     const ReviewSettings& settings);
