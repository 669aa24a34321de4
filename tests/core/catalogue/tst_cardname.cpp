/*
 * Table-driven tests of the card name rules and small shared helpers: token classes, file name
 * checks, rarity and game id extraction, percent and status bar texts, upper casing, line
 * splitting, the text codec and the rarity mask. Each _data slot adds rows that QTest feeds one at
 * a time to the slot of the same name.
 */
#include "core/catalogue/cardname.h"
#include "core/files/textcodec.h"
#include "core/scan/statuscounts.h"
#include "core/views/rarityfilter.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The card name grammar and the small shared helpers.
class TestCardName : public QObject
{
    Q_OBJECT

private slots:
    void classifyToken_data();
    void classifyToken();
    void isCardFileName_data();
    void isCardFileName();
    void isPlainCardName_data();
    void isPlainCardName();
    void rarityOf_data();
    void rarityOf();
    void gameIdOf_data();
    void gameIdOf();
    void percentText_data();
    void percentText();
    void statusCounts_data();
    void statusCounts();
    void upperCase();
    void splitLines_data();
    void splitLines();
    void codec();
    void rarityFilter_data();
    void rarityFilter();
};

// The rows expect 1 for letters only, 2 for digits only and 3 for both. Upper-case Latin, the
// listed signs and Cyrillic of either case count as letters. Empty text, lower-case Latin, Ё or ё,
// a dot, a dash or a space give 0.
void TestCardName::classifyToken_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << u""_s << 0;
    QTest::newRow("letters") << u"ABC"_s << 1;
    QTest::newRow("signs are letters") << u"!#$()@"_s << 1;
    QTest::newRow("cyrillic") << u"ЖабаЯя"_s << 1;
    QTest::newRow("digits") << u"0123456789"_s << 2;
    QTest::newRow("both") << u"Ж2"_s << 3;
    QTest::newRow("lower latin") << u"abc"_s << 0;
    QTest::newRow("yo") << u"Ё"_s << 0;
    QTest::newRow("yo small") << u"ё"_s << 0;
    QTest::newRow("dot") << u"B.X"_s << 0;
    QTest::newRow("dash") << u"A-1"_s << 0;
    QTest::newRow("space") << u"A 1"_s << 0;
}

void TestCardName::classifyToken()
{
    QFETCH(QString, token);
    QFETCH(int, expected);
    QCOMPARE(ClassifyToken(token), expected);
}

// A valid name is four underscore-separated parts and an extension of any kind. The second part is
// digits, the third one digit, and the fourth is non-empty with no dot. Lower-case letters fail.
void TestCardName::isCardFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << u"ABC_12_1_345.JPG"_s << true;
    QTest::newRow("cyrillic and parens") << u"Ж(2)_7_0_NA.JPG"_s << true;
    QTest::newRow("game 0") << u"X_1_2_0.JPG"_s << true;
    QTest::newRow("other extension") << u"ABC_12_1_345.BMP"_s << true;
    QTest::newRow("dot inside T4") << u"A_1_9_B.X.JPG"_s << false;
    QTest::newRow("lower case") << u"abc_12_1_345.jpg"_s << false;
    QTest::newRow("two digit rarity") << u"ABC_12_10_345.JPG"_s << false;
    QTest::newRow("T2 not digits") << u"ABC_1A_1_345.JPG"_s << false;
    QTest::newRow("no extension") << u"ABC_12_1_345"_s << false;
    QTest::newRow("five tokens") << u"ABC_12_1_345_6.JPG"_s << false;
    QTest::newRow("empty T2") << u"ABC__1_345.JPG"_s << false;
    QTest::newRow("three tokens") << u"ABC_12_1.JPG"_s << false;
    QTest::newRow("empty T4") << u"ABC_12_1_.JPG"_s << false;
    QTest::newRow("rarity letter") << u"ABC_12_A_345.JPG"_s << false;
    QTest::newRow("empty") << u""_s << false;
    QTest::newRow("only extension") << u".JPG"_s << false;
}

void TestCardName::isCardFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(IsCardFileName(name), valid);
}

