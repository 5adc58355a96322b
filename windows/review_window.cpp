/*
 * Reviews the document's records with the panel's settings and shows the result in tabs, besides
 * drawing the bands on the charts and writing the report. Changed settings or records go to
 * scheduleRecompute(), which marks the review stale and, while the window is visible, starts a
 * timer; recompute() then fills review_ and has the show methods rebuild the tabs. The excursion
 * and step tables read review_ through the row lists excursionRows_ and stepRows_, so these must
 * be rebuilt whenever review_ changes. Bands do not wait for the review: applyBands() puts them on
 * the charts at once.
 */
#include "review_window.h"

#include "chart/chart_view.h"
#include "chart/gap_text.h"
#include "records/record_document.h"
#include "report_pdf/review_report_writer.h"
#include "review/cursor_pair.h"
#include "review/review_texts.h"
#include "review_setup_panel.h"
#include "review_table_model.h"
#include "services/app_context.h"
#include "services/message_boxes.h"
#include "services/save_file_dialog.h"
#include "widgets/wait_cursor.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// While records are appended the review is made at most once a second, and
// never takes more than a fifth of the GUI thread's time (a long recording
// takes long to review).
constexpr int kFollowDelayMs = 1000;
constexpr int kFollowShare = 5;
// Gathers quick edits, such as repeated clicks on a spin box arrow, into one review.
constexpr int kEditDelayMs = 100;
// In seconds. It is compared with >, so an excursion of exactly 24 hours is not marked.
constexpr qint64 kDay = qint64(24) * 3600;

// Index 0 is temperature and 1 humidity, the same numbers that stand first in the pairs of
// excursionRows_ and stepRows_.
const std::array<QString, 2> kUnits{QStringLiteral("°C"), QStringLiteral("%RH")};

// A value that is NaN or infinite shows as "-".
QString fixed(double value, int decimals = 2)
{
    return std::isfinite(value) ? QString::number(value, 'f', decimals) : QStringLiteral("-");
}

// Gives hours and the share of `span`: 21600 s of 86400 s become "6.00 h (25.0 %)". An empty span
// gives 0 % and avoids a division by zero.
QString hoursText(qint64 seconds, qint64 span)
{
    const double share = span > 0 ? 100.0 * double(seconds) / double(span) : 0.0;
    return QStringLiteral("%1 h (%2 %)").arg(fixed(double(seconds) / 3600.0), fixed(share, 1));
}

QLabel* makeRuleLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QTableView* makeTableView(QWidget* parent, ReviewTableModel* model)
{
    auto* view = new QTableView(parent);
    // The view does not take ownership of the model; the callers make the model a child of the
    // window.
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return view;
}

} // namespace

