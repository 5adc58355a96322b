// What a chart picture is saved as: the filter entry chosen in the save
// dialog and the name typed decide the kind of file and its name.

#include "chart/picture_format.h"

#include <QTest>

// Lets QTest keep a PictureFormat in a data column and fetch it back; addColumn and QFETCH need
// the type to be known to the meta-type system.
Q_DECLARE_METATYPE(PictureFormat)

class TestPictureFormat : public QObject {
    Q_OBJECT

private slots:
    void filterListsBmpFirst();
    void target_data();
    void target();
};

void TestPictureFormat::filterListsBmpFirst()
{
    // The order of the entries matters: target_data uses their zero-based positions, 0 for BMP up
    // to 3 for PDF.
    QCOMPARE(pictureFilter(), QStringLiteral("BMP FILES(*.BMP)|*.BMP|PNG FILES(*.PNG)|*.PNG|"
                                             "SVG FILES(*.SVG)|*.SVG|PDF FILES(*.PDF)|*.PDF"));
}

void TestPictureFormat::target_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<PictureFormat>("format");
    QTest::addColumn<QString>("written");

    const auto bmp = PictureFormat::Bmp, png = PictureFormat::Png;
    const auto svg = PictureFormat::Svg, pdf = PictureFormat::Pdf;
    // BMP is the one entry that adds no extension, so both a bare name and chart.jpg are written
    // as typed.
    QTest::newRow("BMP entry, no extension: none added") << 0 << "/d/chart" << bmp << "/d/chart";
    QTest::newRow("BMP entry, other extension") << 0 << "/d/chart.jpg" << bmp << "/d/chart.jpg";
    QTest::newRow("PNG entry adds .png") << 1 << "/d/chart" << png << "/d/chart.png";
    QTest::newRow("SVG entry adds .svg") << 2 << "/d/chart" << svg << "/d/chart.svg";
    QTest::newRow("PDF entry adds .pdf") << 3 << "/d/chart" << pdf << "/d/chart.pdf";
    // An unknown extension is kept as part of the name and the entry's own is added after it,
    // giving chart.txt.png.
    QTest::newRow("PNG entry, other extension kept")
        << 1 << "/d/chart.txt" << png << "/d/chart.txt.png";
    QTest::newRow("dot in a folder is no extension")
        << 3 << "/d/run.2026/chart" << pdf << "/d/run.2026/chart.pdf";
    // A known extension that was typed decides the format over the chosen entry, in upper, lower
    // or mixed case, and the name keeps its spelling.
    QTest::newRow("typed .png beats BMP entry") << 0 << "/d/chart.png" << png << "/d/chart.png";
    QTest::newRow("typed .BMP beats PDF entry") << 3 << "/d/chart.BMP" << bmp << "/d/chart.BMP";
    QTest::newRow("typed .Svg, any case") << 1 << "/d/chart.Svg" << svg << "/d/chart.Svg";
    QTest::newRow("typed .PDF matching entry") << 3 << "/d/chart.PDF" << pdf << "/d/chart.PDF";
    // Indexes on either side of 0 to 3 fall back to BMP, and so add no extension either.
    QTest::newRow("no entry known: BMP") << -1 << "/d/chart" << bmp << "/d/chart";
    QTest::newRow("entry past the list: BMP") << 4 << "/d/chart" << bmp << "/d/chart";
}

void TestPictureFormat::target()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(PictureFormat, format);
    QFETCH(QString, written);

    const PictureTarget chosen = pictureTarget(filter, typed);

    QCOMPARE(chosen.format, format);
    QCOMPARE(chosen.fileName, written);
}

// Only strings and enum values are compared, so no GUI application is started.
QTEST_GUILESS_MAIN(TestPictureFormat)
#include "test_picture_format.moc"
