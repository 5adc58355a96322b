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

QTEST_MAIN(TestSaveFileDialog)
#include "test_save_file_dialog.moc"
