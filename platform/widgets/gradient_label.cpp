/*
 * Fills the label with a left-to-right blue gradient, then lets QLabel draw its centred white text
 * on top.
 */
#include "widgets/gradient_label.h"

#include <QLinearGradient>
#include <QPainter>

GradientLabel::GradientLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
}

void GradientLabel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0, QColor(0, 0, 128));
    gradient.setColorAt(1, QColor(64, 160, 255));
    painter.fillRect(rect(), gradient);
    // QLabel opens its own painter on this widget, so this one must be finished first.
    painter.end();
    QLabel::paintEvent(event);
}
