#include "chart/print_page.h"

#include "chart/gap_text.h"

#include <QCoreApplication>
#include <QStringList>

QString printFooterText(const PrintFooterFacts& facts)
{
    QStringList parts;
    if (!facts.fileName.isEmpty())
        parts.append(QCoreApplication::translate("PrintFooter", "檔案: %1").arg(facts.fileName));
    if (facts.records > 0)
        parts.append(QCoreApplication::translate("PrintFooter", "記錄: %1 – %2 (%3 筆)")
                         .arg(facts.firstTime, facts.lastTime)
                         .arg(facts.records));
    if (const QString gaps = gapTotalsText(facts.gaps); !gaps.isEmpty())
        parts.append(gaps);
    // The time stamps' own form, so that the line reads alike throughout.
    parts.append(QCoreApplication::translate("PrintFooter", "列印時間: %1")
                     .arg(facts.printedAt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))));
    // Wide gaps keep the parts apart on paper.
    return parts.join(QStringLiteral("    "));
}
