/*
 * Drives NavigationController on its own through TestSupport::ControllerParts, which supplies a
 * session, a window holding the actions and the widgets the controller steers, with no main
 * window. The tests open views, walk the history with actions, keys and mouse buttons, change the
 * scale with Ctrl and the wheel or with keys, toggle the rarity and ownership filters, pick a game
 * in the dialog through a ModalWatcher, jump by double-click, and apply settings changes. Results
 * are read from the viewShown and titleChanged spies, from Settings fields, from the history's
 * entries, from the action states and from the card grid's look and view. Most tests build a
 * Navigation first and must check parts.ready() before using its controller.
 */
#include "gui/common/controllerparts.h"
#include "common/modalwatcher.h"
#include "core/catalogue/cardname.h"
#include "core/session/settingschange.h"
#include "core/views/ownershipfilter.h"
#include "gui/navigator/navigationcontroller.h"
#include "gui/selectgame/tformselectgame.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The navigation on its own: a session and the widgets it drives, no main window.
class TestNavigationController : public QObject
{
    Q_OBJECT

private slots:
    void openRecordsAndTitles();
    void historyThroughEveryKind();
    void mouseButtonsWalkHistory();
    void zoomByCtrl();
    void rebuildAfterARescan();
    void rarityFilter_data();
    void rarityFilter();
    void ownershipFilter_data();
    void ownershipFilter();
    void chooseGame_data();
    void chooseGame();
    void scaleKeys_data();
    void scaleKeys();
    void doubleClickJump_data();
    void doubleClickJump();
    void settingsReachTheView_data();
    void settingsReachTheView();
    void replacedListsFoundByName_data();
    void replacedListsFoundByName();
};

namespace {

// Holds the parts and a controller built on them. The controller stays null when the parts are not
// ready, which is why every test checks ready() before dereferencing it.
struct Navigation {
    TestSupport::ControllerParts parts;
    std::unique_ptr<NavigationController> controller;

    Navigation()
    {
        if (!parts.ready())
            return;
        // The controller is given the session and pointers into the parts, so the parts must
        // outlive it. Members are destroyed in reverse order, so the controller goes first.
        controller = std::make_unique<NavigationController>(
            parts.session, NavigationController::Parts{&parts.window, parts.actions.get(), parts.navBar,
                                                       parts.panelTop, parts.scrollBox, parts.cardGrid,
                                                       &parts.placeholders});
    }

    Settings &settings() { return parts.session.settings(); }
    // Finds actions by object name in the window. findChild returns null when no child has that
    // name.
    QAction *action(const QString &name) { return parts.window.findChild<QAction *>(name); }
    QString labelScale() { return parts.window.findChild<QLabel *>(u"LabelScale"_s)->text(); }
    QScrollBar *scrollBar() { return parts.scrollBox->verticalScrollBar(); }
    // The game of the first card of the first set.
    QString firstGame() const
    {
        // Entry 0 of a set list is its caption, so entry 1 is the first card. The text before the
        // first '=' is the card's name, and GameIdOf turns it into a game id. value() yields an
        // empty string when the set or card is absent.
        return GameIdOf(parts.session.catalogue().setLists.value(0).value(1).section(u'=', 0, 0));
    }
};

// (kind, key) of each viewShown.
QStringList shownViews(const QSignalSpy &spy)
{
    // Each emission becomes "kind key", the same form as view(), so an expected list can be
    // compared directly.
    QStringList views;
    for (const QList<QVariant> &args : spy)
        views.append(QString::number(args.at(0).toInt()) + u' ' + args.at(1).toString());
    return views;
}

QString view(int kind, const QString &key)
{
    return QString::number(kind) + u' ' + key;
}

}  // namespace

