/*
 * Tests the user sets controller on its own, with no main window built around it. MySets puts two
 * pictures in the collection folder and gives the session two sets, "Первый" and "Второй". It then
 * builds the controller on a shown window and logs each signal the controller emits, in order, as
 * a string in signalsSeen. Each test drives one entry point: applying settings, clicking a panel
 * item, viewShown, double-clicks, menu actions, edits or the new-set dialog. It then compares the
 * log, the sets in the session, the panel and the grid with what that entry point should produce.
 */
#include "gui/common/controllerparts.h"
#include "common/modalwatcher.h"
#include "core/catalogue/cardname.h"
#include "core/session/settingschange.h"
#include "gui/usersets/gridinput.h"
#include "gui/usersets/usersetscontroller.h"
#include "gui/common/dialogdriver.h"
#include "gui/mainwindow/statuscountslabel.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QImage>
#include <QMenu>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// My sets' controller on its own: it edits my sets and says so, asks for views and keeps the
// panel's user group; the test puts the views on the grid.
class TestUserSetsController : public QObject
{
    Q_OBJECT

private slots:
    void userGroupFollowsSettings_data();
    void userGroupFollowsSettings();
    void panelItemAsksForItsSet();
    void viewShownRefreshesTheHint();
    void doubleClick_data();
    void doubleClick();
    void menuJumps_data();
    void menuJumps();
    void edits_data();
    void edits();
    void newUserSet_data();
    void newUserSet();
    void addNotice_data();
    void addNotice();
};

namespace {

// Turns a request into one string, so that expected and seen requests can be compared as
// QStringLists. The first arg fills %1 with the kind, and the three-argument arg fills %2 to %4.
// For example, key "1" with force set and history not Skip gives "view <kind> 1 forced", with no "
// unrecorded".
QString describe(const ViewRequest &r)
{
    return u"view %1 %2%3%4"_s.arg(r.kind)
        .arg(r.key, r.force ? u" forced"_s : QString(),
             r.history == ViewRequest::History::Skip ? u" unrecorded"_s : QString());
}

// Built again even when on screen, and recorded: the jumps of a double-click.
ViewRequest forced(ViewRequest request)
{
    // The request is taken by value and only force is set, so its history, and whether describe
    // prints " unrecorded", stays as the caller built it.
    request.force = true;
    return request;
}

// Fixture shared by every test. Every failed step in the constructor returns early and leaves
// controller null, so tests check ready() first and report parts.error().
struct MySets {
    TestSupport::ControllerParts parts;
    std::unique_ptr<UserSetsController> controller;
    // One entry per signal, in the order emitted: viewRequested through describe, the other
    // signals by their own names.
    QStringList signalsSeen;
    QString game;      // the game of the card-named picture
    QStringList first;  // the pictures of the first set

