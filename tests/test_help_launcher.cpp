/*
 * Checks how the help button finds its document and gets it opened. helpDocumentPath picks the
 * path from the program's folder; runAssociated then asks the desktop to open it and, if that
 * fails, asks a chooser for a program and starts it with the path. runHelp drives this chain with
 * openers and launchers handed in, mostly fakes that record what they were asked. The remaining
 * tests use the desktop classes themselves: an opener given a missing file, a launcher that starts
 * a real program, and the dialog in which the user types one.
 */
#include "help_launcher.h"
#include "services/desktop/desktop_document_opener.h"
#include "services/desktop/desktop_program_launcher.h"
#include "services/desktop/open_with_dialog.h"
#include "test_support.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The data tables below have columns of this type, in which an empty optional stands for Cancel,
// as distinct from an empty program name.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A path with everything a shell would split or run.
const QString kAwkwardName = QStringLiteral("help \"file\"; rm -rf x $(touch y) 'z' & w.chm");

// Runs the help button's launch; the messages it shows are returned.
QStringList runHelp(const QString& file, DocumentOpener& opener, ProgramLauncher& launcher)
{
    // The boxes live for one call, so the list returned holds the messages of that run alone.
    FakeMessageBoxes boxes;
    runAssociated(QStringLiteral("OPEN"), file, QString(), QStringLiteral("/program"), kShowDefault,
                  opener, launcher, boxes, nullptr);
    return boxes.asked;
}

} // namespace

class TestHelpLauncher : public QObject {
    Q_OBJECT

private slots:
    void helpDocumentIsInHelpFolder();
    void installedProgramFindsSharedHelp_data();
    void installedProgramFindsSharedHelp();
    void documentOpenedByDesktopAsksNothingElse();
    void failedOpenAsksChooserAndStartsItsProgram_data();
    void failedOpenAsksChooserAndStartsItsProgram();
    void missingDocumentGoesToChooser();
    void startedProgramGetsPathAsOneArgument();
    void openWithDialogAnswersTypedProgramOrCancel_data();
    void openWithDialogAnswersTypedProgramOrCancel();
};

void TestHelpLauncher::helpDocumentIsInHelpFolder()
{
    QCOMPARE(helpDocumentPath(QStringLiteral("/opt/QM820")),
             QStringLiteral("/opt/QM820/Help/QM820_VEriz_ENG.chm"));
    // The folder ends in a slash here, and the result must not have two in a row; the space in the
    // name stays as it is.
    QCOMPARE(helpDocumentPath(QStringLiteral("/opt/my programs/QM820/")),
             QStringLiteral("/opt/my programs/QM820/Help/QM820_VEriz_ENG.chm"));
}

void TestHelpLauncher::installedProgramFindsSharedHelp_data()
{
    QTest::addColumn<QStringList>("present"); // help files below the prefix
    QTest::addColumn<QString>("expected");

    const QString beside = QStringLiteral("bin/Help/QM820_VEriz_ENG.chm");
    const QString shared = QStringLiteral("share/QM820_VEriz/Help/QM820_VEriz_ENG.chm");
    QTest::newRow("beside the program") << QStringList{beside} << beside;
    QTest::newRow("installed") << QStringList{shared} << shared;
    QTest::newRow("both: beside wins") << QStringList{beside, shared} << beside;
    // A path comes back even when no file exists. The caller needs no special case: opening that
    // path fails, and the failure leads to the chooser.
    QTest::newRow("none: the path beside") << QStringList{} << beside;
}

void TestHelpLauncher::installedProgramFindsSharedHelp()
{
    QFETCH(QStringList, present);
    QFETCH(QString, expected);

    QTemporaryDir prefix;
    const QDir root(prefix.path());
    // The program's folder is made for every row, even where the help file lies under share or
    // nowhere, since the lookup starts from it.
    QVERIFY(root.mkpath(QStringLiteral("bin")));
    for (const QString& file : present) {
        QVERIFY(root.mkpath(QFileInfo(file).path()));
        // An empty file is enough, because the lookup depends on which files exist and not on what
        // they hold. It is closed at the end of each turn of the loop.
        QFile help(root.filePath(file));
        QVERIFY(help.open(QIODevice::WriteOnly));
    }
    QCOMPARE(helpDocumentPath(root.filePath(QStringLiteral("bin"))), root.filePath(expected));
}

void TestHelpLauncher::documentOpenedByDesktopAsksNothingElse()
{
    FakeDocumentOpener opener;
    FakeProgramLauncher launcher;
    // With a program ready to be chosen, a chooser opened by mistake would also start something,
    // and both checks at the end would show it.
    launcher.program = QStringLiteral("/usr/bin/viewer");
    runHelp(QStringLiteral("/program/Help/QM820_VEriz_ENG.chm"), opener, launcher);
    runHelp(QStringLiteral("/program/Help/QM820_VEriz_ENG.chm"), opener, launcher);
    // Each click asks again; nothing is remembered from the first.
    QCOMPARE(opener.opened, QStringList(2, QStringLiteral("/program/Help/QM820_VEriz_ENG.chm")));
    QCOMPARE(launcher.chooserDocuments, QStringList());
    QVERIFY(launcher.started.isEmpty());
}

