// The review report read back as text: two files joined across midnight
// with one excursion of a known time and size, written in the program and
// from the command line (no display, both languages), the exit codes, and
// a failed write that leaves the report already there as it was.

#include "report_pdf/review_report_writer.h"
#include "test_files.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString kEvening = QStringLiteral("report/evening.DAT");
const QString kMorning = QStringLiteral("report/morning.DAT");
// sha256sum of the fixtures.
const QString kEveningSha =
    QStringLiteral("7782976970657d375be72b7340c0298808b692329379edf4276da1faca57a504");
const QString kMorningSha =
    QStringLiteral("80b02d6b65b404fae609624f5cc5ecc5ba32d3c003b5a6d7854e2b33c3b36b3e");

// The PDF's text as pdftotext reads it, laid out as on the page or in
// reading order. The CJK font's glyphs of some characters also stand for
// their Kangxi radicals (一 and ⼀), which pdftotext may name instead:
// compatibility normalisation reads both as the character.
QString pdfText(const QString& path, bool layout)
{
    QProcess reader;
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    reader.start(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

// The program run as from a terminal without a display, its settings in
// `config`; `fileSizeLimit` bytes, when given, is the most it may write
// to a file.
struct Run {
    int exitCode = -1;
    QString errors;
};
Run runProgram(const QStringList& arguments, const QString& config, qint64 fileSizeLimit = -1)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), config);
    program.setProcessEnvironment(environment);
    if (fileSizeLimit >= 0) {
        program.setChildProcessModifier([fileSizeLimit] {
            // Past the limit a write fails as on a full disk, not with a signal.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    program.start(QStringLiteral(QM820_PROGRAM), arguments);
    if (!program.waitForFinished(60000))
        return {};
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardError())};
}

} // namespace

class TestReviewReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void joinedFilesAcrossMidnight();
    void commandLine_data();
    void commandLine();
    void failedWriteKeepsTheReportThere();

private:
    QString out(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    QTemporaryDir folder_;
    QString config_;
};

