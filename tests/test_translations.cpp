// The interface languages: the Chinese captions by default, English with
// the program's English translation, Qt's own buttons in Chinese.

#include "chart/chart_view.h"
#include "chart_option_panel.h"
#include "chart_qcp/qcp_statistics_panel.h"
#include "folder_dialog.h"
#include "grid/grid_view.h"
#include "main_window.h"
#include "range_dialog.h"
#include "range_time_dialog.h"
#include "range_window.h"
#include "services/desktop/open_with_dialog.h"
#include "startup/translations.h"
#include "test_files.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace {

// The text a grid's header shows over `column`.
QString shownHeader(GridView& grid, int column)
{
    // The cast result is used unchecked, so this helper needs a grid whose widget is a QTableView.
    const auto* table = qobject_cast<QTableView*>(grid.widget());
    // Grid columns count from 1 and model sections from 0: column 4 of the margin grid reads
    // section 3, the right margin.
    return table->model()->headerData(column - 1, Qt::Horizontal).toString();
}

// What a caption-bearing control shows.
QString captionOf(const QWidget* widget)
{
    // Group boxes, buttons and labels are separate branches of QWidget, so at most one of these
    // casts succeeds and their order does not matter.
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    // Any other widget, and a null pointer too, gives an empty string. shownTexts can collect it
    // without harm, since an empty text matches no Chinese character.
    return QString();
}

// The captions of the main window, its option panel and the folder dialog.
QMap<QString, QString> windowCaptions(const AppContext& context)
{
    // Both windows are built anew on each call, because tr() looks a text up when it is called.
    // The caller installs or removes its translator first, then calls this.
    MainWindow window(context);
    FolderDialog dialog(context, context.programFolder);
    QMap<QString, QString> captions;
    // Each name serves both to find the control and as its key in the map, so the tables of
    // expected captions must use the same names.
    for (const char* name :
         {"fileListFrame", "pathCaption", "savePictureButton", "closeButton", "rangeButton"})
        captions.insert(QLatin1String(name), captionOf(child<QWidget>(window, name)));
    const ChartOptionPanel::Controls& options = window.options().controls();
    captions.insert("printFrame", options.printFrame->title());
    captions.insert("zoomBox", options.zoomBox->text());
    captions.insert("scaleLabels", options.scaleLabels[0]->text());
    // A grid header is no widget caption, so it is read from the table's model. Column 4 is the
    // last of the four margins.
    captions.insert("marginGrid", shownHeader(*options.marginGrid, 4));
    captions.insert("dialog", dialog.windowTitle());
    captions.insert("cancelButton", captionOf(child<QWidget>(dialog, "cancelButton")));
    return captions;
}

// The texts a window and its controls show, but for the entries of lists,
// which are records, folders and drives.
QStringList shownTexts(const QWidget& top)
{
    // findChildren leaves out the widget it is called on, so the title of the top window is put in
    // here. The search goes through all levels below it.
    QStringList texts{top.windowTitle()};
    for (const QWidget* widget : top.findChildren<QWidget*>()) {
        texts << captionOf(widget) << widget->toolTip();
        if (const auto* table = qobject_cast<const QTableView*>(widget)) {
            // Here the sections are read straight from the model and count from 0, unlike the
            // columns shownHeader takes.
            for (int column = 0; column < table->model()->columnCount(); ++column)
                texts << table->model()->headerData(column, Qt::Horizontal).toString();
        }
        // captionOf knows nothing of text boxes; without this step their contents would escape the
        // check for Chinese.
        if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
            texts << edit->toPlainText();
    }
    return texts;
}

// A whole grid file of one header row and one data row.
QByteArray gridBytes(const QStringList& headers, const QStringList& cells)
{
    // The number fills %1 first, then one call fills %2 and %3 together, so a percent sign in a
    // header is not taken for a marker. Six headers make the second line "6 1 1 whole".
    return QStringLiteral("QM820_VEriz grid 1\n%1 1 1 whole\n%2\n%3\nend\n")
        .arg(headers.size())
        .arg(headers.join(QLatin1Char('\t')), cells.join(QLatin1Char('\t')))
        .toUtf8();
}

// The order is that of the series: index 1, the temperature PV, is the series the legend click
// hides and the cell the check actions clear.
const QStringList kUseItemHeaders = {QStringLiteral("溫度 SV"), QStringLiteral("溫度 PV"),
                                     QStringLiteral("溫度 MV"), QStringLiteral("濕度 SV"),
                                     QStringLiteral("濕度 PV"), QStringLiteral("濕度 MV")};
