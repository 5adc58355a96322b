#pragma once

#include "services/program_launcher.h"

// The open-with chooser is our OpenWithDialog; the chosen program is
// started on its own, detached from this one.
class DesktopProgramLauncher : public ProgramLauncher {
public:
    std::optional<QString> chooseProgram(const QString& document, QWidget* parent) override;
    bool start(const QString& program, const QString& argument) override;
};