// Only path-like names fail: a slash or backslash, a colon, or two dots in a row anywhere. Single
// dots apart pass, and the name need not be a card name.
void TestCardName::isPlainCardName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("card") << u"ABC_12_1_345.JPG"_s << true;
    QTest::newRow("cyrillic") << u"Ж(2)_7_0_NA.JPG"_s << true;
    QTest::newRow("not a card, but a file name") << u"README"_s << true;
    QTest::newRow("parent folders") << u"../../ESCAPED_9_0_101.JPG"_s << false;
    QTest::newRow("parent folders, backslash") << u"..\\ESCAPED_9_0_101.JPG"_s << false;
    QTest::newRow("subfolder") << u"SUB/X_1_0_1.JPG"_s << false;
    QTest::newRow("subfolder, backslash") << u"SUB\\X_1_0_1.JPG"_s << false;
    QTest::newRow("drive") << u"C:X_1_0_1.JPG"_s << false;
    QTest::newRow("stream") << u"X_1_0_1.JPG:S"_s << false;
    QTest::newRow("two dots inside") << u"X..Y_1_0_1.JPG"_s << false;
    QTest::newRow("parent folder alone") << u".."_s << false;
    QTest::newRow("dots apart") << u"X.Y.JPG"_s << true;
    QTest::newRow("two dots at the end") << u"X_1_0_1.."_s << false;
}

void TestCardName::isPlainCardName()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(Pictora::isPlainCardName(name), plain);
}

// The rows match reading the rarity as the smallest digit d from 0 to 2 that appears as _d_, with
// 255 when none does. X_1_0_7 holds _1_ and _0_ and gives 0; X_2_ gives 2, while X_3_Y and _0 give
// 255.
void TestCardName::rarityOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rarity");
    QTest::newRow("rare") << u"ABC_12_1_345.JPG"_s << 1;
    QTest::newRow("none") << u"ABC.JPG"_s << 255;
    QTest::newRow("T2 zero wins") << u"ABC_0_2_345.JPG"_s << 0;
    QTest::newRow("unique") << u"ABC_3_2_345.JPG"_s << 2;
    QTest::newRow("catalogue line") << u"ABC_3_2_345.JPG=1234ABCD"_s << 2;
    QTest::newRow("common") << u"X_5_0_NA.JPG"_s << 0;
    QTest::newRow("rare found first, common wins") << u"X_1_0_7.JPG"_s << 0;
    QTest::newRow("unique found first, rare wins") << u"X_2_1_7.JPG"_s << 1;
    QTest::newRow("at the end") << u"X_2_"_s << 2;
    QTest::newRow("shorter than a pattern") << u"_0"_s << 255;
    QTest::newRow("other digit") << u"X_3_Y"_s << 255;
}

void TestCardName::rarityOf()
{
    QFETCH(QString, text);
    QFETCH(int, rarity);
    QCOMPARE(int(RarityOf(text)), rarity);
}

void TestCardName::gameIdOf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("game");
    QTest::newRow("digits") << u"ABC_12_1_345.JPG"_s << u"345"_s;
    QTest::newRow("NA") << u"X_1_0_NA.JPG"_s << u"NA"_s;
    QTest::newRow("no dot") << u"ABC_12_1_345"_s << u""_s;
    QTest::newRow("no underscore") << u"ABC.JPG"_s << u"ABC"_s;
    QTest::newRow("two dots") << u"A_1_0_B.X.JPG"_s << u"B"_s;
}

void TestCardName::gameIdOf()
{
    QFETCH(QString, name);
    QFETCH(QString, game);
    QCOMPARE(GameIdOf(name), game);
}

// Owned over total as a percentage with one decimal and a decimal comma, rounded half to even:
// 1/16 is 6.25% giving 6,2, and 3/16 is 18.75% giving 18,8. A zero total and a full count both
// show 100 with no decimal, while 9999/10000 rounds to 100,0.
void TestCardName::percentText_data()
{
    QTest::addColumn<int>("owned");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("one third") << 1 << 3 << u" (33,3%)"_s;
    QTest::newRow("none") << 0 << 7 << u" (0,0%)"_s;
    QTest::newRow("almost all") << 9999 << 10000 << u" (100,0%)"_s;
    QTest::newRow("empty") << 0 << 0 << u" (100%)"_s;
    QTest::newRow("complete") << 5 << 5 << u" (100%)"_s;
    QTest::newRow("single digit") << 1 << 200 << u" (0,5%)"_s;
    QTest::newRow("half rounds down to even") << 1 << 16 << u" (6,2%)"_s;
    QTest::newRow("half rounds up to even") << 3 << 16 << u" (18,8%)"_s;
    QTest::newRow("half of one permille") << 1 << 2000 << u" (0,0%)"_s;
    QTest::newRow("one and a half permille") << 3 << 2000 << u" (0,2%)"_s;
    QTest::newRow("zero total, some owned") << 3 << 0 << u" (100%)"_s;
}

