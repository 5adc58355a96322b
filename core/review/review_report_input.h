#pragma once

#include "review/chamber_review.h"

#include <QDateTime>
#include <QStringList>

// What a review report is made of: the record files (several are joined
// into one recording in time order), what they are reviewed against, and
// what the report says of how it was made.
struct ReviewReportInput {
    QStringList files;
    ReviewSettings settings;
    // The interface language asked for ("en", "zh_TW" or empty for the
    // default), named in the command line that makes the report again; the
    // report's texts follow the translation installed.
    QString language;
    QDateTime madeAt; // invalid: the time the report is written
};
