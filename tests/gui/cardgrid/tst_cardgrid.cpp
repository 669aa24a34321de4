#include "core/views/placeholders.h"
#include "gui/cardgrid/cardgrid.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The card grid's layout inside its scroll area.
class TestCardGrid : public QObject
{
    Q_OBJECT

private slots:
    void horizontalScrollBar_data();
    void horizontalScrollBar();
};

namespace {

ViewContent missingCards(int count)
{
    ViewContent view;
    view.name = u"Сет"_s;
    for (int i = 0; i < count; ++i) {
        CardSlot slot;
        slot.cardName = u"CARD%1_0_NA.JPG"_s.arg(i);
        slot.placeholder = PlaceholderCommon;
        slot.hint = u"# %1"_s.arg(i + 1);
        view.cards.append(slot);
    }
    return view;
}

}  // namespace

void TestCardGrid::horizontalScrollBar_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("width");  // inside the scroll area's frame
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("horizontal");
    // At 400% a slot is 504 pixels wide; after the spacing of 8 its right edge is at 512.
    QTest::newRow("400%, one slot, narrow") << 35 << 400 << 1 << true;
    QTest::newRow("400%, many slots, narrow") << 35 << 400 << 6 << true;
    QTest::newRow("400%, one slot, just too narrow") << 35 << 511 << 1 << true;
    QTest::newRow("400%, one slot, just wide enough") << 35 << 512 << 1 << false;
    QTest::newRow("400%, many slots, wide") << 35 << 1200 << 6 << false;
    QTest::newRow("100%, many slots, narrow") << 5 << 160 << 20 << false;
    QTest::newRow("100%, many slots, wide") << 5 << 900 << 20 << false;
}

void TestCardGrid::horizontalScrollBar()
{
    QFETCH(int, step);
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(bool, horizontal);
    QScrollArea area;
    area.setObjectName(u"ScrollBox"_s);
    area.setWidgetResizable(false);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.resize(width + 2 * area.frameWidth(), 900);
    const Placeholders placeholders;
    CardGrid grid(&area, &placeholders);
    CardGrid::Look look;
    look.step = step;
    grid.setLook(look);
    area.show();
    grid.setRelayoutOnResize(true);
    grid.setView(missingCards(count));

    QScrollBar *bar = area.horizontalScrollBar();
    QCOMPARE(bar->isVisible(), horizontal);
    const QRect viewport = area.viewport()->rect();
    int right = 0;
    for (int i = 0; i < grid.slotCount(); ++i)
        right = qMax(right, grid.slotRect(i).right() + 1);
    if (horizontal) {
        QCOMPARE(grid.layoutResult().columns, 1);
        // Scrolled to the end, the whole slot is in view.
        QVERIFY2(bar->maximum() + viewport.width() >= right,
                 qPrintable(u"%1 + %2 < %3"_s.arg(bar->maximum()).arg(viewport.width()).arg(right)));
        bar->setValue(bar->maximum());
        QVERIFY(grid.mapTo(&area, QPoint(right - 1, 0)).x() < area.viewport()->geometry().right() + 1);
    } else {
        QCOMPARE(bar->maximum(), 0);
        QVERIFY2(right <= viewport.width(), qPrintable(u"%1 > %2"_s.arg(right).arg(viewport.width())));
    }
    // The vertical scroll bar is there exactly when the rows need it.
    QCOMPARE(area.verticalScrollBar()->isVisible(), grid.layoutResult().scrollBarAllowance > 0);
    if (area.verticalScrollBar()->isVisible())
        QVERIFY(area.verticalScrollBar()->maximum() + viewport.height() >= grid.layoutResult().contentHeight);
}

QTEST_MAIN(TestCardGrid)
#include "tst_cardgrid.moc"
