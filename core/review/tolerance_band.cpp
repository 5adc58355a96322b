/*
 * Supplies the built-in band presets, converts bands to and from their text form, and looks
 * presets up by name. Text is tried as a band around SV first and as fixed limits after that.
 */
#include "review/tolerance_band.h"

#include <QRegularExpression>
#include <cmath>

const std::vector<BandPreset>& builtInBandPresets()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<BandPreset> presets = [] {
        std::vector<BandPreset> made;
        for (const auto& [temperature, humidity] :
             {std::pair(25, 60), std::pair(30, 65), std::pair(30, 75), std::pair(40, 75)}) {
            // 25/60 becomes 23 to 27 °C and 55 to 65 %RH.
            made.push_back({QStringLiteral("%1/%2").arg(temperature).arg(humidity),
                            ToleranceBand::fixed(temperature - 2.0, temperature + 2.0),
                            ToleranceBand::fixed(humidity - 5.0, humidity + 5.0)});
        }
        return made;
    }();
    return presets;
}

std::optional<ToleranceBand> bandFromText(const QString& text)
{
    // The numbers take digits and dots only, with no sign or exponent. The pattern lets "1.2.3"
    // through, which is why both conversions are checked below.
    static const QRegularExpression aroundSv(
        QStringLiteral(R"(^\s*sv\s*-\s*([0-9.]+)\s*:\s*sv\s*\+\s*([0-9.]+)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto match = aroundSv.match(text); match.hasMatch()) {
        bool belowOk = false;
        bool aboveOk = false;
        const double below = match.captured(1).toDouble(&belowOk);
        const double above = match.captured(2).toDouble(&aboveOk);
        if (!belowOk || !aboveOk)
            return std::nullopt;
        // The unused limits are zero, as in aroundSv(), because bands are compared field by field.
        return ToleranceBand{true, below, above, 0, 0};
    }
    const QStringList limits = text.split(QLatin1Char(':'));
    if (limits.size() != 2)
        return std::nullopt;
    bool lowOk = false;
    bool highOk = false;
    const double low = limits[0].trimmed().toDouble(&lowOk);
    const double high = limits[1].trimmed().toDouble(&highOk);
    if (!lowOk || !highOk || !std::isfinite(low) || !std::isfinite(high) || low > high)
        return std::nullopt;
    return ToleranceBand::fixed(low, high);
}

QString bandText(const ToleranceBand& band)
{
    if (band.aroundSetValue)
        return QStringLiteral("sv-%1:sv+%2").arg(band.below).arg(band.above);
    return QStringLiteral("%1:%2").arg(band.low).arg(band.high);
}

std::optional<BandPreset> findBandPreset(const QString& name, const std::vector<BandPreset>& own)
{
    // Built-in presets come first, so one of `own` with the same name is never returned. Names
    // must match exactly, case included.
    for (const auto* presets : {&builtInBandPresets(), &own}) {
        for (const BandPreset& preset : *presets) {
            if (preset.name == name)
                return preset;
        }
    }
    return std::nullopt;
}
