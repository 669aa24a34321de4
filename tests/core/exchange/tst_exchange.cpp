/*
 * Tests the exchange with a partner. Exchange::kindOf tells a partner's report from an exchange
 * list, and cardNameOf pulls one card name out of a line. Exchange::run walks the catalogue's set
 * entries to count the partner's cards, draw cards to ask for and to give with RunTimeRandom, and
 * fill the confirmation box. Catalogues are built in memory by addGroup, and owned cards are given
 * as paths under a collection folder. Each run starts from a known generator state, so the draws
 * are fixed and traced in the comments. ExchangeArchive then writes the chosen cards and the
 * message into a ZIP, which is read back with ZipReader and libzip.
 */
#include "common/testsupport.h"
#include "core/catalogue/cardname.h"
#include "core/catalogue/catalogue.h"
#include "core/exchange/exchange.h"
#include "core/exchange/exchangearchive.h"
#include "core/exchange/runtimerandom.h"
#include "core/files/textcodec.h"
#include "core/files/ziparchive.h"
#include "core/scan/scanresults.h"

#include <QTemporaryDir>
#include <QtTest>
#include <zip.h>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// The 55-dash line that divides the blocks of the confirmation box.
const QString Dashes = QString(55, u'-');
const QString ReportHeader = u"-=- Список всех недостающих карт -=-"_s;
// The box lines expected when no header is found. They name both accepted headers and the ten-line
// search.
const QStringList BadHeader{
    u"Недопустимый заголовок"_s,
    u"Текст должен начинаться с заголовка отчета или списка карт для обмена:"_s,
    u"-=- Список … карт -=-"_s,
    u"=== Список карт для обмена ==="_s,
    u"Заголовок ищется в первых 10 непустых строках текста."_s};

struct SetFixture {
    QString caption;
    QStringList names;
};

// Appends one group of the given class. Each of its sets is added to catalogue.setLists as the
// caption followed by "name=0000ABCD" for every card, and group.setIndexes points at those lists.
// The caption numbers the group by how many groups already exist.
void addGroup(Catalogue &catalogue, GroupClass groupClass, const QList<SetFixture> &sets)
{
    CatalogueGroup group;
    group.caption = u"Группа %1"_s.arg(catalogue.groups.size());
    for (const SetFixture &set : sets) {
        QStringList lines{set.caption};
        for (const QString &name : set.names)
            lines.append(name + u"=0000ABCD"_s);
        group.setIndexes.append(int(catalogue.setLists.size()));
        catalogue.setLists.append(lines);
    }
    catalogue.groups.append(group);
    catalogue.groupClasses.append(groupClass);
}

// Owned cards are passed to run as full paths. By default they sit directly in the collection
// folder; other folders model the same card found twice.
QStringList paths(const QStringList &names, const QString &folder = u"/c/Cards/"_s)
{
    QStringList result;
    for (const QString &name : names)
        result.append(folder + name);
    return result;
}

// A partner's report of style 2: header, summary, then one set with the names as listed.
QStringList report(const QStringList &names)
{
    QStringList lines{ReportHeader, u"- Обычные: 1 -"_s, QString(), u"Простые:"_s};
    // Lines read "#01 - name": the number is zero-padded to two digits, and the name is spelled as
    // Exchange::writtenName gives it.
    for (int i = 0; i < names.size(); ++i)
        lines.append(u"#%1 - %2"_s.arg(i + 1, 2, 10, QChar(u'0')).arg(Exchange::writtenName(names.at(i))));
    return lines;
}

QStringList numbered(const QString &stem, int rarity, int count)
{
    QStringList names;
    // For example, numbered("GIVE", 0, 5) gives GIVEA_0_5_NA.JPG through GIVEE_0_5_NA.JPG. The
    // number after the rarity runs 5, 6, 7, 8 and then back to 5.
    for (int i = 0; i < count; ++i)
        names.append(u"%1%2_%3_%4_NA.JPG"_s.arg(stem).arg(QChar(u'A' + i)).arg(rarity).arg(5 + i % 4));
    return names;
}

// The draws as a plain list does them: each drawn name is deleted from the list.
QStringList chooseByList(QStringList names, std::array<int, 3> wanted, RunTimeRandom &random)
{
    QStringList chosen;
    // Stops when every wanted count is met or the list runs out.
    while (wanted[0] + wanted[1] + wanted[2] > 0 && !names.isEmpty()) {
        // Each draw is an index over the names still left.
        const int index = random.next(int(names.size()));
        const quint8 rarity = RarityOf(names.at(index));
        // A name whose rarity has no wanted count left, or is above RarityUnique, is dropped
        // without being chosen.
        if (rarity <= RarityUnique && wanted[rarity] > 0) {
            chosen.append(names.at(index));
            --wanted[rarity];
        }
        // The drawn name is removed whether or not it was chosen, so the indexes of later names
        // shift down.
        names.removeAt(index);
    }
    return chosen;
}

}  // namespace

// The exchange with a partner: the kind of text, card names of lines, the balanced choice, the
// confirmation box and the archive.
class TestExchange : public QObject
{
    Q_OBJECT

private slots:
    void kindOf_data();
    void kindOf();
    void cardNameOf_data();
    void cardNameOf();
    void generatorFirstDraws();
    void rarityBalance();
    void choiceMatchesPlainList();
    void sameFirstExchangeEveryRun();
    void summaryBox_data();
    void summaryBox();
    void noBreakSpacesReadAsSpaces_data();
    void noBreakSpacesReadAsSpaces();
    void cardInTwoFoldersGivenOnce();
    void cardInTwoSetsCountsOnce_data();
    void cardInTwoSetsCountsOnce();
    void repeatedNameInExchangeList();
    void nameWithoutRarityNeverChosen();
    void walkStopsAtSecondSeparator();
    void progress();
    void setEntries();
    void archive();
    void archiveFailureLeavesNoFile();
};

