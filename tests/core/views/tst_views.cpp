/*
 * Checks the card grid's logic that runs without a window. GridLayout::compute turns a width, a
 * client height, a fit-width flag, a rarity mask, an ownership choice and per-slot rarity bits and
 * ownership into a column count, a scroll bar allowance, a content height and one rectangle per
 * slot, null for a hidden slot. ViewBuilder reads a Session through a FileResolver and returns
 * ViewContent for a set, a game, a collection or a user set, whose CardSlot entries
 * OwnershipFilter then classifies. ViewHistory, actionForKey and Placeholders are tested on their
 * own; the session tests share fixture, which writes a catalogue zip, an ini file and a cards
 * folder into a temporary directory.
 */
#include "core/files/filecrc.h"
#include "common/testsupport.h"
#include "core/views/gridlayout.h"
#include "core/views/keymap.h"
#include "core/views/ownershipfilter.h"
#include "core/views/placeholders.h"
#include "core/session/session.h"
#include "core/views/viewbuilder.h"
#include "core/views/viewhistory.h"
#include "core/scan/fileresolver.h"
#include "core/scan/scanner.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The card grid's rules without a window: layout, view builders, history, keys, placeholders.
class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void slotSize_data();
    void slotSize();
    void layout_data();
    void layout();
    void filterCombinations_data();
    void filterCombinations();
    void ownedSlots();
    void setView();
    void gameView_data();
    void gameView();
    void collectionView();
    void userSetView();
    void history();
    void historyKeepsSixteen();
    void keys_data();
    void keys();
    void keysInTextField_data();
    void keysInTextField();
    void placeholders();

private:
    // A session on a small database: set "Лес" with three cards, two of them owned.
    std::unique_ptr<Session> fixture(QTemporaryDir &dir, const QStringList &ini = {});
};

void TestViews::slotSize_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QSize>("size");
    // The sizes agree with 50% of the 100% size at step 0 plus 10% per step: step 15 gives 200%,
    // 252 by 336, and step 35 gives 400%.
    QTest::newRow("50%") << 0 << QSize(63, 84);
    QTest::newRow("100%") << 5 << QSize(126, 168);
    QTest::newRow("200%") << 15 << QSize(252, 336);
    QTest::newRow("400%") << 35 << QSize(504, 672);
}

void TestViews::slotSize()
{
    QFETCH(int, step);
    QFETCH(QSize, size);
    QCOMPARE(GridLayout::slotSize(step), size);
}

void TestViews::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("clientHeight");
    QTest::addColumn<bool>("fitWidth");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<int>>("bits");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("allowance");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("probe");  // a slot to check
    QTest::addColumn<QRect>("probeRect");

    // The rows agree with a margin of 8, a slot of 126 by 168, a pitch of 134 across and 176 down,
    // and 18 pixels kept for a vertical scroll bar when the slots do not fit clientHeight.
    const QList<int> ten(10, 1);
    // 600 less 18 leaves 582; 8 + 4·134 = 544 fits and a fifth column would not. Ten slots make
    // three rows, 8 + 3·176 = 536 high, and slot 9 is row 2, column 1: (8 + 134, 8 + 352).
    QTest::newRow("10 slots in 4 columns")
        << 600 << 100 << false << 7 << ten << 4 << 18 << 536 << 9 << QRect(142, 360, 126, 168);
    QTest::newRow("8 slots in 4 columns")
        << 600 << 100 << false << 7 << QList<int>(8, 1) << 4 << 18 << 360 << 7 << QRect(410, 184, 126, 168);
    // Four slots in one row, 184 high, fit height 1000, so the allowance is 0 and 8 + 4·134 = 544
    // fits 560; with 18 taken off, 542 would leave three columns.
    QTest::newRow("no scroll bar adds a column")
        << 560 << 1000 << false << 7 << QList<int>(4, 1) << 4 << 0 << 184 << 3 << QRect(410, 8, 126, 168);
    QTest::newRow("fit width, one column")
        << 200 << 100 << true << 7 << QList<int>(3, 1) << 1 << 18 << 536 << 1 << QRect(8, 184, 126, 168);
    // Fit width keeps the margins and widens the inner gaps: 582 − 2·8 − 4·126 = 62, split over
    // three gaps gives 20, so slot 1 starts at 8 + 126 + 20 = 154 instead of 142.
    QTest::newRow("fit width spreads columns")
        << 600 << 100 << true << 7 << ten << 4 << 18 << 536 << 1 << QRect(154, 8, 126, 168);
    // Mask 2 shows slots 1, 3 and 5 in one row, 184 high, which fits 200; the allowance is still
    // 18, matching all six slots in two rows, 360 high. Slot 3 is the second shown and takes
    // column 1.
    QTest::newRow("filter hides, hidden count for the scroll bar")
        << 600 << 200 << false << 2 << QList<int>{1, 2, 1, 2, 1, 2} << 4 << 18 << 184 << 3 << QRect(142, 8, 126, 168);
    // Slot 0 has bit 1, outside mask 2, so its rectangle is null; both slots fit one row and no
    // allowance is kept.
    QTest::newRow("hidden slot") << 600 << 200 << false << 2 << QList<int>{1, 2} << 4 << 0 << 184 << 0 << QRect();
    // Even 50 pixels give one column; two slots stack to 360, past 100, so the allowance applies.
    QTest::newRow("too narrow still one column")
        << 50 << 100 << false << 7 << QList<int>(2, 1) << 1 << 18 << 360 << 1 << QRect(8, 184, 126, 168);
    // With no slots the content height is the top margin alone, 8, and no probe is checked.
    QTest::newRow("empty") << 600 << 100 << false << 7 << QList<int>{} << 4 << 0 << 8 << -1 << QRect();
}

