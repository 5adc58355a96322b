#pragma once

#include <QString>
#include <optional>
#include <vector>

// The band a quantity's PV is to stay in: its set value plus and minus a
// tolerance, following SV record by record, or fixed low and high limits.
struct ToleranceBand {
    bool aroundSetValue = true;
    double below = 0; // around SV: from SV - below ...
    double above = 0; // ... to SV + above
    double low = 0;   // fixed: from low to high
    double high = 0;

    double lowAt(double setValue) const { return aroundSetValue ? setValue - below : low; }
    double highAt(double setValue) const { return aroundSetValue ? setValue + above : high; }

    static ToleranceBand aroundSv(double tolerance) { return {true, tolerance, tolerance, 0, 0}; }
    static ToleranceBand fixed(double low, double high) { return {false, 0, 0, low, high}; }
    friend bool operator==(const ToleranceBand&, const ToleranceBand&) = default;
};

// A named pair of bands, for temperature (°C) and humidity (%RH).
struct BandPreset {
    QString name;
    ToleranceBand temperature;
    ToleranceBand humidity;
};

// The usual stability-test conditions: 25/60, 30/65, 30/75 and 40/75, each
// ± 2 °C and ± 5 %RH around the condition.
const std::vector<BandPreset>& builtInBandPresets();

// A band as text: "LOW:HIGH" for fixed limits (23:27), "sv-BELOW:sv+ABOVE"
// for a band around SV (sv-2:sv+2); none when the text is neither, or low
// is above high.
std::optional<ToleranceBand> bandFromText(const QString& text);
QString bandText(const ToleranceBand& band);

// The preset of that name: a built-in one, else one of `own`.
std::optional<BandPreset> findBandPreset(const QString& name, const std::vector<BandPreset>& own);
