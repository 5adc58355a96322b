#include "widgets/input_block.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

bool isEscape(const QEvent* event)
{
    return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

} // namespace

InputBlock::InputBlock(QWidget& window) : QObject(&window), window_(window) {}

void InputBlock::begin()
{
    if (blocking_)
        return;
    blocking_ = true;
    qApp->installEventFilter(this);
}

void InputBlock::end()
{
    if (!blocking_)
        return;
    blocking_ = false;
    qApp->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // A shortcut of the window is told to its QShortcut, a child object.
    const QObject* owner = widget ? widget : watched->parent();
    const auto* ownerWidget = qobject_cast<const QWidget*>(owner);
    if (!ownerWidget || (ownerWidget != &window_ && !window_.isAncestorOf(ownerWidget)))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, the key goes to the control as a key press, not to a
        // shortcut of the window; the press is then dropped here.
        if (!isEscape(event))
            event->accept();
        return !isEscape(event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return !isEscape(event);
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        drag->setDropAction(Qt::IgnoreAction);
        drag->ignore(); // the no-drop pointer
        return true;
    }
    case QEvent::Drop:
        event->ignore();
        return true;
    case QEvent::MouseMove:
        // A drag begun before the task (across the file list) goes no further.
        return static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
