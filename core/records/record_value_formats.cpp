/*
 * Surveys the values of the whole record lines in a block of text, series by series, and picks
 * each column's format from its survey.
 */
#include "records/record_value_formats.h"

#include "records/record_line.h"
#include "records/value_survey.h"

std::array<ValueFormat, SeriesCount> recordValueFormats(const char* begin, const char* end)
{
    std::array<ValueSurvey, SeriesCount> surveys;
    RecordLine line;
    for (const char* at = begin; at < end;) {
        const char* lineEnd = line.scan(at, end);
        if (lineEnd == end)
            break; // a line the block may cut
        if (line.isRecord()) {
            for (int s = 0; s < SeriesCount; ++s)
                surveys[static_cast<size_t>(s)].take(line.valueField(s));
        }
        at = lineEnd + 1;
    }
    // With no whole record line in the block, each format comes from a survey that took no value.
    std::array<ValueFormat, SeriesCount> formats;
    for (size_t s = 0; s < SeriesCount; ++s)
        formats[s] = surveys[s].format();
    return formats;
}
