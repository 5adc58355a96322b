#pragma once

#include <QString>
#include <optional>

class QWidget;

// What the user chose in a save dialog: the name exactly as chosen and the
// position of the filter entry in force (0 the first).
struct SaveChoice {
    QString name;
    int filter = 0;
};

// The save-file dialog. `filter` is in the "description|pattern" form, one
// pair per entry; Cancel is reported as no value.
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    virtual std::optional<SaveChoice> askSaveName(const QString& filter, QWidget* parent) = 0;
};
