#pragma once

#include "records/record_document.h"
#include "services/app_context.h"
#include "services/desktop/desktop_document_opener.h"
#include "services/desktop/desktop_program_launcher.h"
#include "services/desktop/qt_dialogs.h"
#include "services/desktop/xdg_file_opener.h"
#include "settings/settings_write_notice.h"

// The real outside world of the windows: the system's dialogs, printer and
// desktop, wired into one context over the given folders.
class DesktopServices {
public:
    DesktopServices(const QString& programFolder, const QString& defaultDataFolder);
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    const AppContext& context() const { return context_; }

private:
    RecordDocument document_;
    QtColourChooser colourChooser_;
    QtSaveFileDialog saveFileDialog_;
    DefaultPrinterTarget printTarget_;
    DesktopDocumentOpener documentOpener_;
    XdgFileOpener fileOpener_;
    DesktopProgramLauncher programLauncher_;
    QtMessageBoxes messageBoxes_;
    SettingsWriteNotice settingsNotice_;
    AppContext context_;
};