// Top, bottom, left, right: index 1 is the bottom margin, the one the margin rows change.
const QStringList kMarginHeaders = {QStringLiteral("上"), QStringLiteral("下"),
                                    QStringLiteral("左"), QStringLiteral("右")};

// What a window does that rewrites a grid file.
enum class GridAction { CheckCell, LegendClick, RangeCheckCell, MarginFocus, RangeMarginFocus };

// The range takes in the ideographs from U+3400 to U+9FFF. Hangul syllables start at U+AC00 and do
// not match.
const QRegularExpression kChinese(QStringLiteral("[\\x{3400}-\\x{9FFF}]"));

} // namespace

// Lets QVariant carry the enum, which the test table's column and QFETCH rely on. The macro has to
// stand outside the namespace and ahead of the first such use.
Q_DECLARE_METATYPE(GridAction)

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void captionsInEachLanguage();
    void englishLeavesNoChineseCaption();
    void installedLanguages();
    // Qt Test does not run a slot ending in _data as a test of its own: it calls it to fill the
    // table, then runs the slot of the same name once for each row.
    void gridFilesKeepTheirBytesInEachLanguage_data();
    void gridFilesKeepTheirBytesInEachLanguage();
};

void TestTranslations::captionsInEachLanguage()
{
    TestContext t;
    // Taken before any translator is installed, so these are the texts as the source holds them.
    const QMap<QString, QString> chinese = windowCaptions(t.context);
    // Without a translator the captions are the Chinese texts, byte for byte.
    const QMap<QString, QByteArray> expectedChinese = {{"fileListFrame", "檔案目錄"},
                                                       {"pathCaption", "路徑"},
                                                       {"savePictureButton", "曲線儲存"},
                                                       {"closeButton", "關閉"},
                                                       {"rangeButton", "曲線範圍"},
                                                       {"printFrame", "列印 && 邊界(mm)"},
                                                       {"zoomBox", "縮放"},
                                                       {"scaleLabels", "刻度"},
                                                       {"marginGrid", "右"},
                                                       {"dialog", "選擇檔路徑"},
                                                       {"cancelButton", "取消"}};
    // Both maps sort their keys, so the lists compare directly. This catches a missing or extra
    // caption, where value() in the loop below would just return an empty string.
    QCOMPARE(chinese.keys(), expectedChinese.keys());
    for (auto it = expectedChinese.begin(); it != expectedChinese.end(); ++it)
        QCOMPARE(chinese.value(it.key()).toUtf8(), it.value());

    QTranslator english;
    QVERIFY(english.load(QString::fromLatin1(kEnglishTranslation)));
    // The application does not take ownership, so the translator must live as long as it is
    // installed. It has to be in place before the windows are built.
    QCoreApplication::installTranslator(&english);
    const QMap<QString, QString> translated = windowCaptions(t.context);
    // The map holds finished strings, so the translator can go before they are compared.
    QCoreApplication::removeTranslator(&english);

    const QMap<QString, QString> expectedEnglish = {{"fileListFrame", "File folder"},
                                                    {"pathCaption", "Path"},
                                                    {"savePictureButton", "Save curve"},
                                                    {"closeButton", "Close"},
                                                    {"rangeButton", "Curve range"},
                                                    {"printFrame", "Print && margins (mm)"},
                                                    {"zoomBox", "Zoom"},
                                                    {"scaleLabels", "Scale"},
                                                    {"marginGrid", "Right"},
                                                    {"dialog", "Choose the file path"},
                                                    {"cancelButton", "Cancel"}};
    // Comparing whole maps checks names and captions in one step.
    QCOMPARE(translated, expectedEnglish);
}

