/*
 * Qt Test cases check a CollectionsController built over a shown test window. Its viewRequested,
 * collectionsChanged and viewEdited signals are recorded as text, in order, and compared with
 * expected lists. The Collections fixture shows a set view and sorts its cards into owned ones and
 * the first missing one. It also has helpers that show a collection and click grid slots. Each
 * test replaces the favourites, then triggers actions, menus, drops or clicks, and checks the
 * favourites, grid slots, status bar notice, and the dialogs answered by DialogDriver or
 * ModalWatcher.
 */
#include "gui/common/controllerparts.h"
#include "common/modalwatcher.h"
#include "core/catalogue/cardname.h"
#include "gui/collections/collectionscontroller.h"
#include "gui/common/dialogdriver.h"
#include "gui/mainwindow/statuscountslabel.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The favourite collections' controller on its own: it changes the collections and says so, and
// asks for views; it never shows one itself. The test puts the views on the grid.
class TestCollectionsController : public QObject
{
    Q_OBJECT

private slots:
    void favoritesButton_data();
    void favoritesButton();
    void favoritesMenuEntry();
    void cardMenuJumps_data();
    void cardMenuJumps();
    void edits_data();
    void edits();
    void addAllFromPanel_data();
    void addAllFromPanel();
    void newCollection_data();
    void newCollection();
    void addNotice_data();
    void addNotice();
};

namespace {

// Turns a request into one comparable string: kind, key, then " forced" when force is set and "
// unrecorded" when history is Skip. A failing list comparison then shows which field differed. For
// example, a kind of 2 with key "0", not forced and recorded, gives "view 2 0".
QString describe(const ViewRequest &r)
{
    return u"view %1 %2%3%4"_s.arg(r.kind)
        .arg(r.key, r.force ? u" forced"_s : QString(),
             r.history == ViewRequest::History::Skip ? u" unrecorded"_s : QString());
}

// Fixture built fresh in each test after QFETCH; tests must check ready() first, because setup can
// stop before the controller exists.
struct Collections {
    TestSupport::ControllerParts parts;
    std::unique_ptr<CollectionsController> controller;
    // Every signal of the controller in the order it came.
    QStringList signalsSeen;
    QStringList owned;  // owned cards of the first set
    QString missing;    // a card of it the user lacks

    // Shows the window, creates the controller over its parts and wires each signal into
    // signalsSeen. The notice signal is forwarded to the status bar so addNotice can read it
    // there. Then it shows the first set and sorts that set's cards.
    Collections()
    {
        parts.window.show();
        // An early return leaves controller null, so ready() reports false and the test prints
        // parts.error() instead of crashing.
        if (!parts.ready() || !QTest::qWaitForWindowExposed(&parts.window))
            return;
        controller = std::make_unique<CollectionsController>(
            parts.session, CollectionsController::Parts{&parts.window, parts.actions.get(), parts.navBar,
                                                        parts.cardGrid});
        QObject::connect(controller.get(), &CollectionsController::viewRequested,
                         [this](const ViewRequest &r) { signalsSeen.append(describe(r)); });
        QObject::connect(controller.get(), &CollectionsController::collectionsChanged,
                         [this] { signalsSeen.append(u"collectionsChanged"_s); });
        QObject::connect(controller.get(), &CollectionsController::viewEdited,
                         [this] { signalsSeen.append(u"viewEdited"_s); });
        QObject::connect(controller.get(), &CollectionsController::notice, parts.statusBar,
                         &MainStatusBar::showNotice);
        showSet();
        // A slot with source >= 0 counts as owned; any other slot is a card the user lacks, and
        // only the first of those is kept.
        for (const CardSlot &slot : parts.cardGrid->view().cards) {
            if (slot.source >= 0)
                owned.append(slot.cardName);
            else if (missing.isEmpty())
                missing = slot.cardName;
        }
    }