void TestReviewReport::initTestCase()
{
    QVERIFY(folder_.isValid());
    config_ = out(QStringLiteral("config"));
    writeTestFile(QDir(config_).filePath(QStringLiteral("QM820_VEriz/QM820_VEriz.conf")),
                  "[presets]\nChamber%204/temperature=sv-1.5:sv+1.5\n"
                  "Chamber%204/humidity=70:80\n");
    QVERIFY(QFile::setPermissions(config_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestReviewReport::joinedFilesAcrossMidnight()
{
    // Given morning first: the report joins them in time order.
    ReviewReportInput input;
    input.files = QStringList{fixturePath(kMorning), fixturePath(kEvening)};
    input.settings.presetName = QStringLiteral("40/75");
    input.settings.temperature = ToleranceBand::fixed(38, 42);
    input.settings.humidity = ToleranceBand::fixed(70, 80);
    input.madeAt = QDateTime(QDate(2027, 1, 2), QTime(9, 30));
    QString error;
    QVERIFY2(writeReviewReport(input, out(QStringLiteral("joined.pdf")), &error),
             qPrintable(error));
    const QString text = pdfText(out(QStringLiteral("joined.pdf")), true);
    QVERIFY(!text.isEmpty());

    QVERIFY(text.indexOf(kEveningSha) >= 0);
    QVERIFY(text.indexOf(kEveningSha) < text.indexOf(kMorningSha));
    QVERIFY(text.contains(QStringLiteral("2 個檔案依時間順序合併為一份記錄")));
    QVERIFY(text.contains(QStringLiteral("共 20 筆")));
    // 43.0 from 23:57 and 43.5 at 00:00 and 00:01 over 42: five minutes,
    // 3.5 from SV, 1.5 beyond the limit, (3 × 1 + 2 × 1.5) / 60 °C·h.
    static const QRegularExpression row(QStringLiteral(
        R"(T1\s+溫度\s+2026/12/01\s+2026/12/02\s+5 分 00 秒\s+43.5 °C\s+2026/12/02\s+)"
        R"(3.50\s+1.50\s+0.100\s+75\s+50\s*\n.*23:57:00\s+00:02:00\s+00:00:00)"));
    QVERIFY2(row.match(text).hasMatch(), qPrintable(text));
    for (const char* totals :
         {R"(允差內\s+0.25 小時 \(75.0 %\)\s+0.33 小時 \(100.0 %\))",
          R"(允差外\s+0.08 小時 \(25.0 %\)\s+0.00 小時 \(0.0 %\))", R"(超限次數\s+1\s+0)",
          // By hand: 15 records at 40, 3 at 43 and 2 at 43.5, a minute each.
          R"(MKT\s+40.90 °C)", R"(算術平均\s+40.80 °C)",
          R"(期間\s+2026/12/01 23:50:00 – 2026/12/02 00:10:00)", R"(涵蓋率\s+100.0 %)"})
        QVERIFY2(QRegularExpression(QString::fromUtf8(totals)).match(text).hasMatch(), totals);
    QVERIFY(text.contains(QStringLiteral("設定值沒有變更")));
    QVERIFY(text.contains(QStringLiteral("2027/01/02 09:30:00")));
    for (const char* role : {"製表", "審核", "核准"})
        QVERIFY(text.contains(QString::fromUtf8(role)));
    QVERIFY(pdfText(out(QStringLiteral("joined.pdf")), false)
                .remove(QLatin1Char('\n'))
                .contains(QStringLiteral("--preset 40/75 ") + fixturePath(kMorning)));
}

void TestReviewReport::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // "<out>" for the report's path
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text"); // in the report, or in the message
    const QString evening = fixturePath(kEvening);
    const QString morning = fixturePath(kMorning);
    const QString report = QStringLiteral("--report");

    QTest::newRow("built-in preset")
        << QStringList{report, "<out>", "--preset", "40/75", evening} << 0 << kEveningSha;
    QTest::newRow("own preset, from our settings file")
        << QStringList{report, "<out>", "--preset", "Chamber 4", evening} << 0 << "SV ± 1.5 °C";
    QTest::newRow("bands by hand, in English")
        << QStringList{"--lang",      "en",    report,         "<out>", "--band-temp", "sv-2:sv+2",
                       "--band-humi", "70:80", "--hysteresis", "0.3",   morning,       evening}
        << 0 << "--band-temp sv-2:sv+2 --band-humi 70:80 --hysteresis 0.3";

    QTest::newRow("a file missing")
        << QStringList{report, "<out>", "--preset", "40/75", out("none.DAT")} << 2
        << "does not exist";
    QTest::newRow("no band") << QStringList{report, "<out>", evening} << 2 << "--preset";
    QTest::newRow("unknown preset")
        << QStringList{report, "<out>", "--preset", "50/50", evening} << 2 << "no preset \"50/50\"";
    QTest::newRow("a band that is none")
        << QStringList{report, "<out>", "--band-temp", "42:38", "--band-humi", "70:80", evening}
        << 2 << "is no band";
    QTest::newRow("a report option alone")
        << QStringList{"--preset", "40/75", evening} << 2 << "an option of --report";
    QTest::newRow("a report over a record file")
        << QStringList{report, out("new.DAT"), "--preset", "40/75", evening} << 2
        << "no name for a report";

    QTest::newRow("a file without records")
        << QStringList{report, "<out>", "--preset", "40/75", fixturePath("report/notes.DAT")} << 1
        << "holds no records";
    QTest::newRow("a folder that is not there")
        << QStringList{report, out("nowhere/r.pdf"), "--preset", "40/75", evening} << 1
        << "cannot be written";
}

void TestReviewReport::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    const QString pdf = out(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
    arguments.replaceInStrings(QStringLiteral("<out>"), pdf);
    const Run run = runProgram(arguments, config_);
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0) {
        QCOMPARE(run.errors.count(QLatin1Char('\n')), 1);
        QVERIFY2(run.errors.contains(text), qPrintable(run.errors));
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
    const QString written = pdfText(pdf, false).remove(QLatin1Char('\n'));
    QVERIFY2(written.contains(text), qPrintable(written));
    if (arguments.contains(QStringLiteral("en")))
        QVERIFY(written.contains(QStringLiteral("Page 1 of 3")));
}

void TestReviewReport::failedWriteKeepsTheReportThere()
{
    QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("report.pdf"));
    writeTestFile(pdf, "the report of last week");
    const Run run = runProgram({QStringLiteral("--report"), pdf, QStringLiteral("--preset"),
                                QStringLiteral("40/75"), fixturePath(kEvening)},
                               config_, 4096);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(QStringLiteral("cannot be written")), qPrintable(run.errors));
    QCOMPARE(readTestFile(pdf), QByteArray("the report of last week"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
}

QTEST_MAIN(TestReviewReport)
#include "test_review_report.moc"
