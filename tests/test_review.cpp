// The review's accounting on small synthetic recordings whose answers are
// known: the time each record stands for, excursions and their figures,
// totals, set-value steps and the mean kinetic temperature.

#include "records/record_file.h"
#include "review/chamber_review.h"
#include "review/control_quality.h"
#include "review/cursor_pair.h"
#include "review/excursions.h"
#include "settings/own_settings.h"
#include "test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stamps here count seconds from 1970/01/01, so k10h is 36000 and k10h + 3600 means 11:00.
constexpr TimeStamp k10h = 10 * 3600; // 1970/01/01 10:00:00

// A recording a minute apart from 10:00, of temperature only: SV and PV per
// record (MV 50 %), with the humidity PV at 60.
struct Recording {
    // The five vectors run in parallel: index k in each belongs to record k. add() pushes to all
    // five at once, which keeps their lengths equal.
    std::vector<TimeStamp> stamps;
    std::vector<double> sv, pv, mv, otherPv;

    // kNoTime + 1 marks "no stamp given". kNoTime itself can't serve for that, as it is a real
    // value for a record whose time is missing.
    void add(double setValue, double processValue, TimeStamp at = kNoTime + 1)
    {
        // Without a stamp the first record falls at 10:00 and a later one 60 s after the record
        // before it. After an explicit stamp the minute steps go on from there, so a gap needs
        // only one record with a stamp of its own.
        stamps.push_back(at != kNoTime + 1 ? at : stamps.empty() ? k10h : stamps.back() + 60);
        sv.push_back(setValue);
        pv.push_back(processValue);
        mv.push_back(50);
        otherPv.push_back(60);
    }
    void addMany(int count, double setValue, double processValue)
    {
        for (int k = 0; k < count; ++k)
            add(setValue, processValue);
    }
    // Worked out anew from the stamps on each call, so records added in between are counted. 60 is
    // the usual step in seconds.
    RecordTime time() const { return recordTimeOf(stamps, 60, GapRule{}); }
    QuantityReview review(const ToleranceBand& band, const ExcursionRules& rules = {}) const
    {
        // The order in the braces is set value, process value, manipulated value; all three are
        // plain doubles, so a swap would still compile.
        return reviewQuantity({sv, pv, mv}, otherPv, stamps, time(), band, rules);
    }
};

// With the set value of 25 used in most recordings here this is 2 degrees either way, but the
// limits stay put when the set value moves.
const ToleranceBand k25 = ToleranceBand::fixed(23, 27);

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data fills a table
// first, and the slot of the same name without the ending then runs once per row. Renaming one of
// such a pair means renaming the other.
class TestReview : public QObject {
    Q_OBJECT

private slots:
    void recordTimeCapsStepsAndLeavesGapsOut();
    void excursionAtKnownTimeAndLength();
    void excursionRules_data();
    void excursionRules();
    void excursionTouchingGapIsOpenAndGapNotAssessed();
    void setValueStepSettlesWithKnownOvershoot();
    void meanKineticTemperature_data();
    void meanKineticTemperature();
    void cursorsTellDifferenceRateAndStretch();
    void bandTexts_data();
    void bandTexts();
    void presetsAreStoredAndFound();
    void reviewSettingsAreStored_data();
    void reviewSettingsAreStored();
    void recordsWithoutTimesAreNotAssessed();
    void excursionViewHasItsMargins_data();
    void excursionViewHasItsMargins();
};

void TestReview::recordTimeCapsStepsAndLeavesGapsOut()
{
    // Steps: 60, 90 (capped at the usual 60), a 2 h gap, a step back, none.
    const std::vector<TimeStamp> stamps = {0, 60, 150, 150 + 7200, 100, kNoTime, 160};
    // The 90 s step is split into 60 s counted and 30 s unassessed without a break, while the 7200
    // s step is split into 60 and 7140 and does break.
    const RecordTime time = recordTimeOf(stamps, 60, GapRule{});
    // The record before the step back (7350 to 100) stands for no time, but the one before the
    // missing stamp still gets the usual 60 s, as does the last record, which has no successor to
    // measure against.
    QCOMPARE(time.seconds, (RecordSeconds{60, 60, 60, 0, 60, 0, 60}));
    QCOMPARE(time.unassessedAfter, (RecordSeconds{0, 30, 7140, 0, 0, 0, 0}));
    // A missing stamp breaks the recording on both sides: after the record before it and after the
    // untimed record itself.
    QCOMPARE(time.breakAfter, (std::vector<bool>{false, false, true, true, true, true, false}));
}