void TestExchange::kindOf_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("kind");
    QTest::newRow("report") << QStringList{ReportHeader} << int(ExchangeTextKind::PartnerReport);
    // Blank lines before the header are passed over, and leading blanks are trimmed, so "  -=- x"
    // is a report header.
    QTest::newRow("blank lines first") << QStringList{u""_s, u"   "_s, u"  -=- x"_s}
                                       << int(ExchangeTextKind::PartnerReport);
    QTest::newRow("exchange list") << QStringList{u"=== Список карт для обмена ==="_s}
                                   << int(ExchangeTextKind::ExchangeList);
    // Text of blanks only, or no lines at all, is Empty rather than NotAccepted.
    QTest::newRow("only blanks") << QStringList{u""_s, u" \t "_s} << int(ExchangeTextKind::Empty);
    QTest::newRow("nothing") << QStringList{} << int(ExchangeTextKind::Empty);
    // Control characters are trimmed like blanks, so a line made only of them counts as empty.
    QTest::newRow("control characters only")
        << QStringList{u"\x01\x02"_s, u" -=- x"_s} << int(ExchangeTextKind::PartnerReport);
    // Copied from a forum page: the no-break space counts as a space.
    QTest::newRow("no-break space first") << QStringList{u"\u00A0-=- x"_s} << int(ExchangeTextKind::PartnerReport);
    QTest::newRow("header without its blank") << QStringList{u"-=-"_s} << int(ExchangeTextKind::NotAccepted);
    // A greeting above the header is passed over; the header is looked for in the first ten
    // non-empty lines.
    QTest::newRow("greeting first") << QStringList{u"Привет"_s, QString(), ReportHeader}
                                    << int(ExchangeTextKind::PartnerReport);
    // Ten non-empty lines come first here, so the header is the eleventh non-empty line and is
    // never looked at.
    QTest::newRow("header after ten lines")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, ReportHeader}
        << int(ExchangeTextKind::NotAccepted);
    // Card names are not accepted without a header, whether alone or after a greeting.
    QTest::newRow("other text") << QStringList{u"Привет"_s, u"X_0_5_NA.jpg"_s} << int(ExchangeTextKind::NotAccepted);
    QTest::newRow("names without header") << QStringList{u"X_0_5_NA.jpg"_s} << int(ExchangeTextKind::NotAccepted);
}

void TestExchange::kindOf()
{
    QFETCH(QStringList, lines);
    QFETCH(int, kind);
    QCOMPARE(int(Exchange::kindOf(lines)), kind);
}

void TestExchange::cardNameOf_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    // Styles 1 to 4 all give the bare name in upper case, ".jpg" included.
    QTest::newRow("style 1") << u"ЖУК_0_5_NA.jpg"_s << u"ЖУК_0_5_NA.JPG"_s;
    QTest::newRow("style 2") << u"#03 - ЖУК_0_5_NA.jpg"_s << u"ЖУК_0_5_NA.JPG"_s;
    QTest::newRow("style 3") << u"ЖУК_0_5_NA.jpg - #03"_s << u"ЖУК_0_5_NA.JPG"_s;
    QTest::newRow("style 4") << u"#03 - ЖУК_0_5_NA.jpg - 0A1B2C3D"_s << u"ЖУК_0_5_NA.JPG"_s;
    QTest::newRow("trimmed, lower case") << u"  #10 - жук_1_5_na.jpg  "_s << u"ЖУК_1_5_NA.JPG"_s;
    // The name is taken after "- ". A tag glued to its end stays part of it, upper-cased with it.
    QTest::newRow("tag glued to the name") << u"[color=Blue]#07 - X_1_7_NA.jpg[/color]"_s << u"X_1_7_NA.JPG[/COLOR]"_s;
    // Without "#", the whole trimmed line is taken and upper-cased, tags included.
    QTest::newRow("style 1 with tags") << u"[color=Red]X_2_7_NA.jpg[/color]"_s << u"[COLOR=RED]X_2_7_NA.JPG[/COLOR]"_s;
    // A line of numbers only, or a set title or header, gives an empty name.
    QTest::newRow("style 0") << u"#01, #02, [color=Blue]#05[/color]"_s << QString();
    QTest::newRow("set title") << u"Простые:"_s << QString();
    QTest::newRow("header") << ReportHeader << QString();
    // Trimming takes control characters and blanks, as the program's text functions do, but
    // leaves a no-break space glued to the name.
    QTest::newRow("control characters trimmed") << u"\x01\t#03 - X_0_5_NA.jpg\x1F"_s << u"X_0_5_NA.JPG"_s;
    QTest::newRow("no-break space kept") << u"\u00A0X_0_5_NA.jpg"_s << u"\u00A0X_0_5_NA.JPG"_s;
    // The name is still found after the number when no " - " stands between them.
    QTest::newRow("two spaces") << u"#03  X_0_5_NA.jpg"_s << u"X_0_5_NA.JPG"_s;
    // Only the first of two names on a line is taken.
    QTest::newRow("first of two names") << u"A_0_5_NA.jpg B_1_5_NA.jpg"_s << u"A_0_5_NA.JPG"_s;
    // After each cut only 255 characters of the rest are kept.
    QTest::newRow("rest within 255") << u"# "_s + QString(250, u'B') + u".JPG"_s << QString(250, u'B') + u".JPG"_s;
    // After "# ", 250 + 4 = 254 characters follow in the row above, which is within 255. Here 256
    // follow, one more than is kept, and no name is found.
    QTest::newRow("rest cut at 255") << u"# "_s + QString(252, u'B') + u".JPG"_s << QString();
}

