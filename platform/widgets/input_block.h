#pragma once

#include <QObject>

class QWidget;

// Keeps the user's input away from a window and everything in it while a
// task runs, Escape aside (which cancels the task). Disabling the window
// is not enough: filters on its controls and drops on the window itself
// still see mouse, wheel and drag events of a disabled widget.
class InputBlock : public QObject {
    Q_OBJECT
public:
    explicit InputBlock(QWidget& window);

    void begin();
    void end();
    bool isBlocking() const { return blocking_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    bool blocking_ = false;
};
