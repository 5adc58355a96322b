/*
 * Loads one translation, the English one for "en" and Qt's Chinese one for any other language, and
 * installs it if loading worked.
 */
#include "startup/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installTranslations(QCoreApplication& app, const QString& language)
{
    // installTranslator takes no ownership; the parent keeps it alive while texts are looked up.
    auto* translator = new QTranslator(&app);
    const bool loaded = language == QLatin1String("en")
                            ? translator->load(QString::fromLatin1(kEnglishTranslation))
                            : translator->load(QStringLiteral("qtbase_zh_TW"),
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    return loaded;
}
