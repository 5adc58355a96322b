// Settings files and workbooks on a disk with no space left: every writer
// must report the failure, and a settings file is left whole.

#include "export/spreadsheet_export.h"
#include "grid/grid_layout.h"
#include "grid_qt/qt_grid_view.h"
#include "settings/chart_colors.h"
#include "settings/folder_config.h"
#include "settings/settings_paths.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Makes writing in a folder fail as on a full disk: a small tmpfs mounted
// there and filled to its last byte where the test may mount one (CI runs
// as root), else a file size limit of zero for this process, under which
// the kernel fails every write to a file just the same.
class FullDisk {
public:
    explicit FullDisk(const QString& folder) : folder_(folder)
    {
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                           MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~FullDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
            std::signal(SIGXFSZ, oldHandler_);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString how() const { return mounted_ ? "full tmpfs" : "file size limit of 0"; }

    // From now on no write finds room.
    bool fill()
    {
        if (mounted_) {
            const int fd = ::open(QFile::encodeName(QDir(folder_).filePath("filler")).constData(),
                                  O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0)
                return false;
            const QByteArray block(4096, 'x');
            while (::write(fd, block.constData(), size_t(block.size())) > 0) {
            }
            ::close(fd);
            return true;
        }
        // Past the limit a write fails with EFBIG instead of raising SIGXFSZ.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &oldLimit_);
        rlimit none = oldLimit_;
        none.rlim_cur = 0;
        limited_ = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
        return limited_;
    }

private:
    QString folder_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit oldLimit_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

GridLayout gridLayout(int columns, GridView::CellKind kind)
{
    GridLayout layout;
    layout.columns = columns;
    layout.dataCellKind = kind;
    return layout;
}

// Sets every data cell of row 1: texts for a text or check grid, the
// background for a colour grid.
void fillRow(GridView& grid, int columns, int seed)
{
    grid.setGridRow(1);
    for (int column = 1; column <= columns; ++column) {
        grid.setGridCol(column);
        grid.setCellText(QString::number((column + seed) % 2));
        grid.setCellBackColor(0x10101 * (column + seed));
    }
}

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT

private slots:
    void settingsWriteFailsAndKeepsOldFile_data();
    void settingsWriteFailsAndKeepsOldFile();
    void workbookOnFullDiskSaysWhy();
};

void TestFullDisk::settingsWriteFailsAndKeepsOldFile_data()
{
    QTest::addColumn<SettingsFile>("file");
    QTest::newRow("Folder.CFG") << SettingsFile::Folder;
    QTest::newRow("ChartColor.CFG") << SettingsFile::ChartColor;
    QTest::newRow("UseItem.CFG") << SettingsFile::UseItem;
    QTest::newRow("PrintMargin.CFG") << SettingsFile::PrintMargin;
}

void TestFullDisk::settingsWriteFailsAndKeepsOldFile()
{
    QFETCH(SettingsFile, file);
    QTemporaryDir programDir;
    const QString folder = programDir.path();
    const QString path = settingsPath(folder, file);

    QtGridView visibility(gridLayout(6, GridView::CellKind::Check), nullptr);
    QtGridView margins(gridLayout(4, GridView::CellKind::Text), nullptr);
    // Writes the file with contents that differ by `seed`.
    auto save = [&](int seed) {
        fillRow(visibility, 6, seed);
        fillRow(margins, 4, seed);
        switch (file) {
        case SettingsFile::Folder:
            return saveFolderConfig(folder, QStringLiteral("/data/run %1").arg(seed));
        case SettingsFile::ChartColor:
            return saveChartColors(folder,
                                   {seed, seed + 1, seed + 2, seed + 3, seed + 4, seed + 5});
        case SettingsFile::UseItem:
            return visibility.saveGrid(path, false);
        case SettingsFile::PrintMargin:
            return margins.saveGrid(path, false);
        }
        return false;
    };

    FullDisk disk(folder);
    qInfo("disk made full by: %s", qPrintable(disk.how()));
    QVERIFY(save(1));
    const QByteArray before = readTestFile(path);
    QVERIFY(!before.isEmpty());
    QVERIFY(disk.fill());

    QVERIFY(!save(2));
    QCOMPARE(readTestFile(path), before);
    // No half-written new file is left beside it either.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("filler"));
    QCOMPARE(left, QStringList{QFileInfo(path).fileName()});
}

void TestFullDisk::workbookOnFullDiskSaysWhy()
{
    QTemporaryDir output;
    FullDisk disk(output.path());
    qInfo("disk made full by: %s", qPrintable(disk.how()));
    QVERIFY(disk.fill());

    const ExportResult exported =
        exportToExcel(fixturePath(QStringLiteral("export_lines.txt")), output.path());
    QCOMPARE(exported.status, ExportStatus::Failed);
    QCOMPARE(exported.path, QString());
    // The system's own word for it, which the user is shown.
    const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    QVERIFY2(exported.error.contains(full) || exported.error.contains(tooLarge),
             qPrintable(exported.error));
}

QTEST_MAIN(TestFullDisk)
#include "test_full_disk.moc"
