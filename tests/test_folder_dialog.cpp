// The data folder dialog.

#include "folder_dialog.h"
#include "folders/directory_list.h"
#include "main_window.h"
#include "test_support.h"
#include "widgets/clickable_label.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Brings a path to the form the dialog shows, so that a doubled or trailing slash does not fail a
// comparison.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// A main window that starts on a scratch data folder. The folder has no record file at its top,
// two visible subfolders, a hidden one, and one record file in 2024, so moving to 2024 changes the
// file list from none to one.
struct Fixture {
    Fixture()
    {
        QDir(data.path()).mkpath("2024/March");
        QDir(data.path()).mkpath("2023");
        QDir(data.path()).mkpath(".hidden");
        writeTestFile(QDir(data.path()).filePath("2024/a.DAT"), "1\tA\tB\r\n");
        // Written before the window is created, so that the window starts on this folder.
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        main = std::make_unique<MainWindow>(t.context);
    }
    // Opens the data folder dialog as the user does, from the path label.
    std::function<void()> openDialog()
    {
        // Nothing is opened yet: the click happens when the returned function is called. It
        // captures this, so the fixture must outlive it.
        return [this] { emit child<ClickableLabel>(*main, "folderLabel")->clicked(); };
    }

    // Members are destroyed in reverse order: the window goes first, while the context it was
    // given and the folder still exist. Keep main last.
    TestContext t;
    QTemporaryDir data;
    std::unique_ptr<MainWindow> main;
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

// The list runs from the root down to the folder itself, followed by its direct subfolders.
void TestFolderDialog::directoryEntries()
{
    Fixture f;
    const QList<DirectoryEntry> entries = directoryListEntries(f.data.path());
    // Guards the indexing below, which counts back from the end.
    QVERIFY(entries.size() >= 3);
    QCOMPARE(entries.first().path, QStringLiteral("/"));
    QCOMPARE(entries.first().depth, 0);
    // The last three entries are the folder and its two visible subfolders. For a folder /tmp/x
    // the list would be /, tmp, x, 2023, 2024: five entries, so own is 2. A listed .hidden or
    // March would shift this and fail the checks.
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
    QTest::newRow("root volume") << "/home/user"
                                 << "/";
    // Both "/" and "/mnt/data" contain this folder; the deeper one is its volume.
    QTest::newRow("longest root wins") << "/mnt/data/logs"
                                       << "/mnt/data";
    // The text "/mnt/data" also begins this path, yet it is not a parent folder of it.
    QTest::newRow("not a prefix by name") << "/mnt/data2/x"
                                          << "/mnt/data2";
    QTest::newRow("the root itself") << "/mnt/data"
                                     << "/mnt/data";
}

void TestFolderDialog::volumeRoot()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    // The roots are passed in, so the result does not depend on what is mounted on the machine.
    QCOMPARE(volumeRootOf(folder, {"/", "/mnt/data", "/mnt/data2"}), expected);
}

void TestFolderDialog::opensOnMainFolder()
{
    Fixture f;
    FolderDialog dialog(f.t.context, f.main->dataFolder());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("選擇檔路徑"));
    QCOMPARE(child<QLabel>(dialog, "folderCaption")->text(), QStringLiteral("選擇檔路徑"));
    QCOMPARE(child<QLabel>(dialog, "folderLabel")->text(), native(f.data.path()));
    QCOMPARE(dialog.currentFolder(), native(f.data.path()));
    // An index of -1 would mean that no drive is selected.
    QVERIFY(child<QComboBox>(dialog, "driveList")->currentIndex() >= 0);
    QVERIFY(dialog.size() == QSize(430, 318));
}

void TestFolderDialog::missingMainFolderOpensOnProgramFolder()
{
    Fixture f;
    // This folder was never created, so the dialog has to fall back to the program folder.
    FolderDialog dialog(f.t.context, QDir(f.data.path()).filePath("deleted"));
    QCOMPARE(child<QLabel>(dialog, "folderLabel")->text(), native(f.t.context.programFolder));
}

