/*
 * Builds a form around one line edit, programEdit_, which holds the answer: browse() writes a
 * picked path into it, and each text change, typed or picked, runs updateOkButton() again. The
 * caller runs the dialog and reads program() once it has been accepted.
 */
#include "services/desktop/open_with_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OpenWithDialog::OpenWithDialog(const QString& document, QWidget* parent)
    : QDialog(parent), programEdit_(new QLineEdit(this))
{
    setWindowTitle(tr("開啟方式"));

    auto* documentLabel = new QLabel(document, this);
    documentLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    documentLabel->setWordWrap(true);

    auto* browseButton = new QPushButton(tr("瀏覽..."), this);
    connect(browseButton, &QPushButton::clicked, this, &OpenWithDialog::browse);

    auto* programRow = new QHBoxLayout;
    programRow->addWidget(programEdit_, 1);
    programRow->addWidget(browseButton);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(programEdit_, &QLineEdit::textChanged, this, &OpenWithDialog::updateOkButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("選擇用來開啟此文件的程式:"), this));
    layout->addWidget(documentLabel);
    layout->addLayout(programRow);
    layout->addWidget(buttons);

    // The empty field has sent no textChanged yet, so OK is switched off by hand; okButton_ has to
    // be set before this call.
    updateOkButton();
    resize(480, sizeHint().height());
}

QString OpenWithDialog::program() const
{
    return programEdit_->text().trimmed();
}

void OpenWithDialog::browse()
{
    const QString chosen = QFileDialog::getOpenFileName(this, tr("選擇程式"));
    // Cancelling gives an empty string, and the text already typed then stays.
    if (!chosen.isEmpty())
        programEdit_->setText(chosen);
}

void OpenWithDialog::updateOkButton()
{
    // Goes through program(), so a field holding only blanks counts as empty and keeps OK
    // disabled.
    okButton_->setEnabled(!program().isEmpty());
}