    // The order matters. The window must be shown and exposed, and the pictures written, before
    // the controller is built over the session's sets.
    MySets()
    {
        parts.window.resize(900, 900);
        parts.window.show();
        if (!parts.ready() || !QTest::qWaitForWindowExposed(&parts.window))
            return;
        const Catalogue &catalogue = parts.session.catalogue();
        // The game id comes from the second line of the catalogue's first set list, taking the
        // text before its first '='. value() returns empty values instead of failing when the list
        // is short.
        game = GameIdOf(catalogue.setLists.value(0).value(1).section(u'=', 0, 0));
        // A picture named like a card of the game, one that is not a card, one that is gone.
        first = {u"MY_1_1_"_s + game + u".JPG"_s, u"PLAIN.JPG"_s, u"GONE_1_1_5.JPG"_s};
        // Only the first two entries of `first` are written to disk, with mixed-case names, while
        // the set stores them in capitals. "GONE_1_1_5.JPG" never exists as a file.
        for (const QString &name : {u"My_1_1_"_s + game + u".jpg"_s, u"Plain.jpg"_s}) {
            QImage image(126, 168, QImage::Format_RGB32);
            image.fill(Qt::darkMagenta);
            // A failed save returns before the controller exists, so ready() reports it.
            if (!image.save(settings().ScanDir + name, "JPG"))
                return;
        }
        UserSets &sets = parts.session.userSets();
        sets.caption = u"Картинки"_s;
        sets.sets = {{u"Первый"_s, first}, {u"Второй"_s, {}}};
        // Set before construction, so that buildUserGroup already sees the group expanded.
        settings().UserSetExpanded = true;
        // The parts hand over the window, the select-game action, the navigation bar and the card
        // grid; the last member is left empty.
        controller = std::make_unique<UserSetsController>(
            parts.session,
            UserSetsController::Parts{&parts.window, parts.actions->selectGame, parts.navBar, parts.cardGrid, {}});
        // The connections are made before buildUserGroup and before any test acts, so no emission
        // is missed.
        QObject::connect(controller.get(), &UserSetsController::viewRequested,
                         [this](const ViewRequest &r) { signalsSeen.append(describe(r)); });
        QObject::connect(controller.get(), &UserSetsController::collectionsChanged,
                         [this] { signalsSeen.append(u"collectionsChanged"_s); });
        QObject::connect(controller.get(), &UserSetsController::viewEdited,
                         [this] { signalsSeen.append(u"viewEdited"_s); });
        // Notices go straight to the status bar, where addNotice reads them back.
        QObject::connect(controller.get(), &UserSetsController::notice, parts.statusBar,
                         &MainStatusBar::showNotice);
        // Fills the panel's user group from the sets above. Tests then expect the caption
        // "Картинки" and two items.
        controller->buildUserGroup();
    }

    bool ready() const { return controller != nullptr; }
    Settings &settings() { return parts.session.settings(); }
    UserSets &userSets() { return parts.session.userSets(); }
    QAction *action(const QString &name) { return parts.window.findChild<QAction *>(name); }
    int userGroup() const { return parts.navBar->userGroupIndex(); }

    // The views as the navigation would show them, the pictures read unless told not to wait.
    void showUserSet(int index, bool wait = true)
    {
        // Mirrors what the navigation does. It first stores the view kind and index in the
        // settings, then builds the view and puts it on the grid, and only then calls viewShown
        // with the index as text. With wait false, the grid may still be loading when it returns,
        // and edits relies on that.
        settings().ViewKind = ViewUserSet;
        settings().UserSetIndex = index;
        ViewBuilder builder(parts.session, parts.session.fileResolver());
        const UserSet &set = userSets().sets.at(index);
        parts.cardGrid->setView(builder.userSetView(index, set.name, set.paths));
        controller->viewShown(ViewUserSet, QString::number(index));
        if (wait)
            QTRY_VERIFY(!parts.cardGrid->isLoading());
    }
    void showGame()
    {
        // showGame and showSet only put a view on the grid and never call viewShown.
        // ShowUserCardByGame makes the game view end with the user picture named after this game.
        settings().ViewKind = ViewGame;
        settings().ShowUserCardByGame = true;
        ViewBuilder builder(parts.session, parts.session.fileResolver());
        parts.cardGrid->setView(builder.gameView(game));
        QTRY_VERIFY(!parts.cardGrid->isLoading());
    }
    void showSet()
    {
        settings().ViewKind = ViewSet;
        ViewBuilder builder(parts.session, parts.session.fileResolver());
        // Shows the catalogue's first set, which is not one of my sets. The drop row of edits uses
        // it to check that an edit outside a user set view does nothing.
        parts.cardGrid->setView(builder.setView(parts.session.catalogue().setCaption(0)));
        QTRY_VERIFY(!parts.cardGrid->isLoading());
    }
    QPoint slotCentre(int slot) const { return parts.cardGrid->slotRect(slot).center(); }
    // The press and the release go to the centre of the slot, so the grid takes that slot as the
    // one pressed last. The menu jumps, Delete and the double-click tests act on that slot.
    void press(int slot, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(parts.cardGrid, button, modifiers, slotCentre(slot));
        QTest::mouseRelease(parts.cardGrid, button, modifiers, slotCentre(slot));
    }
};

}  // namespace