void TestExchange::cardNameOf()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QCOMPARE(Exchange::cardNameOf(line), name);
}

void TestExchange::generatorFirstDraws()
{
    RunTimeRandom random;
    // A fresh generator starts from state 0.
    QCOMPARE(random.state(), 0u);
    QList<int> draws;
    QList<quint32> states;
    for (int i = 0; i < 6; ++i) {
        draws.append(random.next(10));
        states.append(random.state());
    }
    // Each step is state * 134775813 + 1 in 32 bits, and a draw is the high 32 bits of the new
    // state times n. From 0, the state becomes 1 and (1 * 10) >> 32 = 0. Next, (134775814 * 10) >>
    // 32 = 0, and then (3698175007 * 10) >> 32 = 8.
    QCOMPARE(draws, (QList<int>{0, 0, 8, 2, 2, 6}));
    QCOMPARE(states, (QList<quint32>{1u, 134775814u, 3698175007u, 870078620u, 1172187917u, 2884733762u}));
    random.setState(0xFFFFFFFFu);
    // The state product wraps in 32 bits before it is widened. The expected value shows that
    // next() steps the state first and then scales it by n in 64 bits, so a state near the top
    // does not overflow.
    QCOMPARE(random.next(1000), int((quint64(0xFFFFFFFFu * 134775813u + 1u) * 1000) >> 32));
}

// The user can give 5 common and 1 rare and receive 2 common and 3 rare: 2 common and 1 rare
// each way, no unique.
void TestExchange::rarityBalance()
{
    const QStringList giveCommon = numbered(u"GIVE"_s, 0, 5);
    const QStringList giveRare = numbered(u"GIFT"_s, 1, 1);
    const QStringList takeCommon = numbered(u"TAKE"_s, 0, 2);
    const QStringList takeRare = numbered(u"WANT"_s, 1, 3);
    const QStringList unique = numbered(u"OWN"_s, 2, 1);  // owned, not asked for: no exchange
    Catalogue catalogue;
    // All names sit in one set. The user owns the GIVE, GIFT and OWN cards and lacks TAKE and
    // WANT; the partner lists the GIVE and GIFT cards.
    addGroup(catalogue, GroupClassZP, {{u"Простые"_s, giveCommon + giveRare + takeCommon + takeRare + unique}});
    RunTimeRandom random;
    const ExchangeResult result
        = Exchange::run(report(giveCommon + giveRare), catalogue, paths(giveCommon + giveRare + unique),
                        Exchange::setEntries(catalogue), random);
    QCOMPARE(int(result.kind), int(ExchangeTextKind::PartnerReport));
    // Counts by rarity of the partner's listed cards: 5 common, 1 rare, 0 unique.
    QCOMPARE(result.partnerCounts, (std::array<int, 3>{5, 1, 0}));
    // In each rarity the smaller side decides. Common is 5 on offer against 2 lacked, giving 2;
    // rare is 1 against 3, giving 1.
    QCOMPARE(result.toGive.size(), 3);
    QCOMPARE(result.toGive.filter(u"_0_"_s).size(), 2);
    QCOMPARE(result.toGive.filter(u"GIFT"_s).size(), 1);
    QCOMPARE(result.giveCounts, (std::array<int, 3>{2, 1, 0}));
    for (const QString &name : result.toGive)
        QVERIFY(giveCommon.contains(name) || giveRare.contains(name));
    // The exchange list opens with its header, the counts asked for and a blank line; the names
    // follow.
    QCOMPARE(result.exchangeList.mid(0, 3),
             (QStringList{u"=== Список карт для обмена ==="_s, u"- Обычные: 2 - Редкие: 1 -"_s, QString()}));
    const QStringList asked = result.exchangeList.mid(3);
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.filter(u"TAKE"_s).size(), 2);
    QCOMPARE(asked.filter(u"WANT"_s).size(), 1);
    // Asked names end in ".jpg" as written for the partner, while the catalogue spells them
    // ".JPG".
    for (const QString &name : asked)
        QVERIFY2(name.endsWith(u"_NA.jpg"_s), qPrintable(name));
    QStringList sorted = asked;
    // Asked names are sorted case-insensitively rather than kept in draw order.
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(asked, sorted);
    QVERIFY(result.offersArchive);
}

// The draws remove names from the middle of the list; the indexed removal takes the same names.
void TestExchange::choiceMatchesPlainList()
{
    QStringList receive;
    // Rarity by index: multiples of 7 are unique (2), other multiples of 3 are rare (1), and the
    // rest are common. So R0000 is unique, R0003 rare and R0001 common.
    for (int i = 0; i < 600; ++i)
        receive.append(u"R%1_%2_5_NA.JPG"_s.arg(i, 4, 10, QChar(u'0')).arg(i % 7 == 0 ? 2 : (i % 3 == 0 ? 1 : 0)));
    Catalogue catalogue;
    addGroup(catalogue, GroupClassZP,
             {{u"Простые"_s, receive + numbered(u"G"_s, 0, 20) + numbered(u"H"_s, 1, 9) + numbered(u"U"_s, 2, 3)}});
    // The partner lists all 32 of the user's cards, so the wanted counts are 20, 9 and 3. Plenty
    // of each rarity is lacked.
    const QStringList give = numbered(u"G"_s, 0, 20) + numbered(u"H"_s, 1, 9) + numbered(u"U"_s, 2, 3);
    RunTimeRandom random;
    random.setState(12345);
    const ExchangeResult result
        = Exchange::run(report(give), catalogue, paths(give), Exchange::setEntries(catalogue), random);

    // A second generator from the same state replays the draws with a plain list.
    RunTimeRandom reference;
    reference.setState(12345);
    QStringList asked;
    // The cards to ask for are drawn first; the cards to give then continue with the same
    // generator, and the reference follows that order.
    for (const QString &name : chooseByList(receive, {20, 9, 3}, reference))
        asked.append(Exchange::writtenName(name));
    asked.sort(Qt::CaseInsensitive);
    QCOMPARE(result.exchangeList.mid(3), asked);
    QCOMPARE(result.toGive, chooseByList(give, {20, 9, 3}, reference));
    // Equal final states show that run makes exactly as many draws as the plain list.
    QCOMPARE(random.state(), reference.state());
}