void TestNavigationController::openRecordsAndTitles()
{
    // Builds the controller by hand rather than through Navigation, so this test owns its parts.
    TestSupport::ControllerParts parts;
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    NavigationController navigation(parts.session, {&parts.window, parts.actions.get(), parts.navBar, parts.panelTop,
                                                    parts.scrollBox, parts.cardGrid, &parts.placeholders});
    QSignalSpy titles(&navigation, &NavigationController::titleChanged);
    QSignalSpy shown(&navigation, &NavigationController::viewShown);
    // The first view shown gives one viewShown. The open below gives the second, which is why two
    // are expected.
    navigation.showCurrentView();
    const QString first = parts.session.settings().LastCollection;
    // The second set's caption, checked to differ from the current one so the open really changes
    // view.
    const QString second = parts.session.catalogue().setCaption(1);
    QVERIFY(second != first);
    navigation.open(ViewRequest::set(second));
    QCOMPARE(parts.session.settings().LastCollection, second);
    // The history holds only the view that was left, not the one now on screen.
    QCOMPARE(navigation.history().entries().size(), 1);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last().at(1).toString(), second);
    QVERIFY(!titles.isEmpty());
    // The view on screen again records nothing.
    navigation.open(ViewRequest::set(second));
    QCOMPARE(navigation.history().entries().size(), 1);
    // Going back restores the first set in the stored settings.
    navigation.back();
    QCOMPARE(parts.session.settings().LastCollection, first);
}

// Ctrl with the wheel or with plus and minus changes the scale a step at a time, within its range.
void TestNavigationController::zoomByCtrl()
{
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    NavigationController &navigation = *n.controller;
    navigation.showCurrentView();
    // Starts at scale 5, so two notches up reach 7 and one down reaches 6.
    navigation.applyScale(5);
    QWidget *viewport = n.parts.scrollBox->viewport();
    auto wheel = [&](int notches) {
        const QPointF at(10, 10);
        // 120 units of angle delta is one wheel notch in Qt, so notches × 120 turns the wheel by
        // whole steps.
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    };
    wheel(2);
    QCOMPARE(n.settings().Scale, 7);
    QCOMPARE(n.labelScale(), MainActions::scaleText(7));
    wheel(-1);
    QCOMPARE(n.settings().Scale, 6);
    QVERIFY(navigation.handleKey(Qt::Key_Minus, Qt::ControlModifier));
    QCOMPARE(n.settings().Scale, 5);
    QVERIFY(navigation.handleKey(Qt::Key_Plus, Qt::ControlModifier));
    QCOMPARE(n.settings().Scale, 6);
    // At scale 0, Ctrl+Minus is still reported as handled but leaves the scale at 0, the lower end
    // of the range.
    navigation.applyScale(0);
    QVERIFY(navigation.handleKey(Qt::Key_Minus, Qt::ControlModifier));
    QCOMPARE(n.settings().Scale, 0);
}

// The mouse's back and forward buttons do what the tool bar's arrows do, over the grid too.
void TestNavigationController::mouseButtonsWalkHistory()
{
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    NavigationController &navigation = *n.controller;
    navigation.showCurrentView();
    // Opening a game records the set view, giving Back somewhere to go.
    navigation.open(ViewRequest::game(n.firstGame()));
    QCOMPARE(n.settings().ViewKind, int(ViewGame));
    QWidget *grid = n.parts.cardGrid;
    const QPoint at(5, 5);
    // The button is clicked on the card grid, not on a tool bar, to show the grid passes it on.
    QTest::mouseClick(grid, Qt::BackButton, {}, at);
    QCOMPARE(n.settings().ViewKind, int(ViewSet));
    // Nothing further back: nothing happens.
    QTest::mouseClick(grid, Qt::BackButton, {}, at);
    QCOMPARE(n.settings().ViewKind, int(ViewSet));
    QTest::mouseClick(grid, Qt::ForwardButton, {}, at);
    QCOMPARE(n.settings().ViewKind, int(ViewGame));
}

