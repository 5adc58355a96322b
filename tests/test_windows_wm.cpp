// The windows on a desktop with a window manager: nothing loads before the
// user picks a file, windows are centred frame and all where they should
// be, and every modal window sits above its owner, gives the focus back
// when it closes and takes Escape and its close box as Cancel.

#include "folder_dialog.h"
#include "main_window.h"
#include "range_dialog.h"
#include "range_window.h"
#include "services/desktop/qt_dialogs.h"
#include "test_support.h"
#include "widgets/clickable_label.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Shows a real main window over a temporary data folder with two small files and drives it by
// mouse, keyboard and close requests, asking the window system where windows lie and which is
// active. Each test slot builds its own MainWindowOnDesktop, so nothing carries over between rows.
// Modal windows are handled by whileModal, which takes one callable that opens the window and one
// that checks and closes it. What the window system does arrives later than the call that asked
// for it, so such states are waited for with the QTRY macros.
struct MainWindowOnDesktop {
    MainWindowOnDesktop()
    {
        // The folder setting and the data files are written before the window is made, so that it
        // finds them when it starts.
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        for (const char* name : {"a.DAT", "b.DAT"})
            writeTestFile(QDir(data.path()).filePath(QString::fromLatin1(name)),
                          "1\t2024/05/01\t10:00\t20\t25\t50\t60\t55\t30\r\n"
                          "2\t2024/05/01\t10:01\t21\t26\t51\t61\t56\t31\r\n");
        shown = std::make_unique<MainWindow>(t.context);
        shown->show();
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        // A window manager puts a frame around the window, which makes frameGeometry larger than
        // geometry. The frame may come after the window is shown, hence the retry; without one the
        // placing and stacking checks would mean nothing.
        QTRY_VERIFY2(shown->frameGeometry() != shown->geometry(), "no window manager");
    }
    // The order matters: row 0 exists once the list is filled, and making it current starts the
    // load. The range button being enabled shows that records are there for the range window.
    void loadFirstFile()
    {
        QVERIFY(waitForList(*shown));
        child<QListWidget>(*shown, "fileList")->setCurrentRow(0);
        QVERIFY(waitForLoad(*shown));
        QVERIFY(child<QPushButton>(*shown, "rangeButton")->isEnabled());
    }
    // Members are destroyed in reverse order, so the window, declared last, goes first, while the
    // context it was given and its data folder still exist. Keep shown after t and data.
    TestContext t;
    QTemporaryDir data;
    std::unique_ptr<MainWindow> shown;
    MainWindow& window() { return *shown; }
};

// The available geometry leaves out panels and docks, so this can differ from the centre of the
// full screen.
QPoint screenCentre()
{
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

// Centres within a pixel: an odd difference of sizes cannot be halved.
bool centredOn(const QRect& frame, const QPoint& centre)
{
    // QRect::center() rounds to whole pixels. A frame 101 wide on an area 200 wide has 99 pixels
    // to share out, 49 on one side and 50 on the other.
    const QPoint offset = frame.center() - centre;
    return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
}

// Checks, from inside a modal window's event loop, that the window system
// shows it above its owner and that it holds the focus.
void checkAboveOwner(QWidget& dialog, QWidget& owner)
{
    // Waits first, since stacking and focus are settled by the window system after the dialog
    // opens.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    // Stacking shows only where the two windows overlap, so the check needs a shared area. At its
    // centre topLevelAt gives the owner if the dialog lies below it.
    const QRect both = dialog.geometry() & owner.geometry();
    QVERIFY(!both.isEmpty());
    QTRY_COMPARE(QApplication::topLevelAt(both.center()), &dialog);
}

// Escape goes to the dialog as a key press, while close() sends the close event that the close box
// of a frame brings about. The caller then checks that both end as Cancel.
void closeAsCancel(QWidget& dialog, bool byEscape)
{
    if (byEscape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
}

} // namespace

class TestWindowsWm : public QObject {
    Q_OBJECT

private slots:
    void startUpLoadsNothingUntilPicked_data();
    void startUpLoadsNothingUntilPicked();
    void mainWindowFrameCentredOnScreen();
    void programWindows_data();
    void programWindows();
    void standardDialogs_data();
    void standardDialogs();
};

void TestWindowsWm::startUpLoadsNothingUntilPicked_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("mouse") << true;
    QTest::newRow("keyboard") << false;
}

