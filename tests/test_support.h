#pragma once

// Fakes of the outside world for window tests: every dialog answers from a
// queue set by the test, printing goes to a PDF file, and the program's
// folder is a fresh temporary folder.

#include "records/record_document.h"
#include "records/record_file.h"
#include "services/app_context.h"
#include "services/colour_chooser.h"
#include "services/document_opener.h"
#include "services/file_opener.h"
#include "services/message_boxes.h"
#include "services/print_target.h"
#include "services/program_launcher.h"
#include "services/save_file_dialog.h"
#include "settings/settings_write_notice.h"
#include "test_files.h"

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>
#include <optional>

class FakeColourChooser : public ColourChooser {
public:
    std::deque<std::optional<Colour>> answers; // empty queue answers Cancel
    QList<Colour> starts;                      // starting colours it was given
    std::optional<Colour> choose(Colour start, QWidget* parent) override;
};

class FakeSaveFileDialog : public SaveFileDialog {
public:
    std::deque<std::optional<QString>> answers; // empty queue answers Cancel
    int chosenFilter = 0;                       // the filter entry picked with each name
    QStringList filters;
    std::optional<SaveChoice> askSaveName(const QString& filter, QWidget* parent) override;
};

class PdfPrintTarget : public PrintTarget {
public:
    QString pdfPath; // empty: behaves as a machine without a printer
    int printersOpened = 0;
    // The print dialog prints into this file; empty: the user cancels it.
    QString dialogPdfPath;
    int dialogsShown = 0;
    std::unique_ptr<QPrinter> openPrinter() override;
    PrintOutcome printWithDialog(QWidget* parent,
                                 const std::function<bool(QPrinter&)>& paint) override;
};

class FakeDocumentOpener : public DocumentOpener {
public:
    bool succeed = true;
    QStringList opened;
    bool open(const QString& path) override;
};

class FakeProgramLauncher : public ProgramLauncher {
public:
    std::optional<QString> program; // what the chooser answers
    QStringList chooserDocuments;
    QList<QPair<QString, QString>> started; // program, argument
    bool startSucceeds = true;
    std::optional<QString> chooseProgram(const QString& document, QWidget* parent) override;
    bool start(const QString& program, const QString& argument) override;
};

class FakeMessageBoxes : public MessageBoxes {
public:
    std::deque<bool> answers; // empty queue answers No, and OK to a choice
    QStringList asked;        // "title|text" of every box shown
    QStringList choices;      // the second button of each box that had one
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;
    bool informWithChoice(QWidget* parent, const QString& title, const QString& text,
                          const QString& choice) override;
};

// The spreadsheet opener: each file or folder it is given ends as the next
// of `outcomes` says (Opened when none is left), told at once.
class FakeFileOpener : public FileOpener {
public:
    std::deque<OpenOutcome> outcomes;
    QStringList opened;
    void open(const QString& path, std::function<void(OpenOutcome)> done) override;
};

// A complete context over a temporary program folder and data folder.
struct TestContext {
    TestContext();
    QTemporaryDir programDir;
    QTemporaryDir dataParent;
    RecordDocument document;
    // The document's records, as the windows read them.
    const RecordSet& records = document.records();
    FakeColourChooser colours;
    FakeSaveFileDialog saveDialog;
    PdfPrintTarget printTarget;
    FakeDocumentOpener documents;
    FakeFileOpener spreadsheets;
    FakeProgramLauncher launcher;
    FakeMessageBoxes messages;
    SettingsWriteNotice settingsNotice;
    AppContext context;

    QString programFile(const QString& name) const;
};

// The control named `name` among the descendants of `parent`; the test
// stops when there is none.
template <class T> T* child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// Waits until the record file being read by `window` (a main window) is
// shown or has failed to load; true at once when none is being read. The
// events that the window leaves for after the load are not run yet.
// A reader for the loader that holds each load open until the test lets it
// go or the load is cancelled, then reads the file.
struct HeldReader {
    std::atomic<bool> go = false;
    RecordFileResult operator()(const QString& path, RecordSet& set, const ReadWatch& watch);
};

// An environment variable set for as long as this lives, then as before.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray old_;
};

bool waitForLoad(const QObject& window);

// Waits until the folder that `window` (a main window) lists is listed
// and shown in its file list; true at once when no listing is under way.
bool waitForList(const QObject& window);

// Calls `open`, which shows a modal dialog of type T, and runs `act` on that
// dialog from inside its event loop; a dialog still open after `act` is
// cancelled.
template <class T>
void whileModal(const std::function<void()>& open, const std::function<void(T&)>& act)
{
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    open();
}
