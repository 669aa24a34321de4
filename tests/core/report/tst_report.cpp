/*
 * Checks the card report from start to finish. Report::build takes set lists (a caption, then
 * "NAME=CRC" cards), found file paths, set entries and ReportOptions, and turns them into
 * ReportResult lines with colours, runs and per-rarity counts. Most expected strings trace back to
 * Alpha's ten cards from sets() and the files from found(). Report::cardsBySet decides which card
 * each found file stands for, and Report::listedCards filters that result per set; the test checks
 * that its counts agree with build's. The RTF and text file helpers are checked byte for byte, by
 * round trip and for failure.
 */
#include "core/catalogue/catalogue.h"
#include "core/report/reportbuilder.h"
#include "core/report/reportfiles.h"
#include "core/report/setcards.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The report as "Составить" builds it, and the files "Сохранить" and "Открыть" deal with.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void kindWords_data();
    void kindWords();
    void styles_data();
    void styles();
    void colours_data();
    void colours();
    void messages_data();
    void messages();
    void summaryCounts();
    void numbering();
    void oneFileServesOneCard();
    void sameCardInTwoFolders();
    void onlyCheckedEnabledEntries();
    void cardsBySet_data();
    void cardsBySet();
    void listedCards_data();
    void listedCards();
    void setEntries();
    void progress();
    void rtfBytes();
    void textFile();

private:
    // Set "Alpha", ten cards: owned are 1 (common), 4 (unique), 6 to 9 (common); missing are 2
    // (common), 3 and 5 (rare) and 10 (unique). Card 5 sorts before card 3 by name.
    static QList<QStringList> sets();
    // Found paths for sets(): Alpha's cards 1 and 6 to 9, card 4 in a subfolder, and both Beta
    // cards. Gamma's only card is never found, so Gamma owns nothing.
    static QStringList found();
    // One set entry that is both enabled and checked, so build reports just that set.
    static QList<ReportSetEntry> entry(const QString &caption) { return {{caption, true, true}}; }
};

// Cards are numbered from 1 in list order. The digit after the first underscore gives the rarity:
// 0 common, 1 rare, 2 unique, as the counts in the header comment and the cardsBySet rows bear
// out.
QList<QStringList> TestReport::sets()
{
    QStringList alpha{u"Alpha"_s,
                      u"X_0_B.JPG=11111111"_s,
                      u"X_0_A.JPG=22222222"_s,
                      u"X_1_D.JPG=33333333"_s,
                      u"X_2_C.JPG=44444444"_s,
                      u"X_1_C.JPG=55555555"_s};
    // Cards 6 to 9 are owned common cards. With card 1 and Beta's two cards they bring the owned
    // common count to 7 in summaryCounts.
    for (int k = 6; k <= 9; ++k)
        alpha.append(u"X_0_F%1.JPG=0000000%1"_s.arg(k));
    alpha.append(u"X_2_A.JPG=AAAAAAAA"_s);
    return {alpha,
            {u"Beta"_s, u"Y_0_A.JPG=1"_s, u"Y_0_B.JPG=2"_s},  // all owned, all common
            {u"Gamma"_s, u"Z_1_A.JPG=3"_s}};                  // one rare, not owned
}

QStringList TestReport::found()
{
    QStringList paths{u"/c/X_0_B.JPG"_s, u"/c/sub/X_2_C.JPG"_s, u"/c/Y_0_A.JPG"_s, u"/c/Y_0_B.JPG"_s};
    for (int k = 6; k <= 9; ++k)
        paths.append(u"/c/X_0_F%1.JPG"_s.arg(k));
    return paths;
}