    bool ready() const { return controller != nullptr; }
    Settings &settings() { return parts.session.settings(); }
    Favorites &favorites() { return parts.session.favorites(); }
    // Finds an action by object name anywhere under the window; the tests call the result
    // directly, so a wrong name fails with a null pointer.
    QAction *action(const QString &name) { return parts.window.findChild<QAction *>(name); }

    // The views as the navigation would show them.
    void showSet()
    {
        // Leaves ViewKind and LastCollection as navigation would, so the controller sees a set on
        // screen; the view is the set at caption index 0.
        settings().ViewKind = ViewSet;
        ViewBuilder builder(parts.session, parts.session.fileResolver());
        ViewContent view = builder.setView(parts.session.catalogue().setCaption(0));
        settings().LastCollection = view.key;
        parts.cardGrid->setView(std::move(view));
    }
    void showCollection(int index)
    {
        // Records the collection as the current view in the settings, then builds it from the
        // favourites' name and cards.
        settings().ViewKind = ViewCollection;
        settings().FavoriteIndex = index;
        ViewBuilder builder(parts.session, parts.session.fileResolver());
        ViewContent view = builder.collectionView(favorites().name(index), favorites().cards(index));
        // The key is the index as text, for example "0" for the first collection.
        view.key = QString::number(index);
        parts.cardGrid->setView(std::move(view));
    }
    void press(int slot, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
    {
        // A full press and release at the slot's centre, so the grid treats it as a click; the
        // right button opens the card menu.
        const QPoint at = parts.cardGrid->slotRect(slot).center();
        QTest::mousePress(parts.cardGrid, button, modifiers, at);
        QTest::mouseRelease(parts.cardGrid, button, modifiers, at);
    }
};

}  // namespace

// The expected index is the one after the shown collection, wrapping to 0, or 0 from a set view.
// For example, shown 2 of 3 asks for 0; with one collection, 0 is asked again.
void TestCollectionsController::favoritesButton_data()
{
    QTest::addColumn<int>("shown");  // the collection on screen; -1 a set
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("asked");
    QTest::newRow("from a set view") << -1 << 3 << 0;
    QTest::newRow("the next collection") << 0 << 3 << 1;
    QTest::newRow("from the last to the first") << 2 << 3 << 0;
    QTest::newRow("the only collection") << 0 << 1 << 0;
}

// The button (and its keys) asks for a collection view, recorded, shown only if not on screen.
void TestCollectionsController::favoritesButton()
{
    QFETCH(int, shown);
    QFETCH(int, count);
    QFETCH(int, asked);
    Collections c;
    QVERIFY2(c.ready(), qPrintable(c.parts.error()));
    QList<FavoriteCollection> collections;
    for (int i = 0; i < count; ++i)
        collections.append({u"К%1"_s.arg(i), {}});
    c.favorites().replace(collections);
    if (shown >= 0)
        c.showCollection(shown);
    // Cleared so only signals caused by the trigger are compared.
    c.signalsSeen.clear();
    c.action(u"ActionFavorites"_s)->trigger();
    QCOMPARE(c.signalsSeen, QStringList{describe(ViewRequest::collection(asked))});
    // The setting must stay as the fixture left it: the controller only asks for a view and never
    // switches to it itself.
    QCOMPARE(c.settings().ViewKind, shown >= 0 ? int(ViewCollection) : int(ViewSet));
}

// The drop-down is filled as it opens, and an entry asks for its collection.
void TestCollectionsController::favoritesMenuEntry()
{
    Collections c;
    QVERIFY2(c.ready(), qPrintable(c.parts.error()));
    c.favorites().replace({{u"A"_s, {}}, {u"B"_s, {}}, {u"C"_s, {}}});
    QMenu *menu = c.parts.window.findChild<QMenu *>(u"BarPopupMenuFavorites"_s);
    // Emitting aboutToShow fills the menu as opening it would, without running a popup.
    emit menu->aboutToShow();
    // The three collections, then a separator and the new collection's entry.
    QCOMPARE(menu->actions().size(), 5);
    QVERIFY(menu->actions().at(3)->isSeparator());
    QCOMPARE(menu->actions().at(4)->objectName(), u"NFavoriteNew"_s);
    QCOMPARE(menu->actions().at(4)->text(), u"Новая коллекция…"_s);
    QVERIFY(menu->actions().at(4)->isEnabled());
    c.signalsSeen.clear();
    // Entry 2 is the third collection, "C".
    menu->actions().at(2)->trigger();
    QCOMPARE(c.signalsSeen, QStringList{describe(ViewRequest::collection(2))});
    // Filled again, it holds each entry once.
    emit menu->aboutToShow();
    // A second fill must replace the entries rather than append, so there are still five.
    QCOMPARE(menu->actions().size(), 5);
}

void TestCollectionsController::newCollection_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");  // empty: the name is taken
    QTest::newRow("a new name") << u"Мои лучшие"_s << QString();
    QTest::newRow("a name with blanks around it") << u"  Обмен  "_s << QString();
    // The row expects lowercase "b" to clash with the existing "B".
    QTest::newRow("a name already there") << u"b"_s << u"Коллекция «b» уже есть."_s;
    QTest::newRow("a blank name") << u"   "_s << u"Введите название коллекции."_s;
}

