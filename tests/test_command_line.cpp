/*
 * Feeds argument lists to parseCommandLine() and checks the action, exit code, printed text and
 * options that come back. The paths it is given must really exist or really be missing, so a
 * scratch folder is filled once before the first test. The table is built with a placeholder for
 * that folder, and parse() puts the real path into both the arguments and the expected results.
 * The time axis switch and the two help texts are checked by direct calls outside the table.
 */
#include "startup/command_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets the enum be a column type: addColumn() and QFETCH carry values by their meta type. It has
// to stand at global scope, before the first use.
Q_DECLARE_METATYPE(CommandLineResult::Action)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void timeAxisOption();
    void helpAllListsQtOptions();

private:
    // "<tmp>" in the table stands for the temporary folder.
    QString expand(const QString& text) const
    {
        // replace() changes the string it is called on, so it works on a copy of the const
        // argument. Text without the placeholder, such as "--lang", comes back as it was.
        return QString(text).replace(QStringLiteral("<tmp>"), folder_.path());
    }

    // Lives as long as the test object, so each row sees the same files; its destructor removes
    // them.
    QTemporaryDir folder_;
};

// Qt Test calls this once before the other tests, and a failure here keeps them from running.
void TestCommandLine::initTestCase()
{
    QVERIFY(folder_.isValid());
    // Must come before the files, as opening a file for writing does not create its folder. The
    // space in the name shows that a path stays one argument.
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("data folder")));
    // The files stay empty, so the rows that accept day.DAT and run.qm8 show that a record file is
    // accepted without any record in it.
    for (const char* name : {"data folder/day.DAT", "data folder/run.qm8", "notes.txt"}) {
        QFile file(folder_.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

// Values are streamed in the order of the columns, and Qt Test stops on a value whose type differs
// from its column's; a new column needs a value in every row.
void TestCommandLine::parse_data()
{
    using Action = CommandLineResult::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("text"); // a part of the printed text
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("recordFile");
    QTest::addColumn<QString>("language");

    QTest::newRow("nothing") << QStringList{} << Action::Run << 0 << ""
                             << ""
                             << ""
                             << "";
    QTest::newRow("help") << QStringList{"--help"} << Action::PrintAndExit << 0
                          << "--lang <language>"
                          << ""
                          << ""
                          << "";
    QTest::newRow("help-all") << QStringList{"--help-all"} << Action::PrintAndExit << 0 << "[path]"
                              << ""
                              << ""
                              << "";
    // The same missing path alone gives exit code 2, so the request for help has to be answered
    // before the path is checked.
    QTest::newRow("help wins over a missing path")
        << QStringList{"-h", "<tmp>/nowhere"} << Action::PrintAndExit << 0 << "[path]"
        << ""
        << ""
        << "";
    QTest::newRow("version") << QStringList{"--version"} << Action::PrintAndExit << 0
                             << "QM820_VEriz 9.8.7\n"
                             << ""
                             << ""
                             << "";
    QTest::newRow("folder") << QStringList{"<tmp>/data folder"} << Action::Run << 0 << ""
                            << "<tmp>/data folder"
                            << ""
                            << "";
    // One path fills two options: the file itself and the folder that holds it.
    QTest::newRow("record file") << QStringList{"<tmp>/data folder/day.DAT"} << Action::Run << 0
                                 << ""
                                 << "<tmp>/data folder"
                                 << "<tmp>/data folder/day.DAT"
                                 << "";
    QTest::newRow("record file, lower-case extension")
        << QStringList{"<tmp>/data folder/run.qm8"} << Action::Run << 0 << ""
        << "<tmp>/data folder"
        << "<tmp>/data folder/run.qm8"
        << "";
    QTest::newRow("language and folder")
        << QStringList{"--lang", "en", "<tmp>/data folder"} << Action::Run << 0 << ""
        << "<tmp>/data folder"
        << ""
        << "en";
    QTest::newRow("missing path") << QStringList{"<tmp>/nowhere"} << Action::FailAndExit << 2
                                  << "\"<tmp>/nowhere\" does not exist"
                                  << ""
                                  << ""
                                  << "";
    // Both paths exist, so only their number can be the reason for the failure.
    QTest::newRow("two paths") << QStringList{"<tmp>/data folder", "<tmp>/data folder/day.DAT"}
                               << Action::FailAndExit << 2 << "at most one"
                               << ""
                               << ""
                               << "";
    // notes.txt exists, which keeps this apart from the missing path: here the kind of file is
    // refused.
    QTest::newRow("not a record file") << QStringList{"<tmp>/notes.txt"} << Action::FailAndExit << 2
                                       << "neither a folder nor a record file"
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("unknown language")
        << QStringList{"--lang", "fr"} << Action::FailAndExit << 2 << "unknown language \"fr\""
        << ""
        << ""
        << "";
    QTest::newRow("unknown option")
        << QStringList{"--colour"} << Action::FailAndExit << 2 << "colour"
        << ""
        << ""
        << "";
    QTest::newRow("unknown single-dash option")
        << QStringList{"-colour", "<tmp>/data folder"} << Action::FailAndExit << 2 << "colour"
        << ""
        << ""
        << "";

    // Qt's own options are left to QApplication; their values are not paths.
    QTest::newRow("Qt platform, then version") << QStringList{"-platform", "offscreen", "--version"}
                                               << Action::PrintAndExit << 0 << "QM820_VEriz 9.8.7\n"
                                               << ""
                                               << ""
                                               << "";
    // "Chamber 3" would be a second path if its option did not take it, while -reverse takes no
    // value and must not swallow the option after it.
    QTest::newRow("Qt options with values, then a folder")
        << QStringList{"-style",      "Fusion",        "-reverse",  "-qwindowgeometry",
                       "800x600+0+0", "-qwindowtitle", "Chamber 3", "<tmp>/data folder"}
        << Action::Run << 0 << ""
        << "<tmp>/data folder"
        << ""
        << "";
    // The style sheet's value is an existing file that would be refused as a path, so the row
    // passes only if the value is skipped along with its option.
    QTest::newRow("Qt options with two dashes and =, then a record file")
        << QStringList{"--platform=offscreen", "-style=Fusion", "--stylesheet", "<tmp>/notes.txt",
                       "<tmp>/data folder/day.DAT"}
        << Action::Run << 0 << ""
        << "<tmp>/data folder"
        << "<tmp>/data folder/day.DAT"
        << "";
    // -nograb stands alone: if it took a value, the folder after it would be lost and dataFolder
    // would not match.
    QTest::newRow("X11 options between ours")
        << QStringList{"-display", ":1", "--lang", "en", "-geometry", "640x480",
                       "-title",   "t",  "-name",  "n",  "-nograb",   "<tmp>/data folder"}
        << Action::Run << 0 << ""
        << "<tmp>/data folder"
        << ""
        << "en";
    QTest::newRow("Qt option without its value")
        << QStringList{"-platform"} << Action::FailAndExit << 2 << "platform"
        << ""
        << ""
        << "";
    QTest::newRow("our checks still hold beside Qt's options")
        << QStringList{"-platform", "offscreen", "--lang", "fr"} << Action::FailAndExit << 2
        << "unknown language \"fr\""
        << ""
        << ""
        << "";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLineResult::Action, action);
    QFETCH(int, exitCode);
    QFETCH(QString, text);
    QFETCH(QString, dataFolder);
    QFETCH(QString, recordFile);
    QFETCH(QString, language);

    // The list starts with the program's name, as argv does, so the row's own arguments begin at
    // index 1.
    QStringList full{QStringLiteral("QM820_VEriz")};
    for (const QString& argument : arguments)
        full.append(expand(argument));
    const CommandLineResult result = parseCommandLine(full, QStringLiteral("9.8.7"));

    QCOMPARE(result.action, action);
    QCOMPARE(result.exitCode, exitCode);
    // Only a part is compared, so the wording around it may change. The part is expanded too,
    // because the message for a missing path quotes the real path.
    QVERIFY2(result.text.contains(expand(text)), qPrintable(result.text));
    QCOMPARE(result.options.dataFolder, expand(dataFolder));
    QCOMPARE(result.options.recordFile, expand(recordFile));
    QCOMPARE(result.options.language, language);
}

void TestCommandLine::timeAxisOption()
{
    const QString version = QStringLiteral("1");
    QVERIFY(!parseCommandLine({"QM820_VEriz"}, version).options.timeAxis);
    // --lang follows directly to show that --time-axis takes no value: otherwise the language
    // would not arrive as "en".
    const CommandLineResult asked =
        parseCommandLine({"QM820_VEriz", "--time-axis", "--lang", "en"}, version);
    QCOMPARE(asked.action, CommandLineResult::Action::Run);
    QVERIFY(asked.options.timeAxis);
    QCOMPARE(asked.options.language, QStringLiteral("en"));
    QVERIFY(parseCommandLine({"QM820_VEriz", "--help"}, version).text.contains("--time-axis"));
}

// --help shows the program's own options; --help-all adds Qt's.
void TestCommandLine::helpAllListsQtOptions()
{
    const QString version = QStringLiteral("1");
    const QString help = parseCommandLine({"QM820_VEriz", "--help"}, version).text;
    const QString helpAll = parseCommandLine({"QM820_VEriz", "--help-all"}, version).text;
    // The word must be absent from the whole text, so a description of one of the program's own
    // options that mentions "platform" fails this too.
    QVERIFY2(help.contains("--lang") && !help.contains("platform"), qPrintable(help));
    for (const char* option :
         {"--lang", "--platform <name[:options]>", "--style <style>", "--reverse"})
        QVERIFY2(helpAll.contains(QLatin1String(option)), option);
}

// Runs on a QCoreApplication, so parsing has to work without a QApplication or a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
