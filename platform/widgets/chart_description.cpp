#include "platform/widgets/chart_description.h"

#include <QWidget>

void describeChart(QWidget* chart, const LabelList& labels)
{
    chart->setAccessibleName(QStringLiteral("Chart"));
    if (labels.isEmpty()) {
        chart->setAccessibleDescription(QStringLiteral("Chart of six series, no records"));
        return;
    }
    const qsizetype count = labels.size();
    chart->setAccessibleDescription(
        QStringLiteral("Chart of six series, %1 %2, from %3 to %4")
            .arg(count)
            .arg(count == 1 ? QStringLiteral("record") : QStringLiteral("records"))
            .arg(labels.at(0), labels.at(count - 1)));
}