// An English run shows no Chinese but the records' own: no caption, tip,
// title, grid header, chart title, legend entry, statistic or message.
void TestTranslations::englishLeavesNoChineseCaption()
{
    TestContext t;
    // The folder file names the program folder itself, where run.DAT is written next, so the
    // window's list has a file to offer. Both must exist before the window is built.
    writeTestFile(t.programFile(QStringLiteral("Folder.CFG")),
                  t.context.programFolder.toLocal8Bit() + "\r\n");
    writeTestFile(t.programFile(QStringLiteral("run.DAT")),
                  "1\t2026/12/01\t00:00:00\t20\t19.8\t0\t50\t49.1\t0\r\n"
                  "2\t2026/12/02\t00:01:00\t21\t20.5\t10\t55\t52.0\t5\r\n");
    QTranslator english;
    QVERIFY(english.load(QString::fromLatin1(kEnglishTranslation)));
    // Installed ahead of every window below, since each looks up its texts while it is being
    // built.
    QCoreApplication::installTranslator(&english);

    MainWindow window(t.context);
    // The list fills after the constructor returns, and row 0 can be chosen only once it is there.
    // The load that follows the choice is waited for in the same way.
    QVERIFY(waitForList(window));
    child<QListWidget>(window, "fileList")->setCurrentRow(0);
    QVERIFY(waitForLoad(window));
    // Brings up the statistics text, so that there is one to collect; its column heads are looked
    // for below.
    window.chart().widget()->findChild<QcpStatisticsPanel*>()->showStatistics();
    RangeWindow range(t.context, window.chart(), window.options());
    // The range window reloads on a timer. Its chart is read only after that timer has stopped.
    QVERIFY(QTest::qWaitFor([&] { return !child<QTimer>(range, "reloadTimer")->isActive(); }));
    RangeDialog rangeDialog(t.context, RecordRange{0, 1}, {}, &range);
    RangeTimeDialog byTime(t.context.document->records().timeStamps, RecordRange{0, 1},
                           &rangeDialog);
    FolderDialog folderDialog(t.context, t.context.programFolder);
    OpenWithDialog openWith(t.programFile(QStringLiteral("run.DAT")));
    window.close(); // asks whether to end, and is told no

    // The question raised by closing the window is recorded here, so the close has to come before
    // this copy.
    QStringList texts = t.messages.asked;
    for (const QWidget* top : std::initializer_list<const QWidget*>{
             &window, &range, &rangeDialog, &byTime, &folderDialog, &openWith})
        texts += shownTexts(*top);
    // Titles and series names are asked of the charts themselves, as shownTexts reads only
    // widgets, table headers and text boxes.
    for (ChartView* chart : {&window.chart(), &range.chart()}) {
        for (const auto position : {ChartView::TitlePosition::Left, ChartView::TitlePosition::Right,
                                    ChartView::TitlePosition::Bottom})
            texts.append(chart->chartTitle(position));
        for (int series = 0; series < SeriesCount; ++series)
            texts.append(chart->seriesName(series));
    }
    QCoreApplication::removeTranslator(&english);

    // Proves that the statistics text was really collected. Without it the loop below would also
    // pass if the panel had shown nothing.
    QVERIFY(texts.join(QLatin1Char('\n')).contains(QStringLiteral("\tMin.\tMax.\tMean")));
    for (const QString& text : texts)
        QVERIFY2(!text.contains(kChinese), qPrintable(text));
}

