/*
 * Checks which folder the settings files live in, the program's own or the user's, and that reads
 * and writes go there. The table tests feed the prefix rule, the ownership rule and the final
 * choice with plain values, so they need no special folders on the machine. factsOfRealFolders
 * then runs the rules on a fresh temporary folder and on /usr/bin, and the last two tests follow a
 * resolved location through settingsPath into real files. Tests share only the byte constants
 * below and make their own temporary folders, so none depends on another having run.
 */
#include "settings/settings_paths.h"
#include "settings/text_settings_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty bytes also fails when
// the file is missing.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. A failed open or a short write gives false; the folder must exist
// already, since QFile does not create it.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QByteArray kProgramFolderCfg = "/srv/records\r\n";
// ChartColor.CFG gets different bytes in the two folders, so the bytes read back tell which folder
// they came from.
const QByteArray kProgramColours = "1,255\r\n2,65280\r\n";
const QByteArray kUserColours = "1,16711680\r\n";

} // namespace

class TestSettingsLocation : public QObject {
    Q_OBJECT

private slots:
    void systemPrefixes_data();
    void systemPrefixes();
    void usersOwnFolder_data();
    void usersOwnFolder();
    void factsOfRealFolders();
    void resolve_data();
    void resolve();
    void writableProgramFolderKeepsFilesThere();
    void readOnlyProgramFolderGoesToUserFolder();
};

void TestSettingsLocation::systemPrefixes_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("underPrefix");
    QTest::newRow("/usr/bin") << "/usr/bin" << true;
    QTest::newRow("/usr/local/bin") << "/usr/local/bin" << true;
    QTest::newRow("/usr itself") << "/usr" << true;
    QTest::newRow("/opt") << "/opt/qm820/bin" << true;
    QTest::newRow("/bin") << "/bin" << true;
    QTest::newRow("/sbin") << "/sbin" << true;
    QTest::newRow("/lib64") << "/lib64/qm820" << true;
    QTest::newRow("/snap") << "/snap/qm820/12/usr/bin" << true;
    QTest::newRow("Flatpak") << "/app/bin" << true;
    QTest::newRow("Nix") << "/nix/store/abc-qm820/bin" << true;
    // Once cleaned, this is /usr/bin.
    QTest::newRow("not clean") << "/usr/local/../bin/" << true;
    // As text this begins with "/usr", but the match has to end at a folder boundary, and usr2 is
    // another folder.
    QTest::newRow("a name that starts alike") << "/usr2/bin" << false;
    QTest::newRow("/optical") << "/optical/qm820" << false;
    QTest::newRow("home") << "/home/u/qm820" << false;
    QTest::newRow("usr inside home") << "/home/u/usr/bin" << false;
    QTest::newRow("temporary") << "/tmp/qm820" << false;
    // The root folder holds the system's folders but lies under none of them.
    QTest::newRow("root folder") << "/" << false;
    QTest::newRow("root's home") << "/root/qm820" << false;
}

void TestSettingsLocation::systemPrefixes()
{
    QFETCH(QString, folder);
    QFETCH(bool, underPrefix);
    QCOMPARE(liesUnderSystemPrefix(folder), underPrefix);
}

void TestSettingsLocation::usersOwnFolder_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("ownedByUser");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("underPrefix");
    QTest::addColumn<bool>("usersOwn");
    // For a folder that exists, all three must hold: owned, writable and outside the system's
    // prefixes. The rows below take one or more of them away.
    QTest::newRow("the user's unpacked copy") << true << true << true << false << true;
    QTest::newRow("the user's, made read-only") << true << true << false << false << false;
    QTest::newRow("another user's, writable to all") << true << false << true << false << false;
    QTest::newRow("another user's") << true << false << false << false << false;
    // Root owns and may write the system's folders, and must not.
    QTest::newRow("root in /usr/bin") << true << true << true << true << false;
    QTest::newRow("a user in /usr/bin") << true << false << false << true << false;
    // The prefix outweighs ownership and write permission together.
    QTest::newRow("a user's own folder in /opt") << true << true << true << true << false;
    // Writes into it fail and write nothing anywhere.
    QTest::newRow("not there") << false << false << false << false << true;
    // For a folder that is not there, lacking ownership and write permission does not count
    // against it; between this row and the one above, the prefix alone decides.
    QTest::newRow("not there, under /usr") << false << false << false << true << false;
}