void TestReview::excursionAtKnownTimeAndLength()
{
    // 60 + 30 + 1 + 29 records make 120 minutes. The figures checked below all follow from these
    // counts.
    Recording r;
    r.addMany(60, 25, 25); // 10:00-10:59 in band
    r.addMany(30, 25, 28); // 11:00-11:29 one degree above 27
    r.add(25, 29.5);       // 11:30 the peak
    r.addMany(29, 25, 25); // back in band
    const QuantityReview review = r.review(k25);

    QCOMPARE(review.excursions.size(), size_t(1));
    const Excursion& e = review.excursions.front();
    QVERIFY(e.above);
    QCOMPARE(e.start, k10h + 3600);
    // The end is the last record outside, 11:30, plus the minute it stands for, so 11:31 and not
    // 11:30.
    QCOMPARE(e.end, k10h + 3600 + 31 * 60);
    QCOMPARE(e.seconds, qint64(31 * 60));
    QCOMPARE(e.peak, 29.5);
    // An index into the records, counted from 0: 60 in band and 30 at 28 come before the peak.
    QCOMPARE(e.peakAt, qsizetype(90));
    // The peak is measured twice: 29.5 - 25 from the set value, and 29.5 - 27 beyond the limit
    // that was crossed.
    QCOMPARE(e.fromSetValue, 4.5);
    QCOMPARE(e.beyondLimit, 2.5);
    // Degrees beyond the limit times hours: 30 minutes at 1 degree give 0.5, and one minute at 2.5
    // degrees adds 2.5 / 60.
    QCOMPARE(e.valueHours, 0.5 + 2.5 / 60);
    QCOMPARE(e.otherPvAtPeak, 60.0);
    QCOMPARE(e.mvAtPeak, 50.0);
    QVERIFY(!e.open);
    QCOMPARE(review.totals.outOfBand, qint64(31 * 60));
    // 60 records before the excursion and 29 after it. In-band and out-of-band time add up to the
    // whole span, as there is no gap or transition here.
    QCOMPARE(review.totals.inBand, qint64(89 * 60));
    QCOMPARE(review.totals.span(), qint64(120 * 60));
}

void TestReview::excursionRules_data()
{
    QTest::addColumn<QList<double>>("pv"); // a minute apart, SV 25, band 23..27
    QTest::addColumn<double>("hysteresis");
    QTest::addColumn<int>("mergeSeconds");
    QTest::addColumn<int>("minimumSeconds");
    QTest::addColumn<QList<int>>("excursions"); // seconds of each, in order

    // Only 27.5 lies outside 23..27. Its excursion lasts the 60 s up to the next record, which the
    // minimum of 120 s then drops.
    const QList<double> blip = {25, 25, 27.5, 25, 25};
    QTest::newRow("one record lasts one step") << blip << 0.0 << 0 << 0 << QList<int>{60};
    QTest::newRow("shorter than the minimum: not listed")
        << blip << 0.0 << 0 << 120 << QList<int>{};
    // The single 25 in the middle separates the two excursions by 60 s. With a merge interval of
    // 120 they become one that includes that minute in band: 60 + 60 + 120 = 240.
    const QList<double> twice = {25, 28, 25, 28, 28, 25};
    QTest::newRow("apart") << twice << 0.0 << 0 << 0 << QList<int>{60, 120};
    QTest::newRow("merged when closer than the interval")
        << twice << 0.0 << 120 << 0 << QList<int>{240};
    // A hysteresis of 0.3 moves the way back in from 27 to 26.7. So 26.8 still belongs to the
    // excursion and 26.5 ends it, two records instead of one.
    const QList<double> hovering = {25, 28, 26.8, 26.5, 25};
    QTest::newRow("no hysteresis") << hovering << 0.0 << 0 << 0 << QList<int>{60};
    QTest::newRow("back inside by the hysteresis only")
        << hovering << 0.3 << 0 << 0 << QList<int>{120};
    QTest::newRow("below") << QList<double>{25, 22, 22, 25} << 0.0 << 0 << 0 << QList<int>{120};
}