// A fresh generator chooses the same cards: ten common cards to receive, three to give.
void TestExchange::sameFirstExchangeEveryRun()
{
    const QStringList give = numbered(u"G"_s, 0, 3);
    const QStringList receive = numbered(u"R"_s, 0, 10);
    Catalogue catalogue;
    addGroup(catalogue, GroupClassZP, {{u"Простые"_s, give + receive}});
    RunTimeRandom random;
    const ExchangeResult result
        = Exchange::run(report(give), catalogue, paths(give), Exchange::setEntries(catalogue), random);
    // Draws from state 0: index 0 of 10, 0 of 9, 6 of 8 (0, 0 and 6 among the names left).
    QCOMPARE(result.exchangeList.mid(3),
             (QStringList{Exchange::writtenName(receive.at(0)), Exchange::writtenName(receive.at(1)),
                          Exchange::writtenName(receive.at(8))}));
    // The partner lists the user's three commons, so all three are given and three commons are
    // asked for.
    QCOMPARE(result.toGive.size(), 3);
    RunTimeRandom again;
    const ExchangeResult second
        = Exchange::run(report(give), catalogue, paths(give), Exchange::setEntries(catalogue), again);
    // A second fresh generator starts from 0 again and gives the same list and the same cards.
    QCOMPARE(second.exchangeList, result.exchangeList);
    QCOMPARE(second.toGive, result.toGive);
}

void TestExchange::summaryBox_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<QStringList>("message");
    QTest::addColumn<bool>("offers");
    // A text with no header gives the bad-header lines and offers no archive.
    QTest::newRow("bad header") << QStringList{u"Здравствуйте!"_s} << BadHeader << false;
    // Blanks only give an empty box.
    QTest::newRow("only blanks") << QStringList{u" "_s, QString()} << QStringList{} << false;
    // Style 0 lines carry no names, so the list counts 0 and offers nothing.
    QTest::newRow("report of style 0") << QStringList{ReportHeader, u"- Обычные: 2 -"_s, QString(), u"Простые:"_s,
                                                      u"#01, #02"_s}
                                       << QStringList{u"Карточек в списке: 0"_s, Dashes, u"Нет вариантов обмена"_s}
                                       << false;
    // The one card the partner lists is not owned, so 0 are found and there is no exchange.
    QTest::newRow("report with nothing to give")
        << report({u"WANTA_0_5_NA.JPG"_s}) << QStringList{u"Карточек в списке: 1"_s,
                                                          Dashes,
                                                          u"Обычные: 1"_s,
                                                          u"Редкие: 0"_s,
                                                          u"Уникальные: 0"_s,
                                                          Dashes,
                                                          u"Найдено среди имеющихся: 0"_s,
                                                          Dashes,
                                                          u"Нет вариантов обмена"_s}
        << false;
    // Both listed cards are owned. The box shows the partner's counts, then the owned counts, and
    // asks whether to create the archive.
    QTest::newRow("report with an exchange")
        << report({u"HAVEA_0_5_NA.JPG"_s, u"HAVEB_1_5_NA.JPG"_s}) << QStringList{u"Карточек в списке: 2"_s,
                                                                                 Dashes,
                                                                                 u"Обычные: 1"_s,
                                                                                 u"Редкие: 1"_s,
                                                                                 u"Уникальные: 0"_s,
                                                                                 Dashes,
                                                                                 u"Найдено среди имеющихся: 2"_s,
                                                                                 Dashes,
                                                                                 u"Обычные: 1"_s,
                                                                                 u"Редкие: 1"_s,
                                                                                 u"Уникальные: 0"_s,
                                                                                 Dashes,
                                                                                 u"Создать архив с карточками?"_s}
        << true;
    // An exchange list has its own first line. Neither listed card is owned here.
    QTest::newRow("exchange list, none owned")
        << QStringList{u"=== Список карт для обмена ==="_s, u"- Обычные: 1 - Редкие: 1 -"_s, QString(),
                       u"WANTA_0_5_NA.jpg"_s, u"WANTB_1_5_NA.jpg"_s}
        << QStringList{u"Карточек в ответном списке: 2"_s,
                       Dashes,
                       u"Обычные: 1"_s,
                       u"Редкие: 1"_s,
                       u"Уникальные: 0"_s,
                       Dashes,
                       u"Найдено среди имеющихся: 0"_s,
                       Dashes,
                       u"Нет вариантов обмена"_s}
        << false;
    // Names in the list match owned cards whatever their case. WANTC is counted as unique for the
    // partner but is not found among the owned cards.
    QTest::newRow("exchange list, two owned") << QStringList{u"=== Список карт для обмена ==="_s,
                                                             u"- Обычные: 1 - Редкие: 1 - Уникальные: 1 -"_s,
                                                             QString(),
                                                             u"haveb_1_5_na.jpg"_s,
                                                             u"HAVEA_0_5_NA.jpg"_s,
                                                             u"WANTC_2_5_NA.jpg"_s}
                                              << QStringList{u"Карточек в ответном списке: 3"_s,
                                                             Dashes,
                                                             u"Обычные: 1"_s,
                                                             u"Редкие: 1"_s,
                                                             u"Уникальные: 1"_s,
                                                             Dashes,
                                                             u"Найдено среди имеющихся: 2"_s,
                                                             Dashes,
                                                             u"Обычные: 1"_s,
                                                             u"Редкие: 1"_s,
                                                             u"Уникальные: 0"_s,
                                                             Dashes,
                                                             u"Создать архив с карточками?"_s}
                                              << true;
    // A list with only the header and a dash line counts 0 cards.
    QTest::newRow("exchange list without names")
        << QStringList{u"=== Список карт для обмена ==="_s, u"-"_s}
        << QStringList{u"Карточек в ответном списке: 0"_s, Dashes, u"Нет вариантов обмена"_s} << false;
}

