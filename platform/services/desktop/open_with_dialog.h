#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks which program a document should be opened with: the document's path
// is shown, the program is typed or picked with a file dialog.
class OpenWithDialog : public QDialog {
    Q_OBJECT
public:
    explicit OpenWithDialog(const QString& document, QWidget* parent = nullptr);

    // The program as typed or picked, without surrounding blanks.
    QString program() const;

private:
    void browse();
    void updateOkButton();

    QLineEdit* programEdit_;
    QPushButton* okButton_;
};
