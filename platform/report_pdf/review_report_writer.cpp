#include "report_pdf/review_report_writer.h"

#include "records/record_file.h"
#include "report/review_report_text.h"
#include "report_pdf/report_chart.h"
#include "report_pdf/report_pages.h"
#include "settings/own_settings.h"
#include "startup/report_arguments.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Device pixels per inch: fine enough that text and lines are placed to a
// tenth of a point.
constexpr int kResolution = 720;
constexpr double kMarginMillimetres = 15;

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// The records of the files, their gaps found, and each file's facts.
bool readRecords(const QStringList& files, const GapRule& gapRule, RecordSet& records,
                 std::vector<RecordFileFacts>& facts, QString* error)
{
    if (files.size() != 1)
        return fail(error, QStringLiteral("a report is made of one record file."));
    const QString& path = files.front();
    const std::optional<FileDigest> digest = fileDigestOf(path);
    if (!digest)
        return fail(error, QStringLiteral("\"%1\" cannot be read.").arg(path));
    if (readRecordFile(path, records) != RecordFileResult::Replaced)
        return fail(error, QStringLiteral("\"%1\" holds no records that can be read.").arg(path));
    records.findGaps(gapRule);
    facts.push_back(
        recordFileFactsOf(QFileInfo(path).fileName(), *digest, records, 0, records.size()));
    return true;
}

} // namespace

bool writeReviewReport(const ReviewReportInput& input, const QString& outPath, QString* error)
{
    const GapRule gapRule = readGapRule(ownSettingsPath());
    RecordSet records;
    ReviewReportFacts facts;
    if (!readRecords(input.files, gapRule, records, facts.files, error))
        return false;
    const ChamberReview review = reviewChamber(records, input.settings, gapRule);
    facts.records = &records;
    facts.review = &review;
    facts.settings = input.settings;
    facts.gapRule = gapRule;
    facts.programVersion = QCoreApplication::applicationVersion();
    facts.madeAt = input.madeAt.isValid() ? input.madeAt : QDateTime::currentDateTime();
    facts.commandLine = reportCommandLine(input, QFileInfo(outPath).absoluteFilePath());
    const std::vector<ReportBlock> blocks = reviewReportBlocks(facts);

    ReportChart chart(records, review, input.settings);
    QSaveFile file(outPath);
    if (!file.open(QIODevice::WriteOnly))
        return fail(
            error, QStringLiteral("\"%1\" cannot be written: %2").arg(outPath, file.errorString()));
    QPdfWriter pdf(&file);
    pdf.setCreator(QStringLiteral("QM820_VEriz %1").arg(facts.programVersion));
    pdf.setTitle(reviewReportTitle());
    pdf.setResolution(kResolution);
    pdf.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter));

    QStringList names;
    for (const RecordFileFacts& f : facts.files)
        names << f.name;
    const QString footer = QStringLiteral("%1 · %2 · %3")
                               .arg(reviewReportTitle(), names.join(QStringLiteral(", ")),
                                    facts.madeAt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    const auto drawChart = [&](QPainter& painter, const QRectF& target) {
        chart.draw(painter, target);
    };
    // Once to count the pages, once to draw them.
    const auto addAll = [&](ReportPages& pages) {
        for (size_t k = 0; k < blocks.size(); ++k)
            pages.add(blocks[k], k + 1 < blocks.size() ? &blocks[k + 1] : nullptr);
        return pages.finish();
    };
    ReportPages count(pdf, nullptr, footer, 0, drawChart, ReportChart::aspectRatio());
    const int pages = addAll(count);

    QPainter painter;
    if (!painter.begin(&pdf))
        return fail(error, QStringLiteral("\"%1\" cannot be written.").arg(outPath));
    ReportPages draw(pdf, &painter, footer, pages, drawChart, ReportChart::aspectRatio());
    addAll(draw);
    if (!painter.end() || !file.commit())
        return fail(
            error, QStringLiteral("\"%1\" cannot be written: %2").arg(outPath, file.errorString()));
    return true;
}