// Kind 0 lists missing cards and kind 1 owned ones. With all three rarities on, a single word
// covers them; otherwise the chosen rarity words are joined with "и". With none chosen, only the
// kind word remains.
void TestReport::kindWords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("common");
    QTest::addColumn<bool>("rare");
    QTest::addColumn<bool>("unique");
    QTest::addColumn<QString>("words");
    QTest::newRow("all missing") << 0 << true << true << true << u"всех недостающих"_s;
    QTest::newRow("all owned") << 1 << true << true << true << u"всех имеющихся"_s;
    QTest::newRow("common") << 0 << true << false << false << u"обычных недостающих"_s;
    QTest::newRow("rare owned") << 1 << false << true << false << u"редких имеющихся"_s;
    QTest::newRow("unique") << 0 << false << false << true << u"уникальных недостающих"_s;
    QTest::newRow("common rare") << 0 << true << true << false << u"обычных и редких недостающих"_s;
    QTest::newRow("common unique") << 0 << true << false << true << u"обычных и уникальных недостающих"_s;
    QTest::newRow("rare unique") << 1 << false << true << true << u"редких и уникальных имеющихся"_s;
    QTest::newRow("none") << 1 << false << false << false << u"имеющихся"_s;
}

void TestReport::kindWords()
{
    QFETCH(int, kind);
    QFETCH(bool, common);
    QFETCH(bool, rare);
    QFETCH(bool, unique);
    QFETCH(QString, words);
    // The title line that build writes must carry the same words that kindWords returns.
    QCOMPARE(Report::kindWords(ReportKind(kind), common, rare, unique), words);
    ReportOptions options;
    options.kind = ReportKind(kind);
    options.common = common;
    options.rare = rare;
    options.unique = unique;
    // No set entries are passed, because only the title line is checked.
    const ReportResult result = Report::build(sets(), found(), {}, options);
    QCOMPARE(result.lines.first().text, u"-=- Список "_s + words + u" карт -=-"_s);
}

void TestReport::styles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("tags");
    QTest::addColumn<QStringList>("lines");  // after the empty line and the title
    QTest::addColumn<QString>("title");
    // When tags are on, the set caption is wrapped in a Brown tag. Card names show a lower-case
    // ".jpg" extension whatever their stored case.
    const QString brown = u"[color=Brown]Alpha:[/color]"_s;
    // Style 0 puts Alpha's missing numbers 2, 3, 5 and 10 on one comma-separated line, zero-padded
    // to two digits. With tags, rare numbers are Blue, unique ones Red and common ones untagged.
    QTest::newRow("0") << 0 << false << QStringList{u"#02, #03, #05, #10"_s} << u"Alpha:"_s;
    QTest::newRow("0 tags")
        << 0 << true << QStringList{u"#02, [color=Blue]#03[/color], [color=Blue]#05[/color], [color=Red]#10[/color]"_s}
        << brown;
    // Style 1 puts one name per line, sorted by name, so X_1_C (card 5) comes before X_1_D (card
    // 3).
    QTest::newRow("1") << 1 << false << QStringList{u"X_0_A.jpg"_s, u"X_1_C.jpg"_s, u"X_1_D.jpg"_s, u"X_2_A.jpg"_s}
                       << u"Alpha:"_s;
    QTest::newRow("1 tags") << 1 << true
                            << QStringList{u"X_0_A.jpg"_s, u"[color=Blue]X_1_C.jpg[/color]"_s,
                                           u"[color=Blue]X_1_D.jpg[/color]"_s, u"[color=Red]X_2_A.jpg[/color]"_s}
                            << brown;
    // Style 2 writes the number, then the name, in card-number order, so #03 X_1_D comes before
    // #05 X_1_C.
    QTest::newRow("2") << 2 << false
                       << QStringList{u"#02 - X_0_A.jpg"_s, u"#03 - X_1_D.jpg"_s, u"#05 - X_1_C.jpg"_s,
                                      u"#10 - X_2_A.jpg"_s}
                       << u"Alpha:"_s;
    QTest::newRow("2 tags") << 2 << true
                            << QStringList{u"#02 - X_0_A.jpg"_s, u"[color=Blue]#03 - X_1_D.jpg[/color]"_s,
                                           u"[color=Blue]#05 - X_1_C.jpg[/color]"_s,
                                           u"[color=Red]#10 - X_2_A.jpg[/color]"_s}
                            << brown;
    // Style 3 writes the name, then the number, in name order as in style 1.
    QTest::newRow("3") << 3 << false
                       << QStringList{u"X_0_A.jpg - #02"_s, u"X_1_C.jpg - #05"_s, u"X_1_D.jpg - #03"_s,
                                      u"X_2_A.jpg - #10"_s}
                       << u"Alpha:"_s;
    QTest::newRow("3 tags") << 3 << true
                            << QStringList{u"X_0_A.jpg - #02"_s, u"[color=Blue]X_1_C.jpg - #05[/color]"_s,
                                           u"[color=Blue]X_1_D.jpg - #03[/color]"_s,
                                           u"[color=Red]X_2_A.jpg - #10[/color]"_s}
                            << brown;
    // Style 4 adds the stored checksum after the name.
    QTest::newRow("4") << 4 << false
                       << QStringList{u"#02 - X_0_A.jpg - 22222222"_s, u"#03 - X_1_D.jpg - 33333333"_s,
                                      u"#05 - X_1_C.jpg - 55555555"_s, u"#10 - X_2_A.jpg - AAAAAAAA"_s}
                       << u"Alpha:"_s;
    QTest::newRow("4 tags") << 4 << true
                            << QStringList{u"#02 - X_0_A.jpg - 22222222"_s,
                                           u"[color=Blue]#03 - X_1_D.jpg - 33333333[/color]"_s,
                                           u"[color=Blue]#05 - X_1_C.jpg - 55555555[/color]"_s,
                                           u"[color=Red]#10 - X_2_A.jpg - AAAAAAAA[/color]"_s}
                            << brown;
}