void TestViews::layout()
{
    QFETCH(int, width);
    QFETCH(int, clientHeight);
    QFETCH(bool, fitWidth);
    QFETCH(int, mask);
    QFETCH(QList<int>, bits);
    QFETCH(int, columns);
    QFETCH(int, allowance);
    QFETCH(int, contentHeight);
    QFETCH(int, probe);
    QFETCH(QRect, probeRect);
    GridLayoutInput in;
    in.width = width;
    in.clientHeight = clientHeight;
    in.fitWidth = fitWidth;
    in.filterMask = mask;
    in.rarityBits = bits;
    const GridLayoutResult out = GridLayout::compute(in);
    QCOMPARE(out.columns, columns);
    QCOMPARE(out.scrollBarAllowance, allowance);
    QCOMPARE(out.contentHeight, contentHeight);
    // rects keeps one entry per input slot, shown or not, so slot indices stay valid.
    QCOMPARE(out.rects.size(), bits.size());
    if (probe >= 0)
        QCOMPARE(out.rects.at(probe), probeRect);
}

void TestViews::filterCombinations_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("ownership");
    QTest::addColumn<QList<int>>("bits");
    QTest::addColumn<QList<bool>>("owned");
    QTest::addColumn<QList<int>>("shown");  // the slots laid out, in view order

    // Bits 1, 2 and 4 go with the masks the row names call common, rare and unique; ownership 0
    // shows all, 1 owned only, 2 missing only.
    const QList<int> bits{1, 2, 4, 1, 2, 4};
    const QList<bool> owned{true, true, true, false, false, false};
    QTest::newRow("all, all") << 7 << 0 << bits << owned << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("all rarities, owned") << 7 << 1 << bits << owned << QList<int>{0, 1, 2};
    QTest::newRow("all rarities, missing") << 7 << 2 << bits << owned << QList<int>{3, 4, 5};
    QTest::newRow("rare, all") << 2 << 0 << bits << owned << QList<int>{1, 4};
    QTest::newRow("rare, owned") << 2 << 1 << bits << owned << QList<int>{1};
    QTest::newRow("rare and unique, missing") << 6 << 2 << bits << owned << QList<int>{4, 5};
    QTest::newRow("common, missing, none") << 1 << 2 << QList<int>{1, 2} << QList<bool>{true, false} << QList<int>{};
    // Ownership 5 lies outside 0..2 and acts as 0, as sanitize does for 3 in ownedSlots.
    QTest::newRow("a stored choice out of range shows all") << 7 << 5 << bits << owned << QList<int>{0, 1, 2, 3, 4, 5};
    // An empty owned list counts every slot as owned, so owned-only shows all six.
    QTest::newRow("no ownership given counts as owned") << 7 << 1 << bits << QList<bool>{} << QList<int>{0, 1, 2, 3, 4, 5};
}