void TestReview::excursionRules()
{
    // QFETCH looks a column up by the variable's name and type, so both must match the addColumn
    // calls of the _data slot.
    QFETCH(QList<double>, pv);
    QFETCH(double, hysteresis);
    QFETCH(int, mergeSeconds);
    QFETCH(int, minimumSeconds);
    QFETCH(QList<int>, excursions);
    Recording r;
    for (const double value : pv)
        r.add(25, value);
    ExcursionRules rules;
    rules.hysteresis = hysteresis;
    rules.mergeSeconds = mergeSeconds;
    rules.minimumSeconds = minimumSeconds;
    // Comparing the whole list checks the number of excursions, their order and their lengths in
    // one go. An empty list stands for nothing listed.
    QList<int> seconds;
    for (const Excursion& e : r.review(k25, rules).excursions)
        seconds << int(e.seconds);
    QCOMPARE(seconds, excursions);
}

void TestReview::excursionTouchingGapIsOpenAndGapNotAssessed()
{
    Recording r;
    r.addMany(10, 25, 25);
    r.addMany(5, 25, 28);
    // The last record before the gap is at 10:14, so this one falls at 12:14 and the ten that
    // follow run on by the minute.
    r.add(25, 28, r.stamps.back() + 7200); // after a 2 h gap, still above
    r.addMany(10, 25, 25);
    const QuantityReview review = r.review(k25);

    // Records above the band on both sides of the gap count as one excursion, marked open because
    // what happened in between is unknown.
    QCOMPARE(review.excursions.size(), size_t(1));
    QVERIFY(review.excursions.front().open);
    // The record before the gap still stands for its usual minute; only the rest of the two hours
    // is left unassessed.
    QCOMPARE(review.totals.notAssessed, qint64(7200 - 60));
    // Five records before the gap and one after it. The gap adds nothing to the time out of band.
    QCOMPARE(review.totals.outOfBand, qint64(6 * 60));
    // The span includes the unassessed time: 26 records of 60 s plus 7140 s are 8700 s, the 145
    // minutes from 10:00 to 12:25.
    QCOMPARE(review.totals.span(), r.stamps.back() + 60 - r.stamps.front());
}

void TestReview::setValueStepSettlesWithKnownOvershoot()
{
    // 25 -> 40 at 10:10; PV climbs 5 a minute, overshoots to 43.5 at 10:14,
    // and is in 38..42 from 10:16 on.
    Recording r;
    // These records give the step a set value to start from; the change is found at the eleventh
    // record, 10:10.
    r.addMany(10, 25, 25);
    for (const double pv : {30.0, 35.0, 40.0, 43.0, 43.5, 42.5, 41.0, 40.0, 39.0})
        r.add(40, pv);
    r.addMany(20, 40, 40);
    // The band moves with the set value, so it is 23..27 before the step and 38..42 after it.
    const ToleranceBand band = ToleranceBand::aroundSv(2);
    const SetValueSteps steps = setValueSteps({r.sv, r.pv, r.mv}, r.stamps, r.time(), band, 600);

    QCOMPARE(steps.size(), size_t(1));
    const SetValueStep& step = steps.front();
    QCOMPARE(step.from, 25.0);
    QCOMPARE(step.to, 40.0);
    QVERIFY(step.settled);
    // PV is already in the band at 10:12 with 40 but leaves it again at 10:13, so settling counts
    // to 10:16, after which it stays inside.
    QCOMPARE(step.settlingSeconds, qint64(6 * 60));
    QCOMPARE(step.overshoot, 3.5);
    // The overshoot is related to the size of the step, 40 - 25 = 15, which gives about 23.3 %.
    QCOMPARE(step.overshootPercent, 100.0 * 3.5 / 15);
    QCOMPARE(step.fluctuation, 1.0); // 41 .. 39
    // The 23 records from 10:16 on are 41, 40, 39 and twenty at 40, so the errors cancel to 0.
    // QCOMPARE's relative comparison of doubles is of no use around zero, hence the absolute
    // limit.
    QVERIFY(std::abs(step.meanError - (1.0 + 0 - 1.0) / 23) < 1e-12);

    // Until it settled the records are in transition, neither in nor out.
    const QuantityReview review = r.review(band);
    // The six records from 10:10 to 10:15. Five of them lie outside 38..42 and would otherwise be
    // reported as an excursion.
    QCOMPARE(review.totals.transition, qint64(6 * 60));
    QCOMPARE(review.totals.outOfBand, qint64(0));
    QVERIFY(review.excursions.empty());
}

