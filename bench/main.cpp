// Speed and memory figures of QM820_VEriz. Usage:
//   qm820_bench [records [group ...]]
// records defaults to 1000000; the groups (records, chart, windows,
// spreadsheet export) default to all.
// Prints one line per figure with the median of several runs.
#include "bench/bench_support.h"

#include <QApplication>
#include <QStringList>

extern qsizetype g_benchRecordCount;
void runBenchGroups(const QStringList& only);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1)
        g_benchRecordCount = QString::fromLocal8Bit(argv[1]).toLongLong();
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only.append(QString::fromLocal8Bit(argv[i]));
    runBenchGroups(only);
    return 0;
}
