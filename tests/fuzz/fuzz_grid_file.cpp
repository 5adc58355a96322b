// Grid files: any bytes either fail to parse or give a grid whose rows all
// have its column count and which writes back to bytes that parse to the
// same grid. Loading from a file for the grid's own layout agrees with
// parsing, and a layout of another shape refuses the file.

#include "fuzz_support.h"
#include "grid/grid_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto grid = parseGridFile(bytes);
    if (!grid)
        return 0;
    FUZZ_CHECK(grid->columns > 0);
    FUZZ_CHECK(grid->headerTexts.size() == (grid->dataOnly ? 0 : grid->headerRows));
    for (const auto* rows : {&grid->headerTexts, &grid->dataTexts}) {
        for (const QStringList& row : *rows)
            FUZZ_CHECK(row.size() == grid->columns);
    }
    const auto again = parseGridFile(gridFileBytes(*grid));
    FUZZ_CHECK(again && *again == *grid);

    const QString path =
        writeScratchFile(QStringLiteral("grid.CFG"), std::string_view(bytes.data(), size));
    GridLayout layout;
    layout.columns = grid->columns;
    layout.headerRows = grid->headerRows;
    layout.dataRows = int(grid->dataTexts.size());
    const auto loaded = loadGridFile(path, layout);
    FUZZ_CHECK(loaded && *loaded == *grid);
    layout.dataRows += 1;
    FUZZ_CHECK(!loadGridFile(path, layout));
    return 0;
}
