// The file list walked with the arrow keys on a real X screen, bare and
// under a window manager: keys pressed while a file loads change nothing,
// and however the load ends (shown, failed, cancelled with Escape) the
// keyboard focus is back in the list, so that the next Down shows the next
// file.

#include "loading/record_loader.h"
#include "main_window.h"
#include "records/record_file.h"
#include "test_support.h"

#include <QAbstractItemView>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QWindow>

namespace {

QByteArray recordLines(int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += QByteArray::number(i + 1) + "\t2024/01/01\t08:0" + QByteArray::number(i) +
                 "\t1\t2\t3\t4\t5\t6\r\n";
    return lines;
}

// The control that holds `widget`: the list for its viewport.
QWidget* controlOf(QWidget* widget)
{
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(up))
            return up;
    }
    return widget;
}

// A key as the window system hands it over: to the focused control of the
// window that has the keyboard.
void press(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window, key, modifiers);
}

enum class End { Shown, Failed, Cancelled };

} // namespace

Q_DECLARE_METATYPE(End)

class TestLoadKeysScreen : public QObject {
    Q_OBJECT

private slots:
    void arrowsWalkOnAfterALoad_data();
    void arrowsWalkOnAfterALoad();
};

void TestLoadKeysScreen::arrowsWalkOnAfterALoad_data()
{
    QTest::addColumn<End>("end");
    QTest::addColumn<int>("rowAfter");    // the list's row once the load ended
    QTest::addColumn<int>("recordsNext"); // shown after the next Down
    QTest::newRow("shown") << End::Shown << 1 << 4;
    QTest::newRow("failed: no records") << End::Failed << 1 << 4;
    QTest::newRow("cancelled with Escape") << End::Cancelled << 0 << 2;
}

void TestLoadKeysScreen::arrowsWalkOnAfterALoad()
{
    QFETCH(End, end);
    QFETCH(int, rowAfter);
    QFETCH(int, recordsNext);
    TestContext t;
    QTemporaryDir data;
    const QDir dir(data.path());
    writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
    writeTestFile(dir.filePath("a.DAT"), recordLines(3));
    writeTestFile(dir.filePath("b.DAT"),
                  end == End::Failed ? QByteArray("no records here\r\n") : recordLines(2));
    writeTestFile(dir.filePath("c.DAT"), recordLines(4));
    MainWindow window(t.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Without a window manager nobody else gives the window the keyboard.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(waitForList(window));
    auto* list = child<QListWidget>(window, "fileList");
    QCOMPARE(list->count(), 3);
    list->setCurrentRow(0);
    QVERIFY(waitForLoad(window));
    list->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(controlOf(QApplication::focusWidget()), list);
    QWindow* keyboard = window.windowHandle();

    auto* loader = child<RecordLoader>(window, "loader");
    HeldReader reader;
    loader->setReader(std::ref(reader));
    press(keyboard, Qt::Key_Down);
    QVERIFY(loader->isLoading());
    QCOMPARE(list->currentRow(), 1);

    // Nothing the keys would do happens while the file loads.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Down, Qt::NoModifier}, std::pair{Qt::Key_Up, Qt::NoModifier},
          std::pair{Qt::Key_End, Qt::NoModifier}, std::pair{Qt::Key_Q, Qt::ControlModifier}})
        press(keyboard, key, modifiers);
    QTest::qWait(20);
    QVERIFY(loader->isLoading());
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(t.records.size(), 3);
    QCOMPARE(t.messages.asked, QStringList());

    if (end == End::Cancelled)
        press(keyboard, Qt::Key_Escape);
    else
        reader.go = true;
    QVERIFY(waitForLoad(window));
    QVERIFY(!loader->isLoading());
    QCOMPARE(list->currentRow(), rowAfter);
    QTRY_COMPARE(controlOf(QApplication::focusWidget()), list);

    reader.go = true;
    press(keyboard, Qt::Key_Down);
    QVERIFY(waitForLoad(window));
    QCOMPARE(list->currentRow(), rowAfter + 1);
    QCOMPARE(t.records.size(), recordsNext);
    QTRY_COMPARE(controlOf(QApplication::focusWidget()), list);
}

QTEST_MAIN(TestLoadKeysScreen)
#include "test_load_keys_screen.moc"
