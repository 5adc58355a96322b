#include "bench/bench_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

std::vector<std::pair<const char*, std::function<void()>>>& groups()
{
    static std::vector<std::pair<const char*, std::function<void()>>> all;
    return all;
}

QTemporaryDir& scratchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

} // namespace

qsizetype g_benchRecordCount = 1000000;

BenchGroup::BenchGroup(const char* name, std::function<void()> run)
{
    groups().emplace_back(name, std::move(run));
}

void runBenchGroups(const QStringList& only)
{
    for (const auto& [name, run] : groups()) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(name)))
            continue;
        std::printf("# %s\n", name);
        std::fflush(stdout);
        run();
    }
}

double medianMilliseconds(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void reportFigure(const QString& name, double value, const QString& unit)
{
    std::printf("%s: %.3f %s\n", qPrintable(name), value, qPrintable(unit));
    std::fflush(stdout);
}

QString benchRecordFile(qsizetype records)
{
    const QString path = QDir(scratchFolder().path()).filePath(QStringLiteral("bench_%1.DAT").arg(records));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray block;
    block.reserve(1 << 20);
    for (qsizetype i = 0; i < records; ++i) {
        const int second = static_cast<int>(i % 86400);
        block += QStringLiteral("%1\t2024/03/%2\t%3:%4:%5\t%6\t%7\t%8\t%9\t%10\t%11\r\n")
                     .arg(i + 1)
                     .arg(1 + (i / 86400) % 28, 2, 10, QLatin1Char('0'))
                     .arg(second / 3600, 2, 10, QLatin1Char('0'))
                     .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(second % 60, 2, 10, QLatin1Char('0'))
                     .arg(25.0 + (i % 50) / 10.0, 0, 'f', 1)
                     .arg(24.5 + (i % 37) / 10.0, 0, 'f', 1)
                     .arg(i % 100)
                     .arg(60.0, 0, 'f', 1)
                     .arg(55.0 + (i % 91) / 10.0, 0, 'f', 1)
                     .arg(i % 73)
                     .toLatin1();
        if (block.size() > (1 << 20) - 200) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
    return path;
}

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

qsizetype benchRecordCount()
{
    return g_benchRecordCount;
}
