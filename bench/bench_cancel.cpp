#include "bench_support.h"
#include "loading/record_loader.h"
#include "records/record_document.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// Waits until the loader tells that the load ended, as the window learns it,
// handling its news as the window does.
void waitForEnd(const RecordLoader& loader)
{
    bool ended = false;
    QObject listener; // the connections go with it
    QObject::connect(&loader, &RecordLoader::finished, &listener, [&ended] { ended = true; });
    QObject::connect(&loader, &RecordLoader::failed, &listener, [&ended] { ended = true; });
    QObject::connect(&loader, &RecordLoader::cancelled, &listener, [&ended] { ended = true; });
    while (!ended) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
}

// How soon a load stops after it is cancelled (Escape in the window), at
// points spread over the whole load: the first scans, the reading, the
// summaries and the gaps after it.
void benchCancel()
{
    const QString path = benchRecordFile(benchRecordCount());
    RecordDocument document;
    RecordLoader loader(document);

    QElapsedTimer clock;
    clock.start();
    loader.start(path);
    waitForEnd(loader);
    const double whole = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    reportFigure(QStringLiteral("load, pick to records handed over"), whole, QStringLiteral("ms"));

    std::vector<double> answers;
    double worst = 0;
    double worstAt = 0;
    for (const double share : {0.0, 0.01, 0.03, 0.1, 0.25, 0.5, 0.75, 0.85, 0.9, 0.95, 0.98}) {
        clock.restart();
        loader.start(path);
        while (loader.isLoading() &&
               static_cast<double>(clock.nsecsElapsed()) / 1e6 < share * whole)
            QThread::usleep(200);
        QElapsedTimer answer;
        answer.start();
        loader.cancel();
        waitForEnd(loader);
        const double ms = static_cast<double>(answer.nsecsElapsed()) / 1e6;
        answers.push_back(ms);
        if (ms > worst) {
            worst = ms;
            worstAt = share;
        }
    }
    reportFigure(QStringLiteral("load, cancel to load ended"), spreadOf(answers),
                 QStringLiteral("ms"));
    reportFigure(QStringLiteral("load, share of the load where cancelling answered slowest"),
                 worstAt * 100, QStringLiteral("%"));
}

const BenchGroup group("cancel", benchCancel);

} // namespace
