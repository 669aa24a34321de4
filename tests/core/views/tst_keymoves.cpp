/*
 * Checks the key navigation rules of the panel and the card grid as plain functions, with no
 * widgets involved. panelPlaces lists the places a panel shows for a PanelShape, where a place is
 * a group and an item and item -1 is the group's header. panelKey takes a shape, a current place
 * and a Qt key code and returns a PanelStep with the new place, a handled flag and a PanelCommand.
 * gridKey takes a GridShape, the current slot and a key and returns the slot to move to, counting
 * positions over the visible slots only.
 */
#include "core/views/keymoves.h"

#include <QtTest>

using namespace Pictora;
using namespace Pictora::KeyMoves;

// Registers PanelCommand with the meta-type system; without it the addColumn<PanelCommand> column
// and the QFETCH of that type would not compile.
Q_DECLARE_METATYPE(Pictora::KeyMoves::PanelCommand)

// Where the keys move in the navigation panel and in the card grid.
class TestKeyMoves : public QObject
{
    Q_OBJECT

private slots:
    void panelPlacesShown();
    void panel_data();
    void panel();
    void grid_data();
    void grid();
};

namespace {

// Three groups: 3 items open, 2 items closed, 1 item open.
PanelShape threeGroups(bool sideBar = false, int active = 0)
{
    PanelShape shape;
    // Each pair gives a group's item count and whether it is open; in the explorer layout this
    // makes seven places: header 0 with three items, header 1 alone, header 2 with one item.
    shape.groups = {{3, true}, {2, false}, {1, true}};
    shape.sideBar = sideBar;
    shape.activeGroup = active;
    return shape;
}

}  // namespace

void TestKeyMoves::panelPlacesShown()
{
    const QList<PanelPlace> explorer = panelPlaces(threeGroups());
    // Headers carry item -1 and come before their items; group 1 is closed, so only its header
    // appears: 4 + 1 + 2 = 7 places.
    const QList<PanelPlace> expected{{0, -1}, {0, 0}, {0, 1}, {0, 2}, {1, -1}, {2, -1}, {2, 0}};
    QCOMPARE(explorer, expected);
    // A side bar shows the active group's items only, whatever the groups' states.
    const QList<PanelPlace> side = panelPlaces(threeGroups(true, 1));
    // Group 1 is closed but active, so its two items appear, while open groups 0 and 2 show only
    // their headers: 1 + 3 + 1 = 5 places.
    const QList<PanelPlace> expectedSide{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {2, -1}};
    QCOMPARE(side, expectedSide);
}

