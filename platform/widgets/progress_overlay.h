#pragma once

#include <QWidget>
#include <functional>

class QTimer;

// A box over a part of its window that shows how far a long task has come:
// a caption and a bar. It appears only once the task has run for a while,
// so that short tasks pass without it, and follows the task's share done
// from then on. While the task runs, Escape pressed anywhere in the
// application asks to cancel it, even with the window disabled.
class ProgressOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int DelayMilliseconds = 150;

    explicit ProgressOverlay(QWidget* parent);

    void setText(const QString& text);
    QString text() const { return text_; }
    // Share done, from 0 to 1, as last shown.
    double value() const { return value_; }

    // A task starts over `area` (in the parent's coordinates); `share`
    // tells how much of it is done, from 0 to 1.
    void begin(const QRect& area, std::function<double()> share);
    // The task ended: the box goes and Escape no longer cancels.
    void end();

signals:
    void cancelRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateShare();

    QTimer* delay_;
    QTimer* poll_;
    std::function<double()> share_;
    QString text_;
    double value_ = 0.0;
};
