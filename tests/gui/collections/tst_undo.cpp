/*
 * Drives one main window, built once on a demo program folder, through edits of the collections
 * and of my sets, and checks that Ctrl+Z and Ctrl+Y bring back the favorites lists, the cards the
 * grid shows, the window title, the notice label and the texts of the Undo and Redo actions.
 * initTestCase looks for a set that holds at least four owned cards and a missing one. Before each
 * test, init rebuilds two collections from those cards, empties my sets and clears the edit
 * history. Most edits go through the real card menu, mouse and dialogs. Where a test writes to the
 * history directly, it then refreshes the window's UndoController so the actions match the
 * records.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "demo/demodata.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/collections/undocontroller.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"

#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Undo and Redo of the collections' and my sets' edits, driven on the main window by Ctrl+Z and
// Ctrl+Y: the lists, the view on screen, its title and the panel follow.
class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void undoRedo_data();
    void undoRedo();
    void newCollectionUndone();
    void newUserSetUndone();
    void reportTextKeepsItsOwnUndo();

private:
    void showCollection();
    QStringList shownCards() const;
    QMenu *openCardMenu(int slot);
    // Undo and redo report here as "Отменено: " or "Повторено: " followed by the edit's text,
    // which the undoRedo rows supply.
    QString notice() const { return m_form->findChild<QLabel *>(u"LabelNotice"_s)->text(); }
    // The edits recorded here, not by the window, shown in its commands.
    void refreshActions() { m_form->findChild<UndoController *>(u"UndoController"_s)->refreshActions(); }
    QAction *action(const QString &name) const { return m_form->findChild<QAction *>(name); }
    // Returns whether the window became active. Callers send Ctrl+Z and Ctrl+Y only after it
    // returns true, because those shortcuts reach the window only while it is active.
    bool activate()
    {
        m_form->activateWindow();
        return QTest::qWaitForWindowActive(m_form.get());
    }

    // Holds the demo program folder for the whole run. It is declared before m_form, so the window
    // is destroyed before the folder goes away.
    QTemporaryDir m_root;
    std::unique_ptr<TFormMain> m_form;
    QString m_setCaption;  // a set with owned and missing cards
    // Owned cards (slot source >= 0) of the chosen set, in grid order. init needs the first four
    // of them.
    QStringList m_owned;
    // The first card of that set with a negative source. init puts it second in "Моя", between
    // owned cards.
    QString m_missing;
};

void TestUndo::initTestCase()
{
    const QString dir = m_root.filePath(u"run"_s);
    Demo::Options options;
    options.lettered = false;
    QVERIFY(TestSupport::writeDemoFolder(dir, options, {u"ShowSplash"_s}));
    ModalWatcher watcher;
    m_form = std::make_unique<TFormMain>(dir);
    m_form->show();
    // Starting on the demo database can take a while, so the limit is 20 s. The grid must also
    // finish loading before its cards can be read.
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->starting(), 20000);
    QTRY_VERIFY(!m_form->cardGrid()->isLoading());
    const Catalogue &catalogue = m_form->session().catalogue();
    // Sets are tried in catalogue order until one gives at least four owned cards and a missing
    // one. Both lists are cleared for each set, so they describe only the last set tried, and that
    // set is what the checks after the loop test.
    for (int s = 0; s < catalogue.setLists.size() && (m_owned.size() < 4 || m_missing.isEmpty()); ++s) {
        m_owned.clear();
        m_missing.clear();
        m_setCaption = catalogue.setCaption(s);
        m_form->showSet(m_setCaption, true);
        QTRY_VERIFY(!m_form->cardGrid()->isLoading());
        for (const CardSlot &slot : m_form->cardGrid()->view().cards) {
            if (slot.source >= 0)
                m_owned.append(slot.cardName);
            else if (m_missing.isEmpty())
                m_missing = slot.cardName;
        }
    }
    QVERIFY(m_owned.size() >= 4);
    QVERIFY(!m_missing.isEmpty());
}

void TestUndo::cleanupTestCase()
{
    ModalWatcher watcher;
    m_form.reset();
}

void TestUndo::init()
{
    // Every test starts with nothing recorded, so Undo is disabled, as undoRedo checks before it
    // edits.
    m_form->session().editHistory().clear();
    // "Моя" holds five cards, with the missing one at index 1. "Вторая" is empty and is the target
    // of the "add" row.
    m_form->session().favorites().replace(
        {{u"Моя"_s, {m_owned.at(0), m_missing, m_owned.at(1), m_owned.at(2), m_owned.at(3)}}, {u"Вторая"_s, {}}});
    // With no sets of mine left over, newUserSetUndone's indices 0 and 1 name the only two sets.
    m_form->session().userSets().sets.clear();
    // The history was changed without going through the controller, so its actions are brought up
    // to date here.
    refreshActions();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestUndo::showCollection()
{
    // Collection 0 is "Моя" as init rebuilt it. Its cards can only be read once the grid has
    // finished loading.
    m_form->showCollection(0, true);
    QTRY_VERIFY(!m_form->cardGrid()->isLoading());
}

QStringList TestUndo::shownCards() const
{
    QStringList names;
    for (const CardSlot &slot : m_form->cardGrid()->view().cards)
        names.append(slot.cardName);
    return names;
}

// Right-clicks the centre of the slot and returns the card popup only if it is visible, and
// nullptr otherwise. Callers hide it at once and trigger its actions by object name.
QMenu *TestUndo::openCardMenu(int slot)
{
    CardGrid *grid = m_form->cardGrid();
    const QPoint at = grid->slotRect(slot).center();
    QTest::mousePress(grid, Qt::RightButton, {}, at);
    QTest::mouseRelease(grid, Qt::RightButton, {}, at);
    auto *menu = m_form->findChild<QMenu *>(u"BarPopupMenuImage"_s);
    return menu && menu->isVisible() ? menu : nullptr;
}

void TestUndo::undoRedo_data()
{
    // edit selects the gesture in undoRedo. text is the edit's wording, which follows "Отменить:
    // ", "Отменено: ", "Повторено: " and "Повторить: ".
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::newRow("card added from a set") << u"add"_s << u"добавление в «Вторая»"_s;
    QTest::newRow("card removed") << u"remove"_s << u"удаление из «Моя»"_s;
    QTest::newRow("card removed by Ctrl and a double-click") << u"doubleClick"_s << u"удаление из «Моя»"_s;
    QTest::newRow("collection cleared") << u"clear"_s << u"очистка «Моя»"_s;
    QTest::newRow("card dragged") << u"drag"_s << u"перестановка в «Моя»"_s;
}

// An edit made in the window, taken back by Ctrl+Z and made again by Ctrl+Y; the entries of the
// card menu name it, and the collection on screen shows each state with its counts.
void TestUndo::undoRedo()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    Favorites &favorites = m_form->session().favorites();
    // Only "add" works from a set view. The other rows edit "Моя" while it is on screen.
    const bool inSet = edit == u"add"_s;
    if (inSet) {
        m_form->showSet(m_setCaption, true);
        QTRY_VERIFY(!m_form->cardGrid()->isLoading());
    } else {
        showCollection();
    }
    // The history is empty, so Undo is disabled and carries its bare caption with no edit named.
    QVERIFY(!action(u"ActionUndo"_s)->isEnabled());
    QCOMPARE(action(u"ActionUndo"_s)->text(), u"Отменить"_s);
    const QList<FavoriteCollection> before = favorites.collections();
    const QStringList shownBefore = shownCards();
    const QString titleBefore = m_form->windowTitle();

    CardGrid *grid = m_form->cardGrid();
    if (edit == u"add"_s) {
        // Adding needs an owned card, so leading slots with a negative source are skipped.
        // initTestCase made sure at least four owned cards exist.
        int owned = 0;
        while (grid->view().cards.at(owned).source < 0)
            ++owned;
        QMenu *menu = openCardMenu(owned);
        QVERIFY(menu);
        menu->hide();
        QMenu *submenu = action(u"NFavoriteAdd"_s)->menu();
        QVERIFY(submenu);
        // The second entry of the add submenu is the target whose name the row expects, "Вторая".
        submenu->actions().at(1)->trigger();
    } else if (edit == u"remove"_s) {
        QMenu *menu = openCardMenu(2);
        QVERIFY(menu);
        menu->hide();
        action(u"NFavoriteRemove"_s)->trigger();
    } else if (edit == u"doubleClick"_s) {
        // A Ctrl+click comes before the Ctrl+double-click. The removal is awaited by polling until
        // "Моя" holds four of its five cards.
        QTest::mouseClick(grid, Qt::LeftButton, Qt::ControlModifier, grid->slotRect(0).center());
        QTest::mouseDClick(grid, Qt::LeftButton, Qt::ControlModifier, grid->slotRect(0).center());
        QTRY_COMPARE(favorites.cards(0).size(), 4);
    } else if (edit == u"clear"_s) {
        // This watcher is built with QMessageBox::Yes as its answer, for the confirmation that
        // clearing raises.
        ModalWatcher watcher(QMessageBox::Yes);
        QMenu *menu = openCardMenu(0);
        QVERIFY(menu);
        menu->hide();
        action(u"NFavoriteClear"_s)->trigger();
        QTRY_VERIFY(!grid->isLoading());
    } else if (edit == u"drag"_s) {
        const QPoint start = grid->slotRect(0).center();
        const QPoint end = grid->slotRect(4).center();
        QTest::mousePress(grid, Qt::LeftButton, {}, start);
        // A short move away from the press point comes before the long move to slot 4, the way a
        // hand starts a drag.
        QTest::mouseMove(grid, start + QPoint(10, 10));
        QTest::mouseMove(grid, end);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, end);
    }
    const QList<FavoriteCollection> after = favorites.collections();
    QVERIFY(after != before);
    const QStringList shownAfter = shownCards();
    const QString titleAfter = m_form->windowTitle();
    // Every edit must change the lists. Only "add" edits a collection that is not on screen, so it
    // alone may leave the shown cards as they were.
    QVERIFY(inSet || shownAfter != shownBefore);

    // The card menu names the edit.
    QMenu *menu = openCardMenu(inSet ? 0 : qMax(0, grid->slotCount() - 1));
    if (menu) {
        QVERIFY(action(u"ActionUndo"_s)->isVisible());
        menu->hide();
    }
    QVERIFY(action(u"ActionUndo"_s)->isEnabled());
    QCOMPARE(action(u"ActionUndo"_s)->text(), u"Отменить: "_s + text);
    // Nothing has been undone yet, so there is nothing to redo.
    QVERIFY(!action(u"ActionRedo"_s)->isEnabled());

    // The offscreen platform leaves no window active after a menu or a message box was closed.
    QVERIFY(activate());
    // The one recorded edit is undone. The lists return at once, and the grid is awaited before
    // its cards are compared.
    QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(favorites.collections(), before);
    QTRY_VERIFY(!grid->isLoading());
    QCOMPARE(shownCards(), shownBefore);
    QCOMPARE(m_form->windowTitle(), titleBefore);
    QCOMPARE(notice(), u"Отменено: "_s + text);
    // Only one edit was recorded, so once it is undone Undo is disabled and Redo names it.
    QVERIFY(!action(u"ActionUndo"_s)->isEnabled());
    QCOMPARE(action(u"ActionRedo"_s)->text(), u"Повторить: "_s + text);

    QVERIFY(activate());
    QTest::keyClick(m_form.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(favorites.collections(), after);
    QTRY_VERIFY(!grid->isLoading());
    QCOMPARE(shownCards(), shownAfter);
    QCOMPARE(m_form->windowTitle(), titleAfter);
    QCOMPARE(notice(), u"Повторено: "_s + text);
    QCOMPARE(action(u"ActionUndo"_s)->text(), u"Отменить: "_s + text);
    // Redo is disabled again because the single undone edit has been made again.
    QVERIFY(!action(u"ActionRedo"_s)->isEnabled());
}

// A new collection taken back while it is on screen: the one before it is shown.
void TestUndo::newCollectionUndone()
{
    Session &session = m_form->session();
    QList<FavoriteCollection> collections = session.favorites().collections();
    collections.append({u"Обмен"_s, {}});
    session.favorites().replace(collections);
    // A "created" record for index 2 is written straight into the history, as if "Обмен" had been
    // made in the window.
    session.editHistory().record(CollectionEdit::created(CollectionEdit::List::Favorite, 2, u"Обмен"_s));
    refreshActions();
    m_form->showCollection(2, true);
    QTRY_VERIFY(!m_form->cardGrid()->isLoading());

    // Undoing removes "Обмен" while it is shown. The view falls back to collection 1, "Вторая",
    // which is empty, so its title counts read (0/0).
    QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(session.favorites().count(), 2);
    QCOMPARE(session.settings().ViewKind, int(ViewCollection));
    QCOMPARE(session.settings().FavoriteIndex, 1);
    QCOMPARE(m_form->cardGrid()->view().kind, int(ViewCollection));
    QCOMPARE(m_form->windowTitle(), u"ZP Pictora Viewer - Вторая (0/0)"_s);

    // Redo appends "Обмен" again at index 2 and shows it again.
    QTest::keyClick(m_form.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(session.favorites().count(), 3);
    QCOMPARE(session.settings().FavoriteIndex, 2);
    QCOMPARE(m_form->windowTitle(), u"ZP Pictora Viewer - Обмен (0/0)"_s);
}

// A new set of mine leaves the panel when it is taken back, and comes back with Ctrl+Y.
void TestUndo::newUserSetUndone()
{
    Session &session = m_form->session();
    auto *navBar = m_form->findChild<NavBar *>(u"NavBar"_s);
    session.userSets().sets.append({u"Первый"_s, {}});
    // The two sets are recorded in order, so the first Ctrl+Z takes back "Второй" (index 1) and
    // the second takes back "Первый".
    session.editHistory().record(CollectionEdit::created(CollectionEdit::List::UserSet, 0, u"Первый"_s));
    session.userSets().sets.append({u"Второй"_s, {}});
    session.editHistory().record(CollectionEdit::created(CollectionEdit::List::UserSet, 1, u"Второй"_s));
    refreshActions();
    m_form->showUserSet(1, true);
    QTRY_VERIFY(!m_form->cardGrid()->isLoading());

    // One set is left, and the view moves to it at index 0 while staying a view of my sets.
    QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(session.userSets().count(), 1);
    QVERIFY(navBar->userGroupIndex() >= 0);
    QCOMPARE(navBar->itemCount(navBar->userGroupIndex()), 1);
    QCOMPARE(session.settings().UserSetIndex, 0);
    QCOMPARE(m_form->cardGrid()->view().kind, int(ViewUserSet));

    // With no sets of mine, the panel drops its user group (index -1) and the view falls back to a
    // collection.
    QTest::keyClick(m_form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(session.userSets().count(), 0);
    QCOMPARE(navBar->userGroupIndex(), -1);
    QCOMPARE(m_form->cardGrid()->view().kind, int(ViewCollection));

    // Two redos add both sets back in order, and the view ends on index 1, "Второй".
    QTest::keyClick(m_form.get(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(m_form.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(session.userSets().count(), 2);
    QCOMPARE(navBar->itemCount(navBar->userGroupIndex()), 2);
    QCOMPARE(navBar->itemCaption(navBar->userGroupIndex(), 1), u"Второй"_s);
    QCOMPARE(session.settings().UserSetIndex, 1);
}

// Ctrl+Z in the report window's text undoes the typing there, never an edit of the collections.
void TestUndo::reportTextKeepsItsOwnUndo()
{
    Session &session = m_form->session();
    showCollection();
    QMenu *menu = openCardMenu(2);
    QVERIFY(menu);
    menu->hide();
    // A recorded removal gives Ctrl+Z an edit of the collections that it could wrongly undo.
    action(u"NFavoriteRemove"_s)->trigger();
    const QList<FavoriteCollection> edited = session.favorites().collections();
    QVERIFY(action(u"ActionUndo"_s)->isEnabled());

    QString typed;
    QString afterUndo;
    bool seen = false;
    // The zero-delay timer runs once events are processed, which is while the report triggered
    // below is up. It finds the report, types, presses Ctrl+Z, then rejects the dialog so the
    // trigger returns.
    QTimer::singleShot(0, this, [&] {
        auto *report = m_form->findChild<QDialog *>(u"TFormReport"_s);
        QTRY_VERIFY(report && report->isVisible());
        auto *memo = report->findChild<QTextEdit *>(u"MemoReport"_s);
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        // Latin letters, because QTest's key clicks handle only those.
        QTest::keyClicks(memo, u"abc"_s);
        typed = memo->toPlainText();
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        afterUndo = memo->toPlainText();
        seen = true;
        report->reject();
    });
    action(u"ActionReport"_s)->trigger();
    QTRY_VERIFY(seen);
    QVERIFY(typed.endsWith(u"abc"_s));
    QVERIFY(afterUndo != typed);
    // The removal made before the report opened is still in place, and Undo still offers it.
    QCOMPARE(session.favorites().collections(), edited);
    QVERIFY(action(u"ActionUndo"_s)->isEnabled());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