// "Новая коллекция…" asks the name: a good one appends the empty collection, which is written to
// Favorite.dat and shown; a blank or existing name keeps "OK" disabled and says why.
void TestCollectionsController::newCollection()
{
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    Collections c;
    QVERIFY2(c.ready(), qPrintable(c.parts.error()));
    // Two collections exist, so a new one lands at index 2.
    c.favorites().replace({{u"A"_s, {}}, {u"B"_s, {c.owned.value(0)}}});
    QMenu *menu = c.parts.window.findChild<QMenu *>(u"BarPopupMenuFavorites"_s);
    emit menu->aboutToShow();
    c.signalsSeen.clear();
    QString shownProblem;
    bool okEnabled = true;
    bool stayedOpen = false;
    // The driver runs this lambda on the dialog named FormNewEntry and counts the runs. Results
    // are stored in captured locals and checked afterwards, because a failing QCOMPARE inside the
    // lambda only returns from it.
    TestSupport::DialogDriver driver(u"FormNewEntry"_s, [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), u"Новая коллекция"_s);
        auto *edit = dialog->findChild<QLineEdit *>(u"EditNewName"_s);
        QCOMPARE(edit->text(), u"Новая коллекция"_s);
        // Selecting all first makes the typed text replace the default name.
        edit->selectAll();
        TestSupport::typeText(edit, typed);
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        okEnabled = ok->isEnabled();
        shownProblem = dialog->findChild<QLabel *>(u"LabelNewNameProblem"_s)->text();
        // Return tries to accept; a dialog still visible afterwards means the name was refused, so
        // Cancel closes it and ends the modal loop.
        QTest::keyClick(edit, Qt::Key_Return);
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    // The last entry, after the separator, is the new collection's.
    menu->actions().constLast()->trigger();
    QCOMPARE(driver.runs, 1);
    QCOMPARE(shownProblem, problem);
    QCOMPARE(okEnabled, problem.isEmpty());
    QCOMPARE(stayedOpen, !problem.isEmpty());
    if (!problem.isEmpty()) {
        QCOMPARE(c.favorites().count(), 2);
        QVERIFY(c.signalsSeen.isEmpty());
        return;
    }
    QCOMPARE(c.favorites().count(), 3);
    // The stored name is trimmed; for example, "  Обмен  " becomes "Обмен".
    QCOMPARE(c.favorites().name(2), typed.trimmed());
    QVERIFY(c.favorites().cards(2).isEmpty());
    QCOMPARE(c.signalsSeen,
             (QStringList{u"collectionsChanged"_s, describe(ViewRequest::collection(2))}));
    // Written as the settings dialog's new collections are.
    QCOMPARE(c.parts.session.saveCollections(), QStringList());
    Favorites written;
    QVERIFY(written.load(c.parts.session.filePath(u"Favorite.dat"_s)));
    QCOMPARE(written.collections(), c.favorites().collections());
}

