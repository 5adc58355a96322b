#pragma once

#include <qcustomplot.h>

class QFontMetricsF;
class QcpPointLabels;

// Ticks of the X axis at point indices, each with the point's own label,
// thinned so that no two labels overlap whatever the number of points and
// the zoom. Only the labels in view are ever turned into text.
class QcpLabelTicker : public QCPAxisTicker {
public:
    QcpLabelTicker(const QcpPointLabels& labels, QCPAxis* axis);

    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks,
                  QVector<QString>* tickLabels) override;

    // The axis length in pixels that the last ticks were chosen for.
    int chosenForWidth() const { return chosenForWidth_; }

private:
    double widestSampleLabel(const QFontMetricsF& metrics, double low, double high) const;

    const QcpPointLabels& labels_;
    QCPAxis* axis_;
    int chosenForWidth_ = -1;
};
