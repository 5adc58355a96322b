/*
 * Turns bands, rules and times into the sentences and labels shown to the reader. Values pass
 * through two local helpers, so numbers and durations look alike in every text. Sentences are
 * looked up for translation by the context "ReviewTexts" and their source text, so editing a
 * source string here also cuts it off from its existing translation.
 */
#include "review/review_texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

namespace {

QString number(double value)
{
    // Six significant digits without trailing zeros: 2.0 becomes "2" and 0.25 stays "0.25".
    return QString::number(value, 'g', 6);
}

// The rules are set in minutes, and told so.
QString lengthOf(qint64 seconds)
{
    // 90 seconds become 1.5 minutes; zero and below give the word for none.
    return seconds > 0 ? QCoreApplication::translate("ReviewTexts", "%1 分鐘")
                             .arg(number(static_cast<double>(seconds) / 60.0))
                       : QCoreApplication::translate("ReviewTexts", "無");
}

} // namespace

QString bandDescription(const ToleranceBand& band, const QString& unit)
{
    if (!band.aroundSetValue)
        return QStringLiteral("%1 – %2 %3").arg(number(band.low), number(band.high), unit);
    // An exact comparison: 2 and 2 give "SV ± 2", while 1 and 3 name each side.
    if (band.below == band.above)
        return QStringLiteral("SV ± %1 %2").arg(number(band.above), unit);
    return QStringLiteral("SV −%1 / +%2 %3").arg(number(band.below), number(band.above), unit);
}

QString timeAccountingRule(qint64 usualStepSeconds)
{
    return QCoreApplication::translate(
               "ReviewTexts", "時間計算:每筆記錄代表到下一筆記錄的時間,最多一個常用間隔 (%1);"
                              "超出的時間(如記錄中斷)為「未評估」,不算在允差內。")
        .arg(lengthOf(usualStepSeconds));
}

QString excursionRule(const ExcursionRules& rules, const QString& unit)
{
    // Merge and minimum are worded first as clauses of their own, since a zero switches the rule
    // off and needs other words, not a length of none.
    const QString merge =
        rules.mergeSeconds > 0
            ? QCoreApplication::translate("ReviewTexts", "同側間隔短於 %1 者合併為一次")
                  .arg(lengthOf(rules.mergeSeconds))
            : QCoreApplication::translate("ReviewTexts", "不合併");
    const QString minimum =
        rules.minimumSeconds > 0
            ? QCoreApplication::translate("ReviewTexts", "短於 %1 者不列出(其時間仍算在允差外)")
                  .arg(lengthOf(rules.minimumSeconds))
            : QCoreApplication::translate("ReviewTexts", "不論長短都列出");
    // One arg() call with all four texts fills the markers in a single pass, so nothing inserted
    // is searched for markers again.
    return QCoreApplication::translate(
               "ReviewTexts", "超限:PV 在允差帶外;遲滯 %1 %2(回到帶內該值以上才算結束);%3;%4。"
                              "碰到記錄中斷或資料兩端者標為「未結束」。")
        .arg(number(rules.hysteresis), unit, merge, minimum);
}

QString deviationTimeRule(const QString& unit)
{
    return QCoreApplication::translate(
               "ReviewTexts", "偏離時間積 (%1·h):每筆記錄超出最近界限的量乘以其代表的小時數之和。")
        .arg(unit);
}

QString settlingRule(qint64 settleSeconds)
{
    return QCoreApplication::translate(
               "ReviewTexts", "穩定時間:設定值改變起,到 PV 進入允差帶並停留 %1 的第一筆記錄為止;"
                              "這段時間為「過渡」,不算在帶內也不算在帶外。")
        .arg(lengthOf(settleSeconds));
}

QString overshootRule()
{
    return QCoreApplication::translate(
        "ReviewTexts", "過衝:新設定值期間 PV 越過新設定值(離開舊設定值的方向)的最大量,"
                       "及其佔設定值變化量的百分比。");
}

QString errorAfterSettlingRule()
{
    return QCoreApplication::translate(
        "ReviewTexts",
        "穩定後偏差:穩定後到下一次設定值改變為止,各筆記錄 PV − SV 的平均值與標準差。");
}

QString fluctuationRule()
{
    // A settled PV between 24.6 and 25.4 has a fluctuation of ±0.4.
    return QCoreApplication::translate("ReviewTexts",
                                       "波動度:穩定後 PV 的 ±(最大值 − 最小值)/ 2。");
}

QString kineticMeanRule(double activationKiloJoules)
{
    // Only ΔH is filled in; R is written out in the text and in its translations, so it has to be
    // kept in step by hand with the value used for the calculation.
    return QCoreApplication::translate(
               "ReviewTexts",
               "平均動力學溫度 (MKT):ΔH = %1 kJ/mol,R = 8.314 J/(mol·K),"
               "每筆記錄以其代表的時間加權,記錄中斷不計;覆蓋率為有加權的時間佔區間的比例。")
        .arg(number(activationKiloJoules));
}

QString reviewTimeText(TimeStamp stamp)
{
    if (stamp == kNoTime)
        return QStringLiteral("-");
    // Formatted in UTC, so the text does not shift with the machine's time zone or daylight
    // saving.
    return QDateTime::fromSecsSinceEpoch(stamp, QTimeZone::utc())
        .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}
