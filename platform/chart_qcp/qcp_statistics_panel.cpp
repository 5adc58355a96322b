#include "chart_qcp/qcp_statistics_panel.h"

#include "chart/chart_view.h"
#include "chart/view_statistics.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <cmath>

#include <qcustomplot.h>

namespace {

constexpr int kOffset = 8; // from the plot area's top left corner

// The size at which `view` shows its lines whole, none wider than
// `textWidth` pixels, without scrolling.
QSize statisticsViewSize(const QPlainTextEdit& view, int textWidth)
{
    // Measured as the view lays its lines out: a line that holds Chinese is
    // as high as the fallback font that draws it, not as the view's own font.
    const QTextDocument& document = *view.document();
    qreal height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        height += document.documentLayout()->blockBoundingRect(block).height();
    // The last block's rectangle holds the margin below the text; the margin
    // above and those at the sides come on top, with the frame around them.
    // The view counts a line as whole only with one pixel to spare below it,
    // and the text cursor takes one more column after a line's end.
    const int margin = static_cast<int>(std::ceil(document.documentMargin()));
    const int frame = 2 * view.frameWidth();
    return {textWidth + 2 * margin + frame + 1,
            static_cast<int>(std::ceil(height)) + margin + frame + 1};
}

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

    // One tab stop as wide as the widest series name keeps the columns apart.
    const QFontMetrics metrics(view_->font());
    QStringList lines = text_.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the newline that ends the last row
    int column = metrics.horizontalAdvance(QStringLiteral("000000.000"));
    for (const QString& line : lines.mid(1)) {
        if (line.contains(QLatin1Char('\t'))) // the gaps' line is no row of the table
            column =
                std::max(column, metrics.horizontalAdvance(line.section(QLatin1Char('\t'), 0, 0)));
    }
    view_->setTabStopDistance(column + metrics.horizontalAdvance(QStringLiteral("00")));
    view_->setPlainText(lines.join(QLatin1Char('\n')));
    QTextOption tabbed;
    tabbed.setTabStopDistance(view_->tabStopDistance());
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line, tabbed));
    view_->setFixedSize(statisticsViewSize(*view_, width));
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
    menu.addSeparator();
    menu.addAction(tr("列印…"), this, &QcpStatisticsPanel::printAsked);
    if (extendMenu_) {
        menu.addSeparator();
        extendMenu_(menu, plot_->mapFromGlobal(globalAt));
    }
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