void TestReport::styles()
{
    QFETCH(int, style);
    QFETCH(bool, tags);
    QFETCH(QStringList, lines);
    QFETCH(QString, title);
    ReportOptions options;
    options.style = style;
    options.tags = tags;
    // In the summary, Alpha is missing one common card (2), two rare (3 and 5) and one unique
    // (10). An empty line comes before the caption.
    const ReportResult result = Report::build(sets(), found(), entry(u"Alpha"_s), options);
    const QStringList expected = QStringList{u"-=- Список всех недостающих карт -=-"_s,
                                             u"- Обычные: 1 - Редкие: 2 - Уникальные: 1 -"_s, QString(), title}
        + lines;
    QCOMPARE(result.texts(), expected);
}

void TestReport::colours_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("paint");
    QTest::addColumn<QList<QRgb>>("colors");  // of the lines after the title
    using namespace ReportColor;
    // With paint, style 0 colours its whole number line Maroon and marks rare and unique numbers
    // with runs. Styles 1 to 4 colour each line by rarity: common Black, rare Blue, unique Red.
    QTest::newRow("0") << 0 << true << QList<QRgb>{Maroon};
    QTest::newRow("1") << 1 << true << QList<QRgb>{Black, Blue, Blue, Red};
    QTest::newRow("2") << 2 << true << QList<QRgb>{Black, Blue, Blue, Red};
    QTest::newRow("3") << 3 << true << QList<QRgb>{Black, Blue, Blue, Red};
    QTest::newRow("4") << 4 << true << QList<QRgb>{Black, Blue, Blue, Red};
    // Without paint, every line is Black and no runs are made.
    QTest::newRow("2 plain") << 2 << false << QList<QRgb>{Black, Black, Black, Black};
    QTest::newRow("0 plain") << 0 << false << QList<QRgb>{Black};
}

void TestReport::colours()
{
    QFETCH(int, style);
    QFETCH(bool, paint);
    QFETCH(QList<QRgb>, colors);
    ReportOptions options;
    options.style = style;
    options.paint = paint;
    const ReportResult result = Report::build(sets(), found(), entry(u"Alpha"_s), options);
    // There are four head lines: title, summary, empty line and caption.
    QCOMPARE(result.lines.size(), 4 + colors.size());
    QCOMPARE(result.lines.at(0).color, ReportColor::Black);
    // The title is Black in every case. With paint, the summary is Navy and the caption Maroon.
    QCOMPARE(result.lines.at(1).color, paint ? ReportColor::Navy : ReportColor::Black);
    QCOMPARE(result.lines.at(3).color, paint ? ReportColor::Maroon : ReportColor::Black);
    for (qsizetype i = 0; i < colors.size(); ++i)
        QCOMPARE(result.lines.at(4 + i).color, colors.at(i));
    const QList<ReportRun> runs = result.lines.last().runs;
    if (style == 0 && paint) {
        // "#02, #03, #05, #10": the rare and unique numbers, after each ", ".
        QCOMPARE(runs.size(), 3);
        // In "#02, #03, #05, #10" the numbers start at 0, 5, 10 and 15 and are each 3 long. #02 is
        // common and gets no run, so only three runs remain.
        QCOMPARE((QList<int>{runs[0].start, runs[0].length, runs[1].start, runs[2].start}), (QList<int>{5, 3, 10, 15}));
        QCOMPARE((QList<QRgb>{runs[0].color, runs[1].color, runs[2].color}),
                 (QList<QRgb>{ReportColor::Blue, ReportColor::Blue, ReportColor::Red}));
    } else {
        QVERIFY(runs.isEmpty());
    }
}

