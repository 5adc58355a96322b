#include "app/frm_gv_main.h"
#include "platform/services/desktop/desktop_services.h"

#include <QApplication>
#include <QDir>

namespace {

QString defaultDataFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\QM820_DATA");
#else
    return QDir::home().filePath(QStringLiteral("QM820_DATA"));
#endif
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QM820_VEriz"));

    DesktopServices services(QCoreApplication::applicationDirPath(), defaultDataFolder());
    frmGV_Main mainWindow(services.context());
    mainWindow.show();
    return QApplication::exec();
}