// A set, a game, a collection and a user set, each at its own scale; Back walks them in reverse,
// Forward again, and the two actions are enabled exactly where there is somewhere to go.
void TestNavigationController::historyThroughEveryKind()
{
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    // Two favorites and two user sets, so index 1 exists for both collection(1) and userSet(1).
    n.parts.session.favorites().replace({{u"A"_s, {}}, {u"B"_s, {}}});
    n.parts.session.userSets().sets = {{u"Один"_s, {}}, {u"Два"_s, {}}};
    NavigationController &navigation = *n.controller;
    QAction *back = n.action(u"ActionBackward"_s);
    QAction *forward = n.action(u"ActionForward"_s);
    QSignalSpy shown(&navigation, &NavigationController::viewShown);

    navigation.showCurrentView();
    // The expected order: the set shown first, then the game, collection 1 and user set 1.
    const QStringList views{view(ViewSet, n.settings().LastCollection), view(ViewGame, n.firstGame()),
                            view(ViewCollection, u"1"_s), view(ViewUserSet, u"1"_s)};
    // A distinct scale per view lets each Back and Forward prove the entry carried its own scale.
    const QList<int> scales{15, 25, 35, 0};
    // Each scale is applied while its view is on screen, before the next open records that view.
    navigation.applyScale(scales.at(0));
    navigation.open(ViewRequest::game(n.firstGame()));
    navigation.applyScale(scales.at(1));
    navigation.open(ViewRequest::collection(1));
    navigation.applyScale(scales.at(2));
    navigation.open(ViewRequest::userSet(1));
    navigation.applyScale(scales.at(3));
    QCOMPARE(shownViews(shown), views);
    // Four views give three entries, because the view on screen is not recorded.
    QCOMPARE(navigation.history().entries().size(), 3);
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());

    shown.clear();
    // The key does what the button does.
    QVERIFY(navigation.handleKey(Qt::Key_Comma, {}));
    QCOMPARE(n.settings().Scale, scales.at(2));
    QCOMPARE(n.labelScale(), MainActions::scaleText(scales.at(2)));
    back->trigger();
    QCOMPARE(n.settings().Scale, scales.at(1));
    back->trigger();
    QCOMPARE(n.settings().Scale, scales.at(0));
    // Three steps back (the key and then two triggers) show the views in reverse, ending at the
    // first set.
    QCOMPARE(shownViews(shown), (QStringList{views.at(2), views.at(1), views.at(0)}));
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());
    // Nothing further back: the action is off and the key changes nothing.
    QVERIFY(navigation.handleKey(Qt::Key_Comma, {}));
    QCOMPARE(shown.size(), 3);

    shown.clear();
    // Three forwards replay every view after the first set, ending on user set 1 with its scale of
    // 0.
    for (int i = 0; i < 3; ++i)
        forward->trigger();
    QCOMPARE(shownViews(shown), views.mid(1));
    QCOMPARE(n.settings().ViewKind, int(ViewUserSet));
    QCOMPARE(n.settings().UserSetIndex, 1);
    QCOMPARE(n.settings().Scale, scales.at(3));
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
}

// After a rescan the view the settings name is built again, unrecorded, at the same scroll
// position; also when the start-up showed none (its scan failed).
void TestNavigationController::rebuildAfterARescan()
{
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    // The window is shown and exposed so the scroll area gets real geometry and a scroll range.
    n.parts.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&n.parts.window));
    NavigationController &navigation = *n.controller;
    QSignalSpy shown(&navigation, &NavigationController::viewShown);
    QSignalSpy titles(&navigation, &NavigationController::titleChanged);
    // No set stored: the first one.
    QVERIFY(n.settings().LastCollection.isEmpty());
    // With no stored set, the rebuild is expected to fall back to the first set's caption.
    const QString key = n.parts.session.catalogue().setCaption(0);
    navigation.rebuildKeepingScroll();
    QCOMPARE(shownViews(shown), QStringList{view(ViewSet, key)});
    QVERIFY(!titles.isEmpty());

    // Scale 35 is applied before scrolling, and the test asserts the middle position is above 0.
    navigation.applyScale(35);
    n.scrollBar()->setValue(n.scrollBar()->maximum() / 2);
    const int scroll = n.scrollBar()->value();
    QVERIFY(scroll > 0);
    navigation.rebuildKeepingScroll();
    // The second rebuild shows the same set again and keeps the scroll value exactly.
    QCOMPARE(shownViews(shown), (QStringList{view(ViewSet, key), view(ViewSet, key)}));
    QCOMPARE(n.scrollBar()->value(), scroll);
    // Neither rebuild adds to the history.
    QVERIFY(navigation.history().entries().isEmpty());
}