void TestReport::messages_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("rare");  // else all rarities
    QTest::addColumn<QString>("message");
    // Beta's two cards are both common and owned; Gamma's single card is rare and not found. The
    // message line is indented by three spaces.
    QTest::newRow("missing, all owned") << u"Beta"_s << 0 << false << u"   Все на месте"_s;
    QTest::newRow("missing, no such rarity") << u"Beta"_s << 0 << true << u"   Нет таких карт"_s;
    QTest::newRow("owned, no such rarity") << u"Beta"_s << 1 << true << u"   Нет таких карт"_s;
    QTest::newRow("owned, none owned") << u"Gamma"_s << 1 << false << u"   Ничего не найдено"_s;
}

void TestReport::messages()
{
    QFETCH(QString, set);
    QFETCH(int, kind);
    QFETCH(bool, rare);
    QFETCH(QString, message);
    ReportOptions options;
    options.kind = ReportKind(kind);
    options.common = options.unique = !rare;
    // With autoSelect off, a set with nothing to list still gets its caption and a Black message
    // line.
    options.autoSelect = false;
    ReportResult result = Report::build(sets(), found(), entry(set), options);
    QCOMPARE(result.lines.size(), 5);
    QCOMPARE(result.lines.at(3).text, set + u':');
    QCOMPARE(result.lines.at(4).text, message);
    QCOMPARE(result.lines.at(4).color, ReportColor::Black);
    // With autoSelect on, such a set is dropped entirely, leaving only the title and summary.
    options.autoSelect = true;
    result = Report::build(sets(), found(), entry(set), options);
    QCOMPARE(result.lines.size(), 2);  // the set leaves no trace; the summary stays on line 2
    QVERIFY(result.lines.at(1).text.startsWith(u"-"_s));
}

void TestReport::summaryCounts()
{
    ReportOptions options;
    // Owned cards with rare off: Alpha owns common 1 and 6 to 9 and unique 4, and Beta owns two
    // common cards. That gives 7 common and 1 unique, and the summary leaves the rare count out
    // instead of printing 0.
    options.kind = ReportKind::Owned;
    options.rare = false;
    const QList<ReportSetEntry> all{{u"Alpha"_s, true, true}, {u"Beta"_s, true, true}, {u"Gamma"_s, true, true}};
    ReportResult result = Report::build(sets(), found(), all, options);
    QCOMPARE(result.lines.at(1).text, u"- Обычные: 7 - Уникальные: 1 -"_s);
    QCOMPARE(result.counts, (std::array<int, 3>{7, 0, 1}));
    // Gamma holds only a rare card and is dropped; Alpha and Beta remain.
    QCOMPARE(result.lines.size(), 2 + 3 + 3);
    // Missing rare cards only: Alpha's 3 and 5 plus Gamma's one card make 3.
    options.kind = ReportKind::Missing;
    options.common = options.unique = false;
    options.rare = true;
    result = Report::build(sets(), found(), all, options);
    QCOMPARE(result.lines.at(1).text, u"- Редкие: 3 -"_s);
}

void TestReport::numbering()
{
    // There are 100 cards and none are found, so all are missing. Numbers are padded to two
    // digits, and a three-digit number keeps all three digits.
    QStringList big{u"Big"_s};
    for (int k = 1; k <= 100; ++k)
        big.append(u"B_0_%1.JPG=0"_s.arg(k));
    ReportOptions options;
    options.paint = false;
    const ReportResult result = Report::build({big}, {}, entry(u"Big"_s), options);
    const QStringList numbers = result.lines.last().text.split(u", "_s);
    QCOMPARE(numbers.size(), 100);
    QCOMPARE(numbers.at(0), u"#01"_s);
    QCOMPARE(numbers.at(8), u"#09"_s);
    QCOMPARE(numbers.at(9), u"#10"_s);
    QCOMPARE(numbers.at(99), u"#100"_s);
}