// "lists" changes no settings key and only sets listsReplaced. The empty row changes nothing at
// all.
void TestUserSetsController::userGroupFollowsSettings_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("rebuilt");
    QTest::newRow("lists replaced") << u"lists"_s << true;
    QTest::newRow("collection folder") << u"ScanDir"_s << true;
    QTest::newRow("group expanded") << u"UserSetExpanded"_s << true;
    QTest::newRow("a colour") << u"ColorMain"_s << false;
    QTest::newRow("nothing") << QString() << false;
}

// After an apply the user group is built again only when my sets or their folder may differ.
void TestUserSetsController::userGroupFollowsSettings()
{
    QFETCH(QString, change);
    QFETCH(bool, rebuilt);
    MySets m;
    QVERIFY2(m.ready(), qPrintable(m.parts.error()));
    QCOMPARE(m.parts.navBar->groupCaption(m.userGroup()), u"Картинки"_s);
    QCOMPARE(m.parts.navBar->itemCount(m.userGroup()), 2);
    // The sets and caption change in memory before the apply. A rebuild therefore shows 3 items
    // and "Мои", and no rebuild keeps 2 items and "Картинки".
    m.userSets().sets.append({u"Третий"_s, {}});
    m.userSets().caption = u"Мои"_s;
    // A copy is taken before s, a reference to the live settings, is edited, so between() sees
    // exactly one difference.
    const Settings old = m.settings();
    Settings &s = m.settings();
    if (change == u"ScanDir"_s)
        s.ScanDir += u"Sub/"_s;
    else if (change == u"UserSetExpanded"_s)
        s.UserSetExpanded = !s.UserSetExpanded;
    else if (change == u"ColorMain"_s)
        s.ColorMain = 0x123456;
    SettingsChange applied = SettingsChange::between(old, s);
    // listsReplaced is set by hand after between(). The next check shows that keys() leaves it
    // out: the list is empty for "lists" and for "nothing", and holds only the changed key
    // otherwise.
    applied.listsReplaced = change == u"lists"_s;
    QCOMPARE(applied.keys(), change.isEmpty() || change == u"lists"_s ? QStringList() : QStringList{change});
    // Cleared so that only what applySettings emits is checked. A rebuild of the group must emit
    // nothing.
    m.signalsSeen.clear();
    m.controller->applySettings(applied);
    QCOMPARE(m.parts.navBar->itemCount(m.userGroup()), rebuilt ? 3 : 2);
    QCOMPARE(m.parts.navBar->groupCaption(m.userGroup()), rebuilt ? u"Мои"_s : u"Картинки"_s);
    QVERIFY(m.signalsSeen.isEmpty());
}

// A click on an item of the group asks for that set, recorded, built only when not on screen.
void TestUserSetsController::panelItemAsksForItsSet()
{
    MySets m;
    QVERIFY2(m.ready(), qPrintable(m.parts.error()));
    NavBar *navBar = m.parts.navBar;
    // Item 1 is "Второй". Its centre must be inside the viewport, or the click would miss it.
    const QRect item = navBar->itemRect(m.userGroup(), 1);
    QVERIFY(navBar->viewport()->rect().contains(item.center()));
    QTest::mouseClick(navBar->viewport(), Qt::LeftButton, {}, item.center());
    // Exactly one request, built by ViewRequest::userSet(1) with nothing changed, so neither "
    // forced" nor " unrecorded" appears.
    QCOMPARE(m.signalsSeen, QStringList{describe(ViewRequest::userSet(1))});
}

// The hint of the set shown is made anew from its pictures; other views leave the panel alone.
void TestUserSetsController::viewShownRefreshesTheHint()
{
    MySets m;
    QVERIFY2(m.ready(), qPrintable(m.parts.error()));
    NavBar *navBar = m.parts.navBar;
    const QString before = navBar->itemHint(m.userGroup(), 0);
    // Removing the last path, the missing "GONE" picture, changes what presenceHint computes for
    // set 0.
    m.userSets().sets[0].paths.removeLast();
    // Same key "0" but a different kind, so the hint of set 0 must stay as it was.
    m.controller->viewShown(ViewSet, u"0"_s);
    QCOMPARE(navBar->itemHint(m.userGroup(), 0), before);
    m.controller->viewShown(ViewUserSet, u"0"_s);
    QVERIFY(navBar->itemHint(m.userGroup(), 0) != before);
    // The refreshed hint equals presenceHint for set 0, computed over the collection folder.
    QCOMPARE(navBar->itemHint(m.userGroup(), 0), m.userSets().presenceHint(0, m.settings().ScanDir));
}