// The rarity filter and the ownership filter together decide which slots are laid out; the shown
// slots fill the rows in view order.
void TestViews::filterCombinations()
{
    QFETCH(int, mask);
    QFETCH(int, ownership);
    QFETCH(QList<int>, bits);
    QFETCH(QList<bool>, owned);
    QFETCH(QList<int>, shown);
    GridLayoutInput in;
    in.width = 600;
    // With height 1000 the two rows need no scroll bar allowance, so four columns fit 600.
    in.clientHeight = 1000;
    in.filterMask = mask;
    in.rarityBits = bits;
    in.ownership = ownership;
    in.owned = owned;
    const GridLayoutResult out = GridLayout::compute(in);
    QList<int> laidOut;
    for (int i = 0; i < out.rects.size(); ++i) {
        if (!out.rects.at(i).isNull())
            laidOut.append(i);
    }
    QCOMPARE(laidOut, shown);
    for (int k = 0; k < shown.size(); ++k)
        QCOMPARE(out.rects.at(shown.at(k)).topLeft(), QPoint(8 + (k % out.columns) * 134, 8 + (k / out.columns) * 176));
    for (int i = 0; i < bits.size(); ++i) {
        // OwnershipFilter::shows must agree slot by slot with what compute laid out;
        // owned.value(i, true) treats a missing entry as owned, as in the last row.
        QCOMPARE(OwnershipFilter::shows(mask, ownership, bits.at(i), owned.value(i, true)),
                 shown.contains(i));
    }
}

// Which slots of the views count as owned: catalogue cards the scan found (readable or not),
// and every picture of my sets.
void TestViews::ownedSlots()
{
    QTemporaryDir dir;
    auto session = fixture(dir);
    QDir().mkpath(dir.filePath(u"cards/Мои"_s));
    TestSupport::writeFile(dir.filePath(u"cards/Мои/Photo_1_2_5.jpg"_s), "x");
    FileResolver resolver;
    ViewBuilder builder(*session, resolver);
    QList<bool> owned;
    // The set's cards come in catalogue order X, Y, Z, W; only Y and Z are in the scan results.
    for (const CardSlot &slot : builder.setView(u"Лес"_s).cards)
        owned.append(OwnershipFilter::owned(slot));
    QCOMPARE(owned, (QList<bool>{false, true, true, false}));
    owned.clear();
    // Y is owned in a collection too; V of set Море was not scanned.
    for (const CardSlot &slot :
         builder.collectionView(u"Любимые"_s, {u"Y_2_1_NA.JPG"_s, u"V_1_0_5.JPG"_s}).cards)
        owned.append(OwnershipFilter::owned(slot));
    QCOMPARE(owned, (QList<bool>{true, false}));
    // The picture is named with a backslash and in upper case while the file on disk is
    // Photo_1_2_5.jpg; it still counts as owned.
    for (const CardSlot &slot : builder.userSetView(0, u"Мой сет"_s, {u"Мои\\PHOTO_1_2_5.JPG"_s}).cards)
        QVERIFY(OwnershipFilter::owned(slot));
    // Stored ownership values outside 0..2 fall back to 0.
    QCOMPARE(OwnershipFilter::sanitize(-1), 0);
    QCOMPARE(OwnershipFilter::sanitize(2), 2);
    QCOMPARE(OwnershipFilter::sanitize(3), 0);
}

std::unique_ptr<Session> TestViews::fixture(QTemporaryDir &dir, const QStringList &ini)
{
    const QByteArray x = "picture X";
    // The set list names group 1 with S1 as Лес and S2 as Море; S1.txt gives four card names with
    // checksum text, S2.txt one, and the game list knows only 5 and NA.
    TestSupport::Members members{
        {u"!!!Sets!!!.txt"_s, TestSupport::text({u"1 Group"_s, u"S1=Лес"_s, u"S2=Море"_s, u"END"_s})},
        {u"S1.txt"_s,
         TestSupport::text({u"X_1_0_5.JPG="_s + CrcText(0), u"Y_2_1_NA.JPG=--------"_s, u"Z_3_2_7.JPG=00000001"_s,
                            u"W_4_X_5.JPG=00000002"_s})},
        {u"S2.txt"_s, TestSupport::text({u"V_1_0_5.JPG=00000003"_s})},
        {u"!!!GameList!!!.txt"_s, TestSupport::text({u"5=Пятая игра"_s, u"NA=Без игры"_s})},
    };
    TestSupport::writeZip(dir.filePath(u"Pictora.zip"_s), members, u"3"_s);
    // Extra ini lines go under [Setup]; setView and userSetView pass AddFileNameToHint=1, which
    // adds the file name as a second hint line.
    TestSupport::writeFile(dir.filePath(u"Pictora.ini"_s), TestSupport::text(QStringList{u"[Setup]"_s} + ini));
    QDir().mkpath(dir.filePath(u"cards"_s));
    auto session = std::make_unique<Session>();
    session->open(dir.path());
    session->loadCatalogue();
    // ScanDir points at the cards folder and ends with a slash.
    session->settings().ScanDir = dir.filePath(u"cards/"_s);
    // Owned: Y (read from a cache entry, lower case on disk) and Z (a damaged picture file).
    TestSupport::writeFile(dir.filePath(u"cards/y_2_1_na.jpg"_s), "not a jpeg");
    // Y is listed under its upper-case name while the file written above is lower case; setView
    // still finds the lower-case file.
    session->scanResults().append(dir.filePath(u"cards/Y_2_1_NA.JPG"_s), QString());
    // Z is listed, but no file is written for it.
    session->scanResults().append(dir.filePath(u"cards/Z_3_2_7.JPG"_s), dir.filePath(u"cards/Z_3_2_7.JPG"_s));
    return session;
}