void TestNavigationController::rarityFilter_data()
{
    // Bit r of the mask matches NFilterCommon, NFilterRare and NFilterUnique for r = 0, 1, 2, as
    // the check below reads them.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("triggered");
    QTest::addColumn<int>("mask");
    // Rare off clears bit 1: 7 becomes 5.
    QTest::newRow("rare off") << 7 << QStringList{u"NFilterRare"_s} << 5;
    QTest::newRow("rare off and on") << 7 << QStringList{u"NFilterRare"_s, u"NFilterRare"_s} << 7;
    // Common off gives 6 and rare off gives 4. Unique off would leave 0, so the mask stays at 4.
    QTest::newRow("the last rarity stays")
        << 7 << QStringList{u"NFilterCommon"_s, u"NFilterRare"_s, u"NFilterUnique"_s} << 4;
    // The menu's "all" entry and the tool button both set all three bits, from 1 and from 2.
    QTest::newRow("all from the menu") << 1 << QStringList{u"NFilterAll"_s} << 7;
    QTest::newRow("the tool button shows all") << 2 << QStringList{u"ActionFilter"_s} << 7;
    // Stored 0 is treated as all rarities, so turning unique off leaves 3.
    QTest::newRow("a stored mask out of range") << 0 << QStringList{u"NFilterUnique"_s} << 3;
}

// Each entry changes the stored mask, the grid's filter and the check marks together.
void TestNavigationController::rarityFilter()
{
    QFETCH(int, stored);
    QFETCH(QStringList, triggered);
    QFETCH(int, mask);
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    // Stored before the first view is shown, so the grid starts from that mask.
    n.settings().Filter = stored;
    n.controller->showCurrentView();
    for (const QString &name : triggered)
        n.action(name)->trigger();
    QCOMPARE(n.settings().Filter, mask);
    QCOMPARE(n.parts.cardGrid->look().filterMask, mask);
    const QStringList entries{u"NFilterCommon"_s, u"NFilterRare"_s, u"NFilterUnique"_s};
    // Each rarity's check mark must equal its bit in the resulting mask.
    for (int r = 0; r < 3; ++r)
        QCOMPARE(n.action(entries.at(r))->isChecked(), bool(mask & (1 << r)));
}

void TestNavigationController::ownershipFilter_data()
{
    // Ownership choice 0 means all cards, 1 owned and 2 missing, following the entries list in the
    // test.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("rarities");
    QTest::addColumn<QStringList>("triggered");
    QTest::addColumn<int>("choice");
    QTest::newRow("stored all") << 0 << 7 << QStringList{} << 0;
    QTest::newRow("stored missing") << 2 << 7 << QStringList{} << 2;
    // Stored 7 is outside 0–2 and is read as 0.
    QTest::newRow("stored out of range") << 7 << 7 << QStringList{} << 0;
    QTest::newRow("owned") << 0 << 7 << QStringList{u"NFilterOwned"_s} << 1;
    QTest::newRow("missing") << 0 << 7 << QStringList{u"NFilterMissing"_s} << 2;
    QTest::newRow("missing, then all cards") << 0 << 7 << QStringList{u"NFilterMissing"_s, u"NFilterAllCards"_s} << 0;
    QTest::newRow("missing rare cards") << 0 << 2 << QStringList{u"NFilterMissing"_s} << 2;
    // The rarities' "all" entry and the tool button change the rarity mask but leave the ownership
    // choice alone.
    QTest::newRow("the rarities' all keeps the ownership") << 1 << 1 << QStringList{u"NFilterAll"_s} << 1;
    QTest::newRow("the tool button keeps the ownership") << 2 << 2 << QStringList{u"ActionFilter"_s} << 2;
}

