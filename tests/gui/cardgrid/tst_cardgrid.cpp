/*
 * Tests the CardGrid inside a QScrollArea in two ways: whether the scroll bars appear for the slot
 * sizes set by the look's step, and how the picture loader fills slots. The loader cases cover a
 * view replaced mid-load, broken or absent files, batches and scroll order. The helpers build
 * ViewContent either with placeholder-only slots or with JPG files written into a temporary
 * folder. GridFixture shows the area and turns on relayout on resize before any view is set. Each
 * loading test then waits on loadingFinished or picturesArrived and checks slot counts, loaded
 * flags and centre pixel colours.
 */
#include "core/views/placeholders.h"
#include "gui/cardgrid/cardgrid.h"

#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The card grid's layout inside its scroll area, and how a view's pictures reach their slots.
class TestCardGrid : public QObject
{
    Q_OBJECT

private slots:
    void horizontalScrollBar_data();
    void horizontalScrollBar();
    void leavingViewDuringLoading();
    void exactCountWhenLoadingEnds_data();
    void exactCountWhenLoadingEnds();
    void batchesFillEverySlot();
    void visibleSlotsFirst();
};

namespace {

// Slots have no file and use the common placeholder; for count 3 the names run CARD0_0_NA.JPG to
// CARD2_0_NA.JPG and the hints run "# 1" to "# 3".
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

// Card pictures of one colour in dir, one slot each; `broken` of them are not pictures at all.
ViewContent pictureCards(const QString &dir, const QString &prefix, int count, QColor colour, int broken = 0)
{
    ViewContent view;
    view.name = prefix;
    // One image is saved under every name, so all good slots of a view show the same colour.
    QImage image(200, 280, QImage::Format_RGB32);
    image.fill(colour);
    for (int i = 0; i < count; ++i) {
        CardSlot slot;
        slot.cardName = u"%1%2_0_NA.JPG"_s.arg(prefix).arg(i);
        slot.file = QDir(dir).filePath(slot.cardName);
        slot.failurePlaceholder = PlaceholderError;
        // The first `broken` slots get a text file instead, so with broken 2 the slots 0 and 1
        // fail to decode and the rest hold pictures.
        if (i < broken) {
            QFile file(slot.file);
            if (!file.open(QIODevice::WriteOnly) || file.write("not a picture") < 0)
                return {};
        } else if (!image.save(slot.file, "JPG")) {
            return {};
        }
        view.cards.append(slot);
    }
    return view;
}

// The card grid in a scroll area of the given size.
struct GridFixture {
    explicit GridFixture(QSize size)
    {
        area.resize(size);
        area.show();
        grid.setRelayoutOnResize(true);
    }
    bool waitForLoading()
    {
        // Returns at once when nothing is loading, because then loadingFinished may never come;
        // otherwise it waits up to 30 seconds for it.
        if (!grid.isLoading())
            return true;
        QSignalSpy finished(&grid, &CardGrid::loadingFinished);
        return finished.wait(30000);
    }
    QScrollArea area;
    const Placeholders placeholders;
    // Declared after area and placeholders, and members are built in declaration order, so both
    // exist when the grid takes pointers to them.
    CardGrid grid{&area, &placeholders};
};

bool isColour(const QPixmap &pixmap, QColor colour)
{
    // Only the centre pixel is sampled, and each channel may differ by up to 15, which leaves room
    // for JPG's lossy colours.
    const QColor pixel = pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
    return qAbs(pixel.red() - colour.red()) < 16 && qAbs(pixel.green() - colour.green()) < 16
        && qAbs(pixel.blue() - colour.blue()) < 16;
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
    // 511 is one pixel short of the 512 the slot needs, so the bar is expected; the next row at
    // exactly 512 fits.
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
    // The horizontal bar starts switched off, so any bar the test sees was turned on once the grid
    // laid out the view.
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame is added on both sides so that the viewport itself is exactly `width` wide.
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
    // right ends one past the rightmost pixel of any slot; a slot at x 8 and 504 wide gives 512.
    for (int i = 0; i < grid.slotCount(); ++i)
        right = qMax(right, grid.slotRect(i).right() + 1);
    if (horizontal) {
        // Too narrow a viewport leaves a single column, whose slot is wider than the view.
        QCOMPARE(grid.layoutResult().columns, 1);
        // Scrolled to the end, the whole slot is in view.
        QVERIFY2(bar->maximum() + viewport.width() >= right,
                 qPrintable(u"%1 + %2 < %3"_s.arg(bar->maximum()).arg(viewport.width()).arg(right)));
        bar->setValue(bar->maximum());
        // After scrolling to the maximum, the slot's last pixel must map left of the viewport's
        // right edge.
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

void TestCardGrid::leavingViewDuringLoading()
{
    QTemporaryDir dir;
    // 300 red pictures keep the loader busy, so the second view arrives while loading is still
    // under way, as the next check confirms.
    const ViewContent old = pictureCards(dir.path(), u"OLD"_s, 300, Qt::red);
    // The new view has 20 blue pictures, of which the first 2 are broken.
    const ViewContent next = pictureCards(dir.path(), u"NEW"_s, 20, Qt::blue, 2);
    QVERIFY(!old.cards.isEmpty() && !next.cards.isEmpty());
    GridFixture f(QSize(1000, 700));
    QSignalSpy finished(&f.grid, &CardGrid::loadingFinished);
    f.grid.setView(old);
    QVERIFY(f.grid.isLoading());
    f.grid.setView(next);
    QVERIFY(finished.wait(30000));
    // Only the new view finishes, and no old picture comes in after it.
    QTest::qWait(200);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!f.grid.isLoading());
    QCOMPARE(f.grid.slotCount(), 20);
    // 18 is the 20 slots minus the 2 broken ones.
    QCOMPARE(f.grid.loadedCount(), 18);
    for (int i = 0; i < 2; ++i)
        QVERIFY(!f.grid.slotLoaded(i));
    // Every other slot must be blue, so no red picture from the old view landed in it.
    for (int i = 2; i < 20; ++i)
        QVERIFY2(isColour(f.grid.pixmap(i), Qt::blue), qPrintable(QString::number(i)));
}

void TestCardGrid::exactCountWhenLoadingEnds_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("broken");
    QTest::addColumn<int>("missing");
    QTest::addColumn<int>("userPictures");
    QTest::addColumn<QString>("title");
    // Titles show loaded over slot count; with 7 unreadable files it is 150 - 7 = 143 of 150.
    QTest::newRow("every picture read") << 150 << 0 << 0 << 0 << u"ZP Pictora Viewer - V (150/150)"_s;
    QTest::newRow("unreadable files") << 150 << 7 << 0 << 0 << u"ZP Pictora Viewer - V (143/150)"_s;
    // Missing slots raise only the total: 150 of 150 + 30 = 180.
    QTest::newRow("cards the user lacks") << 150 << 0 << 30 << 0 << u"ZP Pictora Viewer - V (150/180)"_s;
    // The 5 slots marked as user pictures are not counted as loaded: 150 - 5 = 145.
    QTest::newRow("user pictures on top") << 150 << 0 << 0 << 5 << u"ZP Pictora Viewer - V (145/150)"_s;
    QTest::newRow("nothing to read") << 0 << 0 << 12 << 0 << u"ZP Pictora Viewer - V (0/12)"_s;
}

void TestCardGrid::exactCountWhenLoadingEnds()
{
    QFETCH(int, pictures);
    QFETCH(int, broken);
    QFETCH(int, missing);
    QFETCH(int, userPictures);
    QFETCH(QString, title);
    QTemporaryDir dir;
    ViewContent view = pictureCards(dir.path(), u"V"_s, pictures, Qt::green, broken);
    QCOMPARE(view.cards.size(), pictures);
    for (int i = 0; i < userPictures; ++i)
        view.cards[i].role = SlotRole::UserPicture;
    // Placeholder-only slots are appended after the pictures, so the slot count is pictures +
    // missing.
    view.cards += missingCards(missing).cards;
    view.name = u"V"_s;
    GridFixture f(QSize(1000, 700));
    QString shown;
    connect(&f.grid, &CardGrid::loadingFinished, this,
            [&] { shown = ViewBuilder::title(f.grid.view().name, f.grid.loadedCount(), f.grid.slotCount()); });
    f.grid.setView(view);
    QVERIFY(f.waitForLoading());
    QCOMPARE(shown, title);
}

void TestCardGrid::batchesFillEverySlot()
{
    QTemporaryDir dir;
    const ViewContent view = pictureCards(dir.path(), u"B"_s, 150, Qt::green);
    QCOMPARE(view.cards.size(), 150);
    GridFixture f(QSize(1000, 700));
    // At most 16 pictures per batch, so 150 pictures need several signals; the check accepts 150 /
    // 16 = 9 (integer division) or more.
    f.grid.pictureLoader().setBatchLimit(16);
    QSignalSpy batches(&f.grid, &CardGrid::picturesArrived);
    f.grid.setView(view);
    QVERIFY(f.waitForLoading());
    QVERIFY2(batches.count() >= 150 / 16, qPrintable(QString::number(batches.count())));
    QCOMPARE(f.grid.loadedCount(), 150);
    for (int i = 0; i < 150; ++i)
        QVERIFY2(isColour(f.grid.pixmap(i), Qt::green), qPrintable(QString::number(i)));
}

void TestCardGrid::visibleSlotsFirst()
{
    QTemporaryDir dir;
    const ViewContent view = pictureCards(dir.path(), u"S"_s, 200, Qt::green);
    QCOMPARE(view.cards.size(), 200);
    GridFixture f(QSize(1000, 400));
    // A single thread, so that arrival order follows the order in which slots are taken up.
    f.grid.pictureLoader().setThreadCount(1);
    QList<int> order;
    // Each batch appends the slots newly loaded since the last one, which builds the arrival
    // order.
    connect(&f.grid, &CardGrid::picturesArrived, this, [&] {
        for (int i = 0; i < f.grid.slotCount(); ++i) {
            if (f.grid.slotLoaded(i) && !order.contains(i))
                order.append(i);
        }
    });
    auto visibleSlots = [&] {
        // The part of the grid in sight, in grid coordinates, built from the scroll values and the
        // viewport size.
        const QRect visible(f.area.horizontalScrollBar()->value(), f.area.verticalScrollBar()->value(),
                            f.area.viewport()->width(), f.area.viewport()->height());
        QList<int> inSight;
        for (int i = 0; i < f.grid.slotCount(); ++i) {
            if (f.grid.slotRect(i).intersects(visible))
                inSight.append(i);
        }
        return inSight;
    };
    // Held until the scroll, which a busy machine could otherwise let the decoding outrun.
    f.grid.pictureLoader().setHeld(true);
    f.grid.setView(view);
    const QList<int> top = visibleSlots();
    // Scrolled to the end while loading: the slots now in sight go next.
    QScrollBar *bar = f.area.verticalScrollBar();
    bar->setValue(bar->maximum());
    const QList<int> bottom = visibleSlots();
    f.grid.pictureLoader().setHeld(false);
    // At least one slot must lie between the first screen and the last, or there would be nothing
    // to compare against.
    QVERIFY(!top.isEmpty() && !bottom.isEmpty() && top.last() + 1 < bottom.first());
    QVERIFY(f.waitForLoading());
    QCOMPARE(order.size(), 200);
    // The first picture of the slots between shows after the last of the slots at the end.
    qsizetype lastOfBottom = 0;
    for (int index : bottom)
        lastOfBottom = qMax(lastOfBottom, order.indexOf(index));
    qsizetype firstBetween = order.size();
    for (int i = top.last() + 1; i < bottom.first(); ++i)
        firstBetween = qMin(firstBetween, order.indexOf(i));
    // Every bottom slot must arrive before any slot between, proving the scrolled-to slots were
    // moved ahead.
    QVERIFY2(lastOfBottom < firstBetween, qPrintable(u"%1 >= %2"_s.arg(lastOfBottom).arg(firstBetween)));
}

QTEST_MAIN(TestCardGrid)
#include "tst_cardgrid.moc"