void TestKeyMoves::panel_data()
{
    QTest::addColumn<bool>("sideBar");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("fromGroup");
    QTest::addColumn<int>("fromItem");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toGroup");
    QTest::addColumn<int>("toItem");
    QTest::addColumn<PanelCommand>("command");
    using C = PanelCommand;
    // Each row gives side bar or not, the active group, the start place as group and item, the
    // key, the expected place and the expected command.
    QTest::newRow("down from a header to its first item") << false << 0 << 0 << -1 << int(Qt::Key_Down) << 0 << 0 << C::None;
    QTest::newRow("down from the last item to the next header") << false << 0 << 0 << 2 << int(Qt::Key_Down) << 1 << -1 << C::None;
    // The closed group's items are skipped, so down from header 1 lands on header 2, the next
    // place in panelPlaces order.
    QTest::newRow("down over a closed group") << false << 0 << 1 << -1 << int(Qt::Key_Down) << 2 << -1 << C::None;
    QTest::newRow("down stops at the end") << false << 0 << 2 << 0 << int(Qt::Key_Down) << 2 << 0 << C::None;
    // Up from header 1 goes to (0, 2), the last item of the open group above.
    QTest::newRow("up from a header to the item above") << false << 0 << 1 << -1 << int(Qt::Key_Up) << 0 << 2 << C::None;
    QTest::newRow("up stops at the top") << false << 0 << 0 << -1 << int(Qt::Key_Up) << 0 << -1 << C::None;
    QTest::newRow("home") << false << 0 << 2 << 0 << int(Qt::Key_Home) << 0 << -1 << C::None;
    QTest::newRow("end") << false << 0 << 0 << 1 << int(Qt::Key_End) << 2 << 0 << C::None;
    // Left or Enter on an open header keeps the place and returns Collapse; Right or Space on a
    // closed header returns Expand.
    QTest::newRow("left closes an open group") << false << 0 << 0 << -1 << int(Qt::Key_Left) << 0 << -1 << C::Collapse;
    QTest::newRow("left on a closed group") << false << 0 << 1 << -1 << int(Qt::Key_Left) << 1 << -1 << C::None;
    QTest::newRow("left from an item to its header") << false << 0 << 0 << 2 << int(Qt::Key_Left) << 0 << -1 << C::None;
    QTest::newRow("right opens a closed group") << false << 0 << 1 << -1 << int(Qt::Key_Right) << 1 << -1 << C::Expand;
    QTest::newRow("right into an open group") << false << 0 << 0 << -1 << int(Qt::Key_Right) << 0 << 0 << C::None;
    QTest::newRow("right on an item") << false << 0 << 0 << 1 << int(Qt::Key_Right) << 0 << 1 << C::None;
    QTest::newRow("enter shows an item") << false << 0 << 0 << 1 << int(Qt::Key_Return) << 0 << 1 << C::Show;
    QTest::newRow("keypad enter shows an item") << false << 0 << 2 << 0 << int(Qt::Key_Enter) << 2 << 0 << C::Show;
    QTest::newRow("space shows an item") << false << 0 << 0 << 0 << int(Qt::Key_Space) << 0 << 0 << C::Show;
    QTest::newRow("enter closes an open group") << false << 0 << 0 << -1 << int(Qt::Key_Return) << 0 << -1 << C::Collapse;
    QTest::newRow("space opens a closed group") << false << 0 << 1 << -1 << int(Qt::Key_Space) << 1 << -1 << C::Expand;
    // Group -1 is not a shown place, so the key is not applied and the first place, header 0, is
    // returned.
    QTest::newRow("nothing chosen: the top") << false << 0 << -1 << -1 << int(Qt::Key_Down) << 0 << -1 << C::None;
    // (1, 0) belongs to closed group 1 and is not shown, so Up is not applied and the result is
    // header 0 rather than (0, 2).
    QTest::newRow("an item of a closed group: the top") << false << 0 << 1 << 0 << int(Qt::Key_Up) << 0 << -1 << C::None;
    // In side bar mode active group 1 is walked into although its open flag is false, so down from
    // its header reaches (1, 0).
    QTest::newRow("side bar: down from the active header") << true << 1 << 1 << -1 << int(Qt::Key_Down) << 1 << 0 << C::None;
    QTest::newRow("side bar: down past the active items") << true << 1 << 1 << 1 << int(Qt::Key_Down) << 2 << -1 << C::None;
    // Group 0 is open, yet in side bar mode its items are not places, so down from header 0 goes
    // straight to header 1.
    QTest::newRow("side bar: other groups' items are not shown") << true << 1 << 0 << -1 << int(Qt::Key_Down) << 1 << -1 << C::None;
    // Enter or Right on a header other than the active one returns Activate and keeps the place;
    // on the active header Right enters its first item and Enter returns nothing.
    QTest::newRow("side bar: enter activates a group") << true << 1 << 2 << -1 << int(Qt::Key_Return) << 2 << -1 << C::Activate;
    QTest::newRow("side bar: right activates a group") << true << 1 << 0 << -1 << int(Qt::Key_Right) << 0 << -1 << C::Activate;
    QTest::newRow("side bar: right into the active group") << true << 1 << 1 << -1 << int(Qt::Key_Right) << 1 << 0 << C::None;
    QTest::newRow("side bar: enter on the active header") << true << 1 << 1 << -1 << int(Qt::Key_Return) << 1 << -1 << C::None;
    // In side bar mode Left on the active header returns no Collapse.
    QTest::newRow("side bar: left closes nothing") << true << 1 << 1 << -1 << int(Qt::Key_Left) << 1 << -1 << C::None;
}

void TestKeyMoves::panel()
{
    QFETCH(bool, sideBar);
    QFETCH(int, active);
    QFETCH(int, fromGroup);
    QFETCH(int, fromItem);
    QFETCH(int, key);
    QFETCH(int, toGroup);
    QFETCH(int, toItem);
    QFETCH(PanelCommand, command);
    const PanelStep step = panelKey(threeGroups(sideBar, active), {fromGroup, fromItem}, key);
    // Every row expects handled to be true, also rows where the place stays, such as at the top or
    // the bottom.
    QVERIFY(step.handled);
    QCOMPARE(step.place.group, toGroup);
    QCOMPARE(step.place.item, toItem);
    QCOMPARE(step.command, command);
}