// Each ownership entry changes the stored choice, the grid and the check marks together, and
// the grid shows exactly the slots both filters let through.
void TestNavigationController::ownershipFilter()
{
    QFETCH(int, stored);
    QFETCH(int, rarities);
    QFETCH(QStringList, triggered);
    QFETCH(int, choice);
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    n.settings().OwnershipFilter = stored;
    n.settings().Filter = rarities;
    // The filter is shown before the view, in that order, ahead of the triggers.
    n.controller->showFilter();
    n.controller->showCurrentView();
    for (const QString &name : triggered)
        n.action(name)->trigger();
    // Compared through sanitize, because an out-of-range stored value may remain in the settings.
    QCOMPARE(OwnershipFilter::sanitize(n.settings().OwnershipFilter), choice);
    QCOMPARE(n.parts.cardGrid->look().ownership, choice);
    const QStringList entries{u"NFilterAllCards"_s, u"NFilterOwned"_s, u"NFilterMissing"_s};
    for (int o = 0; o < 3; ++o)
        QCOMPARE(n.action(entries.at(o))->isChecked(), o == choice);

    const ViewContent &view = n.parts.cardGrid->view();
    const int mask = n.settings().Filter;
    int owned = 0;
    int missing = 0;
    for (int i = 0; i < view.cards.size(); ++i) {
        const CardSlot &slot = view.cards.at(i);
        // In the demo, a slot counts as owned when it has a file.
        const bool isOwned = !slot.file.isEmpty();
        (isOwned ? owned : missing) += (slot.rarityBit & mask) ? 1 : 0;
        // A slot must show when its rarity passes and either all cards are chosen or its ownership
        // matches. With choice 2, a missing slot gives (false == false), so it shows.
        const bool shown = (slot.rarityBit & mask) && (choice == 0 || (choice == 1) == isOwned);
        // A null slot rectangle means the grid hides that slot.
        QCOMPARE(!n.parts.cardGrid->slotRect(i).isNull(), shown);
    }
    // The demo's first set has cards of both kinds, so each choice shows something different.
    QVERIFY(owned > 0);
    QVERIFY(missing > 0);
}

void TestNavigationController::chooseGame_data()
{
    QTest::addColumn<bool>("scanning");
    QTest::addColumn<QString>("filter");  // typed into the dialog's filter field
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a game chosen") << false << QString() << true;
    QTest::newRow("a filter matching no game") << false << u"нет такой игры"_s << true;
    QTest::newRow("cancelled, the filter remembered") << false << u"др"_s << false;
    QTest::newRow("no dialog while a scan runs") << true << QString() << true;
}

// "Выбрать игру": the chosen game's view, recorded; the filter kept whatever the answer; nothing
// at all during a scan.
void TestNavigationController::chooseGame()
{
    QFETCH(bool, scanning);
    QFETCH(QString, filter);
    QFETCH(bool, accepted);
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    n.controller->showCurrentView();
    // With a scan marked as running, the action is expected to open no dialog at all.
    n.parts.session.setScanRunning(scanning);
    QString chosen;
    ModalWatcher watcher;
    // Called for each modal the watcher sees. Anything other than the select-game dialog is
    // ignored.
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFormSelectGame *>(modal);
        if (!dialog)
            return;
        if (!filter.isEmpty()) {
            // Presses BitBtn2 before typing the filter. The stored ShowFilter is then expected to
            // be on exactly when a filter was typed.
            dialog->findChild<QPushButton *>(u"BitBtn2"_s)->click();
            dialog->findChild<QLineEdit *>(u"EditFilter"_s)->setText(filter);
        }
        // Read after filtering, so a filter matching no game leaves chosen empty.
        chosen = dialog->chosenGameId();
        // A rejected dialog must still store the typed filter, which the SelectGameFilter check
        // confirms.
        if (!accepted)
            dialog->reject();
    };
    QSignalSpy shown(n.controller.get(), &NavigationController::viewShown);
    n.action(u"ActionSelectGame"_s)->trigger();
    QCOMPARE(watcher.seen.size(), scanning ? 0 : 1);
    if (!scanning)
        QCOMPARE(watcher.seen.first().objectName, u"TFormSelectGame"_s);
    QCOMPARE(n.settings().SelectGameFilter, filter);
    QCOMPARE(n.settings().ShowFilter, !filter.isEmpty());
    const bool viewed = !scanning && accepted && !chosen.isEmpty();
    // A game is expected to be chosen only when no filter was typed: in "a filter matching no
    // game", the dialog is accepted yet chosen is empty and nothing is shown.
    QCOMPARE(viewed, !scanning && accepted && filter.isEmpty());
    QCOMPARE(shownViews(shown), viewed ? QStringList{view(ViewGame, chosen)} : QStringList());
    // An accepted choice records the view it left, one entry. Otherwise the history stays empty.
    QCOMPARE(n.controller->history().entries().size(), viewed ? 1 : 0);
}

