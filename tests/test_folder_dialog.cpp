// The data folder dialog.

#include "app/frm_gv_main.h"
#include "output/directory_list.h"
#include "output/frm_gv_select_folder.h"
#include "platform/clickable_label.h"
#include "tests/test_support.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

struct Fixture {
    Fixture()
    {
        QDir(data.path()).mkpath("2024/March");
        QDir(data.path()).mkpath("2023");
        QDir(data.path()).mkpath(".hidden");
        TestContext::writeFile(QDir(data.path()).filePath("2024/a.DAT"), "1\tA\tB\r\n");
        TestContext::writeFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        main = std::make_unique<frmGV_Main>(t.context);
    }
    TestContext t;
    QTemporaryDir data;
    std::unique_ptr<frmGV_Main> main;
};

} // namespace

class TestFolderDialog : public QObject {
    Q_OBJECT

private slots:
    void directoryEntries();
    void volumeRoot_data();
    void volumeRoot();
    void opensOnMainFolder();
    void missingMainFolderOpensOnProgramFolder();
    void okRightAfterOpening();
    void okAfterBrowsingMovesTheFileList();
    void cancelAfterBrowsingChangesNothing();
    void unreadableFolderKeepsThePreviousOne();
    void driveChoiceMovesToItsRoot();
};

void TestFolderDialog::directoryEntries()
{
    Fixture f;
    const QList<DirectoryEntry> entries = DirectoryListEntries(f.data.path());
    QVERIFY(entries.size() >= 3);
    QCOMPARE(entries.first().path, QStringLiteral("/"));
    QCOMPARE(entries.first().depth, 0);
    const int own = int(entries.size()) - 3;
    QCOMPARE(entries[own].path, QDir::cleanPath(f.data.path()));
    QCOMPARE(entries[own + 1].name, QStringLiteral("2023"));
    QCOMPARE(entries[own + 2].name, QStringLiteral("2024"));
    QCOMPARE(entries[own + 2].depth, entries[own].depth + 1);
}

void TestFolderDialog::volumeRoot_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    const QStringList roots = {"/", "/mnt/data", "/mnt/data2"};
    QTest::newRow("root volume") << "/home/user" << "/";
    QTest::newRow("longest root wins") << "/mnt/data/logs" << "/mnt/data";
    QTest::newRow("not a prefix by name") << "/mnt/data2/x" << "/mnt/data2";
    QTest::newRow("the root itself") << "/mnt/data" << "/mnt/data";
}

void TestFolderDialog::volumeRoot()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(VolumeRootOf(folder, {"/", "/mnt/data", "/mnt/data2"}), expected);
}

void TestFolderDialog::opensOnMainFolder()
{
    Fixture f;
    frmGV_SelectFolder dialog(f.t.context, f.main->lblFolder, f.main->tmrRefresh_List);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("選擇檔路徑"));
    QCOMPARE(dialog.Label1->text(), QStringLiteral("選擇檔路徑"));
    QCOMPARE(dialog.lblFolder->text(), native(f.data.path()));
    QCOMPARE(dialog.currentFolder(), native(f.data.path()));
    QVERIFY(dialog.Drive1->currentIndex() >= 0);
    QVERIFY(dialog.size() == QSize(430, 318));
}

void TestFolderDialog::missingMainFolderOpensOnProgramFolder()
{
    Fixture f;
    f.main->lblFolder->setText(QDir(f.data.path()).filePath("deleted"));
    frmGV_SelectFolder dialog(f.t.context, f.main->lblFolder, f.main->tmrRefresh_List);
    QCOMPARE(dialog.lblFolder->text(), native(f.t.context.programFolder));
}

void TestFolderDialog::okRightAfterOpening()
{
    Fixture f;
    f.main->lblFolder->setText(QStringLiteral("/no/such/folder"));
    frmGV_SelectFolder dialog(f.t.context, f.main->lblFolder, f.main->tmrRefresh_List);
    dialog.btnOK->click();

    const QString program = native(f.t.context.programFolder);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(TestContext::readFile(f.t.programFile("Folder.CFG")), program.toLocal8Bit() + "\r\n");
    QCOMPARE(f.main->lblFolder->text(), program);
    QVERIFY(f.main->tmrRefresh_List->isActive());
}

void TestFolderDialog::okAfterBrowsingMovesTheFileList()
{
    Fixture f;
    QCOMPARE(f.main->File1->count(), 0);
    frmGV_SelectFolder dialog(f.t.context, f.main->lblFolder, f.main->tmrRefresh_List);
    const auto entries = dialog.Dir1->findItems(QStringLiteral("2024"), Qt::MatchEndsWith);
    QCOMPARE(entries.size(), 1);
    emit dialog.Dir1->itemClicked(entries.first()); // a single click only highlights
    QCOMPARE(dialog.lblFolder->text(), native(f.data.path()));
    emit dialog.Dir1->itemActivated(entries.first());
    const QString chosen = native(QDir(f.data.path()).filePath("2024"));
    QCOMPARE(dialog.lblFolder->text(), chosen);

    dialog.btnOK->click();

    QCOMPARE(TestContext::readFile(f.t.programFile("Folder.CFG")), chosen.toLocal8Bit() + "\r\n");
    QTRY_COMPARE(f.main->File1->count(), 1);
    QCOMPARE(f.main->listFolder(), chosen);
}

void TestFolderDialog::cancelAfterBrowsingChangesNothing()
{
    Fixture f;
    const QByteArray stored = TestContext::readFile(f.t.programFile("Folder.CFG"));
    frmGV_SelectFolder dialog(f.t.context, f.main->lblFolder, f.main->tmrRefresh_List);
    QVERIFY(dialog.setCurrentFolder(QDir(f.data.path()).filePath("2023")));
    dialog.btnCancel->click();

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.main->lblFolder->text(), f.data.path());
    QCOMPARE(TestContext::readFile(f.t.programFile("Folder.CFG")), stored);
    QVERIFY(!f.main->tmrRefresh_List->isActive());
}

void TestFolderDialog::unreadableFolderKeepsThePreviousOne()
{
    Fixture f;
    frmGV_SelectFolder dialog(f.t.context, f.main->lblFolder, f.main->tmrRefresh_List);
    QVERIFY(!dialog.setCurrentFolder(QDir(f.data.path()).filePath("vanished")));
    QCOMPARE(dialog.lblFolder->text(), native(f.data.path()));
    QVERIFY(dialog.Dir1->count() > 0);
}

void TestFolderDialog::driveChoiceMovesToItsRoot()
{
    Fixture f;
    frmGV_SelectFolder dialog(f.t.context, f.main->lblFolder, f.main->tmrRefresh_List);
    const int root = dialog.Drive1->findText(QStringLiteral("/"));
    QVERIFY(root >= 0);
    dialog.Drive1->setCurrentIndex(root);
    emit dialog.Drive1->activated(root);
    QCOMPARE(dialog.lblFolder->text(), QStringLiteral("/"));
}

QTEST_MAIN(TestFolderDialog)
#include "test_folder_dialog.moc"