void TestCollectionsController::addNotice_data()
{
    QTest::addColumn<int>("collections");
    QTest::addColumn<QString>("notice");
    // With one collection the add action acts directly; with two, the card goes through the
    // submenu entry for the last collection.
    QTest::newRow("the only collection") << 1 << u"Добавлено в «Избранное»"_s;
    QTest::newRow("one of several") << 2 << u"Добавлено в «Моя»"_s;
}

// Adding a card says so in the status bar for a few seconds; the counts stay as they were.
void TestCollectionsController::addNotice()
{
    QFETCH(int, collections);
    QFETCH(QString, notice);
    Collections c;
    QVERIFY2(c.ready(), qPrintable(c.parts.error()));
    QList<FavoriteCollection> list{{u"Избранное"_s, {}}, {u"Моя"_s, {}}};
    c.favorites().replace(list.mid(0, collections));
    StatusCountsLabel *counts = c.parts.statusBar->counts();
    // The counts are filled from the session first, so their text can be checked as unchanged
    // after the add.
    counts->setCounts(c.parts.session.statusCounts());
    const QString countsText = counts->text();
    QVERIFY(!countsText.isEmpty());
    QCOMPARE(c.parts.statusBar->notice(), QString());
    int slot = 0;
    // Finds the first owned card's slot; the loop assumes it is on the grid.
    while (c.parts.cardGrid->view().cards.at(slot).cardName != c.owned.at(0))
        ++slot;
    // The right-click makes this the card pressed last, which the add action uses; the menu it
    // opens is hidden so it does not stay up.
    c.press(slot, Qt::RightButton);
    QMenu *cardMenu = c.parts.actions->menuImage;
    cardMenu->hide();
    QAction *add = c.action(u"NFavoriteAdd"_s);
    if (collections == 1)
        add->trigger();
    else
        add->menu()->actions().at(collections - 1)->trigger();
    QCOMPARE(c.favorites().cards(collections - 1), QStringList{c.owned.at(0)});
    QCOMPARE(c.parts.statusBar->notice(), notice);
    QCOMPARE(counts->text(), countsText);
    QVERIFY(counts->isVisible());
    // The notice goes by itself.
    QTRY_COMPARE_WITH_TIMEOUT(c.parts.statusBar->notice(), QString(), MainStatusBar::NoticeMs + 2000);
}

void TestCollectionsController::cardMenuJumps_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("asked");
    QTest::newRow("all cards of the game, from a set") << int(ViewSet) << u"NAllCardsFromGame"_s << int(ViewGame);
    QTest::newRow("all cards of the game, from a collection")
        << int(ViewCollection) << u"NAllCardsFromGame"_s << int(ViewGame);
    QTest::newRow("its set, from a collection") << int(ViewCollection) << u"NGoToSet"_s << int(ViewSet);
}

// The card menu's jumps ask for the view of the card pressed last, recorded.
void TestCollectionsController::cardMenuJumps()
{
    QFETCH(int, view);
    QFETCH(QString, entry);
    QFETCH(int, asked);
    Collections c;
    QVERIFY2(c.ready(), qPrintable(c.parts.error()));
    QVERIFY(c.owned.size() >= 2);
    // The collection holds owned[1] before owned[0], so in the collection view the card searched
    // for sits at slot 0.
    c.favorites().replace({{u"Избранное"_s, {c.owned.at(1), c.owned.at(0)}}});
    if (view == ViewCollection)
        c.showCollection(0);
    const QList<CardSlot> &cards = c.parts.cardGrid->view().cards;
    int slot = -1;
    // The loop stops at the first slot whose name matches.
    for (int i = 0; i < cards.size() && slot < 0; ++i) {
        if (cards.at(i).cardName == c.owned.at(1))
            slot = i;
    }
    QVERIFY(slot >= 0);
    // A copy, so the expected request does not depend on the grid's cards after the press and
    // trigger.
    const CardSlot card = cards.at(slot);
    c.press(slot, Qt::RightButton);
    c.parts.actions->menuImage->hide();
    c.signalsSeen.clear();
    c.action(entry)->trigger();
    // A game jump expects the game of the card's name; a set jump expects the first '\r'-separated
    // section of the hint. For example, a hint "X\rY" gives key "X".
    const ViewRequest expected = asked == ViewGame ? ViewRequest::game(GameIdOf(card.cardName))
                                                   : ViewRequest::set(card.hint.section(u'\r', 0, 0));
    // A non-empty key keeps the comparison from passing on two empty requests.
    QVERIFY(!expected.key.isEmpty());
    QCOMPARE(c.signalsSeen, QStringList{describe(expected)});
}