void TestHelpLauncher::failedOpenAsksChooserAndStartsItsProgram_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<std::optional<QString>>("chosen");
    QTest::addColumn<bool>("starts"); // whether the chosen program starts
    QTest::newRow("program chosen")
        << QStringLiteral("/program/Help/QM820_VEriz_ENG.chm")
        << std::optional<QString>(QStringLiteral("/usr/bin/viewer")) << true;
    // The program is a bare name without a folder, and the path holds spaces, quotes and shell
    // signs; both must reach the launcher unchanged.
    QTest::newRow("awkward path") << QStringLiteral("/my programs/") + kAwkwardName
                                  << std::optional<QString>(QStringLiteral("viewer")) << true;
    // `starts` is true although nothing is started: it decides whether a message is expected, and
    // Cancel must end without one.
    QTest::newRow("Cancel") << QStringLiteral("/program/Help/QM820_VEriz_ENG.chm")
                            << std::optional<QString>() << true;
    QTest::newRow("chosen program does not start")
        << QStringLiteral("/program/Help/QM820_VEriz_ENG.chm")
        << std::optional<QString>(QStringLiteral("/usr/bin/gone")) << false;
}

void TestHelpLauncher::failedOpenAsksChooserAndStartsItsProgram()
{
    QFETCH(QString, file);
    QFETCH(std::optional<QString>, chosen);
    QFETCH(bool, starts);
    FakeDocumentOpener opener;
    // Makes the desktop refuse the document, which is what sends the run on to the chooser.
    opener.succeed = false;
    FakeProgramLauncher launcher;
    launcher.program = chosen;
    launcher.startSucceeds = starts;

    const QStringList told = runHelp(file, opener, launcher);
    QCOMPARE(opener.opened, QStringList{file});
    QCOMPARE(launcher.chooserDocuments, QStringList{file});
    // The list depends on `chosen` alone. The fake launcher records a start that fails too, so
    // "/usr/bin/gone" is expected here although its row has `starts` false.
    const QList<QPair<QString, QString>> expected =
        chosen ? QList<QPair<QString, QString>>{{*chosen, file}} : QList<QPair<QString, QString>>{};
    QCOMPARE(launcher.started, expected);
    // Only a chosen program that does not start is told, naming it.
    QCOMPARE(told.size(), starts ? 0 : 1);
    // The single row with `starts` false has a program chosen, so reading *chosen is valid here. A
    // recorded message is the title, a bar and the text.
    if (!starts)
        QVERIFY(told.first().startsWith(QStringLiteral("QM820_VEriz|")) &&
                told.first().endsWith(*chosen));
}

void TestHelpLauncher::missingDocumentGoesToChooser()
{
    QTemporaryDir programFolder;
    // The folder is empty, so this is the fallback path and names no file. The real opener has to
    // report that as a failure, or the chooser would never be asked.
    const QString help = helpDocumentPath(programFolder.path());
    DesktopDocumentOpener opener;
    FakeProgramLauncher launcher;
    runHelp(help, opener, launcher);
    QCOMPARE(launcher.chooserDocuments, QStringList{help});
}

void TestHelpLauncher::startedProgramGetsPathAsOneArgument()
{
    // touch makes a file named exactly by its one argument; a shell would
    // have split the name and run the commands in it.
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    QVERIFY(!touch.isEmpty());
    QTemporaryDir folder;
    // The awkward name contains no slash, so it can be the name of one file in this folder.
    const QString document = QDir(folder.path()).filePath(kAwkwardName);

    DesktopProgramLauncher launcher;
    QVERIFY(launcher.start(touch, document));
    // start() may return before touch has run, so the check is repeated until the file appears or
    // the time is up.
    QTRY_VERIFY(QFileInfo::exists(document));
    // Looks at the whole folder and not just for the file: a name split at its first space would
    // leave a file called "help" here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{kAwkwardName});
}

void TestHelpLauncher::openWithDialogAnswersTypedProgramOrCancel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<std::optional<QString>>("expected");
    // The spaces around the typed path must be gone from the answer; as part of a program name
    // they would match no file.
    QTest::newRow("OK") << QStringLiteral("  /usr/bin/xchm ") << true
                        << std::optional<QString>(QStringLiteral("/usr/bin/xchm"));
    QTest::newRow("Cancel") << QStringLiteral("/usr/bin/xchm") << false << std::optional<QString>();
}

void TestHelpLauncher::openWithDialogAnswersTypedProgramOrCancel()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(std::optional<QString>, expected);
    const QString document = QStringLiteral("/program/Help/QM820_VEriz_ENG.chm");

    // Both flags begin with the value that fails the test, so a dialog that never showed cannot
    // pass for a good one.
    bool shownDocument = false;
    bool okWhileEmpty = true;
    // chooseProgram does not return until its dialog closes, so the user's part is queued
    // beforehand and runs inside the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<OpenWithDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            shownDocument = shownDocument || label->text() == document;
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // Read before the text is typed, since afterwards OK is expected to be enabled. The click
        // comes last because it closes the dialog.
        okWhileEmpty = buttons->button(QDialogButtonBox::Ok)->isEnabled();
        dialog->findChild<QLineEdit*>()->setText(typed);
        buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    DesktopProgramLauncher launcher;
    QCOMPARE(launcher.chooseProgram(document, nullptr), expected);
    QVERIFY(shownDocument);
    QVERIFY(!okWhileEmpty);
}

QTEST_MAIN(TestHelpLauncher)
#include "test_help_launcher.moc"
