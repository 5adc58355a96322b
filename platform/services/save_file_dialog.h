#pragma once

#include <QString>
#include <optional>

class QWidget;

// The save-file dialog. `filter` is in the "description|pattern" form;
// Cancel is reported as no value; the name comes back exactly as chosen.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    virtual std::optional<QString> askSaveName(const QString& filter, QWidget* parent) = 0;
};
