#pragma once

#include <QListWidget>

// A list of files where only the user picks a row. A plain list makes its
// first row current when it takes the focus (as when the window manager
// activates the window); this one then shows a focus mark around the list
// and leaves every row unpicked, until a click or a key picks one.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