void TestKeyMoves::grid_data()
{
    // visible holds the slot numbers shown, in view order; from and to are slot numbers, not
    // positions within visible.
    QTest::addColumn<QList<int>>("visible");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // Ten slots in rows of four, two rows to a page.
    QList<int> ten;
    for (int i = 0; i < 10; ++i)
        ten.append(i);
    // With four columns the ten slots take positions 0 to 3, 4 to 7, and 8 and 9.
    QTest::newRow("right") << ten << 4 << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("right wraps to the next row") << ten << 4 << 3 << int(Qt::Key_Right) << 4;
    QTest::newRow("right stops at the last") << ten << 4 << 9 << int(Qt::Key_Right) << 9;
    QTest::newRow("left stops at the first") << ten << 4 << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("down one row") << ten << 4 << 1 << int(Qt::Key_Down) << 5;
    // 7 + 4 = 11 is past the end, so down goes to the last slot, 9, in the short row.
    QTest::newRow("down into the short last row") << ten << 4 << 7 << int(Qt::Key_Down) << 9;
    // 8 is already in the last row, so down keeps 8 instead of clamping to 9.
    QTest::newRow("down in the last row stays") << ten << 4 << 8 << int(Qt::Key_Down) << 8;
    QTest::newRow("up one row") << ten << 4 << 9 << int(Qt::Key_Up) << 5;
    QTest::newRow("up in the first row stays") << ten << 4 << 2 << int(Qt::Key_Up) << 2;
    // A page is rowsPerPage 2 times four columns, 8 positions: 1 + 8 = 9.
    QTest::newRow("page down") << ten << 4 << 1 << int(Qt::Key_PageDown) << 9;
    QTest::newRow("page up") << ten << 4 << 9 << int(Qt::Key_PageUp) << 1;
    // 5 − 8 would be negative, so page up clamps to position 0.
    QTest::newRow("page up stops at the first") << ten << 4 << 5 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("home") << ten << 4 << 6 << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << ten << 4 << 2 << int(Qt::Key_End) << 9;
    // from -1 is no slot: the key is not applied and the first shown slot is returned.
    QTest::newRow("no current slot: the first") << ten << 4 << -1 << int(Qt::Key_Down) << 0;
    // A key that is no move returns from unchanged, not -1.
    QTest::newRow("not a move") << ten << 4 << 6 << int(Qt::Key_A) << 6;
    // The filter hides slots 1 and 2: the shown slots close up.
    const QList<int> filtered{0, 3, 4, 5, 6, 7, 8, 9};
    // Slot 3 sits at position 1 of filtered, so right from position 0 gives slot 3.
    QTest::newRow("right over hidden slots") << filtered << 4 << 0 << int(Qt::Key_Right) << 3;
    // Down from position 0 goes to position 4, which holds slot 6.
    QTest::newRow("down counts shown slots") << filtered << 4 << 0 << int(Qt::Key_Down) << 6;
    // Slot 2 is not in visible; like -1 it gives the first shown slot, and Left is not applied.
    QTest::newRow("a hidden slot: the first shown") << filtered << 4 << 2 << int(Qt::Key_Left) << 0;
    // With nothing visible the result is -1, even from slot 0.
    QTest::newRow("nothing shown") << QList<int>() << 4 << 0 << int(Qt::Key_Right) << -1;
    // With one column each row is a single slot, so down adds one.
    QTest::newRow("one column") << ten << 1 << 3 << int(Qt::Key_Down) << 4;
}

void TestKeyMoves::grid()
{
    QFETCH(QList<int>, visible);
    QFETCH(int, columns);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    GridShape shape;
    shape.visible = visible;
    shape.columns = columns;
    // rowsPerPage is 2 for every row; the page rows rely on it.
    shape.rowsPerPage = 2;
    QCOMPARE(gridKey(shape, from, key), to);
}

// No application object is created: the functions under test take only plain values and key codes.
QTEST_APPLESS_MAIN(TestKeyMoves)
#include "tst_keymoves.moc"
