// The loader's states and what it tells as a read starts and ends, and the
// document's news of records replaced or grown.

#include "loading/record_loader.h"
#include "records/record_document.h"
#include "test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// A reader that tells of a share read, then waits while held, until it is
// let go or cancelled; then it reads the file.
struct HeldReader {
    std::atomic<bool> held = false;
    std::atomic<bool> sawCancel = false;

    RecordFileResult operator()(const QString& path, RecordSet& set, const ReadWatch& watch)
    {
        watch.progress(40, 100);
        while (held && !watch.cancel->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (watch.cancel->load()) {
            sawCancel = true;
            return RecordFileResult::Cancelled;
        }
        ReadWatch lines;
        lines.wholeLinesOnly = watch.wholeLinesOnly;
        return readRecordFile(path, set, 0, lines);
    }
};

QString stateName(RecordLoader::State state)
{
    switch (state) {
    case RecordLoader::State::Idle:
        return QStringLiteral("Idle");
    case RecordLoader::State::Loading:
        return QStringLiteral("Loading");
    case RecordLoader::State::Failed:
        return QStringLiteral("Failed");
    case RecordLoader::State::Cancelled:
        return QStringLiteral("Cancelled");
    }
    return QString();
}

// a.DAT with two records, b.DAT with three, notes.DAT with none; a loader
// with a held reader over a document, and what both tell, in order.
struct Fixture {
    Fixture()
    {
        writeTestFile(file("a.DAT"), "1\td\tt0\t1\r\n2\td\tt1\t2\r\n");
        writeTestFile(file("b.DAT"), "1\te\tu0\t1\r\n2\te\tu1\t2\r\n3\te\tu2\t3\r\n");
        writeTestFile(file("notes.DAT"), "no records here\r\n");
        loader.setReader(std::ref(reader));
        const auto name = [](const QString& path) { return QFileInfo(path).fileName(); };
        QObject::connect(&loader, &RecordLoader::started, &loader,
                         [this, name](const QString& path) { told << "started " + name(path); });
        QObject::connect(&loader, &RecordLoader::progressChanged, &loader,
                         [this](double share) { told << "progress " + QString::number(share); });
        QObject::connect(&loader, &RecordLoader::finished, &loader,
                         [this, name](const QString& path) { told << "finished " + name(path); });
        QObject::connect(&loader, &RecordLoader::failed, &loader, [this](RecordFileResult reason) {
            told << (reason == RecordFileResult::NoRecords ? "failed NoRecords"
                                                           : "failed Unreadable");
        });
        QObject::connect(&loader, &RecordLoader::cancelled, &loader,
                         [this] { told << QStringLiteral("cancelled"); });
        QObject::connect(&document, &RecordDocument::replaced, &document,
                         [this] { told << QStringLiteral("replaced"); });
        QObject::connect(&document, &RecordDocument::appended, &document,
                         [this](qsizetype first) { told << "appended " + QString::number(first); });
    }
    QString file(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Runs one step: "start <file>", "grow <file>" (a start that hands the
    // records over as the file grown), "cancel", "hold" or "let go" (the
    // reader), "append <file>" (a record more) or "wait" (for the read's end).
    void run(const QString& step)
    {
        const QString argument = step.section(QLatin1Char(' '), 1);
        if (step.startsWith(QLatin1String("start ")))
            loader.start(file(argument));
        else if (step.startsWith(QLatin1String("grow ")))
            loader.start(file(argument), RecordLoader::Handover::Grown);
        else if (step == QLatin1String("cancel"))
            loader.cancel();
        else if (step == QLatin1String("hold"))
            reader.held = true;
        else if (step == QLatin1String("let go"))
            reader.held = false;
        else if (step.startsWith(QLatin1String("append ")))
            appendTestFile(file(argument), "9\tz\tz9\t9\r\n");
        else if (step == QLatin1String("wait"))
            waitForEnd();
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    void waitForEnd()
    {
        QVERIFY(QTest::qWaitFor([this] { return !loader.isLoading(); }));
        // News of reads dropped meanwhile, which are to tell nothing.
        QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    HeldReader reader;
    RecordDocument document;
    RecordLoader loader{document};
    QStringList told;
};

} // namespace

class TestRecordLoader : public QObject {
    Q_OBJECT

private slots:
    void eventsAndStates_data();
    void eventsAndStates();
    void goingAwayStopsTheRead();
    void followedFileHoldsBackUnfinishedLine();
    void documentTellsHowRecordsChanged_data();
    void documentTellsHowRecordsChanged();
};

void TestRecordLoader::eventsAndStates_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("state"); // after the steps and the read's end
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<int>("records");  // the document's
    QTest::addColumn<QString>("file"); // the document's

    const QStringList loadA{"started a.DAT", "progress 0.4", "replaced", "finished a.DAT"};
    QTest::newRow("load ok") << QStringList{"start a.DAT"} << "Idle" << loadA << 2 << "a.DAT";
    QTest::newRow("missing file") << QStringList{"start gone.DAT"} << "Failed"
                                  << QStringList{"started gone.DAT", "progress 0.4",
                                                 "failed Unreadable"}
                                  << 0 << "";
    QTest::newRow("file without records")
        << QStringList{"start a.DAT", "wait", "start notes.DAT"} << "Failed"
        << loadA + QStringList{"started notes.DAT", "progress 0.4", "failed NoRecords"} << 2
        << "a.DAT";
    QTest::newRow("cancel") << QStringList{"start a.DAT", "wait", "hold", "start b.DAT", "cancel"}
                            << "Cancelled"
                            << loadA + QStringList{"started b.DAT", "progress 0.4", "cancelled"}
                            << 2 << "a.DAT";
    // The first read is dropped untold, its progress with it.
    QTest::newRow("second start during a load")
        << QStringList{"hold", "start a.DAT", "start b.DAT", "let go"} << "Idle"
        << QStringList{"started a.DAT", "started b.DAT", "progress 0.4", "replaced",
                       "finished b.DAT"}
        << 3 << "b.DAT";
    QTest::newRow("cancel while idle is not held over")
        << QStringList{"cancel", "start a.DAT"} << "Idle" << loadA << 2 << "a.DAT";
    QTest::newRow("start after a cancel")
        << QStringList{"hold", "start b.DAT", "cancel", "wait", "let go", "start a.DAT"} << "Idle"
        << QStringList{"started b.DAT", "progress 0.4", "cancelled"} + loadA << 2 << "a.DAT";
    QTest::newRow("the file shown grew")
        << QStringList{"start a.DAT", "wait", "append a.DAT", "grow a.DAT"} << "Idle"
        << loadA + QStringList{"started a.DAT", "progress 0.4", "appended 2", "finished a.DAT"} << 3
        << "a.DAT";
    QTest::newRow("another file grew")
        << QStringList{"start a.DAT", "wait", "grow b.DAT"} << "Idle"
        << loadA + QStringList{"started b.DAT", "progress 0.4", "replaced", "finished b.DAT"} << 3
        << "b.DAT";
}

void TestRecordLoader::eventsAndStates()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, state);
    QFETCH(QStringList, told);
    QFETCH(int, records);
    QFETCH(QString, file);
    Fixture f;
    QCOMPARE(stateName(f.loader.state()), QStringLiteral("Idle"));

