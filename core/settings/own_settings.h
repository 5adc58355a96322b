#pragma once

#include "records/time_gaps.h"

#include <QString>

// The program's own settings, beside the four files it shares with the
// recorder's software: QM820_VEriz.conf in the user's configuration
// folder, an INI file the user edits by hand. A missing file or key, or a
// value that makes no sense, gives the default.

// QM820_VEriz.conf in the user's configuration folder.
QString ownSettingsPath();

// The rule for gaps in the recording: `factor` from the key gaps/factor (a
// number above 1); the minimum stays two minutes.
GapRule readGapRule(const QString& path);