void TestReview::meanKineticTemperature_data()
{
    // Warm records weigh more than cold ones, so the result lies above the arithmetic mean: 26.26
    // against 25 for the halves, 23.64 against 22.5 for the quarters. A constant temperature must
    // come back unchanged.
    QTest::addColumn<QList<double>>("celsius"); // a minute apart
    QTest::addColumn<double>("expected");       // worked out by hand from the formula
    QTest::newRow("constant") << QList<double>{25, 25, 25} << 25.0;
    QTest::newRow("half at 20, half at 30") << QList<double>{20, 30} << 26.2598777117;
    QTest::newRow("three quarters at 20") << QList<double>{20, 20, 20, 30} << 23.6444439005;
}

void TestReview::meanKineticTemperature()
{
    QFETCH(QList<double>, celsius);
    QFETCH(double, expected);
    Recording r;
    for (const double t : celsius)
        r.add(25, t);
    // The leading :: is needed: inside the class the plain name means this test slot, which hides
    // the free function. The last record stands for a full minute too, so {20, 30} really is half
    // and half.
    const KineticMean mean = ::meanKineticTemperature(r.pv, r.time());
    QVERIFY(mean.valid);
    QVERIFY2(std::abs(mean.celsius - expected) < 1e-6,
             qPrintable(QString::number(mean.celsius, 'f', 10)));
    // The recording has no gaps, so the mean rests on its whole span.
    QCOMPARE(mean.coverage, 1.0);
}

void TestReview::cursorsTellDifferenceRateAndStretch()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("a.DAT");
    // The three good records are a minute apart; the fourth has a date that can't be read and so
    // no time, though its values are fine.
    writeTestFile(path, "1\t2024/03/01\t10:00:00\t25\t24.0\t50\t60\t58\t30\r\n"
                        "2\t2024/03/01\t10:01:00\t25\t27.0\t55\t60\t59\t31\r\n"
                        "3\t2024/03/01\t10:02:00\t25\t25.0\t60\t60\t60\t32\r\n"
                        "4\tbad\t10:03:00\t25\t25.0\t60\t60\t60\t32\r\n");
    RecordSet records;
    QCOMPARE(readRecordFile(path, records), RecordFileResult::Replaced);

    // The later record is given first; the pair must come back with a before b, or the difference
    // and the rates would change sign.
    const CursorPair pair = cursorPairOf(records, 2, 0); // either order
    QCOMPARE(pair.a, qsizetype(0));
    QCOMPARE(pair.b, qsizetype(2));
    QCOMPARE(pair.seconds, std::optional<qint64>(120));
    const CursorSeries& pv = pair.series[TempPV];
    QCOMPARE(pv.atA, 24.0);
    QCOMPARE(pv.atB, 25.0);
    QCOMPARE(pv.difference, 1.0);
    // One degree over 120 s is 0.5 a minute, or 30 an hour.
    QCOMPARE(pv.perMinute, std::optional<double>(0.5));
    QCOMPARE(pv.perHour, std::optional<double>(30.0));
    // Both cursors' own records belong to the stretch: (24 + 27 + 25) / 3. The maximum of 27 is at
    // neither cursor but at the record between them.
    QCOMPARE(pv.mean, 76.0 / 3);
    QCOMPARE(pv.min, 24.0);
    QCOMPARE(pv.max, 27.0);

    // A record without a time: no time apart, no rate.
    const CursorPair untimed = cursorPairOf(records, 1, 3);
    QVERIFY(!untimed.seconds);
    QVERIFY(!untimed.series[TempPV].perMinute);
    // Minimum, maximum and mean need no times, so they are still given for records 1 to 3.
    QCOMPARE(untimed.series[TempPV].max, 27.0);
}

