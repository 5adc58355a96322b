#pragma once

// Fakes of the outside world for window tests: every dialog answers from a
// queue set by the test, printing goes to a PDF file, and the program's
// folder is a fresh temporary folder.

#include "platform/app_context.h"
#include "platform/colour_chooser.h"
#include "platform/document_opener.h"
#include "platform/message_boxes.h"
#include "platform/print_target.h"
#include "platform/program_launcher.h"
#include "platform/save_file_dialog.h"
#include "records/record_set.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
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
    QStringList filters;
    std::optional<QString> askSaveName(const QString& filter, QWidget* parent) override;
};

class PdfPrintTarget : public PrintTarget {
public:
    QString pdfPath;       // empty: behaves as a machine without a printer
    int printersOpened = 0;
    std::unique_ptr<QPrinter> openPrinter() override;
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
    std::optional<QString> chooseProgram(const QString& document, QWidget* parent) override;
    bool start(const QString& program, const QString& argument) override;
};

class FakeMessageBoxes : public MessageBoxes {
public:
    std::deque<bool> answers; // empty queue answers No
    QStringList asked;        // "title|text" of every box shown
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;
};

// A complete context over a temporary program folder and data folder.
struct TestContext {
    TestContext();
    QTemporaryDir programDir;
    QTemporaryDir dataParent;
    RecordSet records;
    FakeColourChooser colours;
    FakeSaveFileDialog saveDialog;
    PdfPrintTarget printTarget;
    FakeDocumentOpener documents;
    FakeDocumentOpener spreadsheets;
    FakeProgramLauncher launcher;
    FakeMessageBoxes messages;
    AppContext context;

    QString programFile(const QString& name) const;
    // Writes `bytes` to `path` whole, creating its folder.
    static void writeFile(const QString& path, const QByteArray& bytes);
    static QByteArray readFile(const QString& path);
};

// Path of a file in tests/fixtures.
QString fixturePath(const QString& name);

// Entries that are no regular file, under a name a reader may be given.
enum class SpecialEntry { LinkToDevZero, Fifo, LinkToFifo, LinkToFolder, DanglingLink };
// Makes `path` such an entry (a FIFO that a link leads to is put beside it);
// false when it could not be made.
bool makeSpecialEntry(const QString& path, SpecialEntry kind);
