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
#include <array>

namespace {

// The path of `file` in the scratch folder, found once: finding it looks
// at the folder on disk, which costs more than reading the file.
const QString& scratchPath(SettingsFile file)
{
    static const std::array<QString, 4> paths = [] {
        std::array<QString, 4> found;
        for (size_t k = 0; k < found.size(); ++k)
            found[k] = settingsPath(scratchFolder(), static_cast<SettingsFile>(k));
        return found;
    }();
    return paths[static_cast<size_t>(file)];
}

void fuzzFolderConfig()
{
    const auto folder = readFolderConfig(scratchFolder());
    const auto lines = readSettingsLines(scratchPath(SettingsFile::Folder));
    FUZZ_CHECK(lines);
    FUZZ_CHECK(folder.has_value() == !lines->isEmpty());
    if (folder)
        FUZZ_CHECK(!folder->contains(QLatin1Char('\r')));
}

void fuzzChartColors()
{
    const auto lines = readSettingsLines(scratchPath(SettingsFile::ChartColor));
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
    const auto grid = loadGridFile(scratchPath(file), layout);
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
    writeScratchFile(QFileInfo(scratchPath(file)).fileName(), bytes);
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
