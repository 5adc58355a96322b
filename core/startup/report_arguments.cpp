/*
 * Translates between the report options of the command line and a report request, in both
 * directions. One way, the options are declared on the shared parser, then checked and gathered
 * into a request, or the first problem found is returned as an error text. The other way, a
 * finished report's settings become a shell command that asks for the same report. Both directions
 * start from default-constructed settings, so an option left out of the command stands for the
 * default. A new option therefore has to be declared, read, refused without --report and written
 * back.
 */
#include "startup/report_arguments.h"

#include "records/record_file_list.h"
#include "records/text_number.h"
#include "settings/own_settings.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString kReport = QStringLiteral("report");
const QString kPreset = QStringLiteral("preset");
const QString kBandTemp = QStringLiteral("band-temp");
const QString kBandHumi = QStringLiteral("band-humi");
const QString kMinimum = QStringLiteral("min-duration");
const QString kHysteresis = QStringLiteral("hysteresis");
const QString kMerge = QStringLiteral("merge");
const QString kSettle = QStringLiteral("settle");
const QString kActivation = QStringLiteral("activation-energy");

// A value that is a number and not negative.
std::optional<double> amountOf(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// Starts from the default settings and overwrites what the options name. No value means `error`
// holds the reason.
std::optional<ReviewSettings> settingsOf(const QCommandLineParser& parser, QString& error)
{
    ReviewSettings settings;
    const bool byPreset = parser.isSet(kPreset);
    const bool byBands = parser.isSet(kBandTemp) || parser.isSet(kBandHumi);
    // Exactly one way of giving the bands is allowed. With neither, both flags are false and
    // equal; with --preset and --band-temp both are true and equal; with --band-temp alone the
    // flags differ, but the second half catches the missing --band-humi.
    if (byPreset == byBands || (byBands && !(parser.isSet(kBandTemp) && parser.isSet(kBandHumi)))) {
        error = QStringLiteral("give either --preset or both --band-temp and --band-humi.");
        return std::nullopt;
    }
    if (byPreset) {
        const QString name = parser.value(kPreset);
        // The first lookup gets no user presets, so the settings file is read only when the name
        // is not found without it.
        std::optional<BandPreset> preset = findBandPreset(name, {});
        if (!preset)
            preset = findBandPreset(name, readBandPresets(ownSettingsPath()));
        if (!preset) {
            QStringList names;
            for (const BandPreset& builtIn : builtInBandPresets())
                names << builtIn.name;
            error = QStringLiteral("no preset \"%1\"; built in are %2, others come from %3.")
                        .arg(name, names.join(QStringLiteral(", ")), ownSettingsPath());
            return std::nullopt;
        }
        // The name is stored only on this path; bands given directly leave the default name.
        settings.presetName = preset->name;
        settings.temperature = preset->temperature;
        settings.humidity = preset->humidity;
    } else {
        // Each option is paired with the field it fills, so both bands go through the same reading
        // and the error can name the option at fault.
        for (const auto& [option, band] : {std::pair(kBandTemp, &settings.temperature),
                                           std::pair(kBandHumi, &settings.humidity)}) {
            const std::optional<ToleranceBand> read = bandFromText(parser.value(option));
            if (!read) {
                error = QStringLiteral("--%1 \"%2\" is no band; give LOW:HIGH (38:42) or "
                                       "sv-BELOW:sv+ABOVE (sv-2:sv+2).")
                            .arg(option, parser.value(option));
                return std::nullopt;
            }
            *band = *read;
        }
    }

    ExcursionRules& rules = settings.rules;
    // The tables below point into `settings`, so a value read is stored directly and an option
    // that was not given leaves the default untouched.
    const std::pair<QString, double*> amounts[] = {{kHysteresis, &rules.hysteresis},
                                                   {kActivation, &settings.activationEnergy}};
    const std::pair<QString, qint64*> durations[] = {{kMinimum, &rules.minimumSeconds},
                                                     {kMerge, &rules.mergeSeconds},
                                                     {kSettle, &rules.settleSeconds}};
    for (const auto& [option, value] : amounts) {
        if (!parser.isSet(option))
            continue;
        const std::optional<double> read = amountOf(parser.value(option));
        if (!read) {
            error = QStringLiteral("--%1 needs a number not below 0, not \"%2\".")
                        .arg(option, parser.value(option));
            return std::nullopt;
        }
        *value = *read;
    }
    for (const auto& [option, value] : durations) {
        if (!parser.isSet(option))
            continue;
        bool ok = false;
        // toLongLong() refuses fractions and units, so "1.5" and "5m" are errors rather than being
        // cut to 1 and 5.
        const qint64 seconds = parser.value(option).toLongLong(&ok);
        if (!ok || seconds < 0) {
            error = QStringLiteral("--%1 needs whole seconds not below 0, not \"%2\".")
                        .arg(option, parser.value(option));
            return std::nullopt;
        }
        *value = seconds;
    }
    // amountOf lets 0 through, which suits the hysteresis but not the activation energy, so
    // "--activation-energy 0" is stopped here.
    if (settings.activationEnergy <= 0) {
        error = QStringLiteral("--%1 needs a number above 0.").arg(kActivation);
        return std::nullopt;
    }
    return settings;
}

// Makes one argument survive a POSIX shell as a single word. Inside single quotes only the quote
// itself is special, so each one closes the quoting, adds an escaped quote and opens it again:
// it's.DAT becomes 'it'\''s.DAT'. An empty text does not match the pattern, which needs at least
// one character, and comes out as two quotes instead of vanishing.
QString shellQuoted(const QString& argument)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z0-9_@%+=:,./-]+$)"));
    if (plain.match(argument).hasMatch())
        return argument;
    return QLatin1Char('\'') +
           QString(argument).replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

} // namespace

