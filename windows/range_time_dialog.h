#pragma once

#include "range/range_slice.h"
#include "records/stamp_span.h"

#include <QDialog>
#include <span>

class QDateTimeEdit;
class QLabel;
class QPushButton;

// Picks the range by date and time: a start and an end, typed or picked
// from a calendar, each standing for the first record at or after it.
// OK with a time no record reaches says so and stays open.
class RangeTimeDialog : public QDialog {
    Q_OBJECT
public:
    // `stamps` are the records' times, `current` the range picked so far,
    // whose times the fields start at.
    RangeTimeDialog(StampSpan stamps, const RecordRange& current, QWidget* parent = nullptr);

    RecordRange chosenRange() const { return range_; }

private:
    void onOK();

    StampSpan stamps_;
    RecordRange range_;
    QDateTimeEdit* startTimeField = nullptr;
    QDateTimeEdit* endTimeField = nullptr;
    QLabel* noteLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
