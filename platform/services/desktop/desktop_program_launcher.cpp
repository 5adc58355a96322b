#include "services/desktop/desktop_program_launcher.h"

#include "services/desktop/open_with_dialog.h"

#include <QProcess>

std::optional<QString> DesktopProgramLauncher::chooseProgram(const QString& document,
                                                             QWidget* parent)
{
    OpenWithDialog dialog(document, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.program();
}

bool DesktopProgramLauncher::start(const QString& program, const QString& argument)
{
    // A list of arguments goes to the program as it is; no shell ever sees
    // the path, whatever blanks, quotes or semicolons it holds.
    return QProcess::startDetached(program, {argument});
}