void TestReport::oneFileServesOneCard()
{
    // The same name and checksum are listed twice. The one found file marks only card 1 as owned,
    // so card 2 stays missing.
    const QList<QStringList> twice{{u"Twice"_s, u"T_0_A.JPG=1"_s, u"T_0_A.JPG=1"_s}};
    ReportOptions options;
    QCOMPARE(Report::build(twice, {u"/c/T_0_A.JPG"_s}, entry(u"Twice"_s), options).lines.last().text, u"#02"_s);
    options.kind = ReportKind::Owned;
    QCOMPARE(Report::build(twice, {u"/c/T_0_A.JPG"_s}, entry(u"Twice"_s), options).lines.last().text, u"#01"_s);
}

void TestReport::cardsBySet_data()
{
    QTest::addColumn<QList<QStringList>>("setLists");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("entries");   // "-" before a caption: unchecked; "=": a separator
    QTest::addColumn<QStringList>("expected");  // "caption:", then "number name crc rarity owned" a card
    const QList<QStringList> twoSets{{u"A"_s, u"S_1_X.JPG=9"_s, u"S_0_Y.JPG=8"_s}, {u"B"_s, u"S_1_X.JPG=9"_s}};
    // The single file owns only the first card of the pair.
    QTest::newRow("one file, one card") << QList<QStringList>{{u"Twice"_s, u"T_0_A.JPG=1"_s, u"T_0_A.JPG=1"_s}}
                                        << QStringList{u"/c/T_0_A.JPG"_s} << QStringList{u"Twice"_s}
                                        << QStringList{u"Twice:"_s, u"1 T_0_A.JPG 1 0 1"_s, u"2 T_0_A.JPG 1 0 0"_s};
    // A file whose name appears in two checked sets is given to the first set only.
    QTest::newRow("the first set takes the file")
        << twoSets << QStringList{u"/c/S_1_X.JPG"_s} << QStringList{u"A"_s, u"B"_s}
        << QStringList{u"A:"_s, u"1 S_1_X.JPG 9 1 1"_s, u"2 S_0_Y.JPG 8 0 0"_s, u"B:"_s, u"1 S_1_X.JPG 9 1 0"_s};
    // An unchecked set is left out of the result and takes no file, so B gets the file.
    QTest::newRow("an unchecked set leaves it")
        << twoSets << QStringList{u"/c/S_1_X.JPG"_s} << QStringList{u"-A"_s, u"B"_s}
        << QStringList{u"B:"_s, u"1 S_1_X.JPG 9 1 1"_s};
    // Two same-named files in different folders serve both sets. The separator entry adds no set
    // of its own.
    QTest::newRow("two folders, two cards")
        << twoSets << QStringList{u"/c/S_1_X.JPG"_s, u"/c/more/S_1_X.JPG"_s} << QStringList{u"A"_s, u"=x"_s, u"B"_s}
        << QStringList{u"A:"_s, u"1 S_1_X.JPG 9 1 1"_s, u"2 S_0_Y.JPG 8 0 0"_s, u"B:"_s, u"1 S_1_X.JPG 9 1 1"_s};
    // A card without an "=CRC" part has an empty checksum, but its rarity still comes from its
    // name. An entry with no matching set list still gives a caption with no cards.
    QTest::newRow("no checksum, no set") << QList<QStringList>{{u"N"_s, u"N_2_A.JPG"_s}} << QStringList{}
                                         << QStringList{u"N"_s, u"Nowhere"_s}
                                         << QStringList{u"N:"_s, u"1 N_2_A.JPG  2 0"_s, u"Nowhere:"_s};
}