void TestUserSetsController::doubleClick_data()
{
    // Rows run from a card-named picture with GoDblClick on, through a picture with no game and
    // GoDblClick off, to Ctrl removing a picture even with GoDblClick off. The last row
    // double-clicks the user picture that ends a game view.
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("slot");  // -1: the last slot
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QStringList>("expected");  // after the double-click was handled
    // A placeholder, because m.game is only known once the fixture exists. The test swaps it for
    // the forced game request.
    const QString toGame = u"game"_s;
    QTest::newRow("a card-named picture to its game") << int(ViewUserSet) << 0 << true << false
                                                      << QStringList{toGame};
    QTest::newRow("a picture with no game") << int(ViewUserSet) << 1 << true << false << QStringList();
    QTest::newRow("GoDblClick off") << int(ViewUserSet) << 0 << false << false << QStringList();
    QTest::newRow("Ctrl removes whatever GoDblClick says")
        << int(ViewUserSet) << 1 << false << true << QStringList{u"collectionsChanged"_s, u"viewEdited"_s};
    QTest::newRow("a user picture in a game view to its set")
        << int(ViewGame) << -1 << true << false << QStringList{describe(forced(ViewRequest::userSet(0)))};
}

// Every answer to a double-click waits until the grid has handled it.
void TestUserSetsController::doubleClick()
{
    QFETCH(int, view);
    QFETCH(int, slot);
    QFETCH(bool, enabled);
    QFETCH(bool, ctrl);
    QFETCH(QStringList, expected);
    MySets m;
    QVERIFY2(m.ready(), qPrintable(m.parts.error()));
    // Set before the view is shown, so that the grid is built with the setting in place.
    m.settings().GoDblClick = enabled;
    if (view == ViewGame)
        m.showGame();
    else
        m.showUserSet(0);
    CardGrid *grid = m.parts.cardGrid;
    if (slot < 0)
        slot = grid->slotCount() - 1;
    // Confirms the clicked slot is a user picture: UserPicture in the game view, UserSetPicture in
    // the set view.
    QCOMPARE(grid->view().cards.at(slot).role, view == ViewGame ? SlotRole::UserPicture : SlotRole::UserSetPicture);
    const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    // The press before the double-click carries the same modifiers, so Ctrl already counts when
    // the button goes down.
    m.press(slot, Qt::LeftButton, modifiers);
    // Cleared after the press, so only answers to the double-click are compared.
    m.signalsSeen.clear();
    QTest::mouseDClick(grid, Qt::LeftButton, modifiers, m.slotCentre(slot));
    // Nothing may be emitted while the grid is still inside its double-click handling.
    // processEvents then delivers the deferred answer.
    QVERIFY(m.signalsSeen.isEmpty());
    QCoreApplication::processEvents();
    if (expected == QStringList{u"game"_s})
        expected = {describe(forced(ViewRequest::game(m.game)))};
    QCOMPARE(m.signalsSeen, expected);
    // With Ctrl the clicked path is gone. For example, slot 1 leaves {MY_1_1_<game>.JPG,
    // GONE_1_1_5.JPG}. Without Ctrl the set is unchanged.
    QStringList left = m.first;
    if (ctrl)
        left.removeAt(slot);
    QCOMPARE(m.userSets().sets.at(0).paths, left);
}

void TestUserSetsController::menuJumps_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("entry");
    // queued true means the request appears only after processEvents, not during trigger().
    QTest::addColumn<bool>("queued");
    QTest::newRow("all cards of the picture's game") << int(ViewUserSet) << u"NUserAllGame"_s << false;
    QTest::newRow("the set of a user picture in a game view") << int(ViewGame) << u"NUserGameGoToSet"_s << true;
}