void TestCardName::percentText()
{
    QFETCH(int, owned);
    QFETCH(int, total);
    QFETCH(QString, text);
    QCOMPARE(PercentText(owned, total), text);
}

// Plain joins the rarity parts and the totals with four spaces. Percent uses two spaces and adds
// each part's percentage, so 0/0 shows 100% and the total 3/7 shows 42,9%.
void TestCardName::statusCounts_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("byRarity");
    QTest::addColumn<QString>("totals");
    QTest::newRow("plain") << int(CountsStyle::Plain) << u"Обычные: 1/3    Редкие: 0/0    Уникальные: 2/4"_s
                           << u"    Всего: 3/7"_s;
    QTest::newRow("percent") << int(CountsStyle::Percent)
                             << u"Обычные: 1/3 (33,3%)  Редкие: 0/0 (100%)  Уникальные: 2/4 (50,0%)"_s
                             << u"  Всего: 3/7 (42,9%)"_s;
}

// The status bar's counts: the part by rarity, which a narrow panel cuts, and the totals with the
// separator before them; the text is the two together.
void TestCardName::statusCounts()
{
    QFETCH(int, style);
    QFETCH(QString, byRarity);
    QFETCH(QString, totals);
    const RarityCounts owned{1, 0, 2};
    const RarityCounts total{3, 0, 4};
    const StatusCounts counts = StatusCountsOf(owned, total, CountsStyle(style));
    QCOMPARE(counts.byRarity, byRarity);
    QCOMPARE(counts.totals, totals);
    QCOMPARE(counts.text(), byRarity + totals);
    QCOMPARE(StatusCountsText(owned, total, CountsStyle(style)), byRarity + totals);
}

// Text::upper changes Cyrillic letters, ё and ґ included, along with Latin, and leaves µ as it is.
// upperCaseNames changes a line only up to its first '=', so x=y=z becomes X=y=z, while
// upperCaseLines changes whole lines.
void TestCardName::upperCase()
{
    QCOMPARE(Text::upper(u"abc_ёжик_ґ.jpg µ"_s), u"ABC_ЁЖИК_Ґ.JPG µ"_s);
    QStringList lines{u"abc=def"_s, u"жук"_s, u"x=y=z"_s};
    QStringList names = lines;
    Text::upperCaseNames(names);
    QCOMPARE(names, (QStringList{u"ABC=def"_s, u"ЖУК"_s, u"X=y=z"_s}));
    Text::upperCaseLines(lines);
    QCOMPARE(lines, (QStringList{u"ABC=DEF"_s, u"ЖУК"_s, u"X=Y=Z"_s}));
}

// CR, LF and CR LF each end a line, and a final line end adds no empty line. Empty text gives no
// lines, while a lone CR LF gives one empty line.
void TestCardName::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << u"a\r\nb\r\n"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("mixed") << u"a\rb\nc"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("empty lines kept") << u"a\r\n\r\nb"_s << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("empty") << u""_s << QStringList{};
    QTest::newRow("one line end") << u"\r\n"_s << QStringList{u""_s};
}

void TestCardName::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(Text::splitLines(text), lines);
}

// joinLines ends every line with CR LF, the last included, and encode gives one byte per
// character; decode reads such bytes back.
void TestCardName::codec()
{
    const QByteArray bytes = Text::encode(Text::joinLines({u"Ёлка"_s, u"z"_s}));
    QCOMPARE(bytes, QByteArray("\xA8\xEB\xEA\xE0\r\nz\r\n"));
    QCOMPARE(Text::decode(QByteArray("\xC0\xFF")), u"Ая"_s);
}

// toggle flips one bit of the mask but keeps the last set bit, so 2 toggled by 2 stays 2; each row
// also checks that sanitize gives 7 for both 0 and 9.
void TestCardName::rarityFilter_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("bit");
    QTest::addColumn<int>("result");
    QTest::newRow("clear one") << 7 << 2 << 5;
    QTest::newRow("set one") << 1 << 4 << 5;
    QTest::newRow("last stays") << 2 << 2 << 2;
}

void TestCardName::rarityFilter()
{
    QFETCH(int, mask);
    QFETCH(int, bit);
    QFETCH(int, result);
    QCOMPARE(RarityFilter::toggle(mask, bit), result);
    QCOMPARE(RarityFilter::sanitize(0), 7);
    QCOMPARE(RarityFilter::sanitize(9), 7);
}

QTEST_GUILESS_MAIN(TestCardName)
#include "tst_cardname.moc"
