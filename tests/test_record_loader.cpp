// The loader's states and what it tells as a read starts and ends, the
// document's news of records replaced or appended, and a followed file's
// appended records against a read of the whole file.

#include "loading/record_loader.h"
#include "records/record_document.h"
#include "test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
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
    // Held on past a cancel, as a stage of a read that does not look.
    std::atomic<bool> deaf = false;
    std::atomic<bool> sawCancel = false;

    RecordFileResult operator()(const QString& path, RecordSet& set, const ReadWatch& watch)
    {
        if (watch.progress)
            watch.progress(40, 100);
        while (held && (deaf || !watch.cancel->load()))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (watch.cancel->load()) {
            sawCancel = true;
            return RecordFileResult::Cancelled;
        }
        ReadWatch lines = watch;
        lines.progress = nullptr;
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
    case RecordLoader::State::Following:
        return QStringLiteral("Following");
    case RecordLoader::State::Failed:
        return QStringLiteral("Failed");
    case RecordLoader::State::Cancelled:
        return QStringLiteral("Cancelled");
    }
    return QString();
}

// a.DAT with two records, b.DAT with three, notes.DAT with none, open.DAT
// with a last line without its end; a loader with a held reader over a
// document, and what both tell, in order.
struct Fixture {
    Fixture()
    {
        writeTestFile(file("a.DAT"), "1\td\tt0\t1\r\n2\td\tt1\t2\r\n");
        writeTestFile(file("b.DAT"), "1\te\tu0\t1\r\n2\te\tu1\t2\r\n3\te\tu2\t3\r\n");
        writeTestFile(file("notes.DAT"), "no records here\r\n");
        writeTestFile(file("open.DAT"), "1\td\tt0\t1\r\n2\td\tt1\t4");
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

    // Runs one step on a file or the loader:
    //   "start <file>"    a pick: the file read whole
    //   "grow <file>"     told that the file grew
    //   "rewrite <file>"  told that it was rewritten
    //   "append <file>"   a record more at the end (TempSV 9)
    //   "half <file>"     the first half of such a record, without its end
    //   "finish <file>"   the rest of it, with its end (TempSV 95)
    //   "shrink <file>"   the file cut to its first record
    //   "alter <file>"    its first record's TempSV changed (from 1 to 7), the
    //                     size kept, and a record appended
    //   "delete <file>"
    //   "cancel", "hold" or "let go" (the reader), "wait" (for the read's end)
    void run(const QString& step)
    {
        const QString argument = step.section(QLatin1Char(' '), 1);
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString path = file(argument);
        if (verb == QLatin1String("start"))
            loader.start(path);
        else if (verb == QLatin1String("grow"))
            loader.follow(path, RecordLoader::Change::Grown);
        else if (verb == QLatin1String("rewrite"))
            loader.follow(path, RecordLoader::Change::Rewritten);
        else if (verb == QLatin1String("append"))
            appendTestFile(path, "9\tz\tz9\t9\r\n");
        else if (verb == QLatin1String("half"))
            appendTestFile(path, "8\tz\tz8\t9");
        else if (verb == QLatin1String("finish"))
            appendTestFile(path, "5\r\n");
        else if (verb == QLatin1String("shrink"))
            writeTestFile(path, readTestFile(path).left(readTestFile(path).indexOf('\n') + 1));
        else if (verb == QLatin1String("alter"))
            writeTestFile(path, readTestFile(path).replace("t0\t1", "t0\t7") + "9\tz\tz9\t9\r\n");
        else if (verb == QLatin1String("delete"))
            QVERIFY(QFile::remove(path));
        else if (step == QLatin1String("cancel"))
            loader.cancel();
        else if (step == QLatin1String("hold"))
            reader.held = true;
        else if (step == QLatin1String("let go"))
            reader.held = false;
        else if (step == QLatin1String("wait"))
            waitForEnd();
        else
            QFAIL(qPrintable("unknown step " + step));
    }
    void waitForEnd()
    {
        QVERIFY(QTest::qWaitFor([this] { return !loader.isReading(); }));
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
    void cancelAnswersWithoutWaitingForTheRead();
    void goingAwayStopsTheRead();
    void appendedRecordsEqualWholeRead();
};

void TestRecordLoader::eventsAndStates_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("state"); // after the steps and the read's end
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<int>("records");  // the document's
    QTest::addColumn<QString>("file"); // the document's
    QTest::addColumn<double>("last");  // the last record's TempSV; 0 for none

    const QStringList loadA{"started a.DAT", "progress 0.4", "replaced", "finished a.DAT"};
    const QStringList loadB{"started b.DAT", "progress 0.4", "replaced", "finished b.DAT"};
    const auto row = [](const char* name, const QStringList& steps, const char* state,
                        const QStringList& told, int records, const char* file, double last) {
        QTest::newRow(name) << steps << QString::fromLatin1(state) << told << records
                            << QString::fromLatin1(file) << last;
    };
    row("load ok", {"start a.DAT"}, "Following", loadA, 2, "a.DAT", 2);
    row("missing file", {"start gone.DAT"}, "Failed",
        {"started gone.DAT", "progress 0.4", "failed Unreadable"}, 0, "", 0);
    row("file without records", {"start a.DAT", "wait", "start notes.DAT"}, "Failed",
        loadA + QStringList{"started notes.DAT", "progress 0.4", "failed NoRecords"}, 2, "a.DAT",
        2);
    // Cancelled at once, without waiting for the reader to see it: the
    // progress it told meanwhile is dropped.
    row("cancel", {"start a.DAT", "wait", "hold", "start b.DAT", "cancel"}, "Cancelled",
        loadA + QStringList{"started b.DAT", "cancelled"}, 2, "a.DAT", 2);
    // The first read is dropped untold, its progress with it.
    row("pick during a load", {"hold", "start a.DAT", "start b.DAT", "let go"}, "Following",
        {"started a.DAT", "started b.DAT", "progress 0.4", "replaced", "finished b.DAT"}, 3,
        "b.DAT", 3);
    row("cancel while idle is not held over", {"cancel", "start a.DAT"}, "Following", loadA, 2,
        "a.DAT", 2);
    row("start after a cancel", {"hold", "start b.DAT", "cancel", "wait", "let go", "start a.DAT"},
        "Following", QStringList{"started b.DAT", "cancelled"} + loadA, 2, "a.DAT", 2);

    // Following: only what was appended is read, in the background.
    row("grown", {"start a.DAT", "wait", "append a.DAT", "grow a.DAT"}, "Following",
        loadA + QStringList{"appended 2"}, 3, "a.DAT", 9);
    row("grown twice",
        {"start a.DAT", "wait", "append a.DAT", "grow a.DAT", "wait", "append a.DAT", "grow a.DAT"},
        "Following", loadA + QStringList{"appended 2", "appended 3"}, 4, "a.DAT", 9);
    row("grown during a follow read, read after it",
        {"start a.DAT", "wait", "append a.DAT", "hold", "grow a.DAT", "append a.DAT", "grow a.DAT",
         "let go"},
        "Following", loadA + QStringList{"appended 2"}, 4, "a.DAT", 9);
    row("grown during a load, read after it",
        {"hold", "start a.DAT", "grow a.DAT", "append a.DAT", "let go"}, "Following",
        {"started a.DAT", "progress 0.4", "replaced", "finished a.DAT"}, 3, "a.DAT", 9);
    row("pick during a follow read",
        {"start a.DAT", "wait", "append a.DAT", "hold", "grow a.DAT", "start b.DAT", "let go"},
        "Following", loadA + loadB, 3, "b.DAT", 3);
    row("cut mid-line: held back", {"start a.DAT", "wait", "half a.DAT", "grow a.DAT"}, "Following",
        loadA, 2, "a.DAT", 2);
    row("cut mid-line: shown once whole",
        {"start a.DAT", "wait", "half a.DAT", "grow a.DAT", "wait", "finish a.DAT", "grow a.DAT"},
        "Following", loadA + QStringList{"appended 2"}, 3, "a.DAT", 95);
    // A pick shows a last line without its end; once it is whole, the file
    // is read again, as the line shown was not the whole line.
    row("picked with a line under way",
        {"start open.DAT", "wait", "finish open.DAT", "grow open.DAT"}, "Following",
        {"started open.DAT", "progress 0.4", "replaced", "finished open.DAT", "replaced"}, 2,
        "open.DAT", 45);
    row("replaced", {"start a.DAT", "wait", "rewrite a.DAT"}, "Following",
        loadA + QStringList{"replaced"}, 2, "a.DAT", 2);
    row("earlier bytes changed", {"start a.DAT", "wait", "alter a.DAT", "grow a.DAT"}, "Following",
        loadA + QStringList{"replaced"}, 3, "a.DAT", 9);
    row("shrunk", {"start b.DAT", "wait", "shrink b.DAT", "grow b.DAT"}, "Following",
        loadB + QStringList{"replaced"}, 1, "b.DAT", 1);
    row("deleted", {"start a.DAT", "wait", "delete a.DAT", "grow a.DAT"}, "Failed", loadA, 2,
        "a.DAT", 2);
    row("another file grew", {"start a.DAT", "wait", "grow b.DAT"}, "Following",
        loadA + QStringList{"replaced"}, 3, "b.DAT", 3);
    row("cancel while following changes nothing",
        {"start a.DAT", "wait", "append a.DAT", "grow a.DAT", "cancel"}, "Following",
        loadA + QStringList{"appended 2"}, 3, "a.DAT", 9);
}

void TestRecordLoader::eventsAndStates()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, state);
    QFETCH(QStringList, told);
    QFETCH(int, records);
    QFETCH(QString, file);
    QFETCH(double, last);
    Fixture f;
    QCOMPARE(stateName(f.loader.state()), QStringLiteral("Idle"));

    for (const QString& step : steps) {
        f.run(step);
        if (QTest::currentTestFailed())
            return;
        if (step.startsWith(QLatin1String("start ")))
            QCOMPARE(stateName(f.loader.state()), QStringLiteral("Loading"));
    }
    f.reader.held = false; // what a step held and did not cancel ends now
    f.waitForEnd();

    QCOMPARE(stateName(f.loader.state()), state);
    QCOMPARE(f.told, told);
    const RecordSet& shown = f.document.records();
    QCOMPARE(shown.size(), records);
    QCOMPARE(QFileInfo(f.document.path()).fileName(), file);
    QCOMPARE(shown.isEmpty() ? 0.0 : shown.values[TempSV].back(), last);
    // Nothing is held aside between reads: the records let go of are freed.
    QVERIFY(f.loader.records().isEmpty());
}