void TestExchange::summaryBox()
{
    QFETCH(QStringList, text);
    QFETCH(QStringList, message);
    QFETCH(bool, offers);
    // Every row uses the same catalogue: two owned cards and three lacked ones.
    const QStringList owned{u"HAVEA_0_5_NA.JPG"_s, u"HAVEB_1_5_NA.JPG"_s};
    Catalogue catalogue;
    addGroup(
        catalogue, GroupClassZP,
        {{u"Простые"_s, owned + QStringList{u"WANTA_0_5_NA.JPG"_s, u"WANTB_1_5_NA.JPG"_s, u"NEEDA_0_6_NA.JPG"_s}}});
    RunTimeRandom random;
    const ExchangeResult result = Exchange::run(text, catalogue, paths(owned), Exchange::setEntries(catalogue), random);
    QCOMPARE(result.messageLines, message);
    // message() joins the lines with CR alone.
    QCOMPARE(result.message(), message.join(u'\r'));
    QCOMPARE(result.offersArchive, offers);
    // For an exchange list, the cards to give keep the partner's order, so HAVEB comes before
    // HAVEA.
    if (result.kind == ExchangeTextKind::ExchangeList && offers)
        QCOMPARE(result.toGive, (QStringList{u"HAVEB_1_5_NA.JPG"_s, u"HAVEA_0_5_NA.JPG"_s}));
}

void TestExchange::noBreakSpacesReadAsSpaces_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::newRow("report") << report({u"HAVEA_0_5_NA.JPG"_s, u"HAVEB_1_5_NA.JPG"_s});
    QTest::newRow("exchange list") << QStringList{u"=== Список карт для обмена ==="_s,
                                                  u"- Обычные: 1 - Редкие: 1 -"_s, QString(),
                                                  u"HAVEB_1_5_NA.jpg"_s, u"HAVEA_0_5_NA.JPG"_s};
}

// A post copied from a forum page has no-break spaces where the report had spaces: the text is
// read as the same text with plain spaces.
void TestExchange::noBreakSpacesReadAsSpaces()
{
    QFETCH(QStringList, text);
    QStringList copied = text;
    // Every plain space becomes a no-break space, in the header and count lines too.
    for (QString &line : copied)
        line.replace(u' ', QChar(0x00A0));
    // Confirms that the text had spaces to replace.
    QVERIFY(copied != text);
    const QStringList owned{u"HAVEA_0_5_NA.JPG"_s, u"HAVEB_1_5_NA.JPG"_s};
    Catalogue catalogue;
    addGroup(
        catalogue, GroupClassZP,
        {{u"Простые"_s, owned + QStringList{u"WANTA_0_5_NA.JPG"_s, u"WANTB_1_5_NA.JPG"_s, u"NEEDA_0_6_NA.JPG"_s}}});
    // cardNameOf alone keeps a no-break space glued to a name, yet run must read the pasted text
    // exactly like the plain one.
    QCOMPARE(Exchange::kindOf(copied), Exchange::kindOf(text));
    RunTimeRandom first;
    const ExchangeResult plain = Exchange::run(text, catalogue, paths(owned), Exchange::setEntries(catalogue), first);
    RunTimeRandom second;
    const ExchangeResult pasted
        = Exchange::run(copied, catalogue, paths(owned), Exchange::setEntries(catalogue), second);
    // Confirms that the comparison covers a real exchange rather than two empty results.
    QVERIFY(plain.offersArchive);
    QCOMPARE(pasted.messageLines, plain.messageLines);
    QCOMPARE(pasted.toGive, plain.toGive);
}

void TestExchange::cardInTwoFoldersGivenOnce()
{
    const QStringList names{u"TWICE_0_5_NA.JPG"_s, u"NEEDA_0_5_NA.JPG"_s, u"NEEDB_0_5_NA.JPG"_s};
    Catalogue catalogue;
    addGroup(catalogue, GroupClassZP, {{u"Простые"_s, names}});
    RunTimeRandom random;
    // The one listed card is found at two paths, A/ and B/. It is still given once and counted
    // once in the list's header.
    const ExchangeResult result
        = Exchange::run(report({names.at(0)}), catalogue,
                        paths({names.at(0)}, u"/c/Cards/A/"_s) + paths({names.at(0)}, u"/c/Cards/B/"_s),
                        Exchange::setEntries(catalogue), random);
    QCOMPARE(result.toGive, QStringList{names.at(0)});
    QCOMPARE(result.exchangeList.at(1), u"- Обычные: 1 -"_s);
}