void TestCollectionsController::edits_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("left");  // the collection after, as indexes into the one before
    // The request to rebuild collection 0, expected when an edit cannot be applied to the slots in
    // place.
    const QString rebuilt = describe(ViewRequest::collection(0).rebuilt());
    const QStringList changed{u"collectionsChanged"_s, u"viewEdited"_s};
    // Slot 2 of [0,1,2,3] is edited. Removal leaves {0,1,3}. A drop onto slot+1 swaps the last
    // two, giving {0,1,3,2}. A clear answered yes empties the collection. A drop onto the missing
    // card at slot 1 changes nothing.
    QTest::newRow("remove") << int(ViewCollection) << u"NFavoriteRemove"_s << 0 << changed << QList<int>{0, 1, 3};
    QTest::newRow("remove, not in a collection view")
        << int(ViewSet) << u"NFavoriteRemove"_s << 0 << QStringList() << QList<int>{0, 1, 2, 3};
    QTest::newRow("Ctrl with a double-click") << int(ViewCollection) << u"ctrl double-click"_s << 0 << changed
                                              << QList<int>{0, 1, 3};
    QTest::newRow("clear, answered no") << int(ViewCollection) << u"NFavoriteClear"_s << int(QMessageBox::No)
                                        << QStringList() << QList<int>{0, 1, 2, 3};
    QTest::newRow("clear, answered yes") << int(ViewCollection) << u"NFavoriteClear"_s << int(QMessageBox::Yes)
                                         << QStringList{u"collectionsChanged"_s, rebuilt} << QList<int>();
    QTest::newRow("drop") << int(ViewCollection) << u"drop"_s << 0 << QStringList{u"collectionsChanged"_s}
                          << QList<int>{0, 1, 3, 2};
    QTest::newRow("drop onto a card the user lacks")
        << int(ViewCollection) << u"drop onto missing"_s << 0 << QStringList() << QList<int>{0, 1, 2, 3};
}