    for (const QString& step : steps) {
        f.run(step);
        if (QTest::currentTestFailed())
            return;
        if (step.startsWith(QLatin1String("start ")) || step.startsWith(QLatin1String("grow ")))
            QCOMPARE(stateName(f.loader.state()), QStringLiteral("Loading"));
    }
    f.reader.held = false; // what a step held and did not cancel ends now
    f.waitForEnd();

    QCOMPARE(stateName(f.loader.state()), state);
    QCOMPARE(f.told, told);
    QCOMPARE(f.document.records().size(), records);
    QCOMPARE(QFileInfo(f.document.path()).fileName(), file);
    // Nothing is held aside between reads: the records let go of are freed.
    QVERIFY(f.loader.records().isEmpty());
}

void TestRecordLoader::goingAwayStopsTheRead()
{
    QTemporaryDir folder;
    writeTestFile(QDir(folder.path()).filePath("a.DAT"), "1\td\tt0\t1\r\n");
    HeldReader reader;
    reader.held = true;
    RecordDocument document;
    auto loader = std::make_unique<RecordLoader>(document);
    loader->setReader(std::ref(reader));
    loader->start(QDir(folder.path()).filePath("a.DAT"));

    loader.reset();
    QVERIFY(reader.sawCancel);
    QCoreApplication::processEvents();
    QVERIFY(document.records().isEmpty());
}

// A pick reads the last line without its end, as a file read once is; a
// reread of the followed file holds it back until it is whole, and the
// document then tells other records, not more of them.
void TestRecordLoader::followedFileHoldsBackUnfinishedLine()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("a.DAT");
    writeTestFile(path, "1\td\tt0\t1\r\n2\td\tt1\t3");
    HeldReader reader;
    RecordDocument document;
    RecordLoader loader(document);
    loader.setReader(std::ref(reader));
    QStringList news;
    QObject::connect(&document, &RecordDocument::replaced, &document,
                     [&news] { news << QStringLiteral("replaced"); });
    QObject::connect(&document, &RecordDocument::appended, &document,
                     [&news](qsizetype from) { news << "appended " + QString::number(from); });
    QSignalSpy finished(&loader, &RecordLoader::finished);