void describeReportOptions(QCommandLineParser& parser)
{
    // The descriptions are read as UTF-8 because the one for the activation energy contains a
    // Greek letter.
    const auto option = [&](const QString& name, const char* description, const char* value) {
        parser.addOption(
            QCommandLineOption(name, QString::fromUtf8(description), QString::fromLatin1(value)));
    };
    option(kReport,
           "Writes the review report of the record files given (several are joined in time "
           "order) as a PDF, without a window or display, and ends.",
           "file.pdf");
    option(kPreset,
           "Report: the bands of a preset, built in (25/60, 30/65, 30/75, 40/75) "
           "or the user's own.",
           "name");
    option(kBandTemp, "Report: the temperature band, LOW:HIGH or sv-BELOW:sv+ABOVE.", "band");
    option(kBandHumi, "Report: the humidity band, LOW:HIGH or sv-BELOW:sv+ABOVE.", "band");
    option(kMinimum, "Report: shortest excursion listed (default 0).", "seconds");
    option(kHysteresis, "Report: how far back inside the band an excursion ends (default 0).",
           "value");
    option(kMerge, "Report: excursions closer than this are one (default 0).", "seconds");
    option(kSettle,
           "Report: how long PV stays in band after a set-value change to end the transition "
           "(default 600).",
           "seconds");
    option(kActivation, "Report: ΔH of the mean kinetic temperature (default 83.144).", "kJ/mol");
}

