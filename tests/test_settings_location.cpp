#include "settings/settings_paths.h"
#include "settings/text_settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QByteArray kProgramFolderCfg = "/srv/records\r\n";
const QByteArray kProgramColours = "1,255\r\n2,65280\r\n";
const QByteArray kUserColours = "1,16711680\r\n";

} // namespace

class TestSettingsLocation : public QObject {
    Q_OBJECT

private slots:
    void resolve_data();
    void resolve();
    void writableProgramFolderKeepsFilesThere();
    void readOnlyProgramFolderGoesToUserFolder();
};

void TestSettingsLocation::resolve_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("userFolder");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fallback");

    QTest::newRow("writable") << true << "/home/u/.config/QM820_VEriz"
                              << "/opt/qm"
                              << "";
    QTest::newRow("read-only") << false << "/home/u/.config/QM820_VEriz"
                               << "/home/u/.config/QM820_VEriz"
                               << "/opt/qm";
    QTest::newRow("read-only, no user folder") << false << ""
                                               << "/opt/qm"
                                               << "";
}

void TestSettingsLocation::resolve()
{
    QFETCH(bool, writable);
    QFETCH(QString, userFolder);
    QFETCH(QString, folder);
    QFETCH(QString, fallback);

    const SettingsLocation location =
        resolveSettingsLocation(QStringLiteral("/opt/qm"), writable, userFolder);
    QCOMPARE(location.folder, folder);
    QCOMPARE(location.fallbackFolder, fallback);
}

void TestSettingsLocation::writableProgramFolderKeepsFilesThere()
{
    QTemporaryDir program, user;
    const QString userFolder = QDir(user.path()).filePath(QStringLiteral("QM820_VEriz"));
    const auto location = resolveSettingsLocation(program.path(), true, userFolder);

    QCOMPARE(settingsPath(location, SettingsFile::UseItem),
             QDir(program.path()).filePath(QStringLiteral("UseItem.CFG")));
    const QString folderCfg = settingsPath(location, SettingsFile::Folder);
    QVERIFY(writeSettingsLines(folderCfg, {QStringLiteral("/a")}));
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
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner);
    const auto location = resolveSettingsLocation(program.path(), false, userFolder);

    // A file only the program's folder holds is read with its own bytes.
    const QString folderCfg = settingsPath(location, SettingsFile::Folder);
    QCOMPARE(folderCfg, QDir(userFolder).filePath(QStringLiteral("Folder.CFG")));
    QCOMPARE(readSettingsLines(folderCfg),
             std::optional(QStringList{QStringLiteral("/srv/records")}));

    // The user's own file wins over the program's folder.
    QCOMPARE(readBytes(settingsPath(location, SettingsFile::ChartColor)), kUserColours);

    // A file neither holds is not there to read, but can be written.
    const QString useItem = settingsPath(location, SettingsFile::UseItem);
    QCOMPARE(useItem, QDir(userFolder).filePath(QStringLiteral("UseItem.CFG")));
    QVERIFY(!readSettingsLines(useItem));
    QVERIFY(writeSettingsLines(useItem, {QStringLiteral("x")}));

    // Writing replaces the user's copy and leaves the program's folder alone.
    QVERIFY(
        writeSettingsLines(settingsPath(location, SettingsFile::Folder), {QStringLiteral("/b")}));
    QCOMPARE(readBytes(folderCfg), "/b\r\n");
    QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(readBytes(programDir.filePath(QStringLiteral("Folder.CFG"))), kProgramFolderCfg);
    QCOMPARE(programDir.entryList(QDir::Files), (QStringList{"ChartColor.CFG", "Folder.CFG"}));
}

QTEST_GUILESS_MAIN(TestSettingsLocation)
#include "test_settings_location.moc"
