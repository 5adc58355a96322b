#include "bench_support.h"
#include "export/spreadsheet_export.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs `program` with `arguments`, its output to `outputFile` (nothing
// when empty); dies when it fails.
void runOrDie(const QString& program, const QStringList& arguments, const QString& outputFile)
{
    QProcess process;
    process.setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qFatal("%s failed", qPrintable(program));
}

void benchExport()
{
    const qsizetype count = benchRecordCount();
    const QString path = benchRecordFile(count);
    QTemporaryDir output;
    QString workbook;
    const auto exportOrDie = [&] {
        const ExportResult result = exportToExcel(path, output.path());
        if (result.status != ExportStatus::Written)
            qFatal("cannot export %s", qPrintable(path));
        workbook = result.path;
    };

    // Memory first: the growth of the peak over what the process held.
    resetPeakResident();
    const qint64 before = residentBytes();
    exportOrDie();
    const double growth = static_cast<double>(peakResidentBytes() - before);
    reportFigure(QStringLiteral("export peak memory"), growth / 1e6, QStringLiteral("MB"));
    reportFigure(QStringLiteral("export peak resident"),
                 static_cast<double>(peakResidentBytes()) / 1e6, QStringLiteral("MB"));

    const Spread ms = measureMilliseconds(3, exportOrDie);
    const QString lines = QLocale(QLocale::English).toString(count);
    reportFigure(QStringLiteral("export %1 lines").arg(lines),
                 Spread{ms.median / 1000, ms.min / 1000, ms.max / 1000, ms.runs},
                 QStringLiteral("s"));

    // The limit of an export through a writer that compresses at zlib's
    // level 6: gzip -6 over the same sheets' XML, taken from the workbook.
    const QString xml = QDir(output.path()).filePath(QStringLiteral("sheets.xml"));
    runOrDie(QStringLiteral("unzip"),
             {QStringLiteral("-p"), workbook, QStringLiteral("xl/worksheets/sheet*.xml")}, xml);
    const Spread gzipMs = measureMilliseconds(3, [&xml] {
        runOrDie(QStringLiteral("gzip"), {QStringLiteral("-6"), QStringLiteral("-c"), xml}, {});
    });
    reportFigure(QStringLiteral("gzip -6 of the sheet XML of %1 lines").arg(lines),
                 Spread{gzipMs.median / 1000, gzipMs.min / 1000, gzipMs.max / 1000, gzipMs.runs},
                 QStringLiteral("s"));
    reportFigure(QStringLiteral("export time / gzip -6 time"), ms.median / gzipMs.median,
                 QStringLiteral("x"));
}

const BenchGroup group("spreadsheet export", benchExport);

} // namespace
