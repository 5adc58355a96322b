/*
 * Turns the facts of a review into the report's blocks of finished text, in the order the pages
 * show them. reviewReportBlocks() runs one function per section, and each appends its heading,
 * tables and notes to the same vector. Small helpers give numbers, times and missing values one
 * look throughout. The facts are read and not changed; their records and review are used through
 * pointers without a check, so both must be set. Texts are translated while the blocks are built,
 * so a later change of language needs a new build.
 */
#include "report/review_report_text.h"

#include "chart/gap_text.h"
#include "records/text_number.h"
#include "review/review_texts.h"

#include <QCoreApplication>
#include <QTimeZone>

// The context of the report's texts in the translations.
class ReportText {
    // Gives the class a static tr() without making it a QObject, so the free functions below can
    // translate.
    Q_DECLARE_TR_FUNCTIONS(ReportText)
};

namespace {

// Keeps trailing zeros, so the figures of a table column show equal decimals: 1.5 with 2 decimals
// gives "1.50".
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// A time stamp on two lines, date over time, for the narrow table columns.
QString stampCell(TimeStamp stamp)
{
    // Each blank becomes a line break, so this relies on the time text having its one blank
    // between date and time.
    return reviewTimeText(stamp).replace(QLatin1Char(' '), QLatin1Char('\n'));
}

// Gives seconds as hours with their share of the span: 5400 of 21600 seconds read 1.50 hours and
// 25.0 %. An empty span gives a share of 0 instead of dividing by zero.
QString hoursAndShare(qint64 seconds, qint64 span)
{
    const double share =
        span > 0 ? 100.0 * static_cast<double>(seconds) / static_cast<double>(span) : 0.0;
    // Both texts go in with one arg() call. The lone percent sign stays as it is, since no digit
    // follows it.
    return ReportText::tr("%1 小時 (%2 %)")
        .arg(fixed(static_cast<double>(seconds) / 3600.0, 2), fixed(share, 1));
}

// The text is built by the caller before the choice is made, so it must be possible to build it
// even when there is nothing to show.
QString noneOr(bool none, const QString& text)
{
    return none ? ReportText::tr("無") : text;
}

// A function rather than a constant, so the name is looked up in the translation in use at the
// time of the call.
QString temperatureName()
{
    return ReportText::tr("溫度");
}

QString humidityName()
{
    return ReportText::tr("濕度");
}

ReportBlock heading(const QString& text)
{
    // The braces fill ReportBlock's fields in their declared order: kind, text, header, rows.
    // Reordering those fields would break this and the other blocks built the same way.
    return {ReportBlock::Kind::Heading, text, {}, {}};
}

ReportBlock paragraph(const QString& text)
{
    return {ReportBlock::Kind::Paragraph, text, {}, {}};
}

// Gives each file a table of its own, so the figures here are those of the single files, while the
// later sections work on the merged records.
void addFileBlocks(const ReviewReportFacts& facts, std::vector<ReportBlock>& blocks)
{
    blocks.push_back(heading(ReportText::tr("記錄檔")));
    // The count in this sentence is that of the merged records, which is worth telling apart only
    // when there are several files.
    if (facts.files.size() > 1)
        blocks.push_back(paragraph(ReportText::tr("%1 個檔案依時間順序合併為一份記錄，共 %2 筆。")
                                       .arg(facts.files.size())
                                       .arg(facts.records->size())));
    for (const RecordFileFacts& file : facts.files) {
        ReportBlock table{ReportBlock::Kind::Facts, {}, {}, {}};
        const auto row = [&](const QString& name, const QString& value) {
            table.rows.push_back({name, value});
        };
        row(ReportText::tr("檔案"), file.name);
        row(ReportText::tr("大小"), ReportText::tr("%1 位元組").arg(file.size));
        row(ReportText::tr("SHA-256"), file.sha256);
        row(ReportText::tr("記錄"), QString::number(file.records));
        // A file without a first or last time shows a dash, so the row is there for each file.
        row(ReportText::tr("第一筆時間"),
            file.firstTime.isEmpty() ? QStringLiteral("—") : file.firstTime);
        row(ReportText::tr("最後一筆時間"),
            file.lastTime.isEmpty() ? QStringLiteral("—") : file.lastTime);
        // A step of 0 or less stands for no usual interval.
        row(ReportText::tr("一般間隔"), noneOr(file.usualStep <= 0, durationText(file.usualStep)));
        // The number of gaps decides between the two texts; the total length follows it in the
        // same cell.
        row(ReportText::tr("時間缺口"),
            noneOr(file.gaps.gaps == 0, ReportText::tr("%1 個，共 %2")
                                            .arg(file.gaps.gaps)
                                            .arg(durationText(file.gaps.seconds))));
        row(ReportText::tr("重複時間"), QString::number(file.duplicates));
        row(ReportText::tr("時間倒退"), QString::number(file.gaps.stepsBack));
        blocks.push_back(table);
    }
}

// Lists the settings the review was made with as names and values, then adds the rules as
// sentences, one paragraph each, so the results below can be read without the program.
void addRuleBlocks(const ReviewReportFacts& facts, std::vector<ReportBlock>& blocks)
{
    const ReviewSettings& s = facts.settings;
    const ExcursionRules& rules = s.rules;
    blocks.push_back(heading(ReportText::tr("範圍與規則")));
    ReportBlock table{ReportBlock::Kind::Facts, {}, {}, {}};
    const auto row = [&](const QString& name, const QString& value) {
        table.rows.push_back({name, value});
    };
    row(ReportText::tr("預設"), noneOr(s.presetName.isEmpty(), s.presetName));
    row(ReportText::tr("溫度範圍"), bandDescription(s.temperature, QStringLiteral("°C")));
    row(ReportText::tr("濕度範圍"), bandDescription(s.humidity, QStringLiteral("%RH")));
    // As worded, an interval must meet both conditions. With a usual interval of 60 s, a factor of
    // 3 and a minimum of 300 s, one of 200 s is over 180 s but still no gap.
    row(ReportText::tr("時間缺口"),
        ReportText::tr("間隔大於一般間隔的 %1 倍且至少 %2")
            .arg(numberToText(facts.gapRule.factor), durationText(facts.gapRule.minimumSeconds)));
    row(ReportText::tr("活化能 ΔH"),
        ReportText::tr("%1 kJ/mol").arg(numberToText(s.activationEnergy)));
    blocks.push_back(table);

    // The rules in the words the review window uses.
    for (const QString& rule :
         {timeAccountingRule(facts.records->usualTimeStep),
          excursionRule(rules, ReportText::tr("°C / %RH")), settlingRule(rules.settleSeconds)})
        blocks.push_back(paragraph(rule));
}

// Gives the cell of one row for either quantity. The row numbers follow the list of names in
// addTotalsBlocks(), so a row added or moved there must be changed here as well.
QString totalsCell(const BandTotals& totals, int row)
{
    // Shares are taken of the quantity's own span, so each column of the table stands for itself.
    const qint64 span = totals.span();
    switch (row) {
    case 0:
        return hoursAndShare(totals.inBand, span);
    case 1:
        return hoursAndShare(totals.outOfBand, span);
    case 2:
        return hoursAndShare(totals.transition, span);
    case 3:
        return hoursAndShare(totals.notAssessed, span);
    case 4:
        return ReportText::tr("%1 小時").arg(fixed(static_cast<double>(span) / 3600.0, 2));
    case 5:
        return QString::number(totals.excursions);
    case 6:
        // Without excursions there is no longest one, so the cell says so instead of showing a
        // duration.
        return noneOr(totals.excursions == 0, durationText(totals.longest));
    default:
        return QString::number(totals.overADay);
    }
}

// Writes two sections: the totals of both quantities side by side, and the mean kinetic
// temperature with what is needed to judge it.
void addTotalsBlocks(const ReviewReportFacts& facts, std::vector<ReportBlock>& blocks)
{
    const ChamberReview& review = *facts.review;
    blocks.push_back(heading(ReportText::tr("總計")));
    ReportBlock table{ReportBlock::Kind::Table, {}, {}, {}};
    // The empty first cell stands over the column of row names and keeps the header as wide as the
    // rows.
    table.header = {QString(), temperatureName(), humidityName()};
    const QString names[] = {ReportText::tr("允差內"),   ReportText::tr("允差外"),
                             ReportText::tr("過渡"),     ReportText::tr("未評估"),
                             ReportText::tr("總時間"),   ReportText::tr("超限次數"),
                             ReportText::tr("最長超限"), ReportText::tr("超過 24 小時")};
    // The bound is the number of names above. A ninth name needs a new bound and a case of its own
    // in totalsCell(), whose default would otherwise repeat the last row.
    for (int r = 0; r < 8; ++r)
        table.rows.push_back({names[r], totalsCell(review.temperature.totals, r),
                              totalsCell(review.humidity.totals, r)});
    blocks.push_back(table);

    blocks.push_back(heading(ReportText::tr("平均動力學溫度 (MKT)")));
    const KineticMean& mkt = review.kineticMean;
    ReportBlock mean{ReportBlock::Kind::Facts, {}, {}, {}};
    const auto row = [&](const QString& name, const QString& value) {
        mean.rows.push_back({name, value});
    };
    // Without a valid mean, one row gives the reason, and period, coverage and arithmetic mean are
    // left out, as they would describe nothing.
    if (!mkt.valid) {
        row(ReportText::tr("MKT"), ReportText::tr("無（記錄沒有時間）"));
    } else {
        row(ReportText::tr("MKT"), QStringLiteral("%1 °C").arg(fixed(mkt.celsius, 2)));
        row(ReportText::tr("期間"),
            QStringLiteral("%1 – %2").arg(reviewTimeText(review.windowStart),
                                          reviewTimeText(review.windowEnd)));
        // The coverage is a fraction, made a percentage here: 0.985 reads 98.5 %.
        row(ReportText::tr("涵蓋率"), QStringLiteral("%1 %").arg(fixed(100.0 * mkt.coverage, 1)));
        row(ReportText::tr("算術平均"), QStringLiteral("%1 °C").arg(fixed(mkt.arithmeticMean, 2)));
    }
    blocks.push_back(mean);
    // Stands below the table whether or not there is a mean. The formula takes kelvins, while the
    // table shows degrees Celsius.
    blocks.push_back(paragraph(kineticMeanRule(facts.settings.activationEnergy) + QLatin1Char(' ') +
                               ReportText::tr("MKT = (ΔH/R) / −ln(Σ wᵢ·e^(−ΔH/(R·Tᵢ)) / Σ wᵢ)，"
                                              "Tᵢ 為克氏溫度，wᵢ 為每筆記錄代表的時間。")));
}

// Adds one row per excursion of one quantity. The cells must keep the order and number of the
// header in addExcursionBlocks(), since nothing but their position ties them to it.
void addExcursionRows(const ReviewReportFacts& facts, bool temperature, ReportBlock& table)
{
    const QuantityReview& review = temperature ? facts.review->temperature : facts.review->humidity;
    const QString unit = temperature ? QStringLiteral("°C") : QStringLiteral("%RH");
    // An excursion gives its peak as an index into these merged records, so the review must have
    // been made from the same records as the facts hold.
    const auto& stamps = facts.records->timeStamps;
    // The index runs within one quantity, so the marks of temperature and humidity each start at
    // 1.
    for (size_t k = 0; k < review.excursions.size(); ++k) {
        const Excursion& e = review.excursions[k];
        const QString side = e.above ? ReportText::tr("高") : ReportText::tr("低");
        table.rows.push_back(
            {excursionMark(temperature, k),
             (temperature ? temperatureName() : humidityName()) + QLatin1Char('\n') + side,
             stampCell(e.start), stampCell(e.end), durationText(e.seconds),
             numberToText(e.peak) + QLatin1Char(' ') + unit,
             stampCell(stamps[static_cast<size_t>(e.peakAt)]), fixed(e.fromSetValue, 2),
             fixed(e.beyondLimit, 2),
             fixed(e.valueHours, 3) + QStringLiteral("\n") + unit + QStringLiteral("·h"),
             numberToText(e.otherPvAtPeak), numberToText(e.mvAtPeak),
             e.open ? ReportText::tr("未結束") : QString()});
    }
}

void addExcursionBlocks(const ReviewReportFacts& facts, std::vector<ReportBlock>& blocks)
{
    blocks.push_back(heading(ReportText::tr("超限")));
    // The section keeps its heading and says that there were none, so a reader can tell an empty
    // result from a section left out.
    if (facts.review->temperature.excursions.empty() && facts.review->humidity.excursions.empty()) {
        blocks.push_back(paragraph(ReportText::tr("沒有超限。")));
        return;
    }
    ReportBlock table{ReportBlock::Kind::Table, {}, {}, {}};
    table.header = QStringList{ReportText::tr("編號"),
                               ReportText::tr("量"),
                               ReportText::tr("開始"),
                               ReportText::tr("結束"),
                               ReportText::tr("持續"),
                               ReportText::tr("峰值"),
                               ReportText::tr("峰值時間"),
                               ReportText::tr("偏離 SV"),
                               ReportText::tr("超出界限"),
                               ReportText::tr("偏離時間積"),
                               ReportText::tr("峰值時\n另一量"),
                               ReportText::tr("峰值時\nMV"),
                               ReportText::tr("註")};
    // Rows are grouped by quantity, temperature first, and not merged by time. Within a group they
    // keep the review's order, which the marks number.
    addExcursionRows(facts, true, table);
    addExcursionRows(facts, false, table);
    blocks.push_back(table);
    // The notes explain the end time, which lies after the stamp of the last record out of range,
    // and the product of deviation and time, once for each unit.
    blocks.push_back(paragraph(ReportText::tr("結束為最後一筆超限記錄的時間加上它代表的時間。") +
                               QLatin1Char(' ') + deviationTimeRule(QStringLiteral("°C")) +
                               QLatin1Char(' ') + deviationTimeRule(QStringLiteral("%RH"))));
}

// Adds one row per change of the set value. Overshoot is shown for each step, the figures after
// settling just for those that settled.
void addStepRows(const SetValueSteps& steps, bool temperature, ReportBlock& table)
{
    const QString unit = temperature ? QStringLiteral("°C") : QStringLiteral("%RH");
    for (const SetValueStep& step : steps) {
        QStringList row = {
            temperature ? temperatureName() : humidityName(), stampCell(step.time),
            QStringLiteral("%1 → %2 %3").arg(numberToText(step.from), numberToText(step.to), unit),
            fixed(step.overshoot, 2), fixed(step.overshootPercent, 1) + QStringLiteral(" %")};
        // Both branches add four cells to the five above, which makes the nine of the header. A
        // column added to one branch must be added to the other, or the cells after it shift.
        if (step.settled)
            row << durationText(step.settlingSeconds) << fixed(step.meanError, 2)
                << fixed(step.errorDeviation, 2)
                << QStringLiteral("± ") + fixed(step.fluctuation, 2);
        else
            row << ReportText::tr("未穩定") << QStringLiteral("—") << QStringLiteral("—")
                << QStringLiteral("—");
        table.rows.push_back(row);
    }
}

void addStepBlocks(const ReviewReportFacts& facts, std::vector<ReportBlock>& blocks)
{
    blocks.push_back(heading(ReportText::tr("設定值變更")));
    const ChamberReview& review = *facts.review;
    // One quantity with changes is enough for the table; the other then adds no rows.
    if (review.temperatureSteps.empty() && review.humiditySteps.empty()) {
        blocks.push_back(paragraph(ReportText::tr("設定值沒有變更。")));
        return;
    }
    ReportBlock table{ReportBlock::Kind::Table, {}, {}, {}};
    table.header = QStringList{ReportText::tr("量"),
                               ReportText::tr("時間"),
                               ReportText::tr("設定值"),
                               ReportText::tr("過衝"),
                               ReportText::tr("過衝 %"),
                               ReportText::tr("穩定時間"),
                               ReportText::tr("穩定後\nPV − SV 平均"),
                               ReportText::tr("標準差"),
                               ReportText::tr("波動度 ±")};
    addStepRows(review.temperatureSteps, true, table);
    addStepRows(review.humiditySteps, false, table);
    blocks.push_back(table);
    // The same rule stands in the section on rules; it is repeated here because the settling times
    // in the table depend on it.
    blocks.push_back(paragraph(settlingRule(facts.settings.rules.settleSeconds)));
    blocks.push_back(paragraph(overshootRule() + QLatin1Char(' ') + errorAfterSettlingRule() +
                               QLatin1Char(' ') + fluctuationRule()));
}

// Tells how the report came about and how to make it again, and ends with the lines to sign.
void addMadeBlocks(const ReviewReportFacts& facts, std::vector<ReportBlock>& blocks)
{
    blocks.push_back(heading(ReportText::tr("報告來源")));
    ReportBlock table{ReportBlock::Kind::Facts, {}, {}, {}};
    table.rows.push_back(
        {ReportText::tr("程式"), QStringLiteral("QM820_VEriz %1").arg(facts.programVersion)});
    // Case matters in this pattern: MM is the month and mm the minute, and HH counts hours from 0
    // to 23.
    table.rows.push_back(
        {ReportText::tr("製作時間"), facts.madeAt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))});
    blocks.push_back(table);
    blocks.push_back(paragraph(ReportText::tr("以下指令可再製作相同的報告：")));
    // The command goes in as a block of code, which may be broken anywhere, since a long path
    // might offer no blank to break at.
    blocks.push_back({ReportBlock::Kind::Code, facts.commandLine, {}, {}});

    ReportBlock signatures{ReportBlock::Kind::Signatures, {}, {}, {}};
    // The header names what is to be filled in, while each row holds just its role.
    signatures.header = {ReportText::tr("姓名 / 簽名"), ReportText::tr("日期")};
    for (const QString& role :
         {ReportText::tr("製表"), ReportText::tr("審核"), ReportText::tr("核准")})
        signatures.rows.push_back({role});
    blocks.push_back(signatures);
}

} // namespace

QString reviewReportTitle()
{
    return ReportText::tr("溫濕度試驗審查報告");
}

// Turns an index counted from 0 into a mark counted from 1: index 0 of temperature is T1, index 2
// of humidity is H3. The letter keeps the marks of the two quantities apart.
QString excursionMark(bool temperature, size_t index)
{
    return (temperature ? QStringLiteral("T%1") : QStringLiteral("H%1")).arg(index + 1);
}

// The order of the calls is the order of the report, as each section is added at the end.
std::vector<ReportBlock> reviewReportBlocks(const ReviewReportFacts& facts)
{
    std::vector<ReportBlock> blocks;
    blocks.push_back({ReportBlock::Kind::Title, reviewReportTitle(), {}, {}});
    addFileBlocks(facts, blocks);
    addRuleBlocks(facts, blocks);
    blocks.push_back(heading(ReportText::tr("圖表")));
    // Carries no text or rows; it holds the chart's place between the rules and the totals.
    blocks.push_back({ReportBlock::Kind::Chart, {}, {}, {}});
    addTotalsBlocks(facts, blocks);
    addExcursionBlocks(facts, blocks);
    addStepBlocks(facts, blocks);
    addMadeBlocks(facts, blocks);
    return blocks;
}
