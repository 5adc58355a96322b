/*
 * Turns a typed start and end time into record indices. The constructor fills the fields from the
 * current range, and onOK looks up the first record at or after each time. range_ changes only
 * when both lookups succeed, so until then chosenRange() still gives the range passed in.
 */
#include "range_time_dialog.h"

#include "range/range_by_time.h"
#include "widgets/form_controls.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Shared by the fields, the span line and the note, so the user reads times in the form in which
// they are typed.
const QString kTimeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

QDateTimeEdit* makeTimeField(QWidget* parent)
{
    auto* field = new QDateTimeEdit(parent);
    // UTC has no daylight saving, so no time of day is skipped or repeated in the field.
    field->setTimeSpec(Qt::UTC);
    field->setDisplayFormat(kTimeFormat);
    field->setCalendarPopup(true);
    return field;
}

} // namespace

RangeTimeDialog::RangeTimeDialog(StampSpan stamps, const RecordRange& current, QWidget* parent)
    : QDialog(parent), stamps_(stamps), range_(current)
{
    setWindowTitle(tr("依時間選擇範圍"));
    startTimeField = makeTimeField(this);
    endTimeField = makeTimeField(this);
    auto* spanLabel = new QLabel(this);
    // The fields start at the range's own times, or at the records' first and
    // last time where its records have none; the span tells what to type.
    if (const auto span = timeSpanOf(stamps)) {
        // An index outside the records counts as having no time. For an empty range such as 0 to
        // -1, the end field therefore starts at the latest time of all records.
        const auto timeOf = [stamps](qint64 index, TimeStamp otherwise) {
            const TimeStamp stamp = index >= 0 && index < static_cast<qint64>(stamps.size())
                                        ? stamps[static_cast<size_t>(index)]
                                        : kNoTime;
            return dateTimeOfTimeStamp(stamp != kNoTime ? stamp : otherwise);
        };
        startTimeField->setDateTime(timeOf(current.first, span->earliest));
        endTimeField->setDateTime(timeOf(current.last, span->latest));
        spanLabel->setText(tr("記錄時間: %1 – %2")
                               .arg(dateTimeOfTimeStamp(span->earliest).toString(kTimeFormat),
                                    dateTimeOfTimeStamp(span->latest).toString(kTimeFormat)));
    }
    noteLabel = new QLabel(this);
    noteLabel->setStyleSheet(QStringLiteral("color: #b00000;"));

    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(tr("確認"), QDialogButtonBox::AcceptRole);
    cancelButton = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    // The button's own click leads to onOK rather than straight to accept(), so a time that no
    // record reaches can keep the dialog open.
    connect(okButton, &QPushButton::clicked, this, &RangeTimeDialog::onOK);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(spanLabel);
    layout->addRow(tr("開始"), startTimeField);
    layout->addRow(tr("結束"), endTimeField);
    layout->addRow(noteLabel);
    layout->addRow(buttons);

    nameControls({{startTimeField, "startTimeField"},
                  {endTimeField, "endTimeField"},
                  {spanLabel, "spanLabel"},
                  {noteLabel, "noteLabel"},
                  {okButton, "okButton"},
                  {cancelButton, "cancelButton"}});
}

// With records at 10:00:00, 10:00:10 and 10:00:20, a start of 10:00:05 gives record 1 and an end
// of 10:00:15 gives record 2. The order of the two is not compared here; RangeDialog does that on
// its own OK.
void RangeTimeDialog::onOK()
{
    const auto first =
        firstRecordAtOrAfter(stamps_, timeStampOfDateTime(startTimeField->dateTime()));
    const auto last = firstRecordAtOrAfter(stamps_, timeStampOfDateTime(endTimeField->dateTime()));
    if (!first || !last) {
        // When both times are too late, the note names the start.
        const QDateTimeEdit* late = first ? endTimeField : startTimeField;
        noteLabel->setText(tr("%1 或之後沒有記錄").arg(late->dateTime().toString(kTimeFormat)));
        return;
    }
    range_ = {*first, *last};
    accept();
}