void TestSettingsLocation::usersOwnFolder()
{
    QFETCH(bool, exists);
    QFETCH(bool, ownedByUser);
    QFETCH(bool, writable);
    QFETCH(bool, underPrefix);
    QFETCH(bool, usersOwn);
    // The braces fill the facts by position, four bools in a row: changing their order would still
    // compile and would test the wrong facts.
    QCOMPARE(isUsersOwnFolder({exists, ownedByUser, writable, underPrefix}), usersOwn);
}

// The facts as the system gives them, for the user running the test (root
// in some containers): a fresh folder is the user's own, /usr/bin is not,
// whoever runs the program.
void TestSettingsLocation::factsOfRealFolders()
{
    QTemporaryDir program;
    const ProgramFolderFacts fresh = programFolderFacts(program.path());
    QVERIFY(fresh.exists && fresh.ownedByUser && fresh.writable);
    // Holds as long as the system's temporary folder does not itself lie under a system prefix.
    QVERIFY(!fresh.underSystemPrefix);
    QCOMPARE(settingsLocationFor(program.path()).folder, program.path());

    const ProgramFolderFacts system = programFolderFacts(QStringLiteral("/usr/bin"));
    // Ownership and write permission are left unchecked here, because they come out differently
    // for root and for an ordinary user.
    QVERIFY(system.exists && system.underSystemPrefix);
    const SettingsLocation installed = settingsLocationFor(QStringLiteral("/usr/bin"));
    // The expected folder is asked of Qt, as it depends on the home folder and on the application
    // name.
    QCOMPARE(installed.folder, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QCOMPARE(installed.fallbackFolder, QStringLiteral("/usr/bin"));

    // Nothing creates this folder; its location is still the path itself, as in the "not there"
    // row above.
    const QString missing = QDir(program.path()).filePath(QStringLiteral("gone"));
    QVERIFY(!programFolderFacts(missing).exists);
    QCOMPARE(settingsLocationFor(missing).folder, missing);
}

void TestSettingsLocation::resolve_data()
{
    QTest::addColumn<bool>("usersOwn");
    QTest::addColumn<QString>("userFolder");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fallback");

    QTest::newRow("the user's own") << true << "/home/u/.config/QM820_VEriz"
                                    << "/opt/qm"
                                    << "";
    QTest::newRow("installed") << false << "/home/u/.config/QM820_VEriz"
                               << "/home/u/.config/QM820_VEriz"
                               << "/opt/qm";
    // With no user folder to turn to, the program's folder is used although it is not the user's
    // own, and no fallback remains.
    QTest::newRow("installed, no user folder") << false << ""
                                               << "/opt/qm"
                                               << "";
}

void TestSettingsLocation::resolve()
{
    QFETCH(bool, usersOwn);
    QFETCH(QString, userFolder);
    QFETCH(QString, folder);
    QFETCH(QString, fallback);

    // The answer to "user's own" is handed in, so /opt being a system prefix plays no part in
    // these rows.
    const SettingsLocation location =
        resolveSettingsLocation(QStringLiteral("/opt/qm"), usersOwn, userFolder);
    QCOMPARE(location.folder, folder);
    QCOMPARE(location.fallbackFolder, fallback);
}

void TestSettingsLocation::writableProgramFolderKeepsFilesThere()
{
    QTemporaryDir program, user;
    // Only a path so far: the folder is not created, so the check at the end shows that neither
    // settingsPath nor the write made it.
    const QString userFolder = QDir(user.path()).filePath(QStringLiteral("QM820_VEriz"));
    const auto location = resolveSettingsLocation(program.path(), true, userFolder);

    QCOMPARE(settingsPath(location, SettingsFile::UseItem),
             QDir(program.path()).filePath(QStringLiteral("UseItem.CFG")));
    const QString folderCfg = settingsPath(location, SettingsFile::Folder);
    QVERIFY(writeSettingsLines(folderCfg, {QStringLiteral("/a")}));
    // Compared as raw bytes, because the CR LF after the line is part of what is tested.
    QCOMPARE(readBytes(QDir(program.path()).filePath(QStringLiteral("Folder.CFG"))), "/a\r\n");
    QVERIFY(!QFileInfo::exists(userFolder));
}

void TestSettingsLocation::readOnlyProgramFolderGoesToUserFolder()
{
    QTemporaryDir program, user;
    const QDir programDir(program.path());
    const QString userFolder = QDir(user.path()).filePath(QStringLiteral("QM820_VEriz"));
    QVERIFY(writeBytes(programDir.filePath(QStringLiteral("Folder.CFG")), kProgramFolderCfg));
    QVERIFY(writeBytes(programDir.filePath(QStringLiteral("ChartColor.CFG")), kProgramColours));
    QVERIFY(QDir().mkpath(userFolder));
    QVERIFY(writeBytes(QDir(userFolder).filePath(QStringLiteral("ChartColor.CFG")), kUserColours));
    // An installed program's folder and files, as far as permissions go
    // (the owner of the test may still be able to write: the rule is given
    // the answer, not left to find it).
    QFile::setPermissions(programDir.filePath(QStringLiteral("Folder.CFG")), QFile::ReadOwner);
    // Has to come after the files are written: an ordinary user can add nothing to the folder from
    // here on.
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner);
    const auto location = resolveSettingsLocation(program.path(), false, userFolder);

    // A file only the program's folder holds is read with its own bytes.
    const QString folderCfg = settingsPath(location, SettingsFile::Folder);
    // The test put no Folder.CFG into the user's folder, yet the path points there and reading
    // through it gives the line from the program's folder.
    QCOMPARE(folderCfg, QDir(userFolder).filePath(QStringLiteral("Folder.CFG")));
    QCOMPARE(readSettingsLines(folderCfg),
             std::optional(QStringList{QStringLiteral("/srv/records")}));

    // The user's own file wins over the program's folder.
    QCOMPARE(readBytes(settingsPath(location, SettingsFile::ChartColor)), kUserColours);

    // A file neither holds is not there to read, but can be written.
    const QString useItem = settingsPath(location, SettingsFile::UseItem);
    QCOMPARE(useItem, QDir(userFolder).filePath(QStringLiteral("UseItem.CFG")));
    // No value at all, which differs from a file that is there but has no lines.
    QVERIFY(!readSettingsLines(useItem));
    QVERIFY(writeSettingsLines(useItem, {QStringLiteral("x")}));

    // Writing replaces the user's copy and leaves the program's folder alone.
    QVERIFY(
        writeSettingsLines(settingsPath(location, SettingsFile::Folder), {QStringLiteral("/b")}));
    QCOMPARE(readBytes(folderCfg), "/b\r\n");
    // Gives write permission back, as an ordinary user could not otherwise delete the files when
    // the temporary folder is removed.
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(readBytes(programDir.filePath(QStringLiteral("Folder.CFG"))), kProgramFolderCfg);
    // The list comes sorted by name; a UseItem.CFG in it would mean that the write above reached
    // the program's folder.
    QCOMPARE(programDir.entryList(QDir::Files), (QStringList{"ChartColor.CFG", "Folder.CFG"}));
}

QTEST_GUILESS_MAIN(TestSettingsLocation)
#include "test_settings_location.moc"
