#pragma once

#include "services/colour_chooser.h"
#include "services/message_boxes.h"
#include "services/print_target.h"
#include "services/save_file_dialog.h"

class QFileDialog;

// The real dialogs and printer of the program.

class QtColourChooser : public ColourChooser {
public:
    std::optional<Colour> choose(Colour start, QWidget* parent) override;
};

class QtSaveFileDialog : public SaveFileDialog {
public:
    std::optional<SaveChoice> askSaveName(const QString& filter, QWidget* parent) override;
};

class QtMessageBoxes : public MessageBoxes {
public:
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;
    bool informWithChoice(QWidget* parent, const QString& title, const QString& text,
                          const QString& choice) override;
};

// The system's default printer, without a dialog; or Qt's print preview,
// whose print button opens the print dialog with the choice of printer.
class DefaultPrinterTarget : public PrintTarget {
public:
    std::unique_ptr<QPrinter> openPrinter() override;
    PrintOutcome printWithDialog(QWidget* parent,
                                 const std::function<bool(QPrinter&)>& paint) override;
};

// "description|pattern" as a Qt name filter "description (pattern)".
QString qtNameFilter(const QString& filter);

// A save dialog for `filter` ("description|pattern"): shows each
// description as given, asks nothing before replacing a file and adds no
// extension to the name.
void setUpSaveDialog(QFileDialog& dialog, const QString& filter);

// The position of the filter entry in force in `dialog`, 0 the first.
int chosenFilter(const QFileDialog& dialog);