void TestReview::bandTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("written"); // as stored again
    QTest::newRow("fixed") << "23:27" << true << "23:27";
    QTest::newRow("fixed, blanks and decimals") << " 37.5 : 42.25 " << true << "37.5:42.25";
    // The colon alone separates the limits; a minus is read as the sign of the number after it.
    QTest::newRow("negative limits") << "-5:-1" << true << "-5:-1";
    QTest::newRow("around SV") << "sv-2:sv+2" << true << "sv-2:sv+2";
    // The text is stored in one normal form, lower case and without blanks, and the distances
    // below and above the set value may differ.
    QTest::newRow("around SV, uneven, capitals") << "SV - 1.5 : SV + 3" << true << "sv-1.5:sv+3";
    // For texts that are no band the last column stays empty and is not compared.
    QTest::newRow("low above high") << "27:23" << false << "";
    QTest::newRow("one limit") << "23" << false << "";
    QTest::newRow("words") << "low:high" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestReview::bandTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, written);
    const std::optional<ToleranceBand> band = bandFromText(text);
    // Checked before the band is used, so a text wrongly refused fails here and is not passed over
    // by the condition below.
    QCOMPARE(band.has_value(), valid);
    if (band)
        QCOMPARE(bandText(*band), written);
}

void TestReview::presetsAreStoredAndFound()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("QM820_VEriz.conf");
    // One good band does not save a preset: broken has a readable humidity, but its temperature is
    // not a band. The [gaps] section is there to see whether writing presets disturbs it.
    writeTestFile(path, "[gaps]\nfactor=4\n[presets]\nbroken/temperature=nonsense\n"
                        "broken/humidity=55:65\n");
    QVERIFY(readBandPresets(path).empty()); // a preset that cannot be read is left out

    // The names are chosen to be awkward as keys: a slash, which also separates name and quantity
    // in the file, a percent sign, a comma, blanks and characters outside ASCII.
    const std::vector<BandPreset> own = {
        {QStringLiteral("Chamber 4, 40/75 %"), ToleranceBand::aroundSv(1.5),
         ToleranceBand::fixed(70, 80)},
        {QStringLiteral("溫濕度箱"), ToleranceBand::fixed(20, 30), ToleranceBand::aroundSv(3)}};
    QVERIFY(writeBandPresets(path, own));
    const std::vector<BandPreset> read = readBandPresets(path);
    // Equal sizes also show that the unreadable preset does not turn up again after the write.
    QCOMPARE(read.size(), own.size());
    for (const BandPreset& preset : own) {
        const auto found = findBandPreset(preset.name, read);
        QVERIFY2(found, qPrintable(preset.name));
        QVERIFY(found->temperature == preset.temperature);
        QVERIFY(found->humidity == preset.humidity);
    }
    QCOMPARE(readGapRule(path).factor, 4.0); // the other settings stay

    // The list read holds just the two own presets, so this one is found among the built-in ones.
    const auto builtIn = findBandPreset(QStringLiteral("40/75"), read);
    QVERIFY(builtIn);
    QVERIFY(builtIn->temperature == ToleranceBand::fixed(38, 42));
    QVERIFY(builtIn->humidity == ToleranceBand::fixed(70, 80));
    QVERIFY(!findBandPreset(QStringLiteral("50/50"), read));
}

void TestReview::reviewSettingsAreStored_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("temperature"); // as read back
    QTest::addColumn<qint64>("minimumSeconds");
    QTest::addColumn<double>("activationEnergy");
    QTest::newRow("none") << QByteArray() << "sv-2:sv+2" << qint64(0) << 83.144;
    QTest::newRow("set") << QByteArray("[review]\ntemperature=38:42\nminimumSeconds=300\n"
                                       "activationEnergy=90\n")
                         << "38:42" << qint64(300) << 90.0;
    // Three values that can be parsed but make no sense: low above high, a negative time and an
    // energy of zero. They give the same result as an empty file.
    QTest::newRow("nonsense gives the defaults")
        << QByteArray("[review]\ntemperature=42:38\nminimumSeconds=-5\nactivationEnergy=0\n")
        << "sv-2:sv+2" << qint64(0) << 83.144;
}