// Which card of which set a found file stands for, as the report and the owned and missing lists
// of the command-line tool decide it.
void TestReport::cardsBySet()
{
    QFETCH(QList<QStringList>, setLists);
    QFETCH(QStringList, found);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);
    QList<ReportSetEntry> list;
    // A separator entry is neither enabled nor checked. A caption starting with "-" gives an entry
    // that is enabled but unchecked.
    for (const QString &e : entries) {
        if (e.startsWith(u'='))
            list.append({Report::separatorText(), false, false});
        else
            list.append({e.startsWith(u'-') ? e.mid(1) : e, true, !e.startsWith(u'-')});
    }
    QStringList got;
    for (const SetCards &set : Report::cardsBySet(setLists, found, list)) {
        got.append(set.caption + u':');
        for (const SetCard &c : set.cards)
            got.append(u"%1 %2 %3 %4 %5"_s.arg(c.number).arg(c.name, c.crc).arg(c.rarity).arg(int(c.owned)));
    }
    QCOMPARE(got, expected);
}

void TestReport::listedCards_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rarities");
    QTest::addColumn<QStringList>("expected");  // "caption:" and the names
    QTest::newRow("missing") << 0 << u"cru"_s
                             << QStringList{u"Alpha:"_s,    u"X_0_A.JPG"_s, u"X_1_D.JPG"_s, u"X_1_C.JPG"_s,
                                            u"X_2_A.JPG"_s, u"Gamma:"_s,    u"Z_1_A.JPG"_s};
    QTest::newRow("missing rare") << 0 << u"r"_s
                                  << QStringList{u"Alpha:"_s, u"X_1_D.JPG"_s, u"X_1_C.JPG"_s, u"Gamma:"_s,
                                                 u"Z_1_A.JPG"_s};
    QTest::newRow("owned unique") << 1 << u"u"_s << QStringList{u"Alpha:"_s, u"X_2_C.JPG"_s};
    QTest::newRow("owned common") << 1 << u"c"_s << QStringList{u"Alpha:"_s,     u"X_0_B.JPG"_s,  u"X_0_F6.JPG"_s,
                                                                u"X_0_F7.JPG"_s, u"X_0_F8.JPG"_s, u"X_0_F9.JPG"_s,
                                                                u"Beta:"_s,      u"Y_0_A.JPG"_s,  u"Y_0_B.JPG"_s};
}

// The cards a report lists, set by set, agree with the counts it prints; a set with none is left out.
void TestReport::listedCards()
{
    QFETCH(int, kind);
    QFETCH(QString, rarities);
    QFETCH(QStringList, expected);
    ReportOptions options;
    options.kind = ReportKind(kind);
    // Each letter in the rarities column turns on one rarity.
    options.common = rarities.contains(u'c');
    options.rare = rarities.contains(u'r');
    options.unique = rarities.contains(u'u');
    const QList<ReportSetEntry> entries{{u"Alpha"_s, true, true}, {u"Beta"_s, true, true}, {u"Gamma"_s, true, true}};
    QStringList got;
    std::array<int, 3> counts{0, 0, 0};
    // listedCards keeps names as stored and in card order, unlike report style 1, which
    // lower-cases the extension and sorts by name. This is why X_1_D comes before X_1_C here.
    for (const SetCards &set : Report::listedCards(Report::cardsBySet(sets(), found(), entries), options)) {
        got.append(set.caption + u':');
        for (const SetCard &card : set.cards) {
            got.append(card.name);
            // Counts are indexed by rarity (0 common, 1 rare, 2 unique), the same layout that
            // summaryCounts shows for ReportResult::counts.
            ++counts[size_t(card.rarity)];
        }
    }
    QCOMPARE(got, expected);
    QCOMPARE(counts, Report::build(sets(), found(), entries, options).counts);
}

void TestReport::sameCardInTwoFolders()
{
    ReportOptions options;
    options.kind = ReportKind::Owned;
    options.style = 2;
    // Both files bear Beta's first card name. Together they make one owned card, not two, and do
    // not stand in for Y_0_B. With all rarities on, zero counts are printed.
    const QStringList paths{u"/c/a/Y_0_A.JPG"_s, u"/c/b/Y_0_A.JPG"_s};
    const ReportResult result = Report::build(sets(), paths, entry(u"Beta"_s), options);
    QCOMPARE(
        result.texts().mid(1),
        (QStringList{u"- Обычные: 1 - Редкие: 0 - Уникальные: 0 -"_s, QString(), u"Beta:"_s, u"#01 - Y_0_A.jpg"_s}));
}

