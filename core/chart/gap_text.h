#pragma once

#include "records/time_gaps.h"

#include <QString>

// How long a stretch of time lasts, in its two largest units: "45 秒",
// "12 分 05 秒", "2 小時 00 分", "3 天 04 小時"; a negative count as its size.
QString durationText(qint64 seconds);

// The text of a gap's mark on the chart: its length, or for a step back
// that the clock was set back, and by how much.
QString gapMarkText(const TimeGap& gap);

// The gaps and steps back among records in one short line; empty when
// there are none.
QString gapTotalsText(const GapTotals& totals);
