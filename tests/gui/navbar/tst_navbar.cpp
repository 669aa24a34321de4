/*
 * Checks the NavBar panel's geometry on a three-group catalogue from threeGroups. The first test
 * runs every look with each group active and large icons on: the headers of the two groups with
 * icons must be at least as tall as the icon, every header must lie inside the viewport without
 * overlapping the one above, and the active group's items must not touch any header. The second
 * test raises the application font, then checks that headers are at least as tall as bold text and
 * items as tall as regular text. Both tests call build, setLook and setActiveGroup in that order
 * and only then read headerRect and itemRect.
 */
#include "core/catalogue/catalogue.h"
#include "gui/navbar/navbar.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The navigation panel's geometry in its seven looks.
class TestNavBar : public QObject
{
    Q_OBJECT

private slots:
    // One row for each look from 0 to LookCount - 1 with each of the three groups active, so 3 ×
    // LookCount rows.
    void largeIconsFitHeaders_data();
    void largeIconsFitHeaders();
    void largeTextFits_data();
    void largeTextFits();
};

namespace {

// Draws a filled ellipse inset by 2 px on a transparent square, so the icon has content at the
// size asked for. For size 32 the ellipse fills the 28 × 28 rectangle starting at (2, 2).
QImage groupIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setBrush(Qt::blue);
    p.drawEllipse(image.rect().adjusted(2, 2, -2, -2));
    return image;
}

// Three groups of three sets: the first two with large icons, the last without.
Catalogue threeGroups(int iconSize)
{
    Catalogue catalogue;
    // Two icons: groups 0 and 1 point at them by index, and group 2 gets -1.
    catalogue.groupIcons = {groupIcon(iconSize), groupIcon(iconSize)};
    catalogue.iconNames = {u"ONE"_s, u"TWO"_s};
    for (int g = 0; g < 3; ++g) {
        CatalogueGroup group;
        group.caption = u"Группа %1"_s.arg(g + 1);
        group.iconIndex = g < 2 ? g : -1;
        for (int s = 0; s < 3; ++s) {
            // Each set's index is the size of setLists before it is appended, so group g, set s
            // gets 3g + s. Group 1, set 2 gets 5.
            group.setIndexes.append(int(catalogue.setLists.size()));
            // Each set list holds only its caption and no cards.
            catalogue.setLists.append(QStringList{u"Сет %1.%2"_s.arg(g + 1).arg(s + 1)});
            // setItems grows with setLists, one state per set.
            catalogue.setItems.append(SetItemState());
        }
        catalogue.groups.append(group);
        // groupLinks and groupClasses get one entry per group, so they stay parallel with groups.
        catalogue.groupLinks.append(QString());
        catalogue.groupClasses.append(GroupClassZP);
    }
    return catalogue;
}

}  // namespace

void TestNavBar::largeIconsFitHeaders_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("activeGroup");
    for (int style = 0; style < NavBar::LookCount; ++style) {
        for (int active : {0, 1, 2})
            QTest::addRow("look %d, group %d active", style, active) << style << active;
    }
}

void TestNavBar::largeIconsFitHeaders()
{
    QFETCH(int, style);
    QFETCH(int, activeGroup);
    constexpr int IconSize = 32;
    const Catalogue catalogue = threeGroups(IconSize);
    NavBar navBar;
    // A fixed 180 × 400 panel gives the containment check a known area.
    navBar.resize(180, 400);
    navBar.show();
    navBar.build(catalogue);
    NavBar::Look look;
    look.style = style;
    look.showLargeIcons = true;
    navBar.setLook(look);
    navBar.setActiveGroup(activeGroup);

    // The viewport, not the whole widget, is the area each header must fit in.
    const QRect area = navBar.viewport()->rect();
    // Starts null, and a null QRect intersects nothing, so group 0 passes the overlap check.
    QRect previous;
    for (int g = 0; g < navBar.groupCount(); ++g) {
        const QRect header = navBar.headerRect(g);
        QVERIFY2(!header.isNull(), qPrintable(u"group %1"_s.arg(g)));
        // Only groups 0 and 1 have icons. Group 2 is checked separately below.
        if (g < 2)
            QVERIFY2(header.height() >= IconSize, qPrintable(u"group %1: %2"_s.arg(g).arg(header.height())));
        QVERIFY2(area.contains(header), qPrintable(u"group %1 outside the panel"_s.arg(g)));
        QVERIFY2(!header.intersects(previous), qPrintable(u"group %1 overlaps the one above"_s.arg(g)));
        previous = header;
    }
    // The group without an icon keeps the look's own header height.
    QVERIFY(navBar.headerRect(2).height() < IconSize);
    // The active group's items lie between the headers.
    for (int i = 0; i < navBar.itemCount(activeGroup); ++i) {
        // Every item of the open group must have geometry and stay clear of all three headers.
        const QRect item = navBar.itemRect(activeGroup, i);
        QVERIFY(!item.isNull());
        for (int g = 0; g < navBar.groupCount(); ++g)
            QVERIFY(!item.intersects(navBar.headerRect(g)));
    }
}

void TestNavBar::largeTextFits_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("pointSize");
    // Two looks at three point sizes give six rows.
    for (int style : {0, 4}) {
        for (int size : {9, 16, 24})
            QTest::addRow("look %d, %d pt", style, size) << style << size;
    }
}

// The panel takes its text size from the application's font: every caption has its full height.
void TestNavBar::largeTextFits()
{
    QFETCH(int, style);
    QFETCH(int, pointSize);
    // Keeps the original application font so it can be restored for the rows that follow.
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSize(pointSize);
    // Set before the NavBar is constructed and built, so the panel picks up the large font.
    QApplication::setFont(large);
    const Catalogue catalogue = threeGroups(16);
    NavBar navBar;
    navBar.resize(180, 600);
    navBar.show();
    navBar.build(catalogue);
    NavBar::Look look;
    look.style = style;
    navBar.setLook(look);
    // Captions are measured in bold and items in the regular face, giving the two minimum heights.
    QFont bold = large;
    bold.setBold(true);
    const int itemText = QFontMetrics(large).height();
    const int headerText = QFontMetrics(bold).height();
    // Restored before any check: a failing QVERIFY returns at once and would otherwise leave the
    // large font in place for later rows.
    QApplication::setFont(before);
    for (int g = 0; g < navBar.groupCount(); ++g)
        QVERIFY2(navBar.headerRect(g).height() >= headerText, qPrintable(u"group %1"_s.arg(g)));
    // Only the first item of group 0 is measured against the item text height.
    const QRect item = navBar.itemRect(0, 0);
    QVERIFY(!item.isNull());
    QVERIFY2(item.height() >= itemText, qPrintable(u"%1 < %2"_s.arg(item.height()).arg(itemText)));
}

QTEST_MAIN(TestNavBar)
#include "tst_navbar.moc"
