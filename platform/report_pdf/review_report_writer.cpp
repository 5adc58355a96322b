/*
 * Joins the record files, reviews them and turns the result into report blocks, which are laid out
 * twice: first without a painter to learn the page count, then onto a PDF in memory. The same
 * blocks and the same device serve both passes, so the count fits the pages drawn. The output path
 * is opened only after the painter has ended, so a failure in reading or drawing leaves it
 * untouched. Each failing step stops the work with a reason through fail().
 */
#include "report_pdf/review_report_writer.h"

#include "records/record_join.h"
#include "report/review_report_text.h"
#include "report_pdf/report_chart.h"
#include "report_pdf/report_pages.h"
#include "settings/own_settings.h"
#include "settings/whole_file_writer.h"
#include "startup/report_arguments.h"

#include <QBuffer>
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
    // The caller may pass null when it wants no reason; the result is false either way, so a
    // failing step can return this call directly.
    if (error)
        *error = reason;
    return false;
}

QString failureText(const JoinOutcome& outcome, const QStringList& files)
{
    switch (outcome.result) {
    // No single path is to blame when several files were given, so a name appears only when the
    // list has one entry.
    case RecordFileResult::NoRecords:
        return files.size() == 1 ? QStringLiteral("\"%1\" holds no records.").arg(files.front())
                                 : QStringLiteral("none of the files holds records.");
    case RecordFileResult::WrongEncoding:
        return QStringLiteral("\"%1\" is UTF-16 text, not a record file.").arg(outcome.failedPath);
    case RecordFileResult::OutOfMemory:
        return QStringLiteral("not enough memory to read the records.");
    default:
        return QStringLiteral("\"%1\" cannot be read.").arg(outcome.failedPath);
    }
}

// The records of the files joined in time order, their gaps found, and the
// facts of each file in that order; files without records follow with none.
bool readRecords(const QStringList& paths, const GapRule& gapRule, RecordSet& records,
                 std::vector<RecordFileFacts>& facts, QString* error)
{
    JoinedFiles joined;
    const JoinOutcome outcome = joinRecordFiles(paths, records, joined, gapRule);
    if (outcome.result != RecordFileResult::Replaced)
        return fail(error, failureText(outcome, paths));
    // Starts with every path given; each joined file strikes out one entry, and what remains is
    // listed after the joined ones.
    QStringList left = paths;
    for (const JoinedFile& file : joined.files) {
        left.removeOne(file.path);
        const std::optional<FileDigest> digest = fileDigestOf(file.path);
        if (!digest)
            return fail(error, QStringLiteral("\"%1\" cannot be read.").arg(file.path));
        // The range ends one past the file's last record: first record 100 with a count of 50
        // passes 100 and 150.
        facts.push_back(recordFileFactsOf(file.name, *digest, records, file.firstRecord,
                                          file.firstRecord + file.count));
    }
    for (const QString& path : left) {
        const std::optional<FileDigest> digest = fileDigestOf(path);
        if (!digest)
            return fail(error, QStringLiteral("\"%1\" cannot be read.").arg(path));
        facts.push_back(recordFileFactsOf(QFileInfo(path).fileName(), *digest, records, 0, 0));
    }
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
    // The facts point to these local objects rather than hold them, so both must stay alive while
    // the blocks are built.
    facts.records = &records;
    facts.review = &review;
    facts.settings = input.settings;
    facts.gapRule = gapRule;
    facts.programVersion = QCoreApplication::applicationVersion();
    facts.madeAt = input.madeAt.isValid() ? input.madeAt : QDateTime::currentDateTime();
    facts.commandLine = reportCommandLine(input, QFileInfo(outPath).absoluteFilePath());
    const std::vector<ReportBlock> blocks = reviewReportBlocks(facts);

    ReportChart chart(records, review, input.settings);
    // Made in memory and then written in one piece (see writeWholeFile).
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setCreator(QStringLiteral("QM820_VEriz %1").arg(facts.programVersion));
    pdf.setTitle(reviewReportTitle());
    // At 720 units per inch a point is 10 units. Resolution and page layout must be set before
    // either ReportPages is made, as it expects a sized device.
    pdf.setResolution(kResolution);
    pdf.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter));

    QStringList names;
    for (const RecordFileFacts& f : facts.files)
        names << f.name;
    // All three values go in with one arg() call, so a "%1" inside a file name is not taken for a
    // place marker.
    const QString footer = QStringLiteral("%1 · %2 · %3")
                               .arg(reviewReportTitle(), names.join(QStringLiteral(", ")),
                                    facts.madeAt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    const auto drawChart = [&](QPainter& painter, const QRectF& target) {
        chart.draw(painter, target);
    };
    // Once to count the pages, once to draw them.
    const auto addAll = [&](ReportPages& pages) {
        // Each block comes with its successor, so that a heading can stay with what follows; the
        // last gets null.
        for (size_t k = 0; k < blocks.size(); ++k)
            pages.add(blocks[k], k + 1 < blocks.size() ? &blocks[k + 1] : nullptr);
        return pages.finish();
    };
    ReportPages count(pdf, nullptr, footer, 0, drawChart, ReportChart::aspectRatio());
    const int pages = addAll(count);

    QPainter painter;
    if (!painter.begin(&pdf))
        return fail(error, QStringLiteral("the report cannot be drawn."));
    ReportPages draw(pdf, &painter, footer, pages, drawChart, ReportChart::aspectRatio());
    addAll(draw);
    // Ending the painter completes the PDF, so the bytes may be taken only after this.
    if (!painter.end())
        return fail(error, QStringLiteral("the report cannot be drawn."));
    QSaveFile file(outPath);
    if (!writeWholeFile(file, bytes.data()))
        return fail(
            error, QStringLiteral("\"%1\" cannot be written: %2").arg(outPath, file.errorString()));
    return true;
}
