// Speed and memory figures of QM820_VEriz. Usage:
//   qm820_bench [records]     (default 1000000)
// Prints one line per figure with the median of several runs.
#include "bench/bench_support.h"

#include <QApplication>

extern qsizetype g_benchRecordCount;
void runBenchGroups();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1)
        g_benchRecordCount = QString::fromLocal8Bit(argv[1]).toLongLong();
    runBenchGroups();
    return 0;
}
