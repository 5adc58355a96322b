#pragma once

#include "report/report_block.h"

#include <QFont>
#include <QRectF>
#include <functional>

class QPagedPaintDevice;
class QPainter;

// Lays a report's blocks out from the top of its pages down, breaking
// pages where a block or a table row no longer fits, and draws them when
// given a painter; without one it only counts the pages, so that the
// footer of each page can say "page 3 of 5". Tables shrink their text to
// fit the page's width and wrap the widest column when that is not
// enough; a table that runs onto a new page repeats its header.
class ReportPages {
public:
    using ChartDrawing = std::function<void(QPainter&, const QRectF&)>;

    // `device` is sized and its margins set; `painter` draws on it, or is
    // null to count the pages. `pageCount` is what the count gave (0 while
    // counting).
    ReportPages(QPagedPaintDevice& device, QPainter* painter, const QString& footer, int pageCount,
                ChartDrawing chart, double chartAspect);

    // Adds `block`; a heading stays on one page with the start of `next`.
    void add(const ReportBlock& block, const ReportBlock* next = nullptr);
    // Ends the last page; the number of pages.
    int finish();

private:
    double points(double pt) const;
    // Starts a new page when less than `height` is left on this one.
    void makeRoom(double height);
    // How much of a block must follow its heading on the heading's page.
    double leadingHeight(const ReportBlock* block) const;
    double textHeight(const QString& text, const QFont& font, int flags) const;
    void newPage();
    void drawFooter();
    void addText(const QString& text, const QFont& font, int flags, double spaceAfter);
    void addTable(const ReportBlock& block, bool withHeader);
    void addChart();
    void addSignatures(const ReportBlock& block);

    QPagedPaintDevice& device_;
    QPainter* painter_;
    QString footer_;
    int pageCount_;
    ChartDrawing chart_;
    double chartAspect_;
    QRectF area_; // the page's printable area, in device pixels from its top left
    double y_ = 0;
    int page_ = 1;
    QFont bodyFont_;
};
