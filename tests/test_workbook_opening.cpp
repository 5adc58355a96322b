// A sent workbook handed to the desktop's opener program, and what the user
// is told when no program opens it or its folder.

#include "export/workbook_notice.h"
#include "main_window.h"
#include "services/desktop/xdg_file_opener.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(OpenOutcome)

namespace {

// A PATH with only a folder of our own, which holds an xdg-open that notes
// its arguments one a line and exits with `status`, or none for status < 0.
class FakeXdgOpen {
public:
    explicit FakeXdgOpen(int status) : oldPath_(qgetenv("PATH"))
    {
        if (status >= 0) {
            const QString script = folder_.filePath(QStringLiteral("xdg-open"));
            writeTestFile(script, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> "
                                                 "\"%1\"; done\nexit %2\n")
                                      .arg(argumentsFile())
                                      .arg(status)
                                      .toUtf8());
            QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(folder_.path()));
    }
    ~FakeXdgOpen() { qputenv("PATH", oldPath_); }
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    QString argumentsFile() const { return folder_.filePath(QStringLiteral("arguments")); }
    QStringList arguments() const
    {
        return QString::fromUtf8(readTestFile(argumentsFile())).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir folder_;
    QByteArray oldPath_;
};

const QByteArray kRecords = "1\t2024/01/01\t10:00:00\t25\t24.5\t50\t60\t58.5\t30\r\n"
                            "2\t2024/01/01\t10:00:10\t25\t24.7\t48\t60\t59\t29\r\n";

} // namespace

class TestWorkbookOpening : public QObject {
    Q_OBJECT

private slots:
    void xdgOpenTellsHowItWent_data();
    void xdgOpenTellsHowItWent();
    void windowTellsWhereUnopenedWorkbookIs_data();
    void windowTellsWhereUnopenedWorkbookIs();
    void unwrittenWorkbookSaysWhy();
};

void TestWorkbookOpening::xdgOpenTellsHowItWent_data()
{
    QTest::addColumn<int>("status"); // of the fake xdg-open; -1: none on the PATH
    QTest::addColumn<OpenOutcome>("outcome");
    QTest::newRow("opened, status 0") << 0 << OpenOutcome::Opened;
    QTest::newRow("status 3: no application") << 3 << OpenOutcome::Failed;
    QTest::newRow("no xdg-open") << -1 << OpenOutcome::NotStarted;
}

void TestWorkbookOpening::xdgOpenTellsHowItWent()
{
    QFETCH(int, status);
    QFETCH(OpenOutcome, outcome);
    const FakeXdgOpen fake(status);
    // A path a shell would split and run.
    const QString document = QStringLiteral("/tmp/QM820 \"x\"; touch y $(z).xlsx");

    XdgFileOpener opener;
    std::optional<OpenOutcome> told;
    opener.open(document, [&told](OpenOutcome o) { told = o; });
    QTRY_VERIFY(told.has_value());
    QCOMPARE(*told, outcome);
    if (status >= 0)
        QCOMPARE(fake.arguments(), QStringList{document});

    // The message for it: none when opened; otherwise where the workbook
    // lies, with the choice of its folder.
    const std::optional<WorkbookNotice> notice = workbookOpenNotice(*told, document);
    QCOMPARE(notice.has_value(), outcome != OpenOutcome::Opened);
    if (notice) {
        QVERIFY(notice->text.contains(QDir::toNativeSeparators(document)));
        QVERIFY(!notice->folderChoice.isEmpty());
    }
}

void TestWorkbookOpening::windowTellsWhereUnopenedWorkbookIs_data()
{
    QTest::addColumn<QList<OpenOutcome>>("outcomes"); // of the workbook, then of its folder
    QTest::addColumn<bool>("folderChosen");
    QTest::addColumn<int>("opened"); // files and folders handed to the opener
    QTest::addColumn<int>("messages");
    using O = OpenOutcome;
    QTest::newRow("opened: nothing told") << QList<O>{O::Opened} << false << 1 << 0;
    QTest::newRow("no opener, OK") << QList<O>{O::NotStarted} << false << 1 << 1;
    QTest::newRow("opener failed, folder opened")
        << QList<O>{O::Failed, O::Opened} << true << 2 << 1;
    QTest::newRow("folder not opened either") << QList<O>{O::Failed, O::Failed} << true << 2 << 2;
}

void TestWorkbookOpening::windowTellsWhereUnopenedWorkbookIs()
{
    QFETCH(QList<OpenOutcome>, outcomes);
    QFETCH(bool, folderChosen);
    QFETCH(int, opened);
    QFETCH(int, messages);
    TestContext t;
    QTemporaryDir data;
    writeTestFile(t.programFile(QStringLiteral("Folder.CFG")), data.path().toLocal8Bit() + "\r\n");
    writeTestFile(QDir(data.path()).filePath(QStringLiteral("run.DAT")), kRecords);
    t.spreadsheets.outcomes.assign(outcomes.begin(), outcomes.end());
    t.messages.answers = {folderChosen};
    MainWindow window(t.context);
    QVERIFY(waitForList(window));
    child<QListWidget>(window, "fileList")->setCurrentRow(0);
    QVERIFY(waitForLoad(window));

    child<QPushButton>(window, "excelButton")->click();
    QTRY_COMPARE(t.spreadsheets.opened.size(), opened);
    QCOMPARE(t.messages.asked.size(), messages);
    const QString workbook = t.spreadsheets.opened.first();
    QVERIFY(workbook.endsWith(QStringLiteral(".xlsx")));
    if (messages > 0) {
        QVERIFY(t.messages.asked.first().startsWith(QStringLiteral("QM820_VEriz|")));
        QVERIFY(t.messages.asked.first().contains(QDir::toNativeSeparators(workbook)));
        QCOMPARE(t.messages.choices, QStringList{QStringLiteral("開啟資料夾")});
    }
    if (opened > 1)
        QCOMPARE(t.spreadsheets.opened[1], QFileInfo(workbook).absolutePath());
    // The workbook stays for the user, whatever opened it.
    QVERIFY(QFile::exists(workbook));
    QDir(QFileInfo(workbook).absolutePath()).removeRecursively();
}

void TestWorkbookOpening::unwrittenWorkbookSaysWhy()
{
    // No temporary folder to write the workbook in.
    TestContext t;
    QTemporaryDir data;
    writeTestFile(t.programFile(QStringLiteral("Folder.CFG")), data.path().toLocal8Bit() + "\r\n");
    writeTestFile(QDir(data.path()).filePath(QStringLiteral("run.DAT")), kRecords);
    MainWindow window(t.context);
    QVERIFY(waitForList(window));
    child<QListWidget>(window, "fileList")->setCurrentRow(0);
    QVERIFY(waitForLoad(window));
    {
        const ScopedEnvironment tempFolder(
            "TMPDIR", QFile::encodeName(QDir(data.path()).filePath(QStringLiteral("gone"))));
        child<QPushButton>(window, "excelButton")->click();
        QTRY_COMPARE(t.messages.asked.size(), 1);
    }
    QCOMPARE(t.spreadsheets.opened, QStringList());
    // The reason follows the message; nothing went to the working folder.
    const QString told = t.messages.asked.first();
    const QString lead = QStringLiteral("QM820_VEriz|無法寫入活頁簿:\n");
    QVERIFY2(told.startsWith(lead) && told.endsWith(QStringLiteral("gone")), qPrintable(told));
    QCOMPARE(QDir().entryList({QStringLiteral("QM820_VEriz-*")}, QDir::Dirs), QStringList());
}

QTEST_MAIN(TestWorkbookOpening)
#include "test_workbook_opening.moc"
