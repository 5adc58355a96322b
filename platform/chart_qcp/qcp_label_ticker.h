#pragma once

#include <qcustomplot.h>

class QFontMetricsF;
class QcpPointLabels;
class XAxisMap;

// Ticks of the X axis at point indices, thinned so that no two labels
// overlap whatever the number of points and the zoom. Points with time
// stamps get ticks at round times (chooseTimeTicks), labelled with the time
// and, where the day changes, the date under it; others each carry their
// own label. Only the labels in view are ever turned into text. On a time
// axis the ticks lie at round times themselves (chooseTimeAxisTicks).
class QcpLabelTicker : public QCPAxisTicker {
public:
    QcpLabelTicker(const QcpPointLabels& labels, const XAxisMap& map, QCPAxis* axis);

    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks,
                  QVector<QString>* tickLabels) override;

    // The axis length in pixels that the last ticks were chosen for.
    int chosenForWidth() const { return chosenForWidth_; }

private:
    // Ticks at round times; false when the points have no times to go by.
    bool generateTimes(const QCPRange& range, const QFontMetricsF& metrics, double gap,
                       QVector<double>& ticks, QVector<QString>* tickLabels) const;
    void generateTimeAxis(const QCPRange& range, double labelWidth, double gap,
                          QVector<double>& ticks, QVector<QString>* tickLabels) const;
    double widestSampleLabel(const QFontMetricsF& metrics, double low, double high) const;

    const QcpPointLabels& labels_;
    const XAxisMap& map_;
    QCPAxis* axis_;
    int chosenForWidth_ = -1;
};