// Activating the window gives the file list the focus; the list shows it
// without making a row current, and the first pick loads that file.
void TestWindowsWm::startUpLoadsNothingUntilPicked()
{
    QFETCH(bool, byMouse);
    MainWindowOnDesktop desktop;
    auto* list = child<QListWidget>(desktop.window(), "fileList");
    // Focus comes with activation, so it is waited for; after that the list must still have no
    // current row and no records may be loaded.
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(desktop.t.records.size(), 0);
    QVERIFY(!child<QPushButton>(desktop.window(), "rangeButton")->isEnabled());

    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list. With no current row, the Down key is expected to land on row 0, the same file the
    // mouse picks.
    if (byMouse)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
    else
        QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(waitForLoad(desktop.window()));

    QCOMPARE(list->currentRow(), 0);
    QVERIFY(list->item(0)->isSelected());
    // One record for each of the two lines in the file.
    QCOMPARE(desktop.t.records.size(), 2);
    QVERIFY(child<QPushButton>(desktop.window(), "rangeButton")->isEnabled());
}

void TestWindowsWm::mainWindowFrameCentredOnScreen()
{
    MainWindowOnDesktop desktop;
    // The window manager may move the window after it is shown, so the position is retried; the
    // message gives the frame's place and size if it never settles.
    QTRY_VERIFY2(centredOn(desktop.window().frameGeometry(), screenCentre()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                .arg(desktop.window().frameGeometry().x())
                                .arg(desktop.window().frameGeometry().y())
                                .arg(desktop.window().frameGeometry().width())
                                .arg(desktop.window().frameGeometry().height())));
}

void TestWindowsWm::programWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("byEscape");
    // Three windows by two ways of closing give six rows.
    for (const char* window : {"range window", "folder dialog", "range dialog"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, Escape").arg(window)))
            << QString::fromLatin1(window) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, close box").arg(window)))
            << QString::fromLatin1(window) << false;
    }
}

