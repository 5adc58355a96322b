#pragma once

#include "records/value_span.h"
#include "review/chamber_review.h"

#include <utility>

class QCustomPlot;

// Marks each excursion of the review on a chart of the records over the
// point index: a shaded stretch across the plot, behind the lines,
// carrying its mark from the report's table (see excursionMark).
void markExcursions(QCustomPlot& plot, const ChamberReview& review);

// The lowest and highest limit of `band` over the set values `sv`.
std::pair<double, double> bandExtent(ValueSpan sv, const ToleranceBand& band);
