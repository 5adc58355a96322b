#pragma once

#include "records/record_set.h"
#include "records/value_format.h"

#include <array>

// The format of each series' column for a file whose first bytes are
// [begin, end): chosen from the values of the record lines ended in them.
std::array<ValueFormat, SeriesCount> recordValueFormats(const char* begin, const char* end);