void TestReview::reviewSettingsAreStored()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, temperature);
    QFETCH(qint64, minimumSeconds);
    QFETCH(double, activationEnergy);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("QM820_VEriz.conf");
    writeTestFile(path, file);
    const ReviewSettings read = readReviewSettings(path);
    // Compared as text, which also shows that the default band is written the way a user would
    // type it.
    QCOMPARE(bandText(read.temperature), temperature);
    QCOMPARE(read.rules.minimumSeconds, minimumSeconds);
    QCOMPARE(read.activationEnergy, activationEnergy);

    // Written and read again, the same; the bands' switch is kept beside.
    QVERIFY(writeBandsShown(path, true));
    // Written after the bands' switch on purpose: the check at the end would fail if this call
    // replaced the whole file.
    QVERIFY(writeReviewSettings(path, read));
    QVERIFY(readReviewSettings(path) == read);
    QVERIFY(readBandsShown(path));
}

void TestReview::recordsWithoutTimesAreNotAssessed()
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("a.DAT");
    // PV 30 is outside the default band of the first record, 23..27, so only the missing time
    // keeps it from being an excursion.
    writeTestFile(path, "1\tx\ty\t25\t30\t50\t60\t60\t30\r\n"
                        "2\tx\ty\t30\t30\t50\t60\t60\t30\r\n");
    RecordSet records;
    QCOMPARE(readRecordFile(path, records), RecordFileResult::Replaced);
    records.findGaps(GapRule{});
    const ChamberReview review = reviewChamber(records, ReviewSettings{}, GapRule{});
    QVERIFY(review.temperature.excursions.empty());
    // The span counts unassessed time as well, so zero means that these records add no time of any
    // kind.
    QCOMPARE(review.temperature.totals.span(), qint64(0));
    // The step from 25 to 30 is seen in the set values alone, so it is found even without times.
    QCOMPARE(review.temperatureSteps.size(), size_t(1));
    // A mean weighted by time has nothing to weigh here, and is marked invalid instead of giving a
    // number.
    QVERIFY(!review.kineticMean.valid);
    QCOMPARE(review.windowStart, kNoTime);
}

void TestReview::excursionViewHasItsMargins_data()
{
    // An excursion of records 100..139, 10:00:00 to 10:40:00 in minute records.
    QTest::addColumn<bool>("timeAxis");
    QTest::addColumn<qsizetype>("records");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    // On the record axis the length is 139 - 100 = 39, so the margin is 19.5: 80.5 to 158.5. On
    // the time axis it is 2400 s, so the margin is 1200 s.
    const double start = 36000.0;
    QTest::newRow("records, half its length each side")
        << false << qsizetype(1000) << 80.5 << 158.5;
    // With 150 records the last index is 149, which cuts the right side only; the left margin
    // keeps its full 19.5.
    QTest::newRow("records, cut at the last record") << false << qsizetype(150) << 80.5 << 149.0;
    QTest::newRow("seconds on a time axis")
        << true << qsizetype(1000) << start - 1200.0 << start + 2400.0 + 1200.0;
}

void TestReview::excursionViewHasItsMargins()
{
    QFETCH(bool, timeAxis);
    QFETCH(qsizetype, records);
    QFETCH(double, from);
    QFETCH(double, to);
    // Only the position and the times are filled in, as the view expected here depends on nothing
    // else in the excursion.
    Excursion excursion;
    excursion.first = 100;
    excursion.last = 139;
    excursion.start = 36000;
    excursion.end = 36000 + 2400;
    const ExcursionView view = excursionView(excursion, timeAxis, 60, records);
    QCOMPARE(view.from, from);
    QCOMPARE(view.to, to);
}

// Runs without creating an application object, which is enough for calculations and files but
// would not do for widgets.
QTEST_APPLESS_MAIN(TestReview)
#include "test_review.moc"