void TestNavigationController::scaleKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("typed");  // sent to the grid as a key press, not to handleKey
    QTest::addColumn<int>("step");    // -1: not a command, the scale stays
    // Keys 1 to 5 pick scales 5, 15, 25, 35 and 0.
    QTest::newRow("1") << int(Qt::Key_1) << false << 5;
    QTest::newRow("2") << int(Qt::Key_2) << false << 15;
    QTest::newRow("3") << int(Qt::Key_3) << false << 25;
    QTest::newRow("4") << int(Qt::Key_4) << false << 35;
    QTest::newRow("5") << int(Qt::Key_5) << false << 0;
    QTest::newRow("4 typed in the grid") << int(Qt::Key_4) << true << 35;
    QTest::newRow("not a command") << int(Qt::Key_7) << false << -1;
}

void TestNavigationController::scaleKeys()
{
    QFETCH(int, key);
    QFETCH(bool, typed);
    QFETCH(int, step);
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    // 10 is none of the key scales, so any change is visible and "not a command" can prove the
    // scale stayed.
    n.settings().Scale = 10;
    n.controller->showCurrentView();
    if (typed)
        QTest::keyClick(n.parts.scrollBox->viewport(), Qt::Key(key));
    else
        QCOMPARE(n.controller->handleKey(key, {}), step >= 0);
    const int expected = step >= 0 ? step : 10;
    QCOMPARE(n.settings().Scale, expected);
    QCOMPARE(n.parts.cardGrid->look().step, expected);
    if (step >= 0)
        QCOMPARE(n.labelScale(), MainActions::scaleText(step));
    // Scale changes add nothing to the history.
    QVERIFY(n.controller->history().entries().isEmpty());
}

void TestNavigationController::doubleClickJump_data()
{
    QTest::addColumn<int>("from");      // the kind of view double-clicked in
    QTest::addColumn<bool>("owned");    // on a card the user has, or one lacked
    QTest::addColumn<bool>("enabled");  // GoDblClick
    QTest::addColumn<int>("to");        // the kind shown after; 0 none
    QTest::newRow("set to game") << int(ViewSet) << true << true << int(ViewGame);
    QTest::newRow("game to set") << int(ViewGame) << true << true << int(ViewSet);
    QTest::newRow("a card the user lacks") << int(ViewSet) << false << true << 0;
    QTest::newRow("GoDblClick off") << int(ViewSet) << true << false << 0;
}

