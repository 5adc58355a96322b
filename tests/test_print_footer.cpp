/*
 * Checks the line of text printed under a chart, row by row, against the facts it is built from.
 * The data method pairs a file name, a record count and gap totals with the expected footer, and
 * the test method fills the remaining facts with fixed times. Parts whose facts are missing must
 * vanish together with their separators, while the printing time stays in all four rows.
 */
#include "chart/print_page.h"

#include <QTest>

// Lets QVariant carry the type, which the data table's column and QFETCH need.
Q_DECLARE_METATYPE(GapTotals)

class TestPrintFooter : public QObject {
    Q_OBJECT

private slots:
    void footerLeavesOutWhatIsUnknown_data();
    void footerLeavesOutWhatIsUnknown();
};

void TestPrintFooter::footerLeavesOutWhatIsUnknown_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qsizetype>("records");
    QTest::addColumn<GapTotals>("gaps");
    QTest::addColumn<QString>("footer");
    const QString printed = QStringLiteral("列印時間: 2026/12/18 09:05:07");
    QTest::newRow("file and records")
        << "QM820_0301.DAT" << qsizetype(1440) << GapTotals{}
        << QStringLiteral("檔案: QM820_0301.DAT    記錄: 2026/12/01 00:00:00 – "
                          "2026/12/01 23:59:00 (1440 筆)    ") +
               printed;
    // Two gaps totalling 3 * 3600 + 600 = 11400 seconds read as 3 hours 10 minutes.
    QTest::newRow("two gaps among the records")
        << "QM820_0301.DAT" << qsizetype(1440) << GapTotals{2, 0, 3 * 3600 + 600}
        << QStringLiteral(
               "檔案: QM820_0301.DAT    記錄: 2026/12/01 00:00:00 – "
               "2026/12/01 23:59:00 (1440 筆)    時間缺口：2 個（共 3 小時 10 分）    ") +
               printed;
    QTest::newRow("blank chart: no file, no records")
        << QString() << qsizetype(0) << GapTotals{} << printed;
    QTest::newRow("file shown, no record in view")
        << "a.DAT" << qsizetype(0) << GapTotals{} << QStringLiteral("檔案: a.DAT    ") + printed;
}

void TestPrintFooter::footerLeavesOutWhatIsUnknown()
{
    QFETCH(QString, fileName);
    QFETCH(qsizetype, records);
    QFETCH(GapTotals, gaps);
    QFETCH(QString, footer);
    PrintFooterFacts facts;
    facts.fileName = fileName;
    // Both times are set even for rows without records, so there the count of 0 alone must
    // suppress the range.
    facts.firstTime = QStringLiteral("2026/12/01 00:00:00");
    facts.lastTime = QStringLiteral("2026/12/01 23:59:00");
    facts.records = records;
    facts.gaps = gaps;
    facts.printedAt = QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7));
    QCOMPARE(printFooterText(facts), footer);
}

QTEST_MAIN(TestPrintFooter)
#include "test_print_footer.moc"
