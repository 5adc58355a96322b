#pragma once

#include "review/review_report_input.h"

#include <QString>

// Writes the review report of `input` as a PDF at `outPath`: A4 pages of
// vector drawing with each file's name, size, SHA-256 and time facts, the
// bands and rules, the accounting rule, the chart with the bands and the
// excursions marked, the excursion and set-value-step tables, the totals
// with the mean kinetic temperature, how the report was made and the
// command line that makes it again, and lines to sign. The files are read
// afresh, so that the hashes and the figures come from the same bytes.
// The file is written whole or not at all: an existing one at `outPath`
// stays as it was when writing fails. Needs a QApplication (any platform,
// offscreen included). False with a one-line reason in `error` when a
// file cannot be read or the report cannot be written.
bool writeReviewReport(const ReviewReportInput& input, const QString& outPath, QString* error);
