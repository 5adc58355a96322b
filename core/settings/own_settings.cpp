#include "settings/own_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>

QString ownSettingsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("QM820_VEriz.conf"));
}

GapRule readGapRule(const QString& path)
{
    GapRule rule;
    const QSettings settings(path, QSettings::IniFormat);
    bool ok = false;
    const double factor = settings.value(QStringLiteral("gaps/factor")).toDouble(&ok);
    // At or below 1 every step longer than the usual one would be a gap.
    if (ok && std::isfinite(factor) && factor > 1.0)
        rule.factor = factor;
    return rule;
}