void TestViews::setView()
{
    QTemporaryDir dir;
    auto session = fixture(dir, {u"AddFileNameToHint=1"_s});
    FileResolver resolver;
    ViewBuilder builder(*session, resolver);
    bool found = false;
    // found reports whether the name matched a set.
    const ViewContent view = builder.setView(u"Лес"_s, &found);
    QVERIFY(found);
    QCOMPARE(view.kind, int(ViewSet));
    // Лес is the first set, index 0.
    QCOMPARE(view.setIndex, 0);
    QCOMPARE(view.cards.size(), 4);
    // X is not in the scan results: no file, and the common placeholder.
    QCOMPARE(view.cards.at(0).placeholder, int(PlaceholderCommon));
    QVERIFY(view.cards.at(0).file.isEmpty());
    QCOMPARE(view.cards.at(1).file, dir.filePath(u"cards/y_2_1_na.jpg"_s));  // resolved without regard to case
    // Y's checksum text is not a checksum, so the slot gets the checksum placeholder even though a
    // file was found.
    QCOMPARE(view.cards.at(1).placeholder, int(PlaceholderChecksum));
    QCOMPARE(view.cards.at(2).rarityBit, 4);
    QCOMPARE(view.cards.at(3).rarityBit, 1);  // no marker counts as common
    QCOMPARE(view.cards.at(3).placeholder, int(PlaceholderError));
    // The card number comes first, then the file name because AddFileNameToHint is on, with a
    // carriage return between.
    QCOMPARE(view.cards.at(0).hint, u"# 1\rX_1_0_5.JPG"_s);
    // title takes the view name, a position and a count and adds them as "(1/4)".
    QCOMPARE(ViewBuilder::title(view.name, 1, 4), u"ZP Pictora Viewer - Лес (1/4)"_s);

    // An unknown name sets found to false and returns the first set, key Лес.
    const ViewContent fallback = builder.setView(u"Нет такого"_s, &found);
    QVERIFY(!found);
    QCOMPARE(fallback.key, u"Лес"_s);
}

void TestViews::gameView_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cards");
    // Three card names end in _5 (X and W of Лес, V of Море); NA has only Y; 7 has only Z and is
    // not in the game list, so a fixed name is shown.
    QTest::newRow("listed") << u"5"_s << u"Пятая игра"_s << 3;
    QTest::newRow("NA") << u"NA"_s << u"NA"_s << 1;
    QTest::newRow("unknown") << u"7"_s << u"Неизвестная игра"_s << 1;
}

void TestViews::gameView()
{
    QFETCH(QString, game);
    QFETCH(QString, name);
    QFETCH(int, cards);
    QTemporaryDir dir;
    auto session = fixture(dir);
    FileResolver resolver;
    const ViewContent view = ViewBuilder(*session, resolver).gameView(game);
    QCOMPARE(view.kind, int(ViewGame));
    QCOMPARE(view.name, name);
    QCOMPARE(view.cards.size(), cards);
    // Hints name the set and the card number; card 0 is X of Лес and card 2 is V of Море.
    if (game == u"5"_s) {
        QCOMPARE(view.cards.at(0).hint, u"Лес\r# 1"_s);
        QCOMPARE(view.cards.at(2).hint, u"Море\r# 1"_s);
    }
}

