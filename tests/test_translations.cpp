// The interface languages: the Chinese captions by default, English with
// the program's English translation, Qt's own buttons in Chinese.

#include "chart/chart_view.h"
#include "chart_option_panel.h"
#include "folder_dialog.h"
#include "grid/grid_view.h"
#include "main_window.h"
#include "startup/translations.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

namespace {

// What a caption-bearing control shows.
QString captionOf(const QWidget* widget)
{
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return QString();
}

// The captions of the main window, its option panel and the folder dialog.
QMap<QString, QString> windowCaptions(const AppContext& context)
{
    MainWindow window(context);
    FolderDialog dialog(context, context.programFolder);
    QMap<QString, QString> captions;
    for (const char* name :
         {"fileListFrame", "pathCaption", "savePictureButton", "closeButton", "rangeButton"})
        captions.insert(QLatin1String(name), captionOf(child<QWidget>(window, name)));
    const ChartOptionPanel::Controls& options = window.options().controls();
    captions.insert("printFrame", options.printFrame->title());
    captions.insert("zoomBox", options.zoomBox->text());
    captions.insert("scaleLabels", options.scaleLabels[0]->text());
    options.marginGrid->setGridRow(0);
    options.marginGrid->setGridCol(4);
    captions.insert("marginGrid", options.marginGrid->cellText());
    captions.insert("dialog", dialog.windowTitle());
    captions.insert("cancelButton", captionOf(child<QWidget>(dialog, "cancelButton")));
    return captions;
}

const QRegularExpression kChinese(QStringLiteral("[\\x{3400}-\\x{9FFF}]"));

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void captionsInEachLanguage();
    void englishLeavesNoChineseCaption();
    void installedLanguages();
};

void TestTranslations::captionsInEachLanguage()
{
    TestContext t;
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
    QCOMPARE(chinese.keys(), expectedChinese.keys());
    for (auto it = expectedChinese.begin(); it != expectedChinese.end(); ++it)
        QCOMPARE(chinese.value(it.key()).toUtf8(), it.value());

    QTranslator english;
    QVERIFY(english.load(QString::fromLatin1(kEnglishTranslation)));
    QCoreApplication::installTranslator(&english);
    const QMap<QString, QString> translated = windowCaptions(t.context);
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
    QCOMPARE(translated, expectedEnglish);
}

void TestTranslations::englishLeavesNoChineseCaption()
{
    TestContext t;
    QTranslator english;
    QVERIFY(english.load(QString::fromLatin1(kEnglishTranslation)));
    QCoreApplication::installTranslator(&english);
    MainWindow window(t.context);
    QCoreApplication::removeTranslator(&english);

    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString caption = captionOf(widget);
        QVERIFY2(!caption.contains(kChinese), qPrintable(widget->objectName() + ": " + caption));
    }
    // The chart's axis titles and legend too.
    const ChartView& chart = window.chart();
    for (const auto position : {ChartView::TitlePosition::Left, ChartView::TitlePosition::Right,
                                ChartView::TitlePosition::Bottom})
        QVERIFY2(!chart.chartTitle(position).contains(kChinese),
                 qPrintable(chart.chartTitle(position)));
    for (int series = 0; series < SeriesCount; ++series)
        QVERIFY2(!chart.seriesName(series).contains(kChinese),
                 qPrintable(chart.seriesName(series)));
    const ChartOptionPanel::Controls& options = window.options().controls();
    for (const auto& [grid, columns] :
         {std::pair(options.visibilityGrid, 6), std::pair(options.marginGrid, 4)}) {
        grid->setGridRow(0);
        for (int column = 1; column <= columns; ++column) {
            grid->setGridCol(column);
            QVERIFY2(!grid->cellText().contains(kChinese), qPrintable(grid->cellText()));
        }
    }
}

void TestTranslations::installedLanguages()
{
    auto& app = *QCoreApplication::instance();
    const auto removeAll = [&app] {
        for (QTranslator* translator : app.findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    };

    // The default: Qt's own buttons in Chinese, the captions as written.
    QVERIFY(installTranslations(app, QString()));
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    QVERIFY(box.button(QMessageBox::Yes)->text().contains(kChinese));
    QCOMPARE(QCoreApplication::translate("MainWindow", "關閉"), QStringLiteral("關閉"));
    removeAll();

    QVERIFY(installTranslations(app, QStringLiteral("en")));
    QCOMPARE(QCoreApplication::translate("MainWindow", "關閉"), QStringLiteral("Close"));
    // The range window's picture caption is the one text in Korean.
    QCOMPARE(QCoreApplication::translate("RangeWindow", "화면프린트"),
             QStringLiteral("Screen print"));
    removeAll();
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
