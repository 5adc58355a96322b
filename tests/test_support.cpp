#include "tests/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <sys/stat.h>

std::optional<Colour> FakeColourChooser::choose(Colour start, QWidget*)
{
    starts.append(start);
    if (answers.empty())
        return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> FakeSaveFileDialog::askSaveName(const QString& filter, QWidget*)
{
    filters.append(filter);
    if (answers.empty())
        return std::nullopt;
    const bool cancelled = !answers.front().has_value();
    const QString name = answers.front().value_or(QString());
    answers.pop_front();
    if (cancelled)
        return std::nullopt;
    return name;
}

std::unique_ptr<QPrinter> PdfPrintTarget::openPrinter()
{
    ++printersOpened;
    if (pdfPath.isEmpty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    return printer;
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

bool FakeProgramLauncher::start(const QString& program, const QString& argument)
{
    started.append({program, argument});
    return true;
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
    asked.append(title + QLatin1Char('|') + text);
}

TestContext::TestContext()
{
    context.programFolder = programDir.path();
    context.defaultDataFolder = QDir(dataParent.path()).filePath(QStringLiteral("QM820_DATA"));
    context.records = &records;
    context.colourChooser = &colours;
    context.saveFileDialog = &saveDialog;
    context.printTarget = &printTarget;
    context.documentOpener = &documents;
    context.spreadsheetOpener = &spreadsheets;
    context.programLauncher = &launcher;
    context.messageBoxes = &messages;
}

QString TestContext::programFile(const QString& name) const
{
    return QDir(programDir.path()).filePath(name);
}

void TestContext::writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray TestContext::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fixturePath(const QString& name)
{
    return QDir(QStringLiteral(QM820_FIXTURES)).filePath(name);
}

bool makeSpecialEntry(const QString& path, SpecialEntry kind)
{
    const QString fifo = path + QStringLiteral(".fifo");
    switch (kind) {
    case SpecialEntry::LinkToDevZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case SpecialEntry::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case SpecialEntry::LinkToFifo:
        return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 &&
               QFile::link(fifo, path);
    case SpecialEntry::LinkToFolder:
        return QFile::link(QFileInfo(path).absolutePath(), path);
    case SpecialEntry::DanglingLink:
        return QFile::link(path + QStringLiteral(".gone"), path);
    }
    return false;
}
