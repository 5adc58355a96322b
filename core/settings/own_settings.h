#pragma once

#include "records/time_gaps.h"
#include "review/chamber_review.h"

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

// Whether the charts place their records at their times: the key
// chart/timeAxis, off by default.
bool readTimeAxis(const QString& path);
// False when the file could not be written; its other settings stay.
bool writeTimeAxis(const QString& path, bool on);

// The user's own band presets, each under presets/<name>/ with the keys
// temperature and humidity as band texts (see bandFromText), for example
//     [presets]
//     Chamber%204/temperature=sv-1.5:sv+1.5
//     Chamber%204/humidity=55:65
// A preset missing a band or with one that cannot be read is left out.
std::vector<BandPreset> readBandPresets(const QString& path);
// Stores `presets` as the user's own, in place of those stored; the other
// settings of the file stay. False when the file could not be written.
bool writeBandPresets(const QString& path, const std::vector<BandPreset>& presets);

// How tests are reviewed, under [review]: the bands as band texts, the
// excursion rules in seconds (minimum, merge, settle) and in the
// quantity's unit (hysteresis), and the activation energy in kJ/mol; a
// key that is missing or cannot be read gives the default.
//     [review]
//     temperature=38:42
//     humidity=sv-5:sv+5
//     minimumSeconds=300
//     hysteresis=0.2
//     mergeSeconds=0
//     settleSeconds=600
//     activationEnergy=83.144
//     bandsShown=true
ReviewSettings readReviewSettings(const QString& path);
bool writeReviewSettings(const QString& path, const ReviewSettings& setup);
// Whether the charts draw the bands (off unless stored on).
bool readBandsShown(const QString& path);
bool writeBandsShown(const QString& path, bool shown);
