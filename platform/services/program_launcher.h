#pragma once

#include <QString>
#include <optional>

class QWidget;

// The open-with chooser and the start of the program chosen in it.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Asks the user for a program to open `document` with; no value on Cancel.
    virtual std::optional<QString> chooseProgram(const QString& document, QWidget* parent) = 0;
    // Starts `program` with `argument` as its one argument, never through a shell.
    virtual bool start(const QString& program, const QString& argument) = 0;
};