// The jump waits for the double-click to be handled, then records the view it leaves.
void TestNavigationController::doubleClickJump()
{
    QFETCH(int, from);
    QFETCH(bool, owned);
    QFETCH(bool, enabled);
    QFETCH(int, to);
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    // Shown and exposed so the slot rectangles, and the points clicked in them, have real
    // geometry.
    n.parts.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&n.parts.window));
    n.settings().GoDblClick = enabled;
    NavigationController &navigation = *n.controller;
    if (from == ViewGame)
        navigation.showGame(n.firstGame());
    else
        navigation.showCurrentView();
    CardGrid *grid = n.parts.cardGrid;
    const QList<CardSlot> &cards = grid->view().cards;
    int slot = -1;
    // Picks the first slot whose source index matches the wanted ownership: source >= 0 for an
    // owned card.
    for (int i = 0; i < cards.size() && slot < 0; ++i) {
        if ((cards.at(i).source >= 0) == owned)
            slot = i;
    }
    QVERIFY(slot >= 0);
    // Copied, because cards refers to the grid's current view, which the jump replaces.
    const CardSlot clicked = cards.at(slot);
    // The item the jump is expected to record as the one history entry.
    const THistoryItem left = navigation.currentHistoryItem();
    QSignalSpy shown(&navigation, &NavigationController::viewShown);

    const QPoint at = grid->slotRect(slot).center();
    // A press and then a double-click at the same point make the full double-click sequence the
    // grid receives.
    QTest::mouseClick(grid, Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid, Qt::LeftButton, {}, at);
    // Right after the double-click nothing is shown yet, and the view kind is unchanged.
    QCOMPARE(shown.size(), 0);
    QCOMPARE(n.settings().ViewKind, from);
    // Running the event loop lets the deferred jump happen.
    QCoreApplication::processEvents();
    if (to == 0) {
        QCOMPARE(shown.size(), 0);
        QVERIFY(navigation.history().entries().isEmpty());
        return;
    }
    const QString key
        = to == ViewGame ? GameIdOf(clicked.cardName) : clicked.hint.section(u'\r', 0, 0);
    QCOMPARE(shownViews(shown), QStringList{view(to, key)});
    // Exactly one entry, equal to the view that was left.
    QCOMPARE(navigation.history().entries(), QList<THistoryItem>{left});
    QVERIFY(n.action(u"ActionBackward"_s)->isEnabled());
}

void TestNavigationController::settingsReachTheView_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");  // the setting switched over
    QTest::addColumn<bool>("rebuilt");
    // Each row flips one setting on one kind of view. Rebuilt says whether the view must be built
    // again.
    QTest::newRow("set, file names in hints") << int(ViewSet) << u"AddFileNameToHint"_s << true;
    QTest::newRow("set, background colour") << int(ViewSet) << u"ColorMain"_s << false;
    QTest::newRow("game, user pictures") << int(ViewGame) << u"ShowUserCardByGame"_s << true;
    QTest::newRow("game, card hints") << int(ViewGame) << u"ShowCardHint"_s << false;
}

// An apply rebuilds the view only for the keys its contents depend on; a set keeps its scroll.
void TestNavigationController::settingsReachTheView()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(bool, rebuilt);
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    n.parts.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&n.parts.window));
    NavigationController &navigation = *n.controller;
    if (kind == ViewGame)
        navigation.showGame(n.firstGame());
    else
        navigation.showCurrentView();
    // Scale 35 and a middle scroll position make a kept or lost position detectable.
    navigation.applyScale(35);
    QVERIFY(n.scrollBar()->maximum() > 0);
    n.scrollBar()->setValue(n.scrollBar()->maximum() / 2);
    const int scroll = n.scrollBar()->value();
    QVERIFY(scroll > 0);
    // A copy of the view's contents, to compare key and hints after the apply.
    const ViewContent before = n.parts.cardGrid->view();

    // A snapshot taken before the change, so between sees the single flipped key.
    const Settings old = n.settings();
    Settings &s = n.settings();
    if (key == u"AddFileNameToHint"_s)
        s.AddFileNameToHint = !s.AddFileNameToHint;
    else if (key == u"ColorMain"_s)
        s.ColorMain = s.ColorMain == 0x123456 ? 0x654321 : 0x123456;
    else if (key == u"ShowUserCardByGame"_s)
        s.ShowUserCardByGame = !s.ShowUserCardByGame;
    else if (key == u"ShowCardHint"_s)
        s.ShowCardHint = !s.ShowCardHint;
    const SettingsChange change = SettingsChange::between(old, s);
    // Exactly one changed key, so the apply reacts to that key alone.
    QCOMPARE(change.keys(), QStringList{key});

    QSignalSpy shown(&navigation, &NavigationController::viewShown);
    navigation.applySettings(change);
    // A rebuild shows the same key once. A non-rebuilding key shows nothing.
    QCOMPARE(shownViews(shown), rebuilt ? QStringList{view(kind, before.key)} : QStringList{});
    QCOMPARE(n.parts.cardGrid->view().key, before.key);
    QVERIFY(navigation.history().entries().isEmpty());
    if (key == u"AddFileNameToHint"_s) {
        const CardSlot &card = n.parts.cardGrid->view().cards.at(0);
        // Turning on file names adds '\r' and the card's name to the first card's hint.
        QCOMPARE(card.hint, before.cards.at(0).hint + u'\r' + card.cardName);
    }
    if (key == u"ColorMain"_s)
        QCOMPARE(n.parts.scrollBox->viewport()->palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12));
    if (key == u"ShowCardHint"_s)
        QCOMPARE(n.parts.cardGrid->look().showHints, s.ShowCardHint);
    // The scroll position is checked for sets and for views that were not rebuilt. A rebuilt game
    // view is not checked.
    if (kind == ViewSet || !rebuilt)
        QCOMPARE(n.scrollBar()->value(), scroll);
}