void TestExchange::cardInTwoSetsCountsOnce_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("owned");  // paths below the collection folder
    QTest::addColumn<QStringList>("partner");
    QTest::addColumn<int>("partnerCommon");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("given");
    // Draws from state 0: 0 of 1, then 0 of 2.
    QTest::newRow("lacked, asked for once")
        << QStringList{u"X_0_5_NA.JPG"_s, u"GA_0_5_NA.JPG"_s, u"GB_0_5_NA.JPG"_s} << QStringList{u"X_0_5_NA.JPG"_s}
        << QStringList{u"GA_0_5_NA.JPG"_s, u"GB_0_5_NA.JPG"_s} << QStringList{u"GA_0_5_NA.JPG"_s, u"GB_0_5_NA.JPG"_s}
        << 2 << QStringList{u"X_0_5_NA.jpg"_s} << QStringList{u"GA_0_5_NA.JPG"_s};
    // Y is owned once, though it stands in both sets, so it is never asked for. W is lacked and
    // asked for.
    QTest::newRow("owned once, never asked for")
        << QStringList{u"Y_0_5_NA.JPG"_s, u"GA_0_5_NA.JPG"_s} << QStringList{u"Y_0_5_NA.JPG"_s, u"W_0_5_NA.JPG"_s}
        << QStringList{u"Y_0_5_NA.JPG"_s, u"GA_0_5_NA.JPG"_s} << QStringList{u"GA_0_5_NA.JPG"_s} << 1
        << QStringList{u"W_0_5_NA.jpg"_s} << QStringList{u"GA_0_5_NA.JPG"_s};
    // The partner's report lists the card under both sets.
    QTest::newRow("owned twice, given once")
        << QStringList{u"Z_0_5_NA.JPG"_s, u"RA_0_5_NA.JPG"_s} << QStringList{u"Z_0_5_NA.JPG"_s, u"RB_0_5_NA.JPG"_s}
        << QStringList{u"A/Z_0_5_NA.JPG"_s, u"B/Z_0_5_NA.JPG"_s} << QStringList{u"Z_0_5_NA.JPG"_s, u"Z_0_5_NA.JPG"_s}
        << 1 << QStringList{u"RA_0_5_NA.jpg"_s} << QStringList{u"Z_0_5_NA.JPG"_s};
}

// A card that stands in two sets counts once: the first set decides, the second passes it by.
void TestExchange::cardInTwoSetsCountsOnce()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, owned);
    QFETCH(QStringList, partner);
    QFETCH(int, partnerCommon);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, given);
    Catalogue catalogue;
    addGroup(catalogue, GroupClassZP, {{u"Первый"_s, first}, {u"Второй"_s, second}});
    RunTimeRandom random;
    const ExchangeResult result
        = Exchange::run(report(partner), catalogue, paths(owned), Exchange::setEntries(catalogue), random);
    // In the third row, Z is listed twice and owned in two folders, yet counts once for the
    // partner. RA is asked for because the first draw from state 0 is index 0 of 2.
    QCOMPARE(result.partnerCounts, (std::array<int, 3>{partnerCommon, 0, 0}));
    QCOMPARE(result.exchangeList.mid(3), asked);
    QCOMPARE(result.toGive, given);
    // The list header and the found-count line must both agree with the number of cards given.
    QCOMPARE(result.exchangeList.at(1), u"- Обычные: %1 -"_s.arg(given.size()));
    QCOMPARE(result.messageLines.at(6), u"Найдено среди имеющихся: %1"_s.arg(given.size()));
}

// A name repeated in a partner's exchange list, in any letter case, is one card: the box, the
// cards to give and the archive agree.
void TestExchange::repeatedNameInExchangeList()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"X_0_5_NA.JPG"_s);
    QVERIFY(TestSupport::writeFile(file, "x"));
    ScanResults results;
    // ScanResults holds the one file, and run gets it as the owned cards through foundCards().
    results.append(file, file);
    Catalogue catalogue;
    addGroup(catalogue, GroupClassZP, {{u"Простые"_s, {u"X_0_5_NA.JPG"_s, u"W_0_5_NA.JPG"_s}}});
    const QStringList text{u"=== Список карт для обмена ==="_s,
                           u"- Обычные: 4 -"_s,
                           QString(),
                           u"X_0_5_NA.jpg"_s,
                           u"x_0_5_na.jpg"_s,
                           u"W_0_5_NA.jpg"_s,
                           u"X_0_5_NA.JPG"_s};
    RunTimeRandom random;
    const ExchangeResult result
        = Exchange::run(text, catalogue, results.foundCards(), Exchange::setEntries(catalogue), random);
    // X in three spellings counts once and W once, so the partner has 2 cards.
    QCOMPARE(result.partnerCounts, (std::array<int, 3>{2, 0, 0}));
    QCOMPARE(result.toGive, QStringList{u"X_0_5_NA.JPG"_s});
    QCOMPARE(result.messageLines.at(0), u"Карточек в ответном списке: 2"_s);
    QCOMPARE(result.messageLines.at(6), u"Найдено среди имеющихся: 1"_s);
    const QString path = dir.filePath(u"out.zip"_s);
    QString error;
    // cardsFor maps the names to give onto the scanned files. With no message lines, the archive's
    // only member is X.
    QVERIFY2(ExchangeArchive::write(path, ExchangeArchive::cardsFor(result.toGive, results), {}, &error),
             qPrintable(error));
    ZipReader reader;
    QVERIFY(reader.open(path));
    QCOMPARE(reader.count(), 1);
}

