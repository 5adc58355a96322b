/*
 * Puts time gaps into short translated phrases, with durationText supplying the length in both the
 * mark and the totals.
 */
#include "chart/gap_text.h"

#include <QCoreApplication>
#include <cstdlib>

namespace {

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString durationText(qint64 seconds)
{
    // The sign is dropped here; gapMarkText tells a step back in words instead.
    const qint64 s = std::llabs(seconds);
    if (s < 60)
        return QCoreApplication::translate("GapText", "%1 秒").arg(s);
    if (s < 3600)
        return QCoreApplication::translate("GapText", "%1 分 %2 秒")
            .arg(s / 60)
            .arg(twoDigits(s % 60));
    // Smaller units are cut off, not rounded: 7199 s gives 1 hour 59 minutes, not 2 hours.
    if (s < 86400)
        return QCoreApplication::translate("GapText", "%1 小時 %2 分")
            .arg(s / 3600)
            .arg(twoDigits(s % 3600 / 60));
    return QCoreApplication::translate("GapText", "%1 天 %2 小時")
        .arg(s / 86400)
        .arg(twoDigits(s % 86400 / 3600));
}

QString gapMarkText(const TimeGap& gap)
{
    return gap.isStepBack() ? QCoreApplication::translate("GapText", "時鐘倒退 %1")
                                  .arg(durationText(gap.seconds))
                            : durationText(gap.seconds);
}

QString gapTotalsText(const GapTotals& totals)
{
    // Collecting the parts first means the separator appears only when both gaps and steps back
    // exist; steps back show a count without a duration.
    QStringList parts;
    if (totals.gaps > 0)
        parts.append(QCoreApplication::translate("GapText", "時間缺口：%1 個（共 %2）")
                         .arg(totals.gaps)
                         .arg(durationText(totals.seconds)));
    if (totals.stepsBack > 0)
        parts.append(
            QCoreApplication::translate("GapText", "時鐘倒退：%1 次").arg(totals.stepsBack));
    return parts.join(QCoreApplication::translate("GapText", "，"));
}
