/*
 * Puts Qt's modal dialogs and printer classes behind the program's service interfaces and turns
 * their results into plain values. For saving, the filter text becomes Qt name filters, and once
 * the dialog is accepted the filter in force is matched back to its position in that list. For
 * printing with the preview, the caller's paint function draws whenever Qt asks for pages, and its
 * last result decides the outcome.
 */
#include "services/desktop/qt_dialogs.h"
#include "widgets/qt_colour.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

std::optional<Colour> QtColourChooser::choose(Colour start, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(toQColor(start), parent);
    // getColor() reports Cancel as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

QString qtNameFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs: "Text|*.txt|All|*.*" becomes "Text (*.txt);;All (*.*)". A last
    // part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]));
    return filters.join(QStringLiteral(";;"));
}

void setUpSaveDialog(QFileDialog& dialog, const QString& filter)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // No default suffix: the name is used exactly as typed. The filter's
    // description already names its pattern, so Qt must not show it twice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(qtNameFilter(filter));
}

int chosenFilter(const QFileDialog& dialog)
{
    // With the details hidden, Qt gives the filter as shown: without its
    // last "(pattern)".
    const QString selected = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    for (int i = 0; i < filters.size(); ++i) {
        // For the filter "Text (*.txt) (*.txt)" the cut at the last bracket leaves "Text (*.txt)
        // ", and simplified() removes the blank at its end. The full form is compared too, and the
        // first match wins.
        const QString shown =
            filters[i].left(filters[i].lastIndexOf(QLatin1Char('('))).simplified();
        if (selected == filters[i] || selected == shown)
            return i;
    }
    // Without a match, the first entry is taken.
    return 0;
}

std::optional<SaveChoice> QtSaveFileDialog::askSaveName(const QString& filter, QWidget* parent)
{
    QFileDialog dialog(parent);
    setUpSaveDialog(dialog, filter);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // value(0) yields an empty string for an empty list, where indexing would be out of range.
    const QString name = dialog.selectedFiles().value(0);
    if (name.isEmpty())
        return std::nullopt;
    return SaveChoice{name, chosenFilter(dialog)};
}

namespace {

QMessageBox::StandardButton showBox(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

bool QtMessageBoxes::askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    // Qt takes the only button with the No role as the escape button, so Escape or closing the box
    // also counts as No.
    return showBox(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtMessageBoxes::inform(QWidget* parent, const QString& title, const QString& text)
{
    showBox(parent, title, text, QMessageBox::Ok);
}

bool QtMessageBoxes::informWithChoice(QWidget* parent, const QString& title, const QString& text,
                                      const QString& choice)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    const QPushButton* chosen = box.addButton(choice, QMessageBox::ActionRole);
    // Keeps Enter on OK, so that the extra choice is taken only on purpose.
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // The added button has no StandardButton value, so the buttons themselves are compared rather
    // than the result of exec().
    return box.clickedButton() == chosen;
}

std::unique_ptr<QPrinter> DefaultPrinterTarget::openPrinter()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(printer, QPrinter::HighResolution);
}

PrintOutcome DefaultPrinterTarget::printWithDialog(QWidget* parent,
                                                   const std::function<bool(QPrinter&)>& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog works on this printer through a pointer; being declared after it, the dialog is
    // destroyed first.
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview's pages and the printed ones are drawn alike; the last
    // drawing is the printed one.
    bool drawn = false;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* target) { drawn = paint(*target); });
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    // Stays Failed if paint was never called, as `drawn` starts out false.
    return drawn ? PrintOutcome::Printed : PrintOutcome::Failed;
}