void TestViews::collectionView()
{
    QTemporaryDir dir;
    auto session = fixture(dir);
    FileResolver resolver;
    const ViewContent view
        = ViewBuilder(*session, resolver).collectionView(u"Любимые"_s, {u"Y_2_1_NA.JPG"_s, u"V_1_0_5.JPG"_s});
    QCOMPARE(view.kind, int(ViewCollection));
    // A card whose checksum the catalogue does not know shows its rarity here, not the checksum picture.
    QCOMPARE(view.cards.at(0).placeholder, int(PlaceholderRare));
    QCOMPARE(view.cards.at(0).role, SlotRole::CollectionCard);
    // Y is card 2 of Лес; V comes from the other set, so a collection mixes sets in the order
    // given.
    QCOMPARE(view.cards.at(0).hint, u"Лес\r# 2"_s);
    QCOMPARE(view.cards.at(1).hint, u"Море\r# 1"_s);
}

void TestViews::userSetView()
{
    QTemporaryDir dir;
    auto session = fixture(dir, {u"AddFileNameToHint=1"_s});
    QDir().mkpath(dir.filePath(u"cards/Мои"_s));
    TestSupport::writeFile(dir.filePath(u"cards/Мои/Photo_1_2_5.jpg"_s), "x");
    FileResolver resolver;
    const ViewContent view
        = ViewBuilder(*session, resolver).userSetView(1, u"Мой сет"_s, {u"Мои\\PHOTO_1_2_5.JPG"_s, u"gone.jpg"_s});
    QCOMPARE(view.kind, int(ViewUserSet));
    // The index passed as first argument, 1, becomes the key "1".
    QCOMPARE(view.key, u"1"_s);
    // Both names give slots, gone.jpg although no file exists for it.
    QCOMPARE(view.cards.size(), 2);
    // The backslash path with an upper-case name resolves to the file on disk.
    QCOMPARE(view.cards.at(0).file, dir.filePath(u"cards/Мои/Photo_1_2_5.jpg"_s));
    QCOMPARE(view.cards.at(0).rarityBit, 2);
    // failurePlaceholder is what the slot shows if its file cannot be read; gone.jpg gets the
    // common one.
    QCOMPARE(view.cards.at(0).failurePlaceholder, int(PlaceholderRare));
    QCOMPARE(view.cards.at(1).failurePlaceholder, int(PlaceholderCommon));
    // gone.jpg is the second picture, # 2, followed by its name because AddFileNameToHint is on.
    QCOMPARE(view.cards.at(1).hint, u"# 2\rgone.jpg"_s);
    QCOMPARE(view.cards.at(0).role, SlotRole::UserSetPicture);
}

void TestViews::history()
{
    ViewHistory h;
    QVERIFY(!h.canGoBack() && !h.canGoForward());
    // THistoryItem holds kind, scroll position, scale step and key; scale 5 is the 100% step of
    // slotSize.
    auto item = [](const QString &key, int scroll = 0, int scale = 5) {
        return THistoryItem{ViewSet, scroll, scale, key};
    };
    h.record(item(u"A"_s, 10, 5));
    h.record(item(u"B"_s, 20, 15));
    QVERIFY(h.canGoBack());
    // On C: Back shows B, and records C so that Forward can return to it.
    QCOMPARE(h.back(item(u"C"_s, 30, 25)), item(u"B"_s, 20, 15));
    QVERIFY(h.canGoForward());
    QCOMPARE(h.back(item(u"B"_s)), item(u"A"_s, 10, 5));
    QVERIFY(!h.canGoBack());
    QCOMPARE(h.forward(), item(u"B"_s, 20, 15));
    QCOMPARE(h.forward(), item(u"C"_s, 30, 25));  // with its scroll position and scale
    QVERIFY(!h.canGoForward());

    // Back, Back, then a new jump: the forward part is gone.
    h.back(item(u"C"_s));
    h.back(item(u"B"_s));
    // Recording after two Backs drops B and C, so Forward has nowhere to go.
    h.record(item(u"A"_s));
    QVERIFY(!h.canGoForward());
    QCOMPARE(h.entries().size(), 1);
}

