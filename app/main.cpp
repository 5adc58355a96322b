#include "app/frm_gv_main.h"
#include "platform/app_context.h"
#include "platform/desktop_document_opener.h"
#include "platform/desktop_program_launcher.h"
#include "platform/qt_dialogs.h"
#include "records/record_set.h"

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

    RecordSet records;
    QtColourChooser colourChooser;
    QtSaveFileDialog saveFileDialog;
    DefaultPrinterTarget printTarget;
    DesktopDocumentOpener documentOpener;
    DesktopProgramLauncher programLauncher;
    QtMessageBoxes messageBoxes;

    AppContext context;
    context.programFolder = QCoreApplication::applicationDirPath();
    context.defaultDataFolder = defaultDataFolder();
    context.records = &records;
    context.colourChooser = &colourChooser;
    context.saveFileDialog = &saveFileDialog;
    context.printTarget = &printTarget;
    context.documentOpener = &documentOpener;
    context.spreadsheetOpener = &documentOpener;
    context.programLauncher = &programLauncher;
    context.messageBoxes = &messageBoxes;

    frmGV_Main mainWindow(context);
    mainWindow.show();
    return QApplication::exec();
}
