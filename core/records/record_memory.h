#pragma once

#include "records/record_set.h"
#include "records/value_format.h"

#include <array>

// Bytes a record of a file takes once read, as the record lines ended in
// its first bytes [begin, end) foretell it: its six values in the columns'
// `formats`, its time stamp, its share of the summaries, and the text of a
// label that is not its stamp written out in the recorder's form.
double foretoldRecordBytes(const std::array<ValueFormat, SeriesCount>& formats, const char* begin,
                           const char* end);
