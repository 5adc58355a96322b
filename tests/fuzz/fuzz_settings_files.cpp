// The settings file readers, one chosen by the first byte: Folder.CFG,
// ChartColor.CFG and the two grid files with the layouts of the visibility
// and margin grids. None may fail on content; a colour line that reads
// must write back to a line that reads the same.

#include "fuzz_support.h"
#include "grid/grid_file.h"
#include "records/record_set.h"
#include "records/text_number.h"
#include "settings/chart_colors.h"
#include "settings/folder_config.h"
#include "settings/settings_paths.h"
#include "settings/text_settings_file.h"

#include <QFileInfo>

namespace {

void fuzzFolderConfig()
{
    const auto folder = readFolderConfig(scratchFolder());
    const auto lines = readSettingsLines(settingsPath(scratchFolder(), SettingsFile::Folder));
    FUZZ_CHECK(lines);
    FUZZ_CHECK(folder.has_value() == !lines->isEmpty());
    if (folder)
        FUZZ_CHECK(!folder->contains(QLatin1Char('\r')));
}

void fuzzChartColors()
{
    const auto lines = readSettingsLines(settingsPath(scratchFolder(), SettingsFile::ChartColor));
    FUZZ_CHECK(lines);
    for (const QString& text : *lines) {
        const auto line = parseColourLine(text);
        if (!line)
            return; // reading stops at the first bad line
        FUZZ_CHECK(line->column >= 1 && line->column <= SeriesCount);
        const QString written =
            numberToText(line->column) + QLatin1Char(',') + numberToText(qint64(line->colour));
        const auto again = parseColourLine(written);
        FUZZ_CHECK(again && again->column == line->column && again->colour == line->colour);
    }
}

void readGridFile(SettingsFile file, int columns)
{
    GridLayout layout;
    layout.columns = columns;
    const auto grid = loadGridFile(settingsPath(scratchFolder(), file), layout);
    if (grid) {
        FUZZ_CHECK(grid->columns == columns && grid->dataTexts.size() == 1);
        FUZZ_CHECK(grid->dataTexts[0].size() == columns);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto file = static_cast<SettingsFile>(data[0] % 4);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    writeScratchFile(QFileInfo(settingsPath(scratchFolder(), file)).fileName(), bytes);
    switch (file) {
    case SettingsFile::Folder:
        fuzzFolderConfig();
        break;
    case SettingsFile::ChartColor:
        fuzzChartColors();
        break;
    case SettingsFile::UseItem:
        readGridFile(file, SeriesCount);
        break;
    case SettingsFile::PrintMargin:
        readGridFile(file, 4);
        break;
    }
    return 0;
}
