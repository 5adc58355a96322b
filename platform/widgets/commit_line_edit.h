#pragma once

#include <QLineEdit>

// A one-line text field that passes on a text the user has committed: by
// pressing Enter, or by leaving the field after changing it.
class CommitLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CommitLineEdit(QWidget* parent = nullptr);

signals:
    void textCommitted(const QString& text);
};