void TestExchange::nameWithoutRarityNeverChosen()
{
    const QStringList names{u"PLAIN_5_NA.JPG"_s, u"OTHER_5_NA.JPG"_s};
    Catalogue catalogue;
    addGroup(catalogue, GroupClassZP, {{u"Простые"_s, names}});
    RunTimeRandom random;
    const ExchangeResult result = Exchange::run(report({names.at(0)}), catalogue, paths({names.at(0)}),
                                                Exchange::setEntries(catalogue), random);
    // These names have no rarity field, so the partner counts none of them and nothing is chosen.
    QCOMPARE(result.partnerCounts, (std::array<int, 3>{0, 0, 0}));
    QVERIFY(result.toGive.isEmpty());
    QCOMPARE(result.messageLines, (QStringList{u"Карточек в списке: 0"_s, Dashes, u"Нет вариантов обмена"_s}));
}

// The simple and bonus sets of class ZP, and what stands between them, are walked; nothing after
// the second separator is. Unchecked entries count too (the exchange never asks).
void TestExchange::walkStopsAtSecondSeparator()
{
    Catalogue catalogue;
    addGroup(catalogue, GroupClassZP, {{u"Простые"_s, {u"SIMPLE_0_5_NA.JPG"_s, u"SWANT_0_5_NA.JPG"_s}}});
    addGroup(catalogue, GroupClassOther, {{u"Частные"_s, {u"PRIV_0_5_NA.JPG"_s, u"PWANT_0_5_NA.JPG"_s}}});
    addGroup(catalogue, GroupClassZP, {{u"Бонусные"_s, {u"BONUS_0_5_NA.JPG"_s, u"BWANT_0_5_NA.JPG"_s}}});
    addGroup(catalogue, GroupClassOther, {{u"Прочие"_s, {u"LATE_0_5_NA.JPG"_s, u"LWANT_0_5_NA.JPG"_s}}});
    // The entries are Простые, separator, Частные, Бонусные, separator, Прочие. The walk stops at
    // the second separator, so LATE and LWANT are never seen.
    const QStringList owned{u"SIMPLE_0_5_NA.JPG"_s, u"PRIV_0_5_NA.JPG"_s, u"BONUS_0_5_NA.JPG"_s, u"LATE_0_5_NA.JPG"_s};
    RunTimeRandom random;
    const ExchangeResult result
        = Exchange::run(report(owned), catalogue, paths(owned), Exchange::setEntries(catalogue), random);
    // Three commons go each way. The asked names are sorted, giving BWANT, PWANT, SWANT.
    QCOMPARE(result.exchangeList.mid(1),
             (QStringList{u"- Обычные: 3 -"_s, QString(), u"BWANT_0_5_NA.jpg"_s, u"PWANT_0_5_NA.jpg"_s,
                          u"SWANT_0_5_NA.jpg"_s}));
    QStringList given = result.toGive;
    given.sort();
    QCOMPARE(given, (QStringList{u"BONUS_0_5_NA.JPG"_s, u"PRIV_0_5_NA.JPG"_s, u"SIMPLE_0_5_NA.JPG"_s}));
}

void TestExchange::progress()
{
    Catalogue catalogue;
    // These groups give the entries A B - C - D E: a separator follows each group of class ZP.
    addGroup(catalogue, GroupClassZP, {{u"A"_s, {}}, {u"B"_s, {}}});
    addGroup(catalogue, GroupClassZP, {{u"C"_s, {}}});
    addGroup(catalogue, GroupClassOther, {{u"D"_s, {}}, {u"E"_s, {}}});
    const QStringList entries = Exchange::setEntries(catalogue);
    QCOMPARE(entries.size(), 7);  // A B - C - D E
    QList<int> positions;
    RunTimeRandom random;
    // No card is listed or owned; only the progress callback is checked.
    Exchange::run(report({}), catalogue, {}, entries, random, [&positions](int percent) { positions.append(percent); });
    // After each entry up to the second separator: (i + 1) * 100 / 6, rounded.
    QCOMPARE(positions, (QList<int>{17, 33, 50, 67, 83}));

    // Halves go to the even neighbour; the last entry of a list without a second separator
    // would pass 100.
    Catalogue eight;
    // Eight sets and one separator give nine entries and a divisor of 8. 100 / 8 = 12.5 goes to 12
    // and 300 / 8 = 37.5 goes to 38, each to its even neighbour. The ninth entry, 900 / 8 = 112.5,
    // is expected as 100.
    addGroup(eight, GroupClassZP,
             {{u"A"_s, {}},
              {u"B"_s, {}},
              {u"C"_s, {}},
              {u"D"_s, {}},
              {u"E"_s, {}},
              {u"F"_s, {}},
              {u"G"_s, {}},
              {u"H"_s, {}}});
    positions.clear();
    Exchange::run(report({}), eight, {}, Exchange::setEntries(eight), random,
                  [&positions](int percent) { positions.append(percent); });
    QCOMPARE(positions, (QList<int>{12, 25, 38, 50, 62, 75, 88, 100, 100}));
}

void TestExchange::setEntries()
{
    Catalogue catalogue;
    addGroup(catalogue, GroupClassZP, {{u"A"_s, {}}});
    addGroup(catalogue, GroupClassOther, {{u"B"_s, {}}});
    addGroup(catalogue, GroupClassZP, {{u"C"_s, {}}});
    const QString separator(40, u'-');
    // A separator follows each group of class ZP, and none follows the other class.
    QCOMPARE(Exchange::setEntries(catalogue), (QStringList{u"A"_s, separator, u"B"_s, u"C"_s, separator}));
    QVERIFY(Exchange::isSeparator(separator));
    // 39 dashes are not a separator.
    QVERIFY(!Exchange::isSeparator(QString(39, u'-')));
}