// The range window is centred on the screen and the folder dialog on the
// main window; the range dialog goes where the window system puts it.
// Closing them without OK changes nothing.
void TestWindowsWm::programWindows()
{
    QFETCH(QString, window);
    QFETCH(bool, byEscape);
    MainWindowOnDesktop desktop;
    desktop.loadFirstFile();
    MainWindow& main = desktop.window();
    // Taken before anything opens: it is the centre the folder dialog is held against, and at the
    // end it shows that the main window has not moved.
    const QRect mainFrame = main.frameGeometry();
    // A failed check inside a callback returns from that callback alone. The flag is set after the
    // checks, so it also tells when a callback never ran or stopped early.
    bool checked = false;

    if (window == QLatin1String("folder dialog")) {
        whileModal<FolderDialog>(
            [&] { QTest::mouseClick(child<ClickableLabel>(main, "folderLabel"), Qt::LeftButton); },
            [&](FolderDialog& dialog) {
                checkAboveOwner(dialog, main);
                QTRY_VERIFY(centredOn(dialog.frameGeometry(), mainFrame.center()));
                closeAsCancel(dialog, byEscape);
                checked = true;
            });
        QCOMPARE(main.dataFolder(), desktop.data.path());
    } else {
        // Serves both remaining rows, since the range dialog is opened from the range window and
        // needs it open first.
        whileModal<RangeWindow>([&] { child<QPushButton>(main, "rangeButton")->click(); },
                                [&](RangeWindow& range) {
                                    checkAboveOwner(range, main);
                                    QTRY_VERIFY(centredOn(range.frameGeometry(), screenCentre()));
                                    if (window == QLatin1String("range window")) {
                                        closeAsCancel(range, byEscape);
                                        checked = true;
                                        return;
                                    }
                                    // Clicking the start time label opens the range dialog. Its
                                    // text is kept to show that closing the dialog without OK
                                    // leaves the time as it was.
                                    auto* start = child<QLabel>(range, "startTimeLabel");
                                    const QString before = start->text();
                                    whileModal<RangeDialog>(
                                        [&] { QTest::mouseClick(start, Qt::LeftButton); },
                                        [&](RangeDialog& dialog) {
                                            checkAboveOwner(dialog, range);
                                            closeAsCancel(dialog, byEscape);
                                        });
                                    // Once the inner dialog has closed, it must no longer be the
                                    // modal widget; the range window must then become active
                                    // again, not the main window.
                                    QVERIFY(!QApplication::activeModalWidget() ||
                                            QApplication::activeModalWidget() == &range);
                                    QTRY_VERIFY(range.isActiveWindow());
                                    QCOMPARE(start->text(), before);
                                    checked = true;
                                    // Closes the owner last, so that its modal loop ends and the
                                    // outer whileModal can return.
                                    range.close();
                                });
    }
    QVERIFY(checked);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTRY_VERIFY(main.isActiveWindow());
    QCOMPARE(main.frameGeometry(), mainFrame);
}

void TestWindowsWm::standardDialogs_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("byEscape");
    for (const char* dialog : {"colour chooser", "save dialog", "exit question"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, Escape").arg(dialog)))
            << QString::fromLatin1(dialog) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, close box").arg(dialog)))
            << QString::fromLatin1(dialog) << false;
    }
}

// The system's dialogs of the main window: above it while open, Cancel (or
// No) when closed by Escape or the close box, the focus back afterwards.
void TestWindowsWm::standardDialogs()
{
    QFETCH(QString, dialog);
    QFETCH(bool, byEscape);
    MainWindowOnDesktop desktop;
    MainWindow& main = desktop.window();
    bool checked = false;
    // One check serves all three dialogs, as QColorDialog, QFileDialog and QMessageBox derive from
    // QDialog. It captures by reference, so it must not outlive this slot.
    const auto check = [&](QDialog& open) {
        checkAboveOwner(open, main);
        closeAsCancel(open, byEscape);
        checked = true;
    };

    if (dialog == QLatin1String("colour chooser")) {
        // Starts out holding a colour, so that an empty result can only come from choose(). The
        // save name and the yes below start from the opposite of Cancel for the same reason.
        std::optional<Colour> chosen = Colour{};
        whileModal<QColorDialog>([&] { chosen = QtColourChooser().choose(Colour{}, &main); },
                                 check);
        QVERIFY(!chosen);
    } else if (dialog == QLatin1String("save dialog")) {
        std::optional<SaveChoice> name = SaveChoice{};
        whileModal<QFileDialog>(
            [&] {
                name =
                    QtSaveFileDialog().askSaveName(QStringLiteral("BMP FILES(*.BMP)|*.BMP"), &main);
            },
            check);
        QVERIFY(!name);
    } else {
        bool yes = true;
        whileModal<QMessageBox>(
            [&] {
                // The call blocks until the box is closed, and the check runs meanwhile; Escape
                // and the close box must both come back as false.
                yes = QtMessageBoxes().askYesNo(&main, QStringLiteral("確認"),
                                                QStringLiteral("退出?"));
            },
            check);
        QVERIFY(!yes);
    }
    QVERIFY(checked);
    QTRY_VERIFY(main.isActiveWindow());
}

// Makes a QApplication before the slots run, which the widgets here need.
QTEST_MAIN(TestWindowsWm)
#include "test_windows_wm.moc"