void TestReport::onlyCheckedEnabledEntries()
{
    ReportOptions options;
    options.autoSelect = false;
    // Alpha is enabled but unchecked, and Beta is checked but disabled. Only Gamma, which is both,
    // is reported, and its lone missing card is #01.
    const QList<ReportSetEntry> entries{{u"Alpha"_s, true, false}, {u"Beta"_s, false, true}, {u"Gamma"_s, true, true}};
    const ReportResult result = Report::build(sets(), found(), entries, options);
    QCOMPARE(result.texts().mid(2), (QStringList{QString(), u"Gamma:"_s, u"#01"_s}));
}

void TestReport::setEntries()
{
    Catalogue c;
    // Four set lists with captions only; the groups refer to them by index.
    c.setLists = {{u"S1"_s}, {u"S2"_s}, {u"B1"_s}, {u"O1"_s}};
    CatalogueGroup simple, bonus, other;
    // Within a group, sets follow the setIndexes order, so S2 comes before S1.
    simple.setIndexes = {1, 0};
    bonus.setIndexes = {2};
    other.setIndexes = {3};
    c.groups = {simple, bonus, other};
    c.groupClasses
        = {GroupClassZP, GroupClassZP, GroupClassOther, GroupClassProgram, GroupClassProgram, GroupClassProgram};
    // A separator entry of 40 dashes stands between each pair of consecutive groups.
    const QList<ReportSetEntry> entries = Report::setEntries(c);
    QStringList texts;
    for (const ReportSetEntry &e : entries) {
        texts.append(e.text);
        // Separators are disabled and unchecked; every set entry is enabled and checked.
        QCOMPARE(e.enabled, e.text != Report::separatorText());
        QCOMPARE(e.checked, e.enabled);
    }
    const QString line(40, u'-');
    QCOMPARE(texts, (QStringList{u"S2"_s, u"S1"_s, line, u"B1"_s, line, u"O1"_s}));
}

void TestReport::progress()
{
    QList<int> positions;
    // Even with a separator and an unchecked set among these three entries, the callback gets
    // exactly three positions: 0, 50 and 100, in that order.
    const QList<ReportSetEntry> entries{
        {u"Alpha"_s, true, true}, {Report::separatorText(), false, false}, {u"Beta"_s, true, false}};
    Report::build(sets(), found(), entries, ReportOptions(), [&positions](int p) { positions.append(p); });
    QCOMPARE(positions, (QList<int>{0, 50, 100}));
}

void TestReport::rtfBytes()
{
    // The first line is plain and contains braces. The second is a Maroon line with a Cyrillic
    // letter whose "#05" (starting at index 2, 3 long) is Blue.
    const QList<ReportLine> lines{{u"Ab{}"_s, ReportColor::Black, {}},
                                  {u"Я #05"_s, ReportColor::Maroon, {{2, 3, ReportColor::Blue}}}};
    const QByteArray expected
        = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1"
          "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset204 Courier New;}}\r\n"
          "{\\colortbl ;\\red0\\green0\\blue0;\\red128\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
          "\\pard\\f0\\fs20 \\cf1 Ab\\{\\}\\par\r\n"
          "\\cf2 \\u1071? \\cf3 #05\\cf2 \r\n"
          "}\r\n";
    QCOMPARE(Report::toRtf(lines), expected);
}

void TestReport::textFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"r.txt"_s);
    // The saved bytes are checked exactly. Every line ends with CRLF, the last one included, and
    // an empty line stays an empty line.
    const QStringList lines{u"-=- Список -=-"_s, QString(), u"#01"_s};
    QVERIFY(Report::saveText(path, lines));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("-=- \xd1\xef\xe8\xf1\xee\xea -=-\r\n\r\n#01\r\n"));
    bool ok = false;
    // openText reads back the same lines and sets ok to true.
    QCOMPARE(Report::openText(path, &ok), lines);
    QVERIFY(ok);
    QString error;
    // Saving into a folder that does not exist fails and fills error.
    QVERIFY(!Report::saveRtf(dir.filePath(u"no/such/r.rtf"_s), {}, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