// Card members first, in the order chosen, with their files' times; then Message.txt in
// Windows-1251 with CR LF, stamped with the time of writing.
void TestExchange::archive()
{
    QTemporaryDir dir;
    const QStringList names{u"ЖУК_1_5_NA.JPG"_s, u"ABC_0_5_NA.JPG"_s};
    // Both file times, like now below, have even seconds, so the DOS-time check subtracts nothing
    // here.
    const QList<QDateTime> times{QDateTime(QDate(2009, 3, 14), QTime(15, 9, 26)),
                                 QDateTime(QDate(2011, 12, 31), QTime(23, 58, 2))};
    ScanResults results;
    for (int i = 0; i < names.size(); ++i) {
        const QString file = dir.filePath(names.at(i));
        QVERIFY(TestSupport::writeFile(file, "picture " + QByteArray::number(i)));
        QFile f(file);
        // The file is opened because QFileDevice::setFileTime works only on an open file.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(times.at(i), QFileDevice::FileModificationTime));
        results.append(file, QString());
    }
    // cardsFor pairs each chosen name, in order, with its scanned file and a member name ending in
    // ".jpg".
    const QList<ExchangeArchive::Card> cards = ExchangeArchive::cardsFor(names, results);
    QCOMPARE(cards.at(0).memberName, u"ЖУК_1_5_NA.jpg"_s);
    QCOMPARE(cards.at(1).file, dir.filePath(names.at(1)));
    const QStringList message{u"=== Список карт для обмена ==="_s, u"- Редкие: 1 -"_s, QString(), u"ЁЖ_1_5_NA.jpg"_s};
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 6));
    const QString path = dir.filePath(u"out.zip"_s);
    QString error;
    QVERIFY2(ExchangeArchive::write(path, cards, message, &error, now), qPrintable(error));
    // Writing must leave no out.zip.tmp beside the archive.
    QVERIFY(!QFile::exists(dir.filePath(u"out.zip.tmp"_s)));

    ZipReader reader;
    QVERIFY(reader.open(path));
    QCOMPARE(reader.count(), 3);
    QCOMPARE(reader.name(0), u"ЖУК_1_5_NA.jpg"_s);
    QCOMPARE(reader.name(1), u"ABC_0_5_NA.jpg"_s);
    QCOMPARE(reader.name(2), u"Message.txt"_s);
    QCOMPARE(reader.read(0).value_or(QByteArray()), QByteArray("picture 0"));
    // The message in Windows-1251, with CR LF after every line, the blank line included.
    // messageBytes must give the same bytes that the archive holds.
    const QByteArray expected
        = "=== \xD1\xEF\xE8\xF1\xEE\xEA \xEA\xE0\xF0\xF2 \xE4\xEB\xFF \xEE\xE1\xEC\xE5\xED\xE0 ===\r\n"
          "- \xD0\xE5\xE4\xEA\xE8\xE5: 1 -\r\n\r\n\xA8\xC6_1_5_NA.jpg\r\n";
    QCOMPARE(reader.read(2).value_or(QByteArray()), expected);
    QCOMPARE(ExchangeArchive::messageBytes(message), expected);

    int code = 0;
    // libzip is opened read-only to read each member's compression method and stored time.
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    QVERIFY(zip);
    const QList<QDateTime> stamped{times.at(0), times.at(1), now};
    for (int i = 0; i < 3; ++i) {
        zip_stat_t st;
        QCOMPARE(zip_stat_index(zip, zip_uint64_t(i), 0, &st), 0);
        // Every member is deflated, the message as well.
        QCOMPARE(int(st.comp_method), ZIP_CM_DEFLATE);
        // DOS times keep even seconds.
        const QDateTime expectedTime = stamped.at(i).addSecs(-(stamped.at(i).time().second() % 2));
        QCOMPARE(QDateTime::fromSecsSinceEpoch(qint64(st.mtime)), expectedTime);
    }
    // zip_discard closes the read-only handle without writing anything.
    zip_discard(zip);

    // Without a message (a partner's exchange list) there are only the cards.
    QVERIFY(ExchangeArchive::write(path, cards, {}, &error, now));
    QVERIFY(reader.open(path));
    QCOMPARE(reader.count(), 2);
}

// A card file that is gone stops the writing, and the file chosen is left as it was.
void TestExchange::archiveFailureLeavesNoFile()
{
    QTemporaryDir dir;
    const QString present = dir.filePath(u"A_0_5_NA.JPG"_s);
    QVERIFY(TestSupport::writeFile(present, "a"));
    // The second card's file is never created, so writing fails when it reaches that card.
    const QList<ExchangeArchive::Card> cards{{u"A_0_5_NA.jpg"_s, present},
                                             {u"B_0_5_NA.jpg"_s, dir.filePath(u"B_0_5_NA.JPG"_s)}};
    QString error;
    const QString fresh = dir.filePath(u"fresh.zip"_s);
    QVERIFY(!ExchangeArchive::write(fresh, cards, {u"x"_s}, &error));
    // The error starts with the path of the file that could not be opened.
    QVERIFY2(error.startsWith(u"Не удалось открыть файл \""_s + dir.filePath(u"B_0_5_NA.JPG"_s)), qPrintable(error));
    // A failed write to a new path leaves no file there.
    QVERIFY(!QFile::exists(fresh));
    const QString old = dir.filePath(u"old.zip"_s);
    QVERIFY(TestSupport::writeFile(old, "old archive"));
    QVERIFY(!ExchangeArchive::write(old, cards, {u"x"_s}, &error));
    // An existing file at the target keeps its bytes after a failed write.
    QCOMPARE(TestSupport::readFile(old), QByteArray("old archive"));
    // Only A_0_5_NA.JPG and old.zip remain, so no temporary file was left behind. Hidden entries
    // are listed too, so a dot-file would be counted.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
