#pragma once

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
};
