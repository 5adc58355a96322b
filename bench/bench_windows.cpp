// Figures of the windows as the user meets them: a file selected in the
// list until its chart has painted, the range dialog opening, a range
// re-plotted, and the memory of a loaded file with its chart.
#include "app/frm_gv_main.h"
#include "bench/bench_support.h"
#include "chart/chart_view.h"
#include "platform/services/desktop/desktop_services.h"
#include "range/frm_gv_select_range.h"
#include "range/frm_gv_sub.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

void benchWindows()
{
    const qsizetype count = benchRecordCount();
    const QString recordFile = benchRecordFile(count);
    QTemporaryDir programFolder;
    QTemporaryDir dataFolder;
    // Two names for the same file, so that every selection loads anew.
    for (const char* name : {"a.DAT", "b.DAT"})
        QFile::link(recordFile, QDir(dataFolder.path()).filePath(QString::fromLatin1(name)));
    QFile folderCfg(QDir(programFolder.path()).filePath(QStringLiteral("Folder.CFG")));
    if (!folderCfg.open(QIODevice::WriteOnly))
        qFatal("cannot write Folder.CFG");
    folderCfg.write(dataFolder.path().toLocal8Bit() + "\r\n");
    folderCfg.close();

    DesktopServices services(programFolder.path(), dataFolder.path());
    const AppContext& context = services.context();

    const qint64 before = residentBytes();
    frmGV_Main window(context);
    window.show();
    QCoreApplication::processEvents();
    const qint64 windowBytes = residentBytes() - before;

    auto* fileList = window.findChild<QListWidget*>(QStringLiteral("File1"));
    int row = 0;
    const double selectMs = medianMilliseconds(5, [&] {
        fileList->setCurrentRow(row);
        row = 1 - row;
        window.chart().widget()->repaint();
    });
    reportFigure(QStringLiteral("selection to painted chart"), selectMs, QStringLiteral("ms"));
    reportFigure(QStringLiteral("memory per loaded record, chart included"),
                 static_cast<double>(residentBytes() - before - windowBytes) / count,
                 QStringLiteral("bytes/record"));

    frmGV_Sub range(context, window.chart(), window.options(), &window);
    range.show();
    const double dialogMs = medianMilliseconds(5, [&] {
        frmGV_SelectRange dialog(context, range.range(), &range);
        dialog.show();
        dialog.repaint();
    });
    reportFigure(QStringLiteral("range dialog open with first rows shown"), dialogMs,
                 QStringLiteral("ms"));

    const double replotMs = medianMilliseconds(5, [&] {
        range.setRange(RecordRange{0, count - 1});
        range.LoadRange();
        range.chart().widget()->repaint();
    });
    reportFigure(QStringLiteral("range of all records re-plotted"), replotMs, QStringLiteral("ms"));
}

const BenchGroup group("windows", benchWindows);

} // namespace
