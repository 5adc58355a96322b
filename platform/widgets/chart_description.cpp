/*
 * Gives a chart widget its accessible name and a description built from its data's labels: the
 * record count with the first and last label, or a note that there are none.
 */
#include "widgets/chart_description.h"

#include <QWidget>

void describeChart(QWidget* chart, const ChartDataArray& data)
{
    chart->setAccessibleName(QStringLiteral("Chart"));
    const qsizetype count = data.labelsCount();
    if (count == 0) {
        chart->setAccessibleDescription(QStringLiteral("Chart of six series, no records"));
        return;
    }
    const LabelView& labels = *data.labels();
    const qsizetype first = data.labelsFirst();
    // With first 10 and count 5, labels 10 and 14 are read; a zero count has returned above.
    chart->setAccessibleDescription(
        QStringLiteral("Chart of six series, %1 %2, from %3 to %4")
            .arg(count)
            .arg(count == 1 ? QStringLiteral("record") : QStringLiteral("records"))
            .arg(labels.at(first), labels.at(first + count - 1)));
}