// The menus' jumps ask for the view of the picture pressed last; "Перейти к сету" waits until
// its menu has closed.
void TestUserSetsController::menuJumps()
{
    QFETCH(int, view);
    QFETCH(QString, entry);
    QFETCH(bool, queued);
    MySets m;
    QVERIFY2(m.ready(), qPrintable(m.parts.error()));
    if (view == ViewGame)
        m.showGame();
    else
        m.showUserSet(0);
    // In a game view the user picture is the last slot; in the set view slot 0 is the card-named
    // picture.
    const int slot = view == ViewGame ? m.parts.cardGrid->slotCount() - 1 : 0;
    // The right press makes this slot the one pressed last. Any menu left open is then hidden, so
    // trigger() runs as if its menu had already closed.
    m.press(slot, Qt::RightButton);
    for (QMenu *menu : m.parts.window.findChildren<QMenu *>())
        menu->hide();
    m.signalsSeen.clear();
    m.action(entry)->trigger();
    // NUserAllGame emits at once. NUserGameGoToSet emits nothing until events are processed.
    QCOMPARE(m.signalsSeen.isEmpty(), queued);
    QCoreApplication::processEvents();
    // Only the jump from the game view back to the set is forced; the jump to the picture's game
    // is not.
    const ViewRequest expected = view == ViewGame ? forced(ViewRequest::userSet(0)) : ViewRequest::game(m.game);
    QCOMPARE(m.signalsSeen, QStringList{describe(expected)});
}

void TestUserSetsController::edits_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("loaded");  // the pictures were read before the edit
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("left");  // the set after, as indexes into the one before
    // The string for a request to build set 0 again. A row expects it, instead of viewEdited, when
    // the grid cannot be changed in place.
    const QString rebuilt = describe(ViewRequest::userSet(0).rebuilt());
    // Each `left` lists indexes into `first` that remain, in their new order. Delete of slot 0
    // leaves {1, 2}. The drop of slot 2 onto slot 0 gives {2, 0, 1}. A refused clear or a drop
    // outside a user set view leaves {0, 1, 2}.
    QTest::newRow("delete") << int(ViewUserSet) << u"NUserDelete"_s << true << 0
                            << QStringList{u"collectionsChanged"_s, u"viewEdited"_s} << QList<int>{1, 2};
    QTest::newRow("delete while the pictures load") << int(ViewUserSet) << u"NUserDelete"_s << false << 0
                                                    << QStringList{u"collectionsChanged"_s, rebuilt} << QList<int>{1, 2};
    QTest::newRow("clear, answered no") << int(ViewUserSet) << u"NUserClear"_s << true << int(QMessageBox::No)
                                        << QStringList() << QList<int>{0, 1, 2};
    QTest::newRow("clear, answered yes") << int(ViewUserSet) << u"NUserClear"_s << true << int(QMessageBox::Yes)
                                         << QStringList{u"collectionsChanged"_s, rebuilt} << QList<int>();
    QTest::newRow("drop") << int(ViewUserSet) << u"drop"_s << true << 0 << QStringList{u"collectionsChanged"_s}
                          << QList<int>{2, 0, 1};
    QTest::newRow("drop while the pictures load") << int(ViewUserSet) << u"drop"_s << false << 0
                                                  << QStringList{u"collectionsChanged"_s, rebuilt}
                                                  << QList<int>{2, 0, 1};
    QTest::newRow("drop, not in a user set view")
        << int(ViewSet) << u"drop"_s << true << 0 << QStringList() << QList<int>{0, 1, 2};
}

