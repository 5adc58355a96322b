#include "chart_qcp/qcp_statistics_panel.h"

#include "chart/chart_view.h"
#include "chart/view_statistics.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcustomplot.h>

namespace {

constexpr int kOffset = 8; // from the plot area's top left corner

} // namespace

QcpStatisticsPanel::QcpStatisticsPanel(const ChartView& chart, QCustomPlot* plot)
    : QFrame(plot), chart_(chart), plot_(plot), view_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("statisticsPanel"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setCursor(Qt::ArrowCursor);

    view_->setReadOnly(true);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The buttons take no focus, so that the keys keep reaching the chart.
    auto* copy = new QPushButton(tr("複製"), this);
    copy->setObjectName(QStringLiteral("copyStatisticsButton"));
    auto* close = new QPushButton(tr("關閉"), this);
    for (QPushButton* button : {copy, close})
        button->setFocusPolicy(Qt::NoFocus);
    connect(copy, &QPushButton::clicked, this, &QcpStatisticsPanel::copyStatistics);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view_);
    layout->addLayout(buttons);

    plot->installEventFilter(this);
    // Sums over millions of records cost more than a frame: while the user
    // pans or zooms, the panel waits until the view has settled.
    settle_.setSingleShot(true);
    settle_.setInterval(150);
    connect(&settle_, &QTimer::timeout, this, &QcpStatisticsPanel::refreshIfViewMoved);
    connect(plot, &QCustomPlot::afterReplot, this, [this] {
        if (isVisible() && viewMoved())
            settle_.start();
    });
    hide();
}

QString QcpStatisticsPanel::text() const
{
    return viewStatisticsText(chart_, statisticsInView(chart_));
}

bool QcpStatisticsPanel::viewMoved() const
{
    const QCPRange shown = plot_->xAxis->range();
    return shown.lower != shownLower_ || shown.upper != shownUpper_;
}

void QcpStatisticsPanel::refreshIfViewMoved()
{
    if (isVisible() && viewMoved())
        refresh();
}

void QcpStatisticsPanel::refresh()
{
    const QCPRange shown = plot_->xAxis->range();
    shownLower_ = shown.lower;
    shownUpper_ = shown.upper;
    text_ = text();
    view_->setPlainText(text_);

    // One tab stop as wide as the widest series name keeps the columns apart.
    const QFontMetrics metrics(view_->font());
    const QStringList lines = text_.split(QLatin1Char('\n'));
    int column = metrics.horizontalAdvance(QStringLiteral("000000.000"));
    for (const QString& line : lines.mid(1)) {
        if (line.contains(QLatin1Char('\t'))) // the gaps' line is no row of the table
            column =
                std::max(column, metrics.horizontalAdvance(line.section(QLatin1Char('\t'), 0, 0)));
    }
    view_->setTabStopDistance(column + metrics.horizontalAdvance(QStringLiteral("00")));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line, view_->tabStopDistance()));
    const int textHeight = static_cast<int>(lines.size()) * metrics.lineSpacing();
    view_->setFixedSize(width + 16, textHeight + 12);
    adjustSize();
    move(plot_->axisRect()->rect().topLeft() + QPoint(kOffset, kOffset));
}

void QcpStatisticsPanel::showStatistics()
{
    refresh();
    show();
    raise();
}

void QcpStatisticsPanel::copyStatistics()
{
    refreshIfViewMoved();
    QApplication::clipboard()->setText(isVisible() ? text_ : text());
}

void QcpStatisticsPanel::openMenu(const QPoint& globalAt)
{
    QMenu menu(plot_);
    menu.addAction(tr("統計 (S)"), this, &QcpStatisticsPanel::showStatistics);
    menu.addAction(tr("複製統計"), this, &QcpStatisticsPanel::copyStatistics);
    menu.exec(globalAt);
}

bool QcpStatisticsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != plot_)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_S && key->modifiers() == Qt::NoModifier) {
            if (isVisible())
                hide();
            else
                showStatistics();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress ||
               event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Shift + right button: the menu, and no zoom reset.
        if (mouse->button() == Qt::RightButton && mouse->modifiers() == Qt::ShiftModifier) {
            if (event->type() == QEvent::MouseButtonPress)
                openMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