    loader.start(path);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(document.records().size(), 2);

    loader.start(path, RecordLoader::Handover::Grown, RecordLoader::Reason::Followed);
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(document.records().size(), 1);

    appendTestFile(path, "5\r\n");
    loader.start(path, RecordLoader::Handover::Grown, RecordLoader::Reason::Followed);
    QTRY_COMPARE(finished.size(), 3);
    QCOMPARE(document.records().size(), 2);
    QCOMPARE(document.records().values[TempSV][1], 35.0);
    QCOMPARE(news, (QStringList{"replaced", "replaced", "appended 1"}));
}

void TestRecordLoader::documentTellsHowRecordsChanged_data()
{
    QTest::addColumn<QString>("heldFile"); // empty: none yet
    QTest::addColumn<QString>("grownFile");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("grownCount"); // records read after the growth; 1 held before

    QTest::newRow("the file held grew") << "a.DAT"
                                        << "a.DAT"
                                        << "appended 1" << 2;
    QTest::newRow("another file grew") << "a.DAT"
                                       << "b.DAT"
                                       << "replaced" << 2;
    QTest::newRow("a file grew before any was held") << ""
                                                     << "a.DAT"
                                                     << "replaced" << 2;
    QTest::newRow("the file held got fewer records") << "a.DAT"
                                                     << "a.DAT"
                                                     << "replaced" << 0;
}

// takeGrown() tells appended() only for the records' own file; both ways
// the records let go of come back in the set handed over.
void TestRecordLoader::documentTellsHowRecordsChanged()
{
    QFETCH(QString, heldFile);
    QFETCH(QString, grownFile);
    QFETCH(QString, told);
    QFETCH(int, grownCount);
    const auto recordsOf = [](qsizetype count) {
        RecordSet set;
        for (qsizetype k = 0; k < count; ++k) {
            set.timeLabel.append(QString::number(k));
            for (auto& series : set.values)
                series.push_back(double(k));
        }
        return set;
    };
    RecordDocument document;
    RecordSet first = recordsOf(1);
    if (!heldFile.isEmpty())
        document.replace(first, heldFile);
    QStringList news;
    QObject::connect(&document, &RecordDocument::replaced, &document,
                     [&news] { news << QStringLiteral("replaced"); });
    QObject::connect(&document, &RecordDocument::appended, &document,
                     [&news](qsizetype from) { news << "appended " + QString::number(from); });

    RecordSet grown = recordsOf(grownCount);
    document.takeGrown(grown, grownFile);

    QCOMPARE(news, QStringList{told});
    QCOMPARE(document.records().size(), grownCount);
    QCOMPARE(document.path(), grownFile);
    QCOMPARE(grown.size(), heldFile.isEmpty() ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestRecordLoader)
#include "test_record_loader.moc"
