#include <QFile>
#include <QTest>
#include <QtEndian>

// The help document built from the HTML pages is a compiled HTML help file
// that holds every page of the help project.
class TestHelpDocument : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void isCompiledHelpFile();
    void holdsEveryPage();

private:
    QByteArray document_;
    QStringList pages_; // the [FILES] section of the project
};

void TestHelpDocument::initTestCase()
{
    QFile document(QStringLiteral(QM820_HELP_FILE));
    QVERIFY2(document.open(QIODevice::ReadOnly), QM820_HELP_FILE);
    document_ = document.readAll();

    QFile project(QStringLiteral(QM820_HELP_PROJECT));
    QVERIFY(project.open(QIODevice::ReadOnly | QIODevice::Text));
    bool inFiles = false;
    for (const QByteArray& raw : project.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inFiles = line == QLatin1String("[FILES]");
        else if (inFiles && !line.isEmpty())
            pages_.append(line);
    }
    QVERIFY(pages_.contains(QStringLiteral("index.html")));
    QVERIFY(pages_.contains(QStringLiteral("record_files.html")));
}

void TestHelpDocument::isCompiledHelpFile()
{
    // "ITSF", format version 3, then the header's own length.
    QVERIFY(document_.size() > 0x60);
    QCOMPARE(document_.left(4), QByteArray("ITSF"));
    QCOMPARE(qFromLittleEndian<quint32>(document_.constData() + 4), 3u);
    QCOMPARE(qFromLittleEndian<quint32>(document_.constData() + 8), 0x60u);
    // The directory of the file's parts follows ("ITSP"), listing them in
    // chunks ("PMGL").
    QVERIFY(document_.contains("ITSP"));
    QVERIFY(document_.contains("PMGL"));
}

void TestHelpDocument::holdsEveryPage()
{
    // The directory names each page by its path inside the document;
    // the table of contents and the index come along too.
    QStringList missing;
    for (const QString& page : pages_ + QStringList{"contents.hhc", "index.hhk"}) {
        if (!document_.contains(QByteArray("/") + page.toUtf8()))
            missing.append(page);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestHelpDocument)
#include "test_help_document.moc"
