#pragma once

#include <QLabel>

// A label that reports a click of the left mouse button. It also takes the
// keyboard focus by Tab, shows it with a dashed frame, and takes Enter,
// Return and Space as a click, so that it works without a mouse.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
