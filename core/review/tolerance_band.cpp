#include "review/tolerance_band.h"

std::vector<BandPreset> builtInBandPresets()
{
    std::vector<BandPreset> presets;
    for (const auto& [temperature, humidity] :
         {std::pair(25, 60), std::pair(30, 65), std::pair(30, 75), std::pair(40, 75)}) {
        presets.push_back({QStringLiteral("%1/%2").arg(temperature).arg(humidity),
                           ToleranceBand::fixed(temperature - 2.0, temperature + 2.0),
                           ToleranceBand::fixed(humidity - 5.0, humidity + 5.0)});
    }
    return presets;
}
