// The interface languages: the Chinese captions by default, English with
// the program's English translation, Qt's own buttons in Chinese.

#include "app/frm_gv_main.h"
#include "app/frm_gv_select_folder.h"
#include "app/translations.h"
#include "chart/chart_view.h"
#include "grid/grid_view.h"
#include "range/chart_options.h"
#include "tests/test_support.h"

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
    frmGV_Main window(context);
    frmGV_SelectFolder dialog(context, context.programFolder);
    QMap<QString, QString> captions;
    for (const char* name : {"Frame6", "Label5", "Command1", "btnExit", "btnSubGraph"})
        captions.insert(QLatin1String(name), captionOf(child<QWidget>(window, name)));
    const ChartOptions::Controls& options = window.options().controls();
    captions.insert("frame2", options.frame2->title());
    captions.insert("chbZoom", options.chbZoom->text());
    captions.insert("lblScaleTT", options.lblScaleTT[0]->text());
    options.sprdMargin->setGridRow(0);
    options.sprdMargin->setGridCol(4);
    captions.insert("sprdMargin", options.sprdMargin->cellText());
    captions.insert("dialog", dialog.windowTitle());
    captions.insert("btnCancel", captionOf(child<QWidget>(dialog, "btnCancel")));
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
    const QMap<QString, QByteArray> expectedChinese = {
        {"Frame6", "檔案目錄"},   {"Label5", "路徑"},          {"Command1", "曲線儲存"},
        {"btnExit", "關閉"},      {"btnSubGraph", "曲線範圍"}, {"frame2", "列印 && 邊界(mm)"},
        {"chbZoom", "縮放"},      {"lblScaleTT", "刻度"},      {"sprdMargin", "右"},
        {"dialog", "選擇檔路徑"}, {"btnCancel", "取消"}};
    QCOMPARE(chinese.keys(), expectedChinese.keys());
    for (auto it = expectedChinese.begin(); it != expectedChinese.end(); ++it)
        QCOMPARE(chinese.value(it.key()).toUtf8(), it.value());

    QTranslator english;
    QVERIFY(english.load(QString::fromLatin1(kEnglishTranslation)));
    QCoreApplication::installTranslator(&english);
    const QMap<QString, QString> translated = windowCaptions(t.context);
    QCoreApplication::removeTranslator(&english);

    const QMap<QString, QString> expectedEnglish = {{"Frame6", "File folder"},
                                                    {"Label5", "Path"},
                                                    {"Command1", "Save curve"},
                                                    {"btnExit", "Close"},
                                                    {"btnSubGraph", "Curve range"},
                                                    {"frame2", "Print && margins (mm)"},
                                                    {"chbZoom", "Zoom"},
                                                    {"lblScaleTT", "Scale"},
                                                    {"sprdMargin", "Right"},
                                                    {"dialog", "Choose the file path"},
                                                    {"btnCancel", "Cancel"}};
    QCOMPARE(translated, expectedEnglish);
}

void TestTranslations::englishLeavesNoChineseCaption()
{
    TestContext t;
    QTranslator english;
    QVERIFY(english.load(QString::fromLatin1(kEnglishTranslation)));
    QCoreApplication::installTranslator(&english);
    frmGV_Main window(t.context);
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
        QVERIFY2(!chart.seriesName(series).contains(kChinese), qPrintable(chart.seriesName(series)));
    const ChartOptions::Controls& options = window.options().controls();
    for (const auto& [grid, columns] :
         {std::pair(options.sprdUseItem, 6), std::pair(options.sprdMargin, 4)}) {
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
    QVERIFY(InstallTranslations(app, QString()));
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    QVERIFY(box.button(QMessageBox::Yes)->text().contains(kChinese));
    QCOMPARE(QCoreApplication::translate("frmGV_Main", "關閉"), QStringLiteral("關閉"));
    removeAll();

    QVERIFY(InstallTranslations(app, QStringLiteral("en")));
    QCOMPARE(QCoreApplication::translate("frmGV_Main", "關閉"), QStringLiteral("Close"));
    // The range window's picture caption is the one text in Korean.
    QCOMPARE(QCoreApplication::translate("frmGV_Sub", "화면프린트"), QStringLiteral("Screen print"));
    removeAll();
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
