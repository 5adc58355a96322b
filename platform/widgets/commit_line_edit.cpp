#include "widgets/commit_line_edit.h"

CommitLineEdit::CommitLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::returnPressed, this, [this] {
        setModified(false);
        emit textCommitted(text());
    });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // Enter was handled above and cleared the flag; this is leaving a changed field.
        if (isModified()) {
            setModified(false);
            emit textCommitted(text());
        }
    });
}