void TestViews::historyKeepsSixteen()
{
    ViewHistory h;
    // Twenty records keep only the latest 16, keys 4 to 19.
    for (int i = 0; i < 20; ++i)
        h.record({ViewSet, 0, 5, QString::number(i)});
    QCOMPARE(h.entries().size(), 16);
    QCOMPARE(h.entries().first().key, u"4"_s);
    int steps = 0;
    THistoryItem shown{ViewSet, 0, 5, u"20"_s};
    while (h.canGoBack()) {
        shown = h.back(shown);
        ++steps;
    }
    // The first Back records the view on screen, which drops the oldest entry: 15 steps lead
    // back through the 16 views kept.
    QCOMPARE(steps, 15);
    // Key 4 was dropped by the first Back, so the walk ends at 5.
    QCOMPARE(shown.key, u"5"_s);
    QCOMPARE(h.entries().size(), 16);
    // The first Back put 20 at the end.
    QCOMPARE(h.entries().last().key, u"20"_s);
}

void TestViews::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("action");
    // Digit keys set the scale: 1 gives 100%, 5 gives 50%.
    QTest::newRow("1") << int(Qt::Key_1) << 0 << int(KeyAction::Scale100);
    QTest::newRow("5") << int(Qt::Key_5) << 0 << int(KeyAction::Scale50);
    QTest::newRow("R") << int(Qt::Key_R) << 0 << int(KeyAction::Rescan);
    // Cyrillic letters are given by their Unicode code points; К sits on the R key of the Russian
    // layout and gives the same action.
    QTest::newRow("К") << 0x041A << 0 << int(KeyAction::Rescan);
    QTest::newRow("F9") << int(Qt::Key_F9) << 0 << int(KeyAction::Rescan);
    QTest::newRow("browser refresh") << int(Qt::Key_Refresh) << 0 << int(KeyAction::Rescan);
    QTest::newRow("browser back") << int(Qt::Key_Back) << 0 << int(KeyAction::Back);
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << int(KeyAction::Back);
    // Ю lies on the period key of the Russian layout, next to the comma key used for Back.
    QTest::newRow("Ю") << 0x042E << 0 << int(KeyAction::Forward);
    QTest::newRow("F with shift") << int(Qt::Key_F) << int(Qt::ShiftModifier) << int(KeyAction::Favorites);
    // Alt blocks the letter shortcut, so Alt+R gives no action.
    QTest::newRow("Alt+R") << int(Qt::Key_R) << int(Qt::AltModifier) << int(KeyAction::None);
    QTest::newRow("Т") << 0x0422 << 0 << int(KeyAction::NewsMenu);
    QTest::newRow("other") << int(Qt::Key_Q) << 0 << int(KeyAction::None);
    QTest::newRow("Ctrl+plus") << int(Qt::Key_Plus) << int(Qt::ControlModifier) << int(KeyAction::ZoomIn);
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << int(Qt::ControlModifier) << int(KeyAction::ZoomIn);
    QTest::newRow("Ctrl+minus") << int(Qt::Key_Minus) << int(Qt::ControlModifier) << int(KeyAction::ZoomOut);
    // The keypad modifier is ignored for Ctrl+minus.
    QTest::newRow("Ctrl+minus on the number block")
        << int(Qt::Key_Minus) << int(Qt::ControlModifier | Qt::KeypadModifier) << int(KeyAction::ZoomOut);
    // Minus and plus zoom only with Ctrl: minus alone and Ctrl+Alt+plus give nothing.
    QTest::newRow("minus alone") << int(Qt::Key_Minus) << 0 << int(KeyAction::None);
    QTest::newRow("Ctrl+Alt+plus") << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::AltModifier)
                                   << int(KeyAction::None);
    QTest::newRow("Ctrl+F finds") << int(Qt::Key_F) << int(Qt::ControlModifier) << int(KeyAction::Find);
    // 0x0410 is А, on the F key of the Russian layout, so Ctrl+А finds like Ctrl+F and А alone
    // opens the favourites like Shift+F.
    QTest::newRow("Ctrl+А finds") << 0x0410 << int(Qt::ControlModifier) << int(KeyAction::Find);
    QTest::newRow("Ctrl+Shift+F finds") << int(Qt::Key_F) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                        << int(KeyAction::Find);
    QTest::newRow("А alone") << 0x0410 << 0 << int(KeyAction::Favorites);
}

void TestViews::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, action);
    QCOMPARE(int(actionForKey(key, Qt::KeyboardModifiers(modifiers))), action);
}

