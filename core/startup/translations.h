#pragma once

#include <QString>

class QCoreApplication;

// Installs the translators of the interface language: by default Qt's own
// Chinese (Taiwan) texts, so that standard buttons and dialogs match the
// windows' Chinese captions; for "en" the program's English texts, with
// Qt's own texts left in English. False when a translation was not found.
bool installTranslations(QCoreApplication& app, const QString& language);

// The program's English translation, compiled into the resources.
inline constexpr const char* kEnglishTranslation = ":/i18n/qm820_veriz_en.qm";
