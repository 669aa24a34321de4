/*
 * Drives one TFormMain, started on a demo folder, through the favourite collections and the card
 * and background menus. Covers adding cards, dragging them to reorder, the menu entries per view
 * kind, saving and copying pictures, and removing and clearing. Also checks the favourites key,
 * button and drop-down, adding every rare card from the navigation panel, and a damaged
 * Favorite.dat. initTestCase builds the window once and picks a set with at least four owned cards
 * and one missing. cleanupTestCase destroys it. Each test calls show() first, which replaces the
 * favourites, so no test depends on collections left by another. ModalWatcher records each dialog
 * that appears and answers with the button it was given.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/catalogue/cardname.h"
#include "core/files/recordcontainer.h"
#include "core/session/inifile.h"
#include "demo/demodata.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The favourite collections and the card menu, driven on the main window.
class TestCollections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void addToEntry_data();
    void addToEntry();
    void drag_data();
    void drag();
    void cardMenu_data();
    void cardMenu();
    void saveCopy();
    void copyPictureAtOwnSize();
    void removeAndClear();
    void clearFromBackgroundMenu();
    void favoritesButton();
    void addAllFromPanel();
    void damagedFileReportedOnce();

private:
    // Shows the view and waits for its pictures.
    void show(int kind);
    // The first owned and the first missing slot of the view on screen.
    int ownedSlot() const;
    int missingSlot() const;
    QMenu *openCardMenu(int slot);

    // Holds the demo folder "run" and the separate "damaged" folder.
    QTemporaryDir m_root;
    // One window shared by every test; changes to its scale or settings carry over unless set
    // back.
    std::unique_ptr<TFormMain> m_form;
    QStringList m_owned;    // owned cards of the first set shown
    QString m_missing;      // a card of it the user lacks
    QString m_gameOfOwned;  // the game of the first owned card
};

void TestCollections::initTestCase()
{
    const QString dir = m_root.filePath(u"run"_s);
    Demo::Options options;
    options.lettered = false;
    // options.lettered is false for this demo folder.
    QVERIFY(TestSupport::writeDemoFolder(dir, options, {u"ShowSplash"_s}));
    // In scope while the window is built and starting, so dialogs raised during start-up are
    // handled.
    ModalWatcher watcher;
    m_form = std::make_unique<TFormMain>(dir);
    m_form->show();
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->starting(), 20000);
    QTRY_VERIFY(!m_form->cardGrid()->isLoading());
    // A set with owned and missing cards.
    const Catalogue &catalogue = m_form->session().catalogue();
    // Tries set after set until one has at least four owned cards and one missing. Both lists are
    // cleared each time, so they always come from the same set.
    for (int s = 0; s < catalogue.setLists.size() && (m_owned.size() < 4 || m_missing.isEmpty()); ++s) {
        m_owned.clear();
        m_missing.clear();
        m_form->showSet(catalogue.setCaption(s), true);
        QTRY_VERIFY(!m_form->cardGrid()->isLoading());
        for (const CardSlot &slot : m_form->cardGrid()->view().cards) {
            // A non-negative source marks an owned slot and a negative one a missing slot.
            if (slot.source >= 0)
                m_owned.append(slot.cardName);
            else if (m_missing.isEmpty())
                m_missing = slot.cardName;
        }
    }
    QVERIFY(m_owned.size() >= 4);
    QVERIFY(!m_missing.isEmpty());
    // Later lookups for an owned slot are matched against this game.
    m_gameOfOwned = GameIdOf(m_owned.first());
}

void TestCollections::cleanupTestCase()
{
    ModalWatcher watcher;
    m_form.reset();
}

void TestCollections::show(int kind)
{
    // The collection view gets five fixed cards, owned 0, the missing one, then owned 1 to 3, so
    // slot 1 is always the missing card.
    if (kind == ViewCollection)
        m_form->session().favorites().replace(
            {{u"Избранное"_s, {m_owned.at(0), m_missing, m_owned.at(1), m_owned.at(2), m_owned.at(3)}}});
    else
        m_form->session().favorites().replace({{u"Избранное"_s, {}}});
    if (kind == ViewCollection)
        m_form->showCollection(0, true);
    else if (kind == ViewGame)
        m_form->showGame(m_gameOfOwned);
    else
        m_form->showSet(m_form->session().settings().LastCollection, true);
    QTRY_VERIFY(!m_form->cardGrid()->isLoading());
    // Checks that the view on screen is of the kind asked for.
    QCOMPARE(m_form->cardGrid()->view().kind, kind);
}

int TestCollections::ownedSlot() const
{
    // First owned slot of the game picked in initTestCase; -1 when the view has none.
    const QList<CardSlot> &cards = m_form->cardGrid()->view().cards;
    for (int i = 0; i < cards.size(); ++i) {
        if (cards.at(i).source >= 0 && GameIdOf(cards.at(i).cardName) == m_gameOfOwned)
            return i;
    }
    return -1;
}

int TestCollections::missingSlot() const
{
    // First slot without a source; -1 when every card of the view is owned.
    const QList<CardSlot> &cards = m_form->cardGrid()->view().cards;
    for (int i = 0; i < cards.size(); ++i) {
        if (cards.at(i).source < 0)
            return i;
    }
    return -1;
}

QMenu *TestCollections::openCardMenu(int slot)
{
    CardGrid *grid = m_form->cardGrid();
    const QPoint at = grid->slotRect(slot).center();
    // A right press and release on the slot's centre. The menu is found by object name and
    // returned only if it is visible, else nullptr.
    QTest::mousePress(grid, Qt::RightButton, {}, at);
    QTest::mouseRelease(grid, Qt::RightButton, {}, at);
    auto *menu = m_form->findChild<QMenu *>(u"BarPopupMenuImage"_s);
    return menu && menu->isVisible() ? menu : nullptr;
}

void TestCollections::addToEntry_data()
{
    QTest::addColumn<int>("collections");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
}

void TestCollections::addToEntry()
{
    QFETCH(int, collections);
    show(ViewSet);
    Favorites &favorites = m_form->session().favorites();
    // With two collections, B already holds the card, so its entry must be disabled and A's
    // enabled.
    if (collections == 2)
        favorites.replace({{u"A"_s, {}}, {u"B"_s, {m_owned.first()}}});
    QMenu *menu = openCardMenu(ownedSlot());
    QVERIFY(menu);
    auto *entry = m_form->findChild<QAction *>(u"NFavoriteAdd"_s);
    QVERIFY(entry->isVisible());
    // With one collection the entry names it and has no submenu.
    if (collections == 1) {
        QCOMPARE(entry->text(), u"Добавить в Избранное"_s);
        QVERIFY(!entry->menu());
        QVERIFY(entry->isEnabled());
        menu->hide();
        // The menu is hidden, then the action is triggered directly, as choosing it would.
        entry->trigger();
        // The card is appended at the end of the collection.
        QCOMPARE(favorites.cards(0).last(), m_owned.first());
        // Now the card is there, so the entry cannot be chosen.
        menu = openCardMenu(ownedSlot());
        QVERIFY(!entry->isEnabled());
        menu->hide();
        return;
    }
    QCOMPARE(entry->text(), u"Добавить в ..."_s);
    QMenu *submenu = entry->menu();
    QVERIFY(submenu);
    QCOMPARE(submenu->actions().size(), 2);
    QCOMPARE(submenu->actions().at(0)->text(), u"A"_s);
    QCOMPARE(submenu->actions().at(1)->text(), u"B"_s);
    QVERIFY(submenu->actions().at(0)->isEnabled());
    QVERIFY(!submenu->actions().at(1)->isEnabled());
    menu->hide();
    // Adding to A leaves both collections holding just that card.
    submenu->actions().at(0)->trigger();
    QCOMPARE(favorites.cards(0), QStringList{m_owned.first()});
    QCOMPARE(favorites.cards(1), QStringList{m_owned.first()});
}

void TestCollections::drag_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("order");  // indexes into the collection as shown first
    // The dragged card takes the target's place and the others shift: first onto last gives 1, 2,
    // 3, 4, 0.
    QTest::newRow("first onto last") << 0 << 4 << QList<int>{1, 2, 3, 4, 0};
    QTest::newRow("last onto first") << 4 << 0 << QList<int>{4, 0, 1, 2, 3};
    // Index 1 is the missing card; dropping onto it or dragging it leaves the order as it was.
    QTest::newRow("onto a missing card") << 0 << 1 << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("a missing card") << 1 << 3 << QList<int>{0, 1, 2, 3, 4};
}

void TestCollections::drag()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, order);
    show(ViewCollection);
    const QStringList before = m_form->session().favorites().cards(0);
    CardGrid *grid = m_form->cardGrid();
    const QPoint start = grid->slotRect(from).center();
    const QPoint end = grid->slotRect(to).center();
    QTest::mousePress(grid, Qt::LeftButton, {}, start);
    // A 10-pixel move on each axis puts the grid into its drag state before it reaches the target,
    // as checked next.
    QTest::mouseMove(grid, start + QPoint(10, 10));
    QVERIFY(grid->isDragging());
    QTest::mouseMove(grid, end);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, end);
    QVERIFY(!grid->isDragging());
    QStringList expected;
    for (int i : order)
        expected.append(before.at(i));
    // The stored collection and the slots on screen must both follow the new order.
    QCOMPARE(m_form->session().favorites().cards(0), expected);
    QStringList shown;
    for (const CardSlot &slot : grid->view().cards)
        shown.append(slot.cardName);
    QCOMPARE(shown, expected);
    // The pictures went with their cards.
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(grid->slotLoaded(i), shown.at(i) != m_missing);
}

void TestCollections::cardMenu_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("owned");
    // Visible entries, and which of them are enabled.
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("enabled");
    const QStringList ownedEntries{u"NAllCardsFromGame"_s, u"NGoToSet"_s, u"NOpenGamePage"_s, u"NSaveCopy"_s,
                                   u"NCopy"_s};
    // In a set view "NGoToSet" is shown but disabled; in a game view it is "NAllCardsFromGame"
    // that is disabled.
    QTest::newRow("set, owned") << int(ViewSet) << true
                                << QStringList{u"NAllCardsFromGame"_s, u"NGoToSet"_s,  u"NOpenGamePage"_s,
                                               u"NFavoriteAdd"_s,      u"NSaveCopy"_s, u"NCopy"_s,
                                               u"ActionSelectGame"_s}
                                << QStringList{u"NAllCardsFromGame"_s, u"NOpenGamePage"_s, u"NFavoriteAdd"_s,
                                               u"NSaveCopy"_s,         u"NCopy"_s,         u"ActionSelectGame"_s};
    // A missing card in a set or game view shows only the game choice.
    QTest::newRow("set, missing") << int(ViewSet) << false << QStringList{u"ActionSelectGame"_s}
                                  << QStringList{u"ActionSelectGame"_s};
    QTest::newRow("game, owned") << int(ViewGame) << true
                                 << QStringList{u"NAllCardsFromGame"_s, u"NGoToSet"_s,  u"NOpenGamePage"_s,
                                                u"NFavoriteAdd"_s,      u"NSaveCopy"_s, u"NCopy"_s,
                                                u"ActionSelectGame"_s}
                                 << QStringList{u"NGoToSet"_s,  u"NOpenGamePage"_s, u"NFavoriteAdd"_s,
                                                u"NSaveCopy"_s, u"NCopy"_s,         u"ActionSelectGame"_s};
    QTest::newRow("game, missing") << int(ViewGame) << false << QStringList{u"ActionSelectGame"_s}
                                   << QStringList{u"ActionSelectGame"_s};
    // In a collection view, Remove and Clear take the place of Add, and all entries are enabled.
    QTest::newRow("collection, owned")
        << int(ViewCollection) << true
        << QStringList{u"NAllCardsFromGame"_s, u"NGoToSet"_s,  u"NOpenGamePage"_s, u"NFavoriteRemove"_s,
                       u"NFavoriteClear"_s,    u"NSaveCopy"_s, u"NCopy"_s,         u"ActionSelectGame"_s}
        << QStringList{u"NAllCardsFromGame"_s, u"NGoToSet"_s,  u"NOpenGamePage"_s, u"NFavoriteRemove"_s,
                       u"NFavoriteClear"_s,    u"NSaveCopy"_s, u"NCopy"_s,         u"ActionSelectGame"_s};
    // A missing card in a collection still offers Remove and Clear.
    QTest::newRow("collection, missing") << int(
        ViewCollection) << false << QStringList{u"NFavoriteRemove"_s, u"NFavoriteClear"_s, u"ActionSelectGame"_s}
                                         << QStringList{u"NFavoriteRemove"_s, u"NFavoriteClear"_s,
                                                        u"ActionSelectGame"_s};
    Q_UNUSED(ownedEntries);
}

void TestCollections::cardMenu()
{
    QFETCH(int, kind);
    QFETCH(bool, owned);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, enabled);
    // Undo and Redo end every card menu; whether they can be chosen is the undo test's matter.
    visible << u"ActionUndo"_s << u"ActionRedo"_s;
    show(kind);
    const int slot = owned ? ownedSlot() : missingSlot();
    // A game may have all its cards owned; then there is no missing slot to test.
    if (slot < 0 && kind == ViewGame)
        QSKIP("the game has no missing card");
    QVERIFY(slot >= 0);
    QMenu *menu = openCardMenu(slot);
    QVERIFY(menu);
    QStringList shownEntries;
    QStringList enabledEntries;
    for (QAction *action : menu->actions()) {
        // Separators and hidden actions are skipped. Both lists keep menu order, because they are
        // compared as lists.
        if (action->isSeparator() || !action->isVisible())
            continue;
        shownEntries.append(action->objectName());
        if (action->isEnabled() && !action->objectName().startsWith(u"ActionUndo"_s)
            && !action->objectName().startsWith(u"ActionRedo"_s))
            enabledEntries.append(action->objectName());
    }
    menu->hide();
    QCOMPARE(shownEntries, visible);
    QCOMPARE(enabledEntries, enabled);
}

void TestCollections::saveCopy()
{
    show(ViewSet);
    const int slot = ownedSlot();
    // The picture file behind the slot, whose name and bytes the saved copy must match.
    const QString card = m_form->cardGrid()->view().cards.at(slot).file;
    QTemporaryDir out;
    const QString target = out.filePath(u"copy.jpg"_s);
    // The target already exists, so saving must raise an overwrite question after the file dialog.
    QVERIFY(TestSupport::writeFile(target, "old"));
    QMenu *menu = openCardMenu(slot);
    QVERIFY(menu);
    menu->hide();
    // The watcher answers Yes, which lets the overwrite go ahead.
    ModalWatcher watcher(QMessageBox::Yes);
    QString proposed;
    // Called for each dialog; only the file dialog is touched, its proposed name read and the
    // target typed in.
    watcher.inspect = [&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
            proposed = name->text();
            // Typed as a user would: selectFile() of another folder completes only later.
            name->setText(target);
        }
    };
    m_form->findChild<QAction *>(u"NSaveCopy"_s)->trigger();
    // The dialog proposes the card's own file name.
    QCOMPARE(proposed, QFileInfo(card).fileName());
    // Two dialogs appear, the file dialog and then the question, both captioned "Сохранить".
    QCOMPARE(watcher.seen.size(), 2);
    QCOMPARE(watcher.seen.at(0).caption, u"Сохранить"_s);
    QCOMPARE(watcher.seen.at(1).caption, u"Сохранить"_s);
    QCOMPARE(watcher.seen.at(1).icon, QMessageBox::Question);
    // The copy holds the same bytes as the card's file, replacing "old".
    QCOMPARE(TestSupport::readFile(target), TestSupport::readFile(card));
}

void TestCollections::copyPictureAtOwnSize()
{
    show(ViewSet);
    // At scale 0 the slot is 63 by 84, yet the clipboard gets 126 by 168, twice that, so the copy
    // does not follow the on-screen size.
    m_form->applyScale(0);
    QMenu *menu = openCardMenu(ownedSlot());
    QVERIFY(menu);
    menu->hide();
    QCOMPARE(m_form->cardGrid()->slotRect(ownedSlot()).size(), QSize(63, 84));
    QApplication::clipboard()->clear();
    m_form->findChild<QAction *>(u"NCopy"_s)->trigger();
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(126, 168));
    // Scale 5 is set again, since the window is shared with the tests that follow.
    m_form->applyScale(5);
}

void TestCollections::removeAndClear()
{
    show(ViewCollection);
    // The second owned card goes, with its slot; the missing card cannot be removed singly.
    QMenu *menu = openCardMenu(2);
    QVERIFY(menu);
    menu->hide();
    m_form->findChild<QAction *>(u"NFavoriteRemove"_s)->trigger();
    const QStringList left{m_owned.at(0), m_missing, m_owned.at(2), m_owned.at(3)};
    QCOMPARE(m_form->session().favorites().cards(0), left);
    QCOMPARE(m_form->cardGrid()->slotCount(), 4);
    // Three owned cards out of four slots remain.
    QCOMPARE(m_form->windowTitle(), u"ZP Pictora Viewer - Избранное (3/4)"_s);
    // Slot 1 is the missing card; choosing Remove on it leaves the collection unchanged.
    menu = openCardMenu(1);
    menu->hide();
    m_form->findChild<QAction *>(u"NFavoriteRemove"_s)->trigger();
    QCOMPARE(m_form->session().favorites().cards(0), left);

    // Ctrl with a double-click removes too.
    CardGrid *grid = m_form->cardGrid();
    // As the system sends it: a press and a release, then the double click.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, grid->slotRect(0).center());
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::ControlModifier, grid->slotRect(0).center());
    // The card in slot 0 is removed, leaving the last three; QTRY allows for the removal coming
    // after the events.
    QTRY_COMPARE(m_form->session().favorites().cards(0), left.mid(1));

    // Clearing asks first; No keeps the cards.
    {
        // Answered with No, so the question shows but the three cards stay.
        ModalWatcher watcher(QMessageBox::No);
        m_form->findChild<QAction *>(u"NFavoriteClear"_s)->trigger();
        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen.first().caption, u"Удаление"_s);
        QCOMPARE(watcher.seen.first().text, u"Действительно очистить коллекцию 'Избранное'?"_s);
        QCOMPARE(watcher.seen.first().icon, QMessageBox::Question);
        QCOMPARE(m_form->session().favorites().cards(0).size(), 3);
    }
    ModalWatcher watcher(QMessageBox::Yes);
    m_form->findChild<QAction *>(u"NFavoriteClear"_s)->trigger();
    // With Yes, the collection and the grid are both emptied.
    QVERIFY(m_form->session().favorites().cards(0).isEmpty());
    QCOMPARE(m_form->cardGrid()->slotCount(), 0);
}

// The grid's background menu of a collection view offers to clear it while it holds cards.
void TestCollections::clearFromBackgroundMenu()
{
    show(ViewCollection);
    CardGrid *grid = m_form->cardGrid();
    // A point in the bottom-right corner, checked to lie outside every slot.
    const QPoint background(grid->width() - 2, grid->height() - 2);
    QCOMPARE(grid->slotAt(background), -1);
    auto popUp = [&]() -> QAction * {
        QTest::mousePress(grid, Qt::RightButton, {}, background);
        QTest::mouseRelease(grid, Qt::RightButton, {}, background);
        // A context-menu event is sent after the press and release, to the same point.
        QContextMenuEvent event(QContextMenuEvent::Mouse, background, grid->mapToGlobal(background));
        QCoreApplication::sendEvent(grid, &event);
        auto *menu = m_form->findChild<QMenu *>(u"BarPopupMenuBackground"_s);
        // nullptr when no background menu opened; otherwise only a visible clear entry is
        // returned.
        if (!menu || !menu->isVisible())
            return nullptr;
        menu->hide();
        auto *clear = menu->findChild<QAction *>(u"NBackgroundClearCollection"_s);
        return clear && clear->isVisible() ? clear : nullptr;
    };
    QAction *clear = popUp();
    QVERIFY(clear);
    QCOMPARE(clear->text(), u"Очистить коллекцию"_s);
    {
        ModalWatcher watcher(QMessageBox::No);
        clear->trigger();
        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen.first().text, u"Действительно очистить коллекцию 'Избранное'?"_s);
        // With No all five cards of the collection stay.
        QCOMPARE(m_form->session().favorites().cards(0).size(), 5);
    }
    {
        ModalWatcher watcher(QMessageBox::Yes);
        clear->trigger();
        QCOMPARE(watcher.seen.size(), 1);
    }
    QVERIFY(m_form->session().favorites().cards(0).isEmpty());
    // The grid empties after the collection, so QTRY waits for it.
    QTRY_COMPARE(grid->slotCount(), 0);
    // An empty collection has nothing to clear.
    QVERIFY(!popUp());
}

void TestCollections::favoritesButton()
{
    show(ViewSet);
    // Two collections: A with one owned card and B empty.
    m_form->session().favorites().replace({{u"A"_s, {m_owned.at(0)}}, {u"B"_s, {}}});
    const QString setTitle = m_form->windowTitle();
    // The F key opens collection A, and F5 then moves to B.
    QTest::keyClick(m_form.get(), Qt::Key_F);
    QTRY_COMPARE(m_form->windowTitle(), u"ZP Pictora Viewer - A (1/1)"_s);
    QTest::keyClick(m_form.get(), Qt::Key_F5);
    QTRY_COMPARE(m_form->windowTitle(), u"ZP Pictora Viewer - B (0/0)"_s);
    // From the last collection back to the first.
    m_form->findChild<QToolButton *>(u"ButtonFavorites"_s)->click();
    QTRY_COMPARE(m_form->windowTitle(), u"ZP Pictora Viewer - A (1/1)"_s);
    // The current collection index follows back to 0.
    QCOMPARE(m_form->session().settings().FavoriteIndex, 0);

    // The drop-down: counts and the check mark on the collection on screen.
    auto *menu = m_form->findChild<QMenu *>(u"BarPopupMenuFavorites"_s);
    // aboutToShow is emitted directly to fill the menu without opening it: both collections, a
    // separator and the entry for a new collection.
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().size(), 4);
    QCOMPARE(menu->actions().at(0)->text(), u"A (1)"_s);
    QCOMPARE(menu->actions().at(1)->text(), u"B (0)"_s);
    QVERIFY(menu->actions().at(2)->isSeparator());
    QCOMPARE(menu->actions().at(3)->text(), u"Новая коллекция…"_s);
    QVERIFY(menu->actions().at(0)->isChecked());
    QVERIFY(!menu->actions().at(1)->isChecked());
    // With counts turned off, the names show without "(n)".
    m_form->session().settings().ShowFavCount = false;
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().at(1)->text(), u"B"_s);
    menu->actions().at(1)->trigger();
    QTRY_COMPARE(m_form->windowTitle(), u"ZP Pictora Viewer - B (0/0)"_s);
    // Counts are turned back on for the tests after this one.
    m_form->session().settings().ShowFavCount = true;

    // Back returns to the set, through the collections.
    m_form->ButtonBackwardClick();
    QTRY_VERIFY(!m_form->cardGrid()->isLoading());
    // Back first lands on collection A, index 0, before the set.
    QCOMPARE(m_form->cardGrid()->view().kind, int(ViewCollection));
    QCOMPARE(m_form->session().settings().FavoriteIndex, 0);
    Q_UNUSED(setTitle);
}

void TestCollections::addAllFromPanel()
{
    show(ViewSet);
    m_form->session().favorites().replace({{u"Избранное"_s, {}}});
    auto *navBar = m_form->findChild<NavBar *>(u"NavBar"_s);
    // Right press and release on the header of group 0 open the panel's menu.
    const QPoint header = navBar->headerRect(0).center();
    QTest::mousePress(navBar->viewport(), Qt::RightButton, {}, header);
    QTest::mouseRelease(navBar->viewport(), Qt::RightButton, {}, header);
    auto *menu = navBar->findChild<QMenu *>(u"BarPopupMenuNavBar"_s);
    QTRY_VERIFY(menu->isVisible());
    auto *rare = navBar->findChild<QAction *>(u"NAddAllRare"_s);
    QCOMPARE(rare->text(), u"Добавить все редкие в Избранное"_s);
    QCOMPARE(navBar->findChild<QAction *>(u"NAddAllUnique"_s)->text(), u"Добавить все уникальные в Избранное"_s);
    menu->hide();

    // Every owned rare card of the group, then none more.
    int expected = 0;
    const QStringList found = m_form->session().scanResults().foundCards();
    // Counts, for each item of group 0, the rare cards of the set with the same caption that the
    // scan found.
    for (int item = 0; item < navBar->itemCount(0); ++item) {
        for (const QStringList &set : m_form->session().catalogue().setLists) {
            if (set.first() != navBar->itemCaption(0, item))
                continue;
            for (int i = 1; i < set.size(); ++i) {
                // Set entries after the caption are "name=value"; for "AL_1_0_101.JPG=1A2B3C4D"
                // the name is "AL_1_0_101.JPG".
                const QString name = set.at(i).section(u'=', 0, 0);
                if (RarityOf(name) == RarityRare && m_form->session().scanResults().FindFoundCard(name) >= 0)
                    ++expected;
            }
        }
    }
    QVERIFY(expected > 0);
    // Triggered twice: the first adds every rare card, the second adds none because all are
    // already there; each run reports its count.
    for (int count : {expected, 0}) {
        ModalWatcher watcher;
        rare->trigger();
        QTRY_COMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen.first().caption, u"Добавление карточек"_s);
        QCOMPARE(watcher.seen.first().icon, QMessageBox::NoIcon);
        QCOMPARE(watcher.seen.first().text,
                 u"Из группы '"_s + navBar->groupCaption(0) + u"' в коллекцию 'Избранное' добавлено редких карточек: "_s
                     + QString::number(count));
    }
    // The collection ends with exactly expected cards, so the second run added no duplicates.
    QCOMPARE(m_form->session().favorites().cards(0).size(), expected);
    Q_UNUSED(found);
}

void TestCollections::damagedFileReportedOnce()
{
    // A separate folder with the demo's card database and a minimal settings file.
    const QString dir = m_root.filePath(u"damaged"_s);
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(QFile::copy(m_root.filePath(u"run/Pictora.zip"_s), dir + u"/Pictora.zip"_s));
    QVERIFY(TestSupport::writeFile(dir + u"/Pictora.ini"_s, TestSupport::text({u"[Setup]"_s, u"ShowSplash=0"_s, u"ShowNoCardsHint=0"_s})));
    // Three names announced, two there.
    const QByteArray damaged = RecordContainer::encode({u"3"_s, u"A"_s, u"B"_s});
    QVERIFY(TestSupport::writeFile(dir + u"/Favorite.dat"_s, damaged));
    {
        ModalWatcher watcher;
        auto form = std::make_unique<TFormMain>(dir);
        form->show();
        QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
        // The damage is reported by a single error dialog naming Favorite.dat.
        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen.first().caption, u"Ошибка"_s);
        QVERIFY(watcher.seen.first().text.startsWith(u"Файл Favorite.dat поврежден"_s));
        // The two names that were present are kept as collections.
        QCOMPARE(form->session().favorites().count(), 2);
        form->close();
    }
    // The damaged bytes are kept unchanged as Favorite.dat.bad.
    QCOMPARE(TestSupport::readFile(dir + u"/Favorite.dat.bad"_s), damaged);
    // A stored collection view is where the next start begins.
    QVERIFY(TestSupport::editIni(dir, [](IniFile &ini) {
        ini.writeInt(u"View"_s, u"ViewKind"_s, 3);
        ini.writeInt(u"View"_s, u"FavoriteIndex"_s, 1);
    }));
    ModalWatcher watcher;
    auto again = std::make_unique<TFormMain>(dir);
    again->show();
    QTRY_VERIFY_WITH_TIMEOUT(!again->starting(), 20000);
    // The second start shows no dialog, so the damage is reported only once.
    QVERIFY(watcher.seen.isEmpty());
    QCOMPARE(again->session().favorites().name(1), u"B"_s);
    // The start opens collection B, which is empty, with no card slots.
    QTRY_COMPARE(again->windowTitle(), u"ZP Pictora Viewer - B (0/0)"_s);
    QCOMPARE(again->cardGrid()->view().kind, int(ViewCollection));
}

QTEST_MAIN(TestCollections)
#include "tst_collections.moc"