// Qt::Window makes this a window of its own although it has a parent. The panel is made before
// anything that calls setup() or bandsShown(), since both read it.
ReviewWindow::ReviewWindow(const AppContext& context, ChartView& mainChart, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), mainChart_(mainChart)
{
    setObjectName(QStringLiteral("reviewWindow"));
    setWindowTitle(tr("檢閱測試"));
    resize(1100, 720);
    setupPanel_ = new ReviewSetupPanel(context_.ownSettingsFile, this);
    setupPanel_->setObjectName(QStringLiteral("setupPanel"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("reviewTabs"));
    buildTables();
    reportButton = new QPushButton(tr("報告…"), this);
    reportButton->setObjectName(QStringLiteral("reportButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(setupPanel_);
    layout->addWidget(tabs_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reportButton);
    layout->addLayout(buttons);
    connect(reportButton, &QPushButton::clicked, this, &ReviewWindow::writeReport);

    recomputeTimer_ = new QTimer(this);
    recomputeTimer_->setSingleShot(true);
    connect(recomputeTimer_, &QTimer::timeout, this, &ReviewWindow::recompute);
    // The bands on the charts follow an edit at once, while the review, which may take long, waits
    // for the short delay.
    connect(setupPanel_, &ReviewSetupPanel::setupChanged, this, [this] {
        applyBands();
        scheduleRecompute(kEditDelayMs);
    });
    connect(setupPanel_, &ReviewSetupPanel::bandsShownChanged, this, &ReviewWindow::applyBands);
    connect(context_.document, &RecordDocument::replaced, this, [this] {
        // The cursors' records are another file's.
        mainChart_.setCursorPoint(ChartView::Cursor::A, -1);
        mainChart_.setCursorPoint(ChartView::Cursor::B, -1);
        scheduleRecompute(0);
    });
    // The wait is five times the last review's duration but at least a second: 80 ms of review
    // give 1000 ms, 600 ms give 3000 ms.
    connect(context_.document, &RecordDocument::appended, this, [this] {
        scheduleRecompute(std::max<qint64>(kFollowDelayMs, kFollowShare * lastReviewMs_));
    });
    connect(&mainChart_, &ChartView::cursorPlaced, this, &ReviewWindow::showCursors);
    connect(excursionTable, &QTableView::clicked, this,
            [this](const QModelIndex& index) { zoomToExcursion(index.row()); });
    addBandEntry(mainChart_);
    // The panel loaded its settings in its own constructor, before the connections above were
    // made, so the first bands need this direct call.
    applyBands();
}

// The entry flips the panel's check box and keeps no state of its own. The panel's signal then
// brings applyBands() to all charts, so every chart's entry agrees with the box. Both functions
// hold this window's pointer and must not be called after it is gone.
void ReviewWindow::addBandEntry(ChartView& chart)
{
    chart.addMenuEntry(
        tr("顯示允差帶"), [this] { setBandsShown(!bandsShown()); },
        [this] { return bandsShown(); });
}

void ReviewWindow::buildTables()
{
    auto* excursions = new QWidget(tabs_);
    excursionModel_ = new ReviewTableModel(this);
    excursionTable = makeTableView(excursions, excursionModel_);
    excursionTable->setObjectName(QStringLiteral("excursionTable"));
    excursionRules = makeRuleLabel(excursions);
    auto* excursionLayout = new QVBoxLayout(excursions);
    excursionLayout->addWidget(excursionTable, 1);
    excursionLayout->addWidget(excursionRules);
    tabs_->addTab(excursions, tr("超限"));

    auto* totals = new QWidget(tabs_);
    // The rows match the cells that showTotals() builds, by position; a new row needs a label here
    // and a cell there. Column 0 is temperature and column 1 humidity.
    totalsTable = new QTableWidget(7, 2, totals);
    totalsTable->setObjectName(QStringLiteral("totalsTable"));
    totalsTable->setHorizontalHeaderLabels({tr("溫度"), tr("濕度")});
    totalsTable->setVerticalHeaderLabels({tr("允差內"), tr("允差外"), tr("過渡"), tr("未評估"),
                                          tr("超限次數"), tr("最長超限"), tr("超過 24 小時")});
    totalsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    totalsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    kineticLine = new QLabel(totals);
    kineticLine->setObjectName(QStringLiteral("kineticLine"));
    kineticLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    totalsRules = makeRuleLabel(totals);
    auto* totalsLayout = new QVBoxLayout(totals);
    totalsLayout->addWidget(totalsTable, 1);
    totalsLayout->addWidget(kineticLine);
    totalsLayout->addWidget(totalsRules);
    tabs_->addTab(totals, tr("總計"));

    auto* steps = new QWidget(tabs_);
    stepModel_ = new ReviewTableModel(this);
    stepTable = makeTableView(steps, stepModel_);
    stepTable->setObjectName(QStringLiteral("stepTable"));
    stepRules = makeRuleLabel(steps);
    auto* stepLayout = new QVBoxLayout(steps);
    stepLayout->addWidget(stepTable, 1);
    stepLayout->addWidget(stepRules);
    tabs_->addTab(steps, tr("控制品質"));

    auto* cursors = new QWidget(tabs_);
    cursorTimeLine = new QLabel(cursors);
    cursorTimeLine->setObjectName(QStringLiteral("cursorTimeLine"));
    // The columns match the order of the cells in showCursors(), which adds one row for each
    // visible series.
    cursorTable = new QTableWidget(0, 8, cursors);
    cursorTable->setObjectName(QStringLiteral("cursorTable"));
    cursorTable->setHorizontalHeaderLabels({tr("在 A"), tr("在 B"), tr("B − A"), tr("每分鐘"),
                                            tr("每小時"), tr("平均"), tr("最小"), tr("最大")});
    cursorTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cursorTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* help = makeRuleLabel(cursors);
    help->setText(tr("在主圖上:Ctrl + 左鍵設游標 A,Ctrl + 右鍵設游標 B;圖有焦點時按 A 或 B "
                     "設在讀值游標處,C 清除兩者。平均、最小、最大含 A 與 B 之間的全部記錄。"));
    auto* cursorLayout = new QVBoxLayout(cursors);
    cursorLayout->addWidget(cursorTimeLine);
    cursorLayout->addWidget(cursorTable, 1);
    cursorLayout->addWidget(help);
    tabs_->addTab(cursors, tr("游標 A / B"));
}

// Changes that came while the window was hidden left just the stale mark, so the review is made
// here, directly and not through the timer. The cursor table is rebuilt in any case, because no
// connection here tells when a series of the main chart is shown or hidden.
void ReviewWindow::open()
{
    show();
    raise();
    activateWindow();
    if (stale_)
        recompute();
    showCursors();
}

bool ReviewWindow::bandsShown() const
{
    return setupPanel_->bandsShown();
}

void ReviewWindow::setBandsShown(bool shown)
{
    // The charts follow through the panel's bandsShownChanged signal, which comes if the value
    // really changes.
    setupPanel_->setBandsShown(shown);
}

ReviewSettings ReviewWindow::setup() const
{
    return setupPanel_->setup();
}

// The chart is held by QPointer and not owned: once it is deleted, its entry turns null and the
// next applyBands() drops it.
void ReviewWindow::addChart(ChartView& chart)
{
    otherCharts_.emplace_back(&chart);
    addBandEntry(chart);
    applyBands();
}

void ReviewWindow::applyBands()
{
    const bool shown = bandsShown();
    const ReviewSettings now = setup();
    std::erase_if(otherCharts_, [](const QPointer<ChartView>& chart) { return !chart; });
    std::vector<ChartView*> charts{&mainChart_};
    for (const QPointer<ChartView>& chart : otherCharts_)
        charts.push_back(chart);
    // An empty optional goes to the charts when the bands are switched off, so the same call
    // serves for showing and for removing them.
    for (ChartView* chart : charts) {
        chart->setToleranceBand(ChartView::Quantity::Temperature,
                                shown ? std::optional(now.temperature) : std::nullopt);
        chart->setToleranceBand(ChartView::Quantity::Humidity,
                                shown ? std::optional(now.humidity) : std::nullopt);
    }
}

// Marks the review stale before the visibility test, so that open() knows of a change made while
// the window was hidden.
void ReviewWindow::scheduleRecompute(qint64 delayMs)
{
    stale_ = true;
    // Hidden, the window computes nothing until it is opened again.
    if (!isVisible())
        return;
    // A running timer may be brought forward but is not put off. If each append restarted it,
    // steady recording could delay the review without end. With 2000 ms left, an edit's 100 ms
    // restarts it and an append's 3000 ms leaves it. The cap of one hour keeps the delay within an
    // int.
    if (!recomputeTimer_->isActive() || delayMs < recomputeTimer_->remainingTime())
        recomputeTimer_->start(static_cast<int>(std::min<qint64>(delayMs, 3600000)));
}

void ReviewWindow::recompute()
{
    // open() calls this directly, so a shot still pending would make the same review twice.
    recomputeTimer_->stop();
    QElapsedTimer took;
    took.start();
    review_ = reviewChamber(context_.document->records(), setup(), context_.document->gapRule());
    // Times the review alone, without filling the tables. The next append takes its waiting time
    // from this.
    lastReviewMs_ = took.elapsed();
    stale_ = false;
    showExcursions();
    showTotals();
    showSteps();
    showRules();
    showCursors();
}

// Merges both quantities into one list of (quantity, index) pairs that point into review_, then
// sorts the pairs by first record. The sort is stable, so temperature stays ahead of humidity on a
// tie: temperature at records 10 and 50 with humidity at 10 and 30 gives T10, H10, H30, T50.
void ReviewWindow::showExcursions()
{
    excursionRows_.clear();
    for (size_t k = 0; k < review_.temperature.excursions.size(); ++k)
        excursionRows_.push_back({0, k});
    for (size_t k = 0; k < review_.humidity.excursions.size(); ++k)
        excursionRows_.push_back({1, k});
    // The return type is spelled out because a plain lambda would return a copy of the excursion
    // for every cell and every comparison.
    const auto excursionOf = [this](const std::pair<int, size_t>& row) -> const Excursion& {
        return (row.first == 0 ? review_.temperature : review_.humidity).excursions[row.second];
    };
    std::stable_sort(
        excursionRows_.begin(), excursionRows_.end(),
        [&](const auto& a, const auto& b) { return excursionOf(a).first < excursionOf(b).first; });
    const QStringList headers{tr("量"),       tr("高/低"),      tr("開始"),         tr("結束"),
                              tr("持續"),     tr("峰值"),       tr("峰值時間"),     tr("偏離 SV"),
                              tr("超出界限"), tr("偏離時間積"), tr("峰值時另一量"), tr("峰值時 MV"),
                              tr("註")};
    const RecordSet& records = context_.document->records();
    // The model keeps this function after the method returns, so excursionOf is captured by value.
    // `records` is a reference to the document's own set, which has to stay the same object while
    // the table is in use.
    excursionModel_->show(
        headers, static_cast<int>(excursionRows_.size()),
        [this, excursionOf, &records](int row, int column, int role) -> QVariant {
            const auto& at = excursionRows_[static_cast<size_t>(row)];
            const Excursion& e = excursionOf(at);
            const QString& unit = kUnits[static_cast<size_t>(at.first)];
            const QString& other = kUnits[static_cast<size_t>(1 - at.first)];
            // Column 12 is the note. The condition is the same as the one under which the default
            // case writes a text, so whatever note appears is red.
            if (role == Qt::ForegroundRole && column == 12 && (e.open || e.seconds > kDay))
                return QColor(180, 0, 0);
            if (role != Qt::DisplayRole)
                return {};
            // A record set without times has no time stamps to index, so kNoTime stands in.
            const auto stamp = [&records](qsizetype k) {
                return records.timeStamps.empty() ? kNoTime
                                                  : records.timeStamps[static_cast<size_t>(k)];
            };
            switch (column) {
            case 0:
                return at.first == 0 ? tr("溫度") : tr("濕度");
            case 1:
                return e.above ? tr("高") : tr("低");
            case 2:
                return reviewTimeText(e.start);
            case 3:
                return reviewTimeText(e.end);
            case 4:
                return durationText(e.seconds);
            case 5:
                return QStringLiteral("%1 %2").arg(fixed(e.peak), unit);
            case 6:
                return reviewTimeText(stamp(e.peakAt));
            case 7:
                return QStringLiteral("%1 %2").arg(fixed(e.fromSetValue), unit);
            case 8:
                return QStringLiteral("%1 %2").arg(fixed(e.beyondLimit), unit);
            case 9:
                return QStringLiteral("%1 %2·h").arg(fixed(e.valueHours, 3), unit);
            case 10:
                return QStringLiteral("%1 %2").arg(fixed(e.otherPvAtPeak), other);
            case 11:
                return QStringLiteral("%1 %").arg(fixed(e.mvAtPeak, 1));
            // Column 12. Both notes can apply to one excursion and are then joined with a comma.
            default: {
                QStringList notes;
                if (e.open)
                    notes << tr("未結束");
                if (e.seconds > kDay)
                    notes << tr("> 24 h");
                return notes.join(QStringLiteral(", "));
            }
            }
        });
}

// Builds one column per quantity, with shares taken of that quantity's own span. The longest
// excursion shows "-" if there were none.
void ReviewWindow::showTotals()
{
    for (int q = 0; q < 2; ++q) {
        const QuantityReview& review = q == 0 ? review_.temperature : review_.humidity;
        const BandTotals& t = review.totals;
        const qint64 span = t.span();
        const QStringList cells{hoursText(t.inBand, span),
                                hoursText(t.outOfBand, span),
                                hoursText(t.transition, span),
                                hoursText(t.notAssessed, span),
                                QString::number(t.excursions),
                                t.excursions > 0 ? durationText(t.longest) : QStringLiteral("-"),
                                QString::number(t.overADay)};
        for (int row = 0; row < static_cast<int>(cells.size()); ++row) {
            auto* item = new QTableWidgetItem(cells[row]);
            // Row 6 counts the excursions of more than 24 hours and turns red as soon as there is
            // one.
            if (row == 6 && t.overADay > 0)
                item->setForeground(QColor(180, 0, 0));
            // The table takes ownership of the item and deletes the one it replaces, so repeated
            // calls do not pile up items.
            totalsTable->setItem(row, q, item);
        }
    }
    const KineticMean& mkt = review_.kineticMean;
    // All five values go into one arg() call, which fills the places in a single pass, so a
    // percent sign within a value is not taken for a place.
    kineticLine->setText(
        mkt.valid ? tr("平均動力學溫度 MKT %1 °C(區間 %2 – %3,覆蓋率 %4 %,算術平均 %5 °C)")
                        .arg(fixed(mkt.celsius), reviewTimeText(review_.windowStart),
                             reviewTimeText(review_.windowEnd), fixed(100.0 * mkt.coverage, 1),
                             fixed(mkt.arithmeticMean))
                  : tr("平均動力學溫度 MKT:記錄沒有時間,無法計算。"));
}

// Works like showExcursions(): the pairs point into the two step lists of review_ and are sorted
// by the record at which the set value changed, with temperature first on a tie.
void ReviewWindow::showSteps()
{
    stepRows_.clear();
    for (size_t k = 0; k < review_.temperatureSteps.size(); ++k)
        stepRows_.push_back({0, k});
    for (size_t k = 0; k < review_.humiditySteps.size(); ++k)
        stepRows_.push_back({1, k});
    const auto stepOf = [this](const std::pair<int, size_t>& row) -> const SetValueStep& {
        return (row.first == 0 ? review_.temperatureSteps : review_.humiditySteps)[row.second];
    };
    std::stable_sort(stepRows_.begin(), stepRows_.end(),
                     [&](const auto& a, const auto& b) { return stepOf(a).at < stepOf(b).at; });
    const QStringList headers{tr("量"),
                              tr("時間"),
                              tr("設定值"),
                              tr("穩定時間"),
                              tr("過衝"),
                              tr("過衝 %"),
                              tr("穩定後 PV − SV 平均"),
                              tr("標準差"),
                              tr("波動度 ±")};
    stepModel_->show(
        headers, static_cast<int>(stepRows_.size()),
        [this, stepOf](int row, int column, int role) -> QVariant {
            if (role != Qt::DisplayRole)
                return {};
            const auto& at = stepRows_[static_cast<size_t>(row)];
            const SetValueStep& s = stepOf(at);
            const QString& unit = kUnits[static_cast<size_t>(at.first)];
            // A step counts as settled here if it also has a time. If not, column 3 says so and
            // the mean, deviation and fluctuation show "-"; the overshoot is shown either way.
            const bool settled = s.settled && s.time != kNoTime;
            switch (column) {
            case 0:
                return at.first == 0 ? tr("溫度") : tr("濕度");
            case 1:
                return reviewTimeText(s.time);
            case 2:
                return QStringLiteral("%1 → %2 %3").arg(fixed(s.from), fixed(s.to), unit);
            case 3:
                return settled ? durationText(s.settlingSeconds) : tr("未穩定");
            case 4:
                return QStringLiteral("%1 %2").arg(fixed(s.overshoot), unit);
            case 5:
                return QStringLiteral("%1 %").arg(fixed(s.overshootPercent, 1));
            case 6:
                return settled ? QStringLiteral("%1 %2").arg(fixed(s.meanError, 3), unit)
                               : QStringLiteral("-");
            case 7:
                return settled ? QStringLiteral("%1 %2").arg(fixed(s.errorDeviation, 3), unit)
                               : QStringLiteral("-");
            default:
                return settled ? QStringLiteral("± %1 %2").arg(fixed(s.fluctuation, 3), unit)
                               : QStringLiteral("-");
            }
        });
}

// Puts the rules in words below the tables, with the numbers in force. It runs with every review,
// because the texts depend on the settings and also on the records' usual time step.
void ReviewWindow::showRules()
{
    const ReviewSettings now = setup();
    const RecordSet& records = context_.document->records();
    const QString bands = tr("允差帶:溫度 %1,濕度 %2。")
                              .arg(bandDescription(now.temperature, kUnits[0]),
                                   bandDescription(now.humidity, kUnits[1]));
    const QString accounting = timeAccountingRule(records.usualTimeStep);
    excursionRules->setText(QStringList{bands, accounting, excursionRule(now.rules, tr("°C / %RH")),
                                        deviationTimeRule(tr("°C / %RH"))}
                                .join(QLatin1Char('\n')));
    totalsRules->setText(QStringList{bands, accounting, settlingRule(now.rules.settleSeconds),
                                     kineticMeanRule(now.activationEnergy)}
                             .join(QLatin1Char('\n')));
    stepRules->setText(QStringList{settlingRule(now.rules.settleSeconds), overshootRule(),
                                   errorAfterSettlingRule(), fluctuationRule()}
                           .join(QLatin1Char('\n')));
}

// Reads the cursors straight from the main chart, so it can run without a new review. The table is
// emptied first, so the early return leaves no rows of an earlier pair.
void ReviewWindow::showCursors()
{
    const RecordSet& records = context_.document->records();
    const int a = mainChart_.cursorPoint(ChartView::Cursor::A);
    const int b = mainChart_.cursorPoint(ChartView::Cursor::B);
    cursorTable->setRowCount(0);
    // -1 stands for a cursor that is not set. The upper bounds guard against a cursor beyond the
    // end of the present records.
    if (a < 0 || b < 0 || a >= records.size() || b >= records.size()) {
        cursorTimeLine->setText(tr("請在主圖上設游標 A 與 B。"));
        return;
    }
    const CursorPair pair = cursorPairOf(records, a, b);
    const QString at = [&] {
        const auto label = [&](qsizetype k) { return records.label(k); };
        // Indexes count from 0 and the numbers shown from 1, so index 0 reads as record 1.
        return tr("A:第 %1 筆 %2   B:第 %3 筆 %4")
            .arg(pair.a + 1)
            .arg(label(pair.a))
            .arg(pair.b + 1)
            .arg(label(pair.b));
    }();
    cursorTimeLine->setText(
        tr("%1   Δt = %2").arg(at, pair.seconds ? durationText(*pair.seconds) : tr("無時間")));
    QStringList names;
    for (int s = 0; s < SeriesCount; ++s) {
        // A hidden series gets no row, so the row number can differ from the series number. Names
        // are collected along with the rows to keep the labels in step.
        if (!mainChart_.seriesVisible(s))
            continue;
        const CursorSeries& series = pair.series[static_cast<size_t>(s)];
        const int row = cursorTable->rowCount();
        cursorTable->insertRow(row);
        names << mainChart_.seriesName(s);
        // A rate that has no value shows "-". Four decimals keep slow drifts visible: 0.0125 per
        // minute would read 0.01 with two.
        const auto rate = [](const std::optional<double>& value) {
            return value ? fixed(*value, 4) : QStringLiteral("-");
        };
        const QStringList cells{fixed(series.atA),        fixed(series.atB),
                                fixed(series.difference), rate(series.perMinute),
                                rate(series.perHour),     fixed(series.mean, 3),
                                fixed(series.min),        fixed(series.max)};
        for (int c = 0; c < static_cast<int>(cells.size()); ++c)
            cursorTable->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    cursorTable->setVerticalHeaderLabels(names);
}

// The views are not made sortable, so the clicked row is also the index in excursionRows_. The
// main chart is the one that moves.
void ReviewWindow::zoomToExcursion(int row)
{
    if (row < 0 || row >= static_cast<int>(excursionRows_.size()))
        return;
    const auto& at = excursionRows_[static_cast<size_t>(row)];
    const Excursion& e =
        (at.first == 0 ? review_.temperature : review_.humidity).excursions[at.second];
    // The result goes to setXRange() unchanged, so it has to be in terms of the main chart's
    // current x axis, for which timeAxis() is passed.
    const ExcursionView view =
        excursionView(e, mainChart_.timeAxis(), context_.document->records().usualTimeStep,
                      mainChart_.pointCount());
    mainChart_.setXRange(view.from, view.to);
}

// The writer gets the file paths and the settings, not review_ or the records in memory, so
// without files there is nothing to report on and the method returns.
void ReviewWindow::writeReport()
{
    const QStringList files = context_.document->files().paths();
    if (files.isEmpty())
        return;
    const auto choice =
        context_.saveFileDialog->askSaveName(QStringLiteral("PDF FILES(*.pdf)|*.pdf"), this);
    if (!choice || choice->name.isEmpty())
        return;
    QString name = choice->name;
    // The ending is compared without regard to case: "a.PDF" stays as it is, while "run.1" becomes
    // "run.1.pdf".
    if (QFileInfo(name).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        name += QStringLiteral(".pdf");
    ReviewReportInput input;
    input.files = files;
    input.settings = setup();
    // The report speaks the interface's language, and its command line says so.
    if (QLocale().language() == QLocale::English)
        input.language = QStringLiteral("en");
    QString error;
    bool written = false;
    {
        // The inner block ends the wait cursor before the message box below can open, so the user
        // does not meet the box with a busy pointer.
        const WaitCursor wait;
        written = writeReviewReport(input, name, &error);
    }
    // Just a failure is reported; after a successful write the method ends without a message.
    if (!written)
        context_.messageBoxes->inform(this, windowTitle(), tr("報告無法寫入:%1").arg(error));
}
