/*
 * Keeps the program's own settings in an INI file: gap rule, chart axis, band presets and review
 * setup. Each function opens its own QSettings on the path it is given, so it works on any such
 * file. Readers do not report errors: a missing or unusable value leaves the default, or drops the
 * preset it belongs to. Writers sync before they return, so their result tells whether the file
 * was written.
 */
#include "settings/own_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

QString ownSettingsPath()
{
    // Only the path is put together here; neither the folder nor the file is created.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("QM820_VEriz.conf"));
}

GapRule readGapRule(const QString& path)
{
    GapRule rule;
    const QSettings settings(path, QSettings::IniFormat);
    bool ok = false;
    // A missing key converts with `ok` false, so the rule keeps its default factor.
    const double factor = settings.value(QStringLiteral("gaps/factor")).toDouble(&ok);
    // At or below 1 every step longer than the usual one would be a gap.
    if (ok && std::isfinite(factor) && factor > 1.0)
        rule.factor = factor;
    return rule;
}

namespace {

const QString kTimeAxisKey = QStringLiteral("chart/timeAxis");

} // namespace

bool readTimeAxis(const QString& path)
{
    const QSettings settings(path, QSettings::IniFormat);
    // Only a plain yes turns it on: a value that makes no sense is the default.
    const QString value = settings.value(kTimeAxisKey).toString().trimmed().toLower();
    return value == QLatin1String("true") || value == QLatin1String("1");
}

bool writeTimeAxis(const QString& path, bool on)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kTimeAxisKey, on);
    // setValue() only changes the settings in memory; without sync() the status would not yet show
    // a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

namespace {

// A preset's name as a group of the file: "/" would start a group within.
QString groupOf(QString name)
{
    // "%" has to be escaped before "/", or the "%" of a fresh "%2F" would be escaped again.
    // "25/60" becomes "25%2F60".
    return name.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('/'), QLatin1String("%2F"));
}

QString nameOf(QString group)
{
    // Undone in the opposite order to groupOf(). A preset really named "%2F" is stored as "%252F";
    // turning "%25" back first would make it "%2F" and then "/".
    return group.replace(QLatin1String("%2F"), QLatin1String("/"))
        .replace(QLatin1String("%25"), QLatin1String("%"));
}

} // namespace

std::vector<BandPreset> readBandPresets(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("presets"));
    std::vector<BandPreset> presets;
    for (const QString& name : settings.childGroups()) {
        const auto temperature =
            bandFromText(settings.value(name + QStringLiteral("/temperature")).toString());
        const auto humidity =
            bandFromText(settings.value(name + QStringLiteral("/humidity")).toString());
        // Both bands must be readable. A missing key gives an empty text, which bandFromText()
        // refuses, so a half-written preset is left out while the others are still read.
        if (temperature && humidity)
            presets.push_back({nameOf(name), *temperature, *humidity});
    }
    return presets;
}

bool writeBandPresets(const QString& path, const std::vector<BandPreset>& presets)
{
    QSettings settings(path, QSettings::IniFormat);
    // The whole group is cleared first, so presets that were deleted or renamed do not come back
    // at the next read. This has to stand before beginGroup(), after which the key would mean a
    // group "presets" inside "presets".
    settings.remove(QStringLiteral("presets"));
    settings.beginGroup(QStringLiteral("presets"));
    for (const BandPreset& preset : presets) {
        // Presets with the same name share one group, so the later one replaces the earlier.
        const QString group = groupOf(preset.name);
        settings.setValue(group + QStringLiteral("/temperature"), bandText(preset.temperature));
        settings.setValue(group + QStringLiteral("/humidity"), bandText(preset.humidity));
    }
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

namespace {

// Ends in the slash, so a key is simply appended to it.
const QString kReviewGroup = QStringLiteral("review/");

// A number of the review group at or above `least`, else `fallback`.
double reviewNumber(const QSettings& settings, const QString& key, double fallback,
                    double least = 0.0)
{
    bool ok = false;
    const double value = settings.value(kReviewGroup + key).toDouble(&ok);
    // `least` itself is accepted. Missing, non-numeric, infinite and too small values all give the
    // fallback.
    return ok && std::isfinite(value) && value >= least ? value : fallback;
}

qint64 reviewSeconds(const QSettings& settings, const QString& key, qint64 fallback)
{
    // The cap comes before the rounding, since llround() has no defined result for a value beyond
    // its range. Fractions are rounded: 2.5 becomes 3.
    return static_cast<qint64>(
        std::llround(std::min(reviewNumber(settings, key, double(fallback)), 1e12)));
}

} // namespace

ReviewSettings readReviewSettings(const QString& path)
{
    const QSettings settings(path, QSettings::IniFormat);
    ReviewSettings setup;
    if (const auto band = bandFromText(settings.value(kReviewGroup + "temperature").toString()))
        setup.temperature = *band;
    if (const auto band = bandFromText(settings.value(kReviewGroup + "humidity").toString()))
        setup.humidity = *band;
    // Each field still holds its default when it is passed as the fallback, so the defaults stay
    // in ExcursionRules alone.
    ExcursionRules& rules = setup.rules;
    rules.minimumSeconds =
        reviewSeconds(settings, QStringLiteral("minimumSeconds"), rules.minimumSeconds);
    rules.hysteresis = reviewNumber(settings, QStringLiteral("hysteresis"), rules.hysteresis);
    rules.mergeSeconds =
        reviewSeconds(settings, QStringLiteral("mergeSeconds"), rules.mergeSeconds);
    rules.settleSeconds =
        reviewSeconds(settings, QStringLiteral("settleSeconds"), rules.settleSeconds);
    // Kinetic energies near zero make every temperature weigh alike, and
    // exp() of huge ones underflows.
    setup.activationEnergy =
        reviewNumber(settings, QStringLiteral("activationEnergy"), setup.activationEnergy, 1.0);
    // The two ends are treated differently: 0.5 falls below the least value and gives the default,
    // while 5000 is cut to 1000.
    setup.activationEnergy = std::min(setup.activationEnergy, 1000.0);
    return setup;
}

bool writeReviewSettings(const QString& path, const ReviewSettings& setup)
{
    // Keys are set one by one and the group is not cleared, because "bandsShown" lives in it too
    // and would be lost.
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kReviewGroup + "temperature", bandText(setup.temperature));
    settings.setValue(kReviewGroup + "humidity", bandText(setup.humidity));
    settings.setValue(kReviewGroup + "minimumSeconds", setup.rules.minimumSeconds);
    settings.setValue(kReviewGroup + "hysteresis", setup.rules.hysteresis);
    settings.setValue(kReviewGroup + "mergeSeconds", setup.rules.mergeSeconds);
    settings.setValue(kReviewGroup + "settleSeconds", setup.rules.settleSeconds);
    settings.setValue(kReviewGroup + "activationEnergy", setup.activationEnergy);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool readBandsShown(const QString& path)
{
    const QSettings settings(path, QSettings::IniFormat);
    // Looser than readTimeAxis(): toBool() takes any text as true except an empty one, "0" and
    // "false".
    return settings.value(kReviewGroup + "bandsShown", false).toBool();
}

bool writeBandsShown(const QString& path, bool shown)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kReviewGroup + "bandsShown", shown);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