ReportArguments reportArgumentsOf(const QCommandLineParser& parser, const QStringList& paths,
                                  const QString& language)
{
    ReportArguments result;
    // Without --report the other report options are refused, not silently ignored. A result with
    // neither error nor request tells the caller that no report was asked for.
    if (!parser.isSet(kReport)) {
        for (const QString& name :
             {kPreset, kBandTemp, kBandHumi, kMinimum, kHysteresis, kMerge, kSettle, kActivation}) {
            if (parser.isSet(name)) {
                result.error = QStringLiteral("--%1 is an option of --report.").arg(name);
                return result;
            }
        }
        return result;
    }

    ReportRequest request;
    const QFileInfo out(parser.value(kReport));
    // Guards against a forgotten output name: in "--report a.DAT b.DAT" the parser takes a.DAT as
    // the value of --report, and the report would replace that record file.
    if (isRecordFileName(out.fileName()) || out.isDir()) {
        result.error = QStringLiteral("\"%1\" is no name for a report; give a PDF file.")
                           .arg(parser.value(kReport));
        return result;
    }
    request.outPath = out.absoluteFilePath();
    if (paths.isEmpty()) {
        result.error = QStringLiteral("--report needs at least one record file.");
        return result;
    }
    for (const QString& path : paths) {
        const QFileInfo file(path);
        if (!file.exists()) {
            result.error = QStringLiteral("\"%1\" does not exist.").arg(path);
            return result;
        }
        if (file.isDir() || !isRecordFileName(file.fileName())) {
            result.error = QStringLiteral("\"%1\" is not a record file (*.DAT, *.QM8).").arg(path);
            return result;
        }
        if (file.absoluteFilePath() == request.outPath) {
            result.error = QStringLiteral("the report would overwrite \"%1\".").arg(path);
            return result;
        }
        // Absolute paths are stored in the order given, so the request does not depend on the
        // current folder later on.
        request.input.files << file.absoluteFilePath();
    }
    // settingsOf writes its reason straight into result.error, so returning the result is enough
    // when it yields nothing.
    const std::optional<ReviewSettings> settings = settingsOf(parser, result.error);
    if (!settings)
        return result;
    request.input.settings = *settings;
    request.input.language = language;
    // The request is set only after every check has passed, so a result never carries both a
    // request and an error.
    result.request = request;
    return result;
}

// Options at their default are left out to keep the line short; for example, a settle time of 600
// seconds adds nothing, while 900 adds "--settle 900". The arguments are gathered unquoted and
// quoted together at the end.
QString reportCommandLine(const ReviewReportInput& input, const QString& outPath)
{
    const ReviewSettings& s = input.settings;
    const ExcursionRules defaults;
    const ReviewSettings defaultSettings;
    QStringList arguments = {QStringLiteral("QM820_VEriz")};
    if (!input.language.isEmpty())
        arguments << QStringLiteral("--lang") << input.language;
    arguments << QStringLiteral("--report") << outPath;
    // The name is used only if the lookup without user presets finds it and both bands still equal
    // that preset's. Otherwise the bands are written out, so the command does not depend on the
    // presets in someone's settings file, or on a name whose bands were changed since.
    const std::optional<BandPreset> builtIn = findBandPreset(s.presetName, {});
    if (builtIn && builtIn->temperature == s.temperature && builtIn->humidity == s.humidity)
        arguments << QStringLiteral("--preset") << s.presetName;
    else
        arguments << QStringLiteral("--band-temp") << bandText(s.temperature)
                  << QStringLiteral("--band-humi") << bandText(s.humidity);
    if (s.rules.minimumSeconds != defaults.minimumSeconds)
        arguments << QStringLiteral("--min-duration") << numberToText(s.rules.minimumSeconds);
    if (s.rules.hysteresis != defaults.hysteresis)
        arguments << QStringLiteral("--hysteresis") << numberToText(s.rules.hysteresis);
    if (s.rules.mergeSeconds != defaults.mergeSeconds)
        arguments << QStringLiteral("--merge") << numberToText(s.rules.mergeSeconds);
    if (s.rules.settleSeconds != defaults.settleSeconds)
        arguments << QStringLiteral("--settle") << numberToText(s.rules.settleSeconds);
    if (s.activationEnergy != defaultSettings.activationEnergy)
        arguments << QStringLiteral("--activation-energy") << numberToText(s.activationEnergy);
    // The files go last, after each option has its value, so none of them can be taken as the
    // value of an option.
    arguments << input.files;
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << shellQuoted(argument);
    return quoted.join(QLatin1Char(' '));
}