// Each edit says that my sets changed, then either that the slots changed in place (numbered
// anew) or which view to build again; an edit refused says nothing.
void TestUserSetsController::edits()
{
    QFETCH(int, view);
    QFETCH(QString, edit);
    QFETCH(bool, loaded);
    QFETCH(int, answer);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, left);
    MySets m;
    QVERIFY2(m.ready(), qPrintable(m.parts.error()));
    if (view == ViewSet)
        m.showSet();
    else
        m.showUserSet(0, loaded);
    CardGrid *grid = m.parts.cardGrid;
    // Delete acts on the picture pressed last, so slot 0 is pressed first.
    if (edit == u"NUserDelete"_s)
        m.press(0, Qt::LeftButton);
    // The loading rows depend on the grid still reading pictures here, because showUserSet was
    // told not to wait.
    QCOMPARE(grid->isLoading(), !loaded);
    m.signalsSeen.clear();
    // Answers message boxes with the row's button. Rows that expect no box pass 0, and only Clear
    // must show one.
    ModalWatcher watcher{QMessageBox::StandardButton(answer)};
    if (edit == u"drop"_s)
        emit m.controller->gridInput()->dropped(2, 0);
    else
        m.action(edit)->trigger();
    QCOMPARE(m.signalsSeen, expected);
    QCOMPARE(watcher.seen.size(), edit == u"NUserClear"_s ? 1 : 0);
    QStringList after;
    for (int i : left)
        after.append(m.first.at(i));
    QCOMPARE(m.userSets().sets.at(0).paths, after);
    // When no view request was made, the grid must have been changed in place. Names are compared
    // after the last backslash, and the hints are renumbered from 1. After Delete, for example,
    // they are "# 1" and "# 2" for PLAIN.JPG and GONE_1_1_5.JPG.
    if (view == ViewUserSet && !expected.join(u'|').contains(u"view "_s)) {
        QStringList names;
        QStringList hints;
        for (const CardSlot &slot : grid->view().cards) {
            names.append(slot.cardName);
            hints.append(slot.hint);
        }
        for (QString &name : after)
            name = name.section(u'\\', -1);
        QCOMPARE(names, after);
        for (int i = 0; i < hints.size(); ++i)
            QCOMPARE(hints.at(i), u"# "_s + QString::number(i + 1));
    }
}

void TestUserSetsController::newUserSet_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("typed");
    // "второй" is refused although the set is stored as "Второй", so the check for a taken name
    // ignores case.
    QTest::addColumn<QString>("problem");  // empty: the name is taken
    QTest::newRow("from a picture's menu") << u"BarPopupMenuUser"_s << u"Третий"_s << QString();
    QTest::newRow("from the background's menu") << u"BarPopupMenuBackground"_s << u"Обмен"_s << QString();
    QTest::newRow("a name already there") << u"BarPopupMenuBackground"_s << u"второй"_s << u"Сет «второй» уже есть."_s;
    QTest::newRow("a blank name") << u"BarPopupMenuUser"_s << QString() << u"Введите название сета."_s;
}