// Escape answers at once even while the read is in a stage that does not
// look at the cancel (the reader held on past it): the window gets the
// load's end, and what the read makes later is dropped.
void TestRecordLoader::cancelAnswersWithoutWaitingForTheRead()
{
    Fixture f;
    f.run(QStringLiteral("start a.DAT"));
    f.waitForEnd();
    f.reader.held = true;
    f.reader.deaf = true;
    // Let go however the test ends, so that the loader's going away ends.
    const auto letGo = qScopeGuard([&f] { f.reader.held = false; });
    f.run(QStringLiteral("start b.DAT"));
    f.run(QStringLiteral("cancel"));
    QCOMPARE(stateName(f.loader.state()), QStringLiteral("Cancelled"));
    QVERIFY(!f.loader.isReading());
    QCoreApplication::processEvents();
    QCOMPARE(f.told.last(), QStringLiteral("cancelled"));

    f.reader.held = false;
    f.run(QStringLiteral("start a.DAT")); // its thread waits for the one cancelled
    f.waitForEnd();
    QVERIFY(f.reader.sawCancel);
    QCOMPARE(f.told.mid(f.told.size() - 4),
             (QStringList{"started a.DAT", "progress 0.4", "replaced", "finished a.DAT"}));
    QCOMPARE(f.document.records().size(), 2);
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

// A file followed as a recorder writes it, a record or a few at a time and
// once a half line: the records the document ends with are those a read of
// the whole file gives, with their labels, time stamps, gaps (a gap and a
// step back among the new records) and summaries. From record 3100 on the
// values take more decimals and a larger range than the tenths before:
// their columns are widened on the way.
void TestRecordLoader::appendedRecordsEqualWholeRead()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("grow.DAT");
    qsizetype written = 0;
    const auto lines = [&written](qsizetype count) {
        QByteArray bytes;
        for (qsizetype k = 0; k < count; ++k, ++written) {
            // Minutes apart, an hour missing after record 3000, the clock
            // set back a minute after record 3200.
            const qint64 minute = written + (written > 3000 ? 60 : 0) - (written > 3200 ? 2 : 0);
            const QDateTime at =
                QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC).addSecs(60 * minute);
            bytes += QByteArray::number(written + 1) + '\t' +
                     at.toString(QStringLiteral("yyyy/MM/dd\tHH:mm:ss")).toLatin1();
            for (int s = 0; s < SeriesCount; ++s)
                bytes += '\t' + QByteArray::number((written * (s + 3)) % 97 - 40) +
                         (written < 3100 ? ".5" : "123.125");
            bytes += "\r\n";
        }
        return bytes;
    };
    writeTestFile(path, lines(2900));
    RecordDocument document;
    RecordLoader loader(document);
    loader.start(path);
    QTRY_VERIFY(!loader.isReading());
    for (const qsizetype count : {1, 1, 63, 64, 300, 1, 200, 2000}) {
        QByteArray more = lines(count);
        // A last line written in two goes.
        if (count == 300) {
            appendTestFile(path, more.left(more.size() - 20));
            loader.follow(path, RecordLoader::Change::Grown);
            QTRY_VERIFY(!loader.isReading());
            more = more.right(20);
        }
        appendTestFile(path, more);
        loader.follow(path, RecordLoader::Change::Grown);
        QTRY_VERIFY(!loader.isReading());
    }

    RecordSet whole;
    QCOMPARE(readRecordFile(path, whole), RecordFileResult::Replaced);
    whole.findGaps(document.gapRule());
    const RecordSet& shown = document.records();
    QCOMPARE(shown.size(), written);
    for (int s = 0; s < SeriesCount; ++s) {
        QVERIFY(std::equal(shown.values[s].begin(), shown.values[s].end(), whole.values[s].begin(),
                           whole.values[s].end()));
        QCOMPARE(shown.values[s].format(), (ValueFormat{ValueForm::Int32, 3}));
        // Extended, not left behind: a summary of another length is not used.
        QCOMPARE(shown.summaries[s].size(), written);
        for (const auto& [from, to] :
             {std::pair<qsizetype, qsizetype>{0, written}, {2900, written}, {2899, written - 1}}) {
            const SeriesStatistics got = shown.summaries[s].statistics(shown.values[s], from, to);
            const SeriesStatistics expected =
                whole.summaries[s].statistics(whole.values[s], from, to);
            QCOMPARE(got.count, expected.count);
            QCOMPARE(got.min, expected.min);
            QCOMPARE(got.max, expected.max);
            QCOMPARE(got.sum, expected.sum);
            const RunExtremes extremes = shown.summaries[s].extremes(shown.values[s], from, to);
            QCOMPARE(extremes.lowAt, whole.summaries[s].extremes(whole.values[s], from, to).lowAt);
            QCOMPARE(extremes.highAt,
                     whole.summaries[s].extremes(whole.values[s], from, to).highAt);
        }
    }
    for (qsizetype i = 0; i < written; ++i)
        QCOMPARE(shown.labelBytes(i), whole.labelBytes(i));
    QVERIFY(shown.timeStamps == whole.timeStamps);
    QCOMPARE(shown.usualTimeStep, whole.usualTimeStep);
    QCOMPARE(shown.gaps, whole.gaps);
    QCOMPARE(shown.gaps.size(), size_t(2));
}

QTEST_GUILESS_MAIN(TestRecordLoader)
#include "test_record_loader.moc"
