/*
 * Measures what exporting a generated record file to a spreadsheet costs, first in peak memory,
 * then in time over three runs.
 */
#include "bench_support.h"
#include "export/spreadsheet_export.h"

#include <QLocale>
#include <QTemporaryDir>

namespace {

void benchExport()
{
    const qsizetype count = benchRecordCount();
    const QString path = benchRecordFile(count);
    QTemporaryDir output;
    // A failed export ends the benchmark, so no figure can come from an incomplete run.
    const auto exportOrDie = [&] {
        if (exportToExcel(path, output.path()).status != ExportStatus::Written)
            qFatal("cannot export %s", qPrintable(path));
    };

    // Memory first: the growth of the peak over what the process held.
    resetPeakResident();
    const qint64 before = residentBytes();
    // This run is not timed; it only raises the peak.
    exportOrDie();
    const double growth = static_cast<double>(peakResidentBytes() - before);
    reportFigure(QStringLiteral("export peak memory"), growth / 1e6, QStringLiteral("MB"));

    const Spread ms = measureMilliseconds(3, exportOrDie);
    // Milliseconds become seconds: a median of 2500 is reported as 2.5.
    reportFigure(QStringLiteral("export %1 lines").arg(QLocale(QLocale::English).toString(count)),
                 Spread{ms.median / 1000, ms.min / 1000, ms.max / 1000, ms.runs},
                 QStringLiteral("s"));
}

const BenchGroup group("spreadsheet export", benchExport);

} // namespace