void TestNavigationController::replacedListsFoundByName_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("expected");
    const QStringList abc{u"A"_s, u"B"_s, u"C"_s};
    // B at index 1 of A, B, C is at 0 in B, C.
    QTest::newRow("collection moved up") << int(ViewCollection) << abc << 1 << QStringList{u"B"_s, u"C"_s} << 0;
    // A at 0 moves to 2 when the order becomes C, B, A.
    QTest::newRow("collection moved down") << int(ViewCollection) << abc << 0 << QStringList{u"C"_s, u"B"_s, u"A"_s}
                                           << 2;
    // C is gone from A, B, so the view falls back to index 0.
    QTest::newRow("collection gone") << int(ViewCollection) << abc << 2 << QStringList{u"A"_s, u"B"_s} << 0;
    QTest::newRow("user set moved") << int(ViewUserSet) << abc << 0 << QStringList{u"B"_s, u"A"_s} << 1;
    // B is gone from C, A, so index 0 again.
    QTest::newRow("user set gone") << int(ViewUserSet) << abc << 1 << QStringList{u"C"_s, u"A"_s} << 0;
}

// After the lists were replaced, the collection or user set on screen is found again by its name.
void TestNavigationController::replacedListsFoundByName()
{
    QFETCH(int, kind);
    QFETCH(QStringList, before);
    QFETCH(int, shown);
    QFETCH(QStringList, after);
    QFETCH(int, expected);
    Navigation n;
    QVERIFY2(n.parts.ready(), qPrintable(n.parts.error()));
    // Fills the favorites and the user sets with the same names, so either kind can be tested.
    auto replace = [&](const QStringList &names) {
        QList<FavoriteCollection> collections;
        QList<UserSet> sets;
        for (const QString &name : names) {
            collections.append({name, {}});
            sets.append({name, {}});
        }
        n.parts.session.favorites().replace(collections);
        n.parts.session.userSets().sets = sets;
    };
    replace(before);
    NavigationController &navigation = *n.controller;
    navigation.open(kind == ViewCollection ? ViewRequest::collection(shown) : ViewRequest::userSet(shown));
    QCOMPARE(n.parts.cardGrid->view().name, before.at(shown));

    const Settings old = n.settings();
    replace(after);
    SettingsChange change = SettingsChange::between(old, n.settings());
    // between compares the two Settings. The replaced lists are flagged by hand.
    change.listsReplaced = true;
    QSignalSpy shownViewsSpy(&navigation, &NavigationController::viewShown);
    QSignalSpy titles(&navigation, &NavigationController::titleChanged);
    navigation.applySettings(change);
    // The key of a collection or user set view is its index as a number.
    QCOMPARE(shownViews(shownViewsSpy), QStringList{view(kind, QString::number(expected))});
    QCOMPARE(n.settings().ViewKind, kind);
    QCOMPARE(kind == ViewCollection ? n.settings().FavoriteIndex : n.settings().UserSetIndex, expected);
    QCOMPARE(n.parts.cardGrid->view().name, after.at(expected));
    QVERIFY(!titles.isEmpty());
    // The title must begin with the fixed prefix, followed by the name found and " (".
    QVERIFY(titles.last().at(0).toString().startsWith(u"ZP Pictora Viewer - "_s + after.at(expected) + u" ("_s));
}

QTEST_MAIN(TestNavigationController)
#include "tst_navigationcontroller.moc"