void TestFolderDialog::okRightAfterOpening()
{
    Fixture f;
    // Done after the window is built, so the window still holds a path that no longer exists when
    // the dialog opens.
    QVERIFY(f.data.remove()); // the main window's folder is gone
    // Neither Accepted (1) nor Rejected (0), so a lambda that never ran cannot pass for an answer.
    int result = -1;
    whileModal<FolderDialog>(f.openDialog(), [&](FolderDialog& dialog) {
        child<QPushButton>(dialog, "okButton")->click();
        result = dialog.result();
    });

    const QString program = native(f.t.context.programFolder);
    QCOMPARE(result, int(QDialog::Accepted));
    // OK stores the folder the dialog fell back to, even though the user chose nothing.
    QCOMPARE(readTestFile(f.t.programFile("Folder.CFG")), program.toLocal8Bit() + "\r\n");
    QCOMPARE(child<ClickableLabel>(*f.main, "folderLabel")->text(), program);
    // Accepting leaves the refresh timer running; after Cancel it must be idle, as the cancel test
    // checks.
    QVERIFY(child<QTimer>(*f.main, "listRefreshTimer")->isActive());
}

void TestFolderDialog::okAfterBrowsingMovesTheFileList()
{
    Fixture f;
    QCOMPARE(child<QListWidget>(*f.main, "fileList")->count(), 0);
    const QString chosen = native(QDir(f.data.path()).filePath("2024"));
    whileModal<FolderDialog>(f.openDialog(), [&](FolderDialog& dialog) {
        auto* dir = child<QListWidget>(dialog, "directoryList");
        auto* shown = child<QLabel>(dialog, "folderLabel");
        // Matches the end of the item text, so anything shown before the name does not matter. The
        // full path of the data folder is not expected to match, hence exactly one hit.
        const auto entries = dir->findItems(QStringLiteral("2024"), Qt::MatchEndsWith);
        QCOMPARE(entries.size(), 1);
        emit dir->itemClicked(entries.first()); // a single click only highlights
        QCOMPARE(shown->text(), native(f.data.path()));
        // Emitted directly, because whether one or two clicks activate an item depends on the
        // desktop style.
        emit dir->itemActivated(entries.first());
        QCOMPARE(shown->text(), chosen);

        child<QPushButton>(dialog, "okButton")->click();
    });

    QCOMPARE(readTestFile(f.t.programFile("Folder.CFG")), chosen.toLocal8Bit() + "\r\n");
    // Waits in the event loop, since the list need not be filled at once. The one entry is a.DAT;
    // the subfolder March does not count.
    QTRY_COMPARE(child<QListWidget>(*f.main, "fileList")->count(), 1);
    QCOMPARE(f.main->listFolder(), chosen);
}

void TestFolderDialog::cancelAfterBrowsingChangesNothing()
{
    Fixture f;
    const QByteArray stored = readTestFile(f.t.programFile("Folder.CFG"));
    int result = -1;
    whileModal<FolderDialog>(f.openDialog(), [&](FolderDialog& dialog) {
        // Really moves the dialog first, so Cancel has a change to drop.
        QVERIFY(dialog.setCurrentFolder(QDir(f.data.path()).filePath("2023")));
        child<QPushButton>(dialog, "cancelButton")->click();
        result = dialog.result();
    });

    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(child<ClickableLabel>(*f.main, "folderLabel")->text(), f.data.path());
    QCOMPARE(readTestFile(f.t.programFile("Folder.CFG")), stored);
    QVERIFY(!child<QTimer>(*f.main, "listRefreshTimer")->isActive());
}

void TestFolderDialog::unreadableFolderKeepsThePreviousOne()
{
    Fixture f;
    FolderDialog dialog(f.t.context, f.main->dataFolder());
    // A refused folder returns false and must leave both the label and the directory list as they
    // were.
    QVERIFY(!dialog.setCurrentFolder(QDir(f.data.path()).filePath("vanished")));
    QCOMPARE(child<QLabel>(dialog, "folderLabel")->text(), native(f.data.path()));
    QVERIFY(child<QListWidget>(dialog, "directoryList")->count() > 0);
}

void TestFolderDialog::driveChoiceMovesToItsRoot()
{
    Fixture f;
    FolderDialog dialog(f.t.context, f.main->dataFolder());
    auto* drives = child<QComboBox>(dialog, "driveList");
    const int root = drives->findText(QStringLiteral("/"));
    QVERIFY(root >= 0);
    drives->setCurrentIndex(root);
    // setCurrentIndex() does not emit activated(), which Qt sends only for a choice by the user,
    // so the test emits it.
    emit drives->activated(root);
    QCOMPARE(child<QLabel>(dialog, "folderLabel")->text(), QStringLiteral("/"));
}

// Widgets need a full QApplication, unlike the tests that start without a GUI.
QTEST_MAIN(TestFolderDialog)
#include "test_folder_dialog.moc"
