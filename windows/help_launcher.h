#pragma once

#include <QString>

class DocumentOpener;
class MessageBoxes;
class ProgramLauncher;
class QWidget;

// The show state the help button asks for: the system's default.
inline constexpr qint32 kShowDefault = 10;

// Opens `file` with the desktop's application for its kind; when that fails,
// asks the user for a program in the open-with chooser and starts it with
// the file's path as its one argument, never through a shell; a chosen
// program that cannot be started is told in a message.
//
// The desktop has one action for a document, opening it, so `verb` ("OPEN")
// is not looked at. `parameters` and `show` have nothing to go to: the
// desktop's application is started without parameters in the window state
// it chooses itself. `directory` was the shell's working folder for the
// document's application; the desktop's open request carries none, so the
// application starts wherever the desktop starts it.
void runAssociated(const QString& verb, const QString& file, const QString& parameters,
                   const QString& directory, qint32 show, DocumentOpener& opener,
                   ProgramLauncher& launcher, MessageBoxes& boxes, QWidget* parent);

// The help document below the program's folder: Help/QM820_VEriz_ENG.chm.
// An installed program keeps it in <prefix>/share/QM820_VEriz/Help instead
// (its folder is <prefix>/bin), which is used when only that one exists.
QString helpDocumentPath(const QString& programFolder);
