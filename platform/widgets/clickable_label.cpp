/*
 * Turns a left-button release or an activating key press into the same clicked() signal, and
 * paints a focus mark over the label while it has the focus.
 */
#include "widgets/clickable_label.h"
#include "widgets/form_controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent)
{
    // Tab only: a mouse click must not move the focus away from the field
    // the user was typing in.
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the label, after dragging off it, gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    const bool activates = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                           event->key() == Qt::Key_Space;
    // Ignoring auto-repeat makes a key that is held down click once.
    if (activates && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent* event)
{
    // The label is drawn first, so that the focus mark lies on top.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    drawFocusMark(painter, rect());
}