// While a text field has the focus, what types text is the field's; keys that type nothing
// still reach the window.
void TestViews::keysInTextField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("action");
    QTest::newRow("R types") << int(Qt::Key_R) << 0 << int(KeyAction::None);
    QTest::newRow("К types") << 0x041A << 0 << int(KeyAction::None);
    // Shift does not stop a letter from typing.
    QTest::newRow("А types") << 0x0410 << int(Qt::ShiftModifier) << int(KeyAction::None);
    QTest::newRow("digit types") << int(Qt::Key_1) << 0 << int(KeyAction::None);
    QTest::newRow("digit on the number block types") << int(Qt::Key_5) << int(Qt::KeypadModifier)
                                                     << int(KeyAction::None);
    QTest::newRow("comma types") << int(Qt::Key_Comma) << 0 << int(KeyAction::None);
    QTest::newRow("Ю types") << 0x042E << 0 << int(KeyAction::None);
    // Ctrl+S is left to the field, while Ctrl+F and Ctrl+plus still act.
    QTest::newRow("Ctrl+S is the field's") << int(Qt::Key_S) << int(Qt::ControlModifier) << int(KeyAction::None);
    QTest::newRow("Ctrl+F still finds") << int(Qt::Key_F) << int(Qt::ControlModifier) << int(KeyAction::Find);
    QTest::newRow("Ctrl+plus still zooms") << int(Qt::Key_Plus) << int(Qt::ControlModifier)
                                           << int(KeyAction::ZoomIn);
    // Function keys type nothing and still act; Alt+F9 gives nothing here either.
    QTest::newRow("F9 still rescans") << int(Qt::Key_F9) << 0 << int(KeyAction::Rescan);
    QTest::newRow("F5 still opens the favourites") << int(Qt::Key_F5) << 0 << int(KeyAction::Favorites);
    QTest::newRow("browser back") << int(Qt::Key_Back) << 0 << int(KeyAction::Back);
    QTest::newRow("Alt+F9") << int(Qt::Key_F9) << int(Qt::AltModifier) << int(KeyAction::None);
}

void TestViews::keysInTextField()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, action);
    QCOMPARE(int(actionForKey(key, Qt::KeyboardModifiers(modifiers), KeyFocus::TextField)), action);
}

void TestViews::placeholders()
{
    QTemporaryDir dir;
    Placeholders pictures;
    // Three styles, each kind at the 100% slot size of 126 by 168.
    for (int style = 0; style < 3; ++style) {
        for (int kind = 0; kind < Placeholders::KindCount; ++kind)
            QCOMPARE(pictures.picture(kind, style).size(), QSize(126, 168));
    }
    // Transparent: magenta inside, a frame in the kind's colour.
    const QImage rare = pictures.picture(PlaceholderRare, Placeholders::Transparent);
    // The centre is fully transparent; the corner pixel carries the Rare frame colour.
    QCOMPARE(qAlpha(rare.pixel(60, 80)), 0);
    QCOMPARE(QColor(rare.pixel(0, 0)), QColor(39, 109, 171));
    // The checksum kind's frame is black.
    QCOMPARE(QColor(pictures.picture(PlaceholderChecksum, Placeholders::Transparent).pixel(0, 0)), QColor(Qt::black));

    // Own: a pack with a JPEG for Rare and nothing for the others.
    QImage red(126, 168, QImage::Format_RGB32);
    // A red JPEG is encoded in memory and packed as Rare.jpg.
    red.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "JPG");
    TestSupport::writeZip(dir.filePath(u"pack.zip"_s), {{u"Rare.jpg"_s, jpeg}});
    pictures.loadPack(dir.filePath(u"pack.zip"_s));
    // JPEG is lossy, so red is checked above 200 instead of at 255.
    QVERIFY(qRed(pictures.picture(PlaceholderRare, Placeholders::Own).pixel(60, 80)) > 200);
    // A kind missing from the pack gets the Transparent picture of Common, not its own kind's.
    QCOMPARE(pictures.picture(PlaceholderUnique, Placeholders::Own),
             pictures.picture(PlaceholderCommon, Placeholders::Transparent));
    // Loading a missing pack drops the earlier one: Rare under Own is transparent again.
    pictures.loadPack(dir.filePath(u"missing.zip"_s));
    QCOMPARE(qAlpha(pictures.picture(PlaceholderRare, Placeholders::Own).pixel(60, 80)), 0);
}

// Unlike the key tests, this runner creates an application object.
QTEST_MAIN(TestViews)
#include "tst_views.moc"