// "Новый сет…", last in my sets' menus: a good name appends the empty set to User.dat and the
// panel and shows it; a blank or existing name keeps "OK" disabled and says why.
void TestUserSetsController::newUserSet()
{
    QFETCH(QString, menu);
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    MySets m;
    QVERIFY2(m.ready(), qPrintable(m.parts.error()));
    m.showUserSet(0);
    // The menu is looked up by object name. Its last entry must be NNewUserSet, with a separator
    // just before it.
    auto *popup = m.parts.window.findChild<QMenu *>(menu);
    QVERIFY(popup);
    const QList<QAction *> entries = popup->actions();
    QCOMPARE(entries.constLast()->objectName(), u"NNewUserSet"_s);
    QCOMPARE(entries.constLast()->text(), u"Новый сет…"_s);
    QVERIFY(entries.at(entries.size() - 2)->isSeparator());
    // The menu pops up as a user would open it, and offers the entry.
    const int slot = menu == u"BarPopupMenuUser"_s ? 0 : -1;
    emit m.controller->gridInput()->menuRequested(slot, m.parts.cardGrid->mapToGlobal(QPoint(5, 5)));
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(entries.constLast()->isVisible() && entries.constLast()->isEnabled());
    // Hidden before trigger(), so that the dialog opens with no menu on screen.
    popup->hide();
    m.signalsSeen.clear();
    const int items = m.parts.navBar->itemCount(m.userGroup());
    QString shownProblem;
    bool okEnabled = true;
    bool stayedOpen = false;
    // Runs once for the dialog named FormNewEntry. It clears the preset name, types the row's text
    // and records the OK state and the problem label. If OK leaves the dialog open, it cancels, so
    // the dialog can close in every row.
    TestSupport::DialogDriver driver(u"FormNewEntry"_s, [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), u"Новый сет"_s);
        auto *edit = dialog->findChild<QLineEdit *>(u"EditNewName"_s);
        QCOMPARE(edit->text(), u"Новый сет"_s);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TestSupport::typeText(edit, typed);
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        okEnabled = ok->isEnabled();
        shownProblem = dialog->findChild<QLabel *>(u"LabelNewNameProblem"_s)->text();
        // Clicking a disabled OK does nothing, so the dialog stays visible exactly when the name
        // has a problem.
        ok->click();
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    entries.constLast()->trigger();
    QCOMPARE(driver.runs, 1);
    QCOMPARE(shownProblem, problem);
    QCOMPARE(okEnabled, problem.isEmpty());
    QCOMPARE(stayedOpen, !problem.isEmpty());
    // A refused name must leave the sets, the panel and the signal log untouched.
    if (!problem.isEmpty()) {
        QCOMPARE(m.userSets().count(), 2);
        QCOMPARE(m.parts.navBar->itemCount(m.userGroup()), items);
        QVERIFY(m.signalsSeen.isEmpty());
        return;
    }
    QCOMPARE(m.userSets().count(), 3);
    QCOMPARE(m.userSets().sets.at(2).name, typed);
    QVERIFY(m.userSets().sets.at(2).paths.isEmpty());
    QCOMPARE(m.parts.navBar->itemCount(m.userGroup()), items + 1);
    QCOMPARE(m.parts.navBar->itemCaption(m.userGroup(), items), typed);
    // The new set is announced, then requested as index 2, unforced and recorded.
    QCOMPARE(m.signalsSeen, (QStringList{u"collectionsChanged"_s, describe(ViewRequest::userSet(2))}));
    // saveCollections is expected to return an empty list. User.dat is then read back into a fresh
    // UserSets, to check that the new set and the unchanged caption reached the file.
    QCOMPARE(m.parts.session.saveCollections(), QStringList());
    UserSets written;
    written.load(m.parts.session.filePath(u"User.dat"_s));
    QCOMPARE(written.count(), 3);
    QCOMPARE(written.sets.at(2).name, typed);
    QCOMPARE(written.caption, u"Картинки"_s);
}

void TestUserSetsController::addNotice_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("notice");
    QTest::newRow("a picture the set lacks") << 1 << u"Добавлено в «Второй»"_s;
    QTest::newRow("a picture the set has") << 0 << u"Уже есть в «Первый»"_s;
}

// Adding pictures to one of my sets says what happened in the status bar; the counts stay.
void TestUserSetsController::addNotice()
{
    QFETCH(int, set);
    QFETCH(QString, notice);
    MySets m;
    QVERIFY2(m.ready(), qPrintable(m.parts.error()));
    // Turned off so that no message box follows the file dialog; the notice alone reports the
    // result.
    m.settings().ConfirmUserAdd = false;
    m.showUserSet(set);
    StatusCountsLabel *counts = m.parts.statusBar->counts();
    // The counts are set from the session before the add, so the later check shows the add leaves
    // them as they were.
    counts->setCounts(m.parts.session.statusCounts());
    const QString countsText = counts->text();
    const QString picture = m.settings().ScanDir + u"Plain.jpg"_s;
    TestSupport::DialogDriver driver(u"OpenDialogUser"_s, [&](QDialog *dialog) {
        // Typed into the name field, as a user would: the dialog's list may not be read yet.
        auto *fileDialog = static_cast<QFileDialog *>(dialog);
        fileDialog->setDirectory(QFileInfo(picture).path());
        fileDialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(QFileInfo(picture).fileName());
        dialog->accept();
    });
    m.action(u"NBackgroundAdd"_s)->trigger();
    QCOMPARE(driver.runs, 1);
    // Stored names are in capitals while the file on disk is "Plain.jpg", so the check ignores
    // case. Set 0 already holds PLAIN.JPG, which is why its notice says it is already there.
    QVERIFY(m.userSets().sets.at(set).paths.contains(u"PLAIN.JPG"_s, Qt::CaseInsensitive));
    QCOMPARE(m.parts.statusBar->notice(), notice);
    QCOMPARE(counts->text(), countsText);
    QVERIFY(counts->isVisible());
}

QTEST_MAIN(TestUserSetsController)
#include "tst_usersetscontroller.moc"
