#include "bench/bench_support.h"
#include "output/spreadsheet_export.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The highest resident memory of this process since the last reset, in bytes.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const auto match = peak.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : 0;
}

// Starts the peak over from the present resident memory.
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void benchExport()
{
    const qsizetype count = benchRecordCount();
    const QString path = benchRecordFile(count);
    QTemporaryDir output;
    const auto exportOrDie = [&] {
        if (ExportToExcel(path, output.path()).isEmpty())
            qFatal("cannot export %s", qPrintable(path));
    };

    // Memory first: the growth of the peak over what the process held.
    resetPeakResident();
    const qint64 before = residentBytes();
    exportOrDie();
    const double growth = static_cast<double>(peakResidentBytes() - before);
    reportFigure(QStringLiteral("export peak memory"), growth / 1e6, QStringLiteral("MB"));

    const double ms = medianMilliseconds(3, exportOrDie);
    reportFigure(QStringLiteral("export %1 lines").arg(QLocale(QLocale::English).toString(count)),
                 ms / 1000, QStringLiteral("s"));
}

const BenchGroup group("spreadsheet export", benchExport);

} // namespace
