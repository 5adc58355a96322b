#include "services/desktop/qt_dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTest>

class TestSaveFileDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); } // the dialog saves its state
    void filterShowsItsDescriptionOnce_data();
    void filterShowsItsDescriptionOnce();
    void chosenFilterIsItsPlace();
};

void TestSaveFileDialog::filterShowsItsDescriptionOnce_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("capture") << "BMP FILES(*.BMP)|*.BMP" << QStringList{"BMP FILES(*.BMP)"};
    QTest::newRow("two entries") << "Pictures|*.BMP|All files|*"
                                 << QStringList{"Pictures", "All files"};
}

void TestSaveFileDialog::filterShowsItsDescriptionOnce()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the one whose texts can be read
    setUpSaveDialog(dialog, filter);

    const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QStringList texts;
    for (int i = 0; i < types->count(); ++i)
        texts.append(types->itemText(i));
    QCOMPARE(texts, shown);
    // The pattern still filters the listed files.
    QCOMPARE(dialog.nameFilters().first(),
             qtNameFilter(filter).section(QStringLiteral(";;"), 0, 0));
    QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialog.defaultSuffix().isEmpty());
}

// The filter entry the user picks comes back as its place in the list,
// also while the dialog shows the descriptions alone.
void TestSaveFileDialog::chosenFilterIsItsPlace()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    setUpSaveDialog(dialog, QStringLiteral("BMP FILES(*.BMP)|*.BMP|PNG FILES(*.PNG)|*.PNG|"
                                           "PDF FILES(*.PDF)|*.PDF"));
    QCOMPARE(chosenFilter(dialog), 0);
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    for (int entry : {2, 1, 0}) {
        types->setCurrentIndex(entry); // as a pick in the list does
        QCOMPARE(chosenFilter(dialog), entry);
    }
}

QTEST_MAIN(TestSaveFileDialog)
#include "test_save_file_dialog.moc"
