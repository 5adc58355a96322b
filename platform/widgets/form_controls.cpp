/*
 * Creates, styles and links the controls of the windows. The helpers build on one another: a
 * dialog button is a face button with a bold font, and a range date label is a framed label with a
 * style sheet on top. They keep no state, and the buttons made belong to the parent passed in.
 */
#include "widgets/form_controls.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

QFont boldFont(const QString& family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QPushButton* makeFaceButton(QWidget* parent, const QRect& place, const QColor& face)
{
    auto* button = new QPushButton(parent);
    button->setGeometry(place);
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(face.name()));
    return button;
}

QPushButton* makeDialogButton(QWidget* parent, const QRect& place)
{
    QPushButton* button = makeFaceButton(parent, place, kLightBlue);
    button->setFont(boldFont(QStringLiteral("Arial"), 10.5));
    return button;
}

void frameLabel(QLabel* label, const QRect& place)
{
    label->setGeometry(place);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
}

void styleRangeDateLabel(QLabel* label, const QRect& place)
{
    frameLabel(label, place);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background-color: %1;").arg(kRangeGreen.name()));
}

void nameControls(std::initializer_list<std::pair<QObject*, const char*>> controls)
{
    for (const auto& [control, name] : controls)
        control->setObjectName(QLatin1String(name));
}

void chainTabOrder(const QList<QWidget*>& controls)
{
    // Links neighbours in pairs: A, B, C sets A to B, then B to C. An empty list or a single
    // control changes nothing.
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void drawFocusMark(QPainter& painter, const QRect& rect)
{
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence -2: in a
    // rect 20 wide, the mark covers columns 1 to 18.
    const QRect mark = rect.adjusted(1, 1, -2, -2);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(mark);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(mark);
    painter.restore();
}
