/*
 * Drives the main window by keys alone and checks where focus, the panel's focus place, the grid's
 * current slot and the window title end up. Each test builds its own demo folder through start(),
 * waits up to 20 seconds for start-up to end and for the window to become active, then sends keys
 * through press(). press() aims at no widget, so each key follows the focus as it moves between
 * clicks. The data-driven tests pair key sequences with expected places and use negative sentinels
 * for places that depend on the demo's size. A ModalWatcher is in place before each window starts.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "core/catalogue/cardname.h"
#include "core/session/inifile.h"
#include "core/session/session.h"
#include "demo/demodata.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QScrollArea>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

using KeyList = QList<int>;

// The main window by the keyboard alone: Tab through tool bar, panel and grid, the panel's and the
// grid's keys, Enter and the card menu keys, the window's letter keys beside them.
class TestMainKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tabOrder();
    void panelKeys_data();
    void panelKeys();
    void gridKeys_data();
    void gridKeys();
    void enterIsDoubleClick();
    void cardMenuKeys_data();
    void cardMenuKeys();
    void letterKeysStillWork_data();
    void letterKeysStillWork();
    void findFieldTakesLetters();

private:
    // Writes a fresh demo folder (run1, run2, …) so no test sees another's settings, and applies
    // edit to its ini while writing. It then shows the window and makes it active; a failed write
    // only warns, and the window still opens on that folder.
    std::unique_ptr<TFormMain> start(const std::function<void(IniFile &)> &edit = {});
    // Clicks each key in turn, all with the same modifiers.
    static void press(const KeyList &keys, Qt::KeyboardModifiers modifiers = {});

    // Parent of every run folder, removed when the test object goes.
    QTemporaryDir m_root;
    // Incremented before use, so the first folder is run1.
    int m_folders = 0;
};

void TestMainKeys::initTestCase()
{
    // Every folder lives in m_root, so a failure here ends the whole run before any test.
    QVERIFY(m_root.isValid());
}

std::unique_ptr<TFormMain> TestMainKeys::start(const std::function<void(IniFile &)> &edit)
{
    const QString dir = m_root.filePath(u"run%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    QString error;
    if (!TestSupport::writeDemoFolder(dir, options, TestSupport::quietStart, edit, &error))
        qWarning("%s", qPrintable(error));
    auto form = std::make_unique<TFormMain>(dir);
    form->show();
    // With the window active, qWaitForWindowActive can succeed and keys sent to a null widget land
    // in this window.
    QApplication::setActiveWindow(form.get());
    return form;
}

// Keys go where the user's would: to the focused control, the window seeing them first.
void TestMainKeys::press(const KeyList &keys, Qt::KeyboardModifiers modifiers)
{
    // With a null widget, QTest picks the keyboard grabber, then an open popup, then the focused
    // widget, then the active window.
    for (int key : keys)
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key(key), modifiers);
}

void TestMainKeys::tabOrder()
{
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *trackBar = form->findChild<QSlider *>(u"TrackBarScale"_s);
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    trackBar->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(trackBar->hasFocus());
    // The Tab order under test is scale slider, panel, grid; Backtab walks it back.
    press({Qt::Key_Tab});
    QVERIFY(navBar->hasFocus());
    press({Qt::Key_Tab});
    QVERIFY(form->cardGrid()->hasFocus());
    // The grid's scroll area hands its focus on to the grid.
    form->findChild<QScrollArea *>(u"ScrollBox"_s)->setFocus();
    QVERIFY(form->cardGrid()->hasFocus());
    press({Qt::Key_Backtab});
    QVERIFY(navBar->hasFocus());
    press({Qt::Key_Backtab});
    QVERIFY(trackBar->hasFocus());
}

void TestMainKeys::panelKeys_data()
{
    // item -1 means the group's header; -2 in both group and item stands for the last item of the
    // last group; shown says whether the set was opened; firstExpanded is the expected state of
    // group 0.
    QTest::addColumn<KeyList>("keys");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("firstExpanded");
    // The panel starts at the set on screen, the first of the first group.
    QTest::newRow("down moves, shows nothing") << KeyList{Qt::Key_Down} << 0 << 1 << false << true;
    QTest::newRow("enter shows the set") << KeyList{Qt::Key_Down, Qt::Key_Return} << 0 << 1 << true << true;
    QTest::newRow("space shows the set") << KeyList{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space} << 0 << 2 << true << true;
    QTest::newRow("up to the header") << KeyList{Qt::Key_Up} << 0 << -1 << false << true;
    // The first Left leaves item 0 for its header, the second closes group 0.
    QTest::newRow("left from an item to its header, then closes") << KeyList{Qt::Key_Left, Qt::Key_Left} << 0 << -1
                                                                   << false << false;
    QTest::newRow("right opens again") << KeyList{Qt::Key_Up, Qt::Key_Left, Qt::Key_Right} << 0 << -1 << false << true;
    // Return on the header of group 0 closes it, so Down skips its items and lands on the header
    // of group 1.
    QTest::newRow("down over a closed group") << KeyList{Qt::Key_Home, Qt::Key_Return, Qt::Key_Down} << 1 << -1 << false
                                              << false;
    QTest::newRow("end and enter") << KeyList{Qt::Key_End, Qt::Key_Return} << -2 << -2 << true << true;
    QTest::newRow("home") << KeyList{Qt::Key_End, Qt::Key_Home} << 0 << -1 << false << true;
}

void TestMainKeys::panelKeys()
{
    QFETCH(KeyList, keys);
    QFETCH(int, group);
    QFETCH(int, item);
    QFETCH(bool, shown);
    QFETCH(bool, firstExpanded);
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    const QString firstTitle = form->windowTitle();
    QVERIFY(firstTitle.startsWith(u"ZP Pictora Viewer - Лесные духи"_s));
    navBar->setFocus(Qt::TabFocusReason);
    QCOMPARE(navBar->focusPlace(), (NavBar::Place{0, 0}));
    press(keys);
    // E.g. with 3 groups and 5 items in group 2, the expected place becomes {2, 4}.
    if (group == -2) {
        // The last item of the last group.
        group = navBar->groupCount() - 1;
        item = navBar->itemCount(group) - 1;
    }
    QCOMPARE(navBar->focusPlace(), (NavBar::Place{group, item}));
    QCOMPARE(navBar->isGroupExpanded(0), firstExpanded);
    // The place is in sight.
    const QRect rect = item < 0 ? navBar->headerRect(group) : navBar->itemRect(group, item);
    QVERIFY(navBar->viewport()->rect().contains(rect));
    if (shown) {
        QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - "_s + navBar->itemCaption(group, item) + u" ("_s));
        QVERIFY(navBar->isCurrentItem(group, item));
        // Opening the set adds exactly one history entry.
        QCOMPARE(form->history().entries().size(), 1);
        // The keys stay with the panel.
        QVERIFY(navBar->hasFocus());
    } else {
        // Moving alone never opens a set, so the title is still the first one.
        QCOMPARE(form->windowTitle(), firstTitle);
    }
}

void TestMainKeys::gridKeys_data()
{
    QTest::addColumn<KeyList>("keys");
    // The slot reached, as row and column; -1 for the last slot's row or the last slot.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Row -1 is the last slot; row -2 is one row above it; row -3 is one page down, capped at the
    // last slot.
    QTest::newRow("right") << KeyList{Qt::Key_Right} << 0 << 1;
    QTest::newRow("down") << KeyList{Qt::Key_Down} << 1 << 0;
    QTest::newRow("down, left") << KeyList{Qt::Key_Down, Qt::Key_Right, Qt::Key_Left} << 1 << 0;
    QTest::newRow("end") << KeyList{Qt::Key_End} << -1 << -1;
    QTest::newRow("end, home") << KeyList{Qt::Key_End, Qt::Key_Home} << 0 << 0;
    QTest::newRow("end, up") << KeyList{Qt::Key_End, Qt::Key_Up} << -2 << -1;
    QTest::newRow("page down") << KeyList{Qt::Key_PageDown} << -3 << 0;
    QTest::newRow("page down, page up") << KeyList{Qt::Key_PageDown, Qt::Key_PageUp} << 0 << 0;
}

void TestMainKeys::gridKeys()
{
    QFETCH(KeyList, keys);
    QFETCH(int, row);
    QFETCH(int, column);
    ModalWatcher watcher;
    auto form = start([](IniFile &ini) { ini.writeInt(u"View"_s, u"Scale"_s, 15); });  // 200%: two rows in sight
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    CardGrid *grid = form->cardGrid();
    QTRY_VERIFY(!grid->isLoading());
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(grid->currentSlot(), 0);
    // Columns and slot size come from the grid's current layout, so the expected slots follow
    // whatever the window's width gives.
    const int columns = grid->layoutResult().columns;
    const int count = grid->slotCount();
    const auto *scrollArea = form->findChild<QScrollArea *>(u"ScrollBox"_s);
    // One row steps by the slot height plus the vertical spacing between rows.
    const int rowHeight = grid->layoutResult().slotSize.height() + form->session().settings().VSpacing;
    // E.g. a 500-pixel viewport with 230-pixel rows gives 2 page rows; a viewport shorter than one
    // row still counts as one.
    const int pageRows = qMax(1, scrollArea->viewport()->height() / rowHeight);
    // Without more than two rows and a last row at or past a page, End, Up and PageDown could not
    // be told apart from staying put.
    QVERIFY2(count > 2 * columns && (count - 1) / columns >= pageRows, "the view needs scrolling");
    press(keys);
    // E.g. 4 columns and 10 slots: "down" gives 4, End gives 9, End then Up gives 5, PageDown with
    // 2 page rows gives min(9, 8) = 8.
    int expected = row * columns + column;
    if (row == -1)
        expected = count - 1;
    else if (row == -2)
        expected = count - 1 - columns;
    else if (row == -3)
        expected = qMin(count - 1, pageRows * columns);
    QCOMPARE(grid->currentSlot(), expected);
    // The current slot is scrolled into sight.
    const QRect inViewport = grid->slotRect(expected).translated(grid->pos());
    QVERIFY2(scrollArea->viewport()->rect().contains(inViewport.center()), "the slot is out of sight");
    // A new view starts again at its first slot.
    press({Qt::Key_Comma});
}

void TestMainKeys::enterIsDoubleClick()
{
    ModalWatcher watcher;
    // With GoDblClick on, Return on the current card is expected to do what a double click does.
    auto form = start([](IniFile &ini) { ini.writeBool(u"Setup"_s, u"GoDblClick"_s, true); });
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->showGame(u"102"_s);
    CardGrid *grid = form->cardGrid();
    QTRY_VERIFY(!grid->isLoading());
    // Return acts on slot 0, so that slot has to be loaded first.
    QVERIFY(grid->slotLoaded(0));
    grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(grid->currentSlot(), 0);
    press({Qt::Key_Return});
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Драконы севера"_s));
    QCOMPARE(form->history().entries().size(), 1);
    // The new view starts at its first slot, the keys still in the grid.
    QTRY_VERIFY(!grid->isLoading());
    QCOMPARE(grid->currentSlot(), 0);
    QVERIFY(grid->hasFocus());
}

void TestMainKeys::cardMenuKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Modifiers travel as int through the data table and are cast back when pressed.
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
}

void TestMainKeys::cardMenuKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    CardGrid *grid = form->cardGrid();
    QTRY_VERIFY(!grid->isLoading());
    grid->setFocus(Qt::TabFocusReason);
    // Two Rights make slot 2 the current card, so the menu's place and action can be tied to it.
    press({Qt::Key_Right, Qt::Key_Right});
    auto *menu = form->findChild<QMenu *>(u"BarPopupMenuImage"_s);
    QVERIFY(menu);
    QVERIFY(!menu->isVisible());
    press({key}, Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(menu->isVisible());
    // At the current card, and acting on it.
    const QRect slot(grid->mapToGlobal(grid->slotRect(2).topLeft()), grid->slotRect(2).size());
    QVERIFY(slot.contains(menu->pos()));
    // The card's game is read before the action, which changes the view.
    const QString game = GameIdOf(grid->view().cards.at(2).cardName);
    auto *allFromGame = menu->findChild<QAction *>(u"NAllCardsFromGame"_s);
    QVERIFY(allFromGame && allFromGame->isVisible() && allFromGame->isEnabled());
    allFromGame->trigger();
    // trigger() bypasses the menu's own click handling, so the menu is closed by hand.
    menu->close();
    QTRY_COMPARE(form->session().settings().ViewKind, int(ViewGame));
    QCOMPARE(form->session().settings().LastGameIndex, game);
}

void TestMainKeys::letterKeysStillWork_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("panel") << u"NavBar"_s;
    // Object names of the widget that takes the focus.
    QTest::newRow("grid") << u"CardGrid"_s;
}

void TestMainKeys::letterKeysStillWork()
{
    QFETCH(QString, focus);
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->findChild<QWidget *>(focus)->setFocus(Qt::TabFocusReason);
    // F shows the favourites, "," goes back, "2" zooms; the focus stays where it was.
    press({Qt::Key_F});
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Избранное"_s));
    press({Qt::Key_Comma});
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Лесные духи"_s));
    press({Qt::Key_2});
    // The same scale value that gridKeys writes into the ini.
    QCOMPARE(form->session().settings().Scale, 15);
    // The view changes and the zoom leave the keyboard focus where the test put it.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// Ctrl+F reaches the find field; what is typed there is text, never the window's letter keys:
// "Карта" on a Russian keyboard holds the keys of the rescan (К) and the favourites (А).
void TestMainKeys::findFieldTakesLetters()
{
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->cardGrid()->setFocus(Qt::TabFocusReason);
    // The view on screen is kept to prove later that no typed key changed it.
    const ViewContent shown = form->cardGrid()->view();
    const int scale = form->session().settings().Scale;
    // The spies are set before typing, so any rescan or favourites fired by a typed letter is
    // counted.
    QSignalSpy rescans(form->findChild<QAction *>(u"ActionRescan"_s), &QAction::triggered);
    QSignalSpy favourites(form->findChild<QAction *>(u"ActionFavorites"_s), &QAction::triggered);
    press({Qt::Key_F}, Qt::ControlModifier);
    auto *field = form->findChild<QLineEdit *>(u"EditFind"_s);
    QTRY_VERIFY(field->hasFocus());
    for (const QChar c : u"Карта 2,"_s) {
        // Each key code is the upper-case character's code point, e.g. 'к' gives the code of 'К',
        // while the text carries the character itself.
        const auto key = c == u' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget *>(nullptr), key, QString(c), Qt::NoModifier);
    }
    QCOMPARE(field->text(), u"Карта 2,"_s);
    // A letter with Ctrl that the field leaves alone goes on to the window's controls, and is
    // still no command there.
    QSignalSpy statistics(form->findChild<QAction *>(u"ActionStatistics"_s), &QAction::triggered);
    // Both go to the field first; whatever it leaves goes on to the window's controls.
    press({Qt::Key_S, Qt::Key_R}, Qt::ControlModifier);
    QCOMPARE(statistics.count(), 0);
    QCOMPARE(rescans.count(), 0);
    QCOMPARE(favourites.count(), 0);
    // Neither the typed "2" nor the "," reached the window as zoom or back.
    QCOMPARE(form->session().settings().Scale, scale);
    QCOMPARE(form->cardGrid()->view().kind, shown.kind);
    QCOMPARE(form->cardGrid()->view().key, shown.key);
    // Keys that type nothing still reach the window, and the grid is one Escape or two away.
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(field, Qt::Key_Escape);
    QTRY_VERIFY(form->cardGrid()->hasFocus());
    press({Qt::Key_4});
    // Key 4 changes the scale again, so the window's letter keys work once the field lets go.
    QCOMPARE(form->session().settings().Scale, 35);

    // The window's Ctrl keys work from the field too, with its drop-down open.
    press({Qt::Key_F}, Qt::ControlModifier);
    QTRY_VERIFY(field->hasFocus());
    // The find list is open, so Ctrl+Q is checked with the drop-down showing.
    QVERIFY(form->findChild<QWidget *>(u"ListFind"_s)->isVisible());
    press({Qt::Key_Q}, Qt::ControlModifier);
    QTRY_VERIFY(!form->isVisible());
}

QTEST_MAIN(TestMainKeys)
#include "tst_mainkeys.moc"