// Each edit of the collection on screen says that the collections changed, then either that the
// slots changed in place or which view to build again; an edit refused says nothing.
void TestCollectionsController::edits()
{
    QFETCH(int, view);
    QFETCH(QString, edit);
    QFETCH(int, answer);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, left);
    Collections c;
    QVERIFY2(c.ready(), qPrintable(c.parts.error()));
    QVERIFY(c.owned.size() >= 3);
    QVERIFY(!c.missing.isEmpty());
    // Slot 2 of the collection is the card edited; slot 1 is one the user lacks.
    const QStringList before{c.owned.at(0), c.missing, c.owned.at(1), c.owned.at(2)};
    c.favorites().replace({{u"Избранное"_s, before}});
    if (view == ViewCollection)
        c.showCollection(0);
    int slot = 0;
    // In the collection view this finds slot 2; in the set view, wherever owned[1] sits.
    while (c.parts.cardGrid->view().cards.at(slot).cardName != before.at(2))
        ++slot;
    CardGrid *grid = c.parts.cardGrid;
    c.press(slot, Qt::RightButton);
    c.parts.actions->menuImage->hide();
    c.signalsSeen.clear();
    // Answers any message box with the row's button; seen records each box shown, and only the
    // clear rows expect one.
    ModalWatcher watcher{QMessageBox::StandardButton(answer)};
    if (edit == u"ctrl double-click"_s) {
        c.press(slot, Qt::LeftButton, Qt::ControlModifier);
        // A press precedes the double-click, as a real double-click begins with a click.
        QTest::mouseDClick(grid, Qt::LeftButton, Qt::ControlModifier, grid->slotRect(slot).center());
        // The slot goes once the grid has handled the double-click.
        QVERIFY(c.signalsSeen.isEmpty());
        // Letting the event loop run performs the removal that was deferred past the grid's
        // handler.
        QCoreApplication::processEvents();
    } else if (edit == u"drop"_s) {
        // The drop signal is emitted directly, without a drag; source slot to target slot.
        emit grid->slotDropped(slot, slot + 1);
    } else if (edit == u"drop onto missing"_s) {
        emit grid->slotDropped(slot, 1);
    } else {
        c.action(edit)->trigger();
    }
    QCOMPARE(c.signalsSeen, expected);
    QCOMPARE(watcher.seen.size(), edit == u"NFavoriteClear"_s ? 1 : 0);
    QStringList after;
    for (int i : left)
        after.append(before.at(i));
    QCOMPARE(c.favorites().cards(0), after);
    // Changed in place: the grid's slots follow the collection.
    if (view == ViewCollection && !expected.join(u'|').contains(u"view "_s)) {
        QStringList shown;
        for (const CardSlot &card : grid->view().cards)
            shown.append(card.cardName);
        QCOMPARE(shown, after);
    }
}

void TestCollectionsController::addAllFromPanel_data()
{
    QTest::addColumn<bool>("collectionShown");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QStringList>("expected");  // of the last run
    const QString rebuilt = describe(ViewRequest::collection(0).rebuilt());
    // A second run finds nothing new to add and must emit nothing; only the last run's signals are
    // compared.
    QTest::newRow("a set on screen") << false << 1 << QStringList{u"collectionsChanged"_s};
    QTest::newRow("the collection on screen") << true << 1 << QStringList{u"collectionsChanged"_s, rebuilt};
    QTest::newRow("nothing left to add") << true << 2 << QStringList();
}

// "Добавить все редкие" from the panel's menu: the collections changed when cards were added,
// and the collection is built again when it is on screen.
void TestCollectionsController::addAllFromPanel()
{
    QFETCH(bool, collectionShown);
    QFETCH(int, runs);
    QFETCH(QStringList, expected);
    Collections c;
    QVERIFY2(c.ready(), qPrintable(c.parts.error()));
    c.favorites().replace({{u"Избранное"_s, {}}});
    if (collectionShown)
        c.showCollection(0);
    NavBar *navBar = c.parts.navBar;
    // A right-click on the first header opens the nav bar menu and sets menuGroup to 0, the group
    // NAddAllRare acts on.
    const QPoint header = navBar->headerRect(0).center();
    QTest::mousePress(navBar->viewport(), Qt::RightButton, {}, header);
    QTest::mouseRelease(navBar->viewport(), Qt::RightButton, {}, header);
    auto *menu = navBar->findChild<QMenu *>(u"BarPopupMenuNavBar"_s);
    // QTRY because the menu appears through the event loop; it is hidden so it does not stay open
    // during the runs.
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    QCOMPARE(navBar->menuGroup(), 0);
    for (int run = 0; run < runs; ++run) {
        // Each run must show exactly one message box with the adding caption, which the watcher
        // closes.
        ModalWatcher watcher;
        c.signalsSeen.clear();
        navBar->findChild<QAction *>(u"NAddAllRare"_s)->trigger();
        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen.first().caption, u"Добавление карточек"_s);
    }
    QCOMPARE(c.signalsSeen, expected);
    QVERIFY(!c.favorites().cards(0).isEmpty());
}

// QTEST_MAIN creates the application and runs each private slot with its data rows; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCollectionsController)
#include "tst_collectionscontroller.moc"
