#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

class QWidget;

// Message boxes without an icon.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Yes and No; true for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // OK only.
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
    // OK, the default, and a second button named `choice`; true for that one.
    virtual bool informWithChoice(QWidget* parent, const QString& title, const QString& text,
                                  const QString& choice) = 0;

    // Tells that a settings file cannot be written, once per run: the
    // settings changed later are lost the same way, and one box is enough.
    void reportSettingsNotSaved(QWidget* parent, const QString& path)
    {
        if (settingsReported_)
            return;
        settingsReported_ = true;
        inform(parent, QStringLiteral("QM820_VEriz"),
               QCoreApplication::translate(
                   "MessageBoxes", "無法儲存設定檔:\n%1\n本次變更的設定在程式結束後不會保留。")
                   .arg(QDir::toNativeSeparators(path)));
    }

private:
    bool settingsReported_ = false;
};