void TestTranslations::installedLanguages()
{
    auto& app = *QCoreApplication::instance();
    const auto removeAll = [&app] {
        // The translators are found as children of the application. findChildren returns a list of
        // its own, so deleting them during the loop does not disturb it.
        for (QTranslator* translator : app.findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    };

    // The default: Qt's own buttons in Chinese, the captions as written.
    QVERIFY(installTranslations(app, QString()));
    // Built after the translators are installed, so that its standard buttons take their texts
    // from them.
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    QVERIFY(box.button(QMessageBox::Yes)->text().contains(kChinese));
    // With no translation to be found, translate() hands back the source text itself.
    QCOMPARE(QCoreApplication::translate("MainWindow", "關閉"), QStringLiteral("關閉"));
    // Clears the default set, so that the English answers below come from the second installation
    // alone.
    removeAll();

    QVERIFY(installTranslations(app, QStringLiteral("en")));
    QCOMPARE(QCoreApplication::translate("MainWindow", "關閉"), QStringLiteral("Close"));
    // The range window's picture caption is the one text in Korean.
    QCOMPARE(QCoreApplication::translate("RangeWindow", "화면프린트"),
             QStringLiteral("Screen print"));
    removeAll();
}

void TestTranslations::gridFilesKeepTheirBytesInEachLanguage_data()
{
    // The columns must be added in the order in which each row streams its values. storedHeaders
    // is what the file holds before and after; shownHeader is what grid column 2 displays.
    QTest::addColumn<bool>("english");
    QTest::addColumn<GridAction>("action");
    QTest::addColumn<QStringList>("storedHeaders");
    QTest::addColumn<QString>("shownHeader");

    const QStringList useItemInEnglish = {QStringLiteral("Temp. SV"), QStringLiteral("Temp. PV"),
                                          QStringLiteral("Temp. MV"), QStringLiteral("Humi. SV"),
                                          QStringLiteral("Humi. PV"), QStringLiteral("Humi. MV")};
    QTest::newRow("Chinese, check cell")
        << false << GridAction::CheckCell << kUseItemHeaders << QStringLiteral("溫度 PV");
    QTest::newRow("English, check cell")
        << true << GridAction::CheckCell << kUseItemHeaders << QStringLiteral("Temp. PV");
    QTest::newRow("English, legend click")
        << true << GridAction::LegendClick << kUseItemHeaders << QStringLiteral("Temp. PV");
    // The range window shows a shorter header than the main window for the same stored text.
    QTest::newRow("English, range window's check cell")
        << true << GridAction::RangeCheckCell << kUseItemHeaders << QStringLiteral("T.PV");
    // A file that already holds other headers keeps them.
    QTest::newRow("Chinese, English headers held")
        << false << GridAction::CheckCell << useItemInEnglish << QStringLiteral("Temp. PV");
    QTest::newRow("Chinese, margins")
        << false << GridAction::MarginFocus << kMarginHeaders << QStringLiteral("下");
    QTest::newRow("English, margins")
        << true << GridAction::MarginFocus << kMarginHeaders << QStringLiteral("Bottom");
    QTest::newRow("English, range window's margins")
        << true << GridAction::RangeMarginFocus << kMarginHeaders << QStringLiteral("Bottom");
}

// The grid files are the same whatever language the window shows: a change
// rewrites its one value, the headers stay as the file held them, and the
// header shows them in the run's language.
void TestTranslations::gridFilesKeepTheirBytesInEachLanguage()
{
    QFETCH(bool, english);
    QFETCH(GridAction, action);
    QFETCH(QStringList, storedHeaders);
    // This local hides the helper function of the same name, which is why the call further down is
    // written with a leading "::".
    QFETCH(QString, shownHeader);

    TestContext t;
    const bool margins =
        action == GridAction::MarginFocus || action == GridAction::RangeMarginFocus;
    const QString path =
        t.programFile(margins ? QStringLiteral("PrintMargin.CFG") : QStringLiteral("UseItem.CFG"));
    // One cell for each header: six flags for the series, or four margins.
    const QStringList before =
        margins ? QStringList{"10", "20", "30", "40"} : QStringList{"1", "1", "0", "1", "0", "1"};
    // Written before the windows are built, so that they start from these bytes.
    writeTestFile(path, gridBytes(storedHeaders, before));

    QTranslator translator;
    QVERIFY(translator.load(QString::fromLatin1(kEnglishTranslation)));
    // The translation is loaded for every row, which also checks the file, but it takes effect
    // only in the English ones.
    if (english)
        QCoreApplication::installTranslator(&translator);
    MainWindow window(t.context);
    // Stays null for the main window's actions. Declared after the window, it is destroyed first,
    // while the chart and options it was given still exist.
    std::unique_ptr<RangeWindow> range;
    if (action == GridAction::RangeCheckCell || action == GridAction::RangeMarginFocus)
        range = std::make_unique<RangeWindow>(t.context, window.chart(), window.options());
    const ChartOptionPanel::Controls& controls =
        range ? range->options().controls() : window.options().controls();
    GridView& grid = margins ? *controls.marginGrid : *controls.visibilityGrid;

    // Column 2 changes: the second series is hidden, the bottom margin set.
    QStringList after = before;
    // Index 1 is grid column 2. The flags 1 1 0 1 0 1 become 1 0 0 1 0 1, and the margins 10 20 30
    // 40 become 10 25 30 40.
    after[1] = margins ? QStringLiteral("25") : QStringLiteral("0");
    // setCellText names no cell, so the current row and column must be set before it is called.
    grid.setGridRow(1);
    grid.setGridCol(2);
    switch (action) {
    case GridAction::CheckCell:
    case GridAction::RangeCheckCell:
        grid.setCellText(after[1]); // as a click leaves the cell
        emit grid.checkClicked(2, 1, 0);
        break;
    case GridAction::LegendClick:
        // Series count from 0, so series 1 is grid column 2. The test sets no cell text here: the
        // program itself has to turn the flag off in the file.
        emit window.chart().legendClicked(1);
        break;
    case GridAction::MarginFocus:
    case GridAction::RangeMarginFocus:
        grid.setCellText(after[1]);
        // The new text is followed by the loss of focus, after which the file is expected to hold
        // the margin.
        emit grid.focusLost();
        break;
    }
    // Read while the translator is still installed, as the header is shown in the language of the
    // run.
    const QString shown = ::shownHeader(grid, 2);
    QCoreApplication::removeTranslator(&translator);

    // The whole file is compared, so a translated header or a second changed value would fail as
    // surely as a missing change.
    QCOMPARE(readTestFile(path), gridBytes(storedHeaders, after));
    QCOMPARE(shown, shownHeader);
}

// Makes a QApplication, which the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
