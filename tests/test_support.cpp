/*
 * Stands in for dialogs, printing and outside programs in window tests, and waits for background
 * work to end. The fakes log what they were asked before they look up the reply, so even a
 * cancelled or refused request leaves a trace. Queued replies are used front first, one per
 * request, so a test fills the queues before it triggers the action. TestContext ties the fakes to
 * one AppContext, and the wait functions run the event loop until a load or listing is over.
 */
#include "test_support.h"

#include "folders/folder_watch.h"
#include "loading/record_loader.h"
#include "wiring/standard_views.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>
#include <chrono>
#include <thread>

std::optional<Colour> FakeColourChooser::choose(Colour start, QWidget*)
{
    starts.append(start);
    if (answers.empty())
        return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<SaveChoice> FakeSaveFileDialog::askSaveName(const QString& filter, QWidget*)
{
    filters.append(filter);
    if (answers.empty())
        return std::nullopt;
    const std::optional<QString> name = answers.front();
    answers.pop_front();
    // An empty entry in the queue cancels this one request and is used up, so a test can queue
    // cancel, then a name, to play a user who tries again.
    if (!name)
        return std::nullopt;
    return SaveChoice{*name, chosenFilter};
}

std::unique_ptr<QPrinter> PdfPrintTarget::openPrinter()
{
    // Counts attempts, not successes: with an empty pdfPath the count still rises although no
    // printer is returned.
    ++printersOpened;
    if (pdfPath.isEmpty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    return printer;
}

PrintOutcome PdfPrintTarget::printWithDialog(QWidget*, const std::function<bool(QPrinter&)>& paint)
{
    ++dialogsShown;
    if (dialogPdfPath.isEmpty())
        return PrintOutcome::Cancelled;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dialogPdfPath);
    // The printer lives only for this call, so paint must finish with it before returning. A false
    // from paint is reported as Failed, which is distinct from Cancelled, where paint is never
    // run.
    return paint(printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

bool FakeDocumentOpener::open(const QString& path)
{
    opened.append(path);
    return succeed;
}

std::optional<QString> FakeProgramLauncher::chooseProgram(const QString& document, QWidget*)
{
    chooserDocuments.append(document);
    return program;
}

bool FakeProgramLauncher::start(const QString& programPath, const QString& argument)
{
    started.append({programPath, argument});
    return startSucceeds;
}

bool FakeMessageBoxes::askYesNo(QWidget*, const QString& title, const QString& text)
{
    asked.append(title + QLatin1Char('|') + text);
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void FakeMessageBoxes::inform(QWidget*, const QString& title, const QString& text)
{
    // Shares the log with the questions but takes nothing from answers, so a notice between two
    // questions doesn't shift their replies.
    asked.append(title + QLatin1Char('|') + text);
}

bool FakeMessageBoxes::informWithChoice(QWidget*, const QString& title, const QString& text,
                                        const QString& choice)
{
    asked.append(title + QLatin1Char('|') + text);
    choices.append(choice);
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void FakeFileOpener::open(const QString& path, std::function<void(OpenOutcome)> done)
{
    opened.append(path);
    OpenOutcome outcome = OpenOutcome::Opened;
    if (!outcomes.empty()) {
        outcome = outcomes.front();
        outcomes.pop_front();
    }
    // Runs before open returns. The outcome has already left the queue, so a further open made
    // from within done gets the next one.
    done(outcome);
}

// The context holds plain pointers to this object's own members, so it must not be used after the
// TestContext is gone.
TestContext::TestContext()
{
    context.programFolder = programDir.path();
    context.ownSettingsFile = QDir(programDir.path()).filePath(QStringLiteral("QM820_VEriz.conf"));
    // Only the path is put together here; the folder itself is not created.
    context.defaultDataFolder = QDir(dataParent.path()).filePath(QStringLiteral("QM820_DATA"));
    context.document = &document;
    context.colourChooser = &colours;
    context.saveFileDialog = &saveDialog;
    context.printTarget = &printTarget;
    context.documentOpener = &documents;
    context.spreadsheetOpener = &spreadsheets;
    context.programLauncher = &launcher;
    context.messageBoxes = &messages;
    context.settingsNotice = &settingsNotice;
    useStandardViews(context);
}

QString TestContext::programFile(const QString& name) const
{
    return QDir(programDir.path()).filePath(name);
}

bool waitForLoad(const QObject& window)
{
    const RecordLoader* loader = child<RecordLoader>(window, "loader");
    // Read first because a load that is already over sends no further signal, and the wait would
    // run to its limit.
    bool ended = !loader->isLoading();
    QObject listener; // the connections go with it
    QObject::connect(loader, &RecordLoader::finished, &listener, [&ended] { ended = true; });
    QObject::connect(loader, &RecordLoader::failed, &listener, [&ended] { ended = true; });
    QObject::connect(loader, &RecordLoader::cancelled, &listener, [&ended] { ended = true; });
    // Needs no slot: its timeout event alone wakes processEvents, which would otherwise block for
    // good if nothing else happened. After 10 seconds the loop ends and the result is false.
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(10000);
    // A pass of the event loop at a time, so that it stops right after the
    // load has ended.
    while (!ended && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return ended;
}

RecordFileResult HeldReader::operator()(const QString& path, RecordSet& set, const ReadWatch& watch)
{
    while (!go && !watch.cancel->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Cancelling wins over go: if both are set, the file is not read.
    if (watch.cancel->load())
        return RecordFileResult::Cancelled;
    return readRecordFile(path, set);
}

// The old state is saved before the body overwrites it. The name is kept as a pointer, so its text
// must outlive this object.
ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
{
    qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    // qgetenv gives an empty array both for an unset variable and for one set to nothing; wasSet_
    // tells them apart, so an unset one is removed again.
    if (wasSet_)
        qputenv(name_, old_);
    else
        qunsetenv(name_);
}

bool waitForList(const QObject& window)
{
    const auto* watch = window.findChild<FolderWatch*>();
    if (!watch)
        qFatal("no folder watch");
    // Gives false if the listing is still running after 10 seconds.
    return QTest::qWaitFor([watch] { return !watch->isListing(); }, 10000);
}
