#include "core/catalogue/catalogue.h"
#include "core/exchange/exchange.h"
#include "core/exchange/runtimerandom.h"
#include "core/files/textcodec.h"
#include "core/report/reportbuilder.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// One common, one rare and one unique card that the partner lacks and the user has, and one of
// each that the user lacks and the partner has; a second set with one more pair.
const QStringList Give{u"ЖУК_0_5_NA.JPG"_s, u"ЖУК_1_6_NA.JPG"_s, u"ЖУК_2_7_NA.JPG"_s};
const QStringList Take{u"ЗМЕЙ_0_5_NA.JPG"_s, u"ЗМЕЙ_1_6_NA.JPG"_s, u"ЗМЕЙ_2_7_NA.JPG"_s};
const QString ExtraGive = u"ЯЩЕР_0_8_NA.JPG"_s;
const QString ExtraTake = u"ЯЩЕР_0_9_NA.JPG"_s;

Catalogue catalogue()
{
    Catalogue c;
    CatalogueGroup group;
    group.caption = u"Игры"_s;
    group.setIndexes = {0, 1};
    c.groups.append(group);
    c.groupClasses.append(GroupClassZP);
    QStringList first{u"Простые"_s};
    for (const QString &name : Give + Take)
        first.append(name + u"=0000ABCD"_s);
    c.setLists.append(first);
    c.setLists.append({u"Звери"_s, ExtraTake + u"=0000ABCD"_s, ExtraGive + u"=0000ABCD"_s});
    return c;
}

QStringList paths(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result.append(u"/c/Cards/"_s + name);
    return result;
}

// The partner's report of missing cards as this program writes it, with or without forum tags.
QStringList partnerReport(int style, bool tags)
{
    const Catalogue c = catalogue();
    ReportOptions options;
    options.style = style;
    options.tags = tags;
    return Report::build(c.setLists, paths(Take + QStringList{ExtraTake}), Report::setEntries(c), options).texts();
}

QString pasted(const QStringList &lines, const QString &lineBreak = u"\r\n"_s)
{
    return lines.join(lineBreak);
}

}  // namespace

// What a partner pastes into the report window, read by the exchange: forum colour tags that
// this program writes, greeting lines before the header, no-break spaces, either line break.
class TestPastedText : public QObject
{
    Q_OBJECT

private slots:
    void variants_data();
    void variants();
    void headerNotFoundNamesBeginning();
    void withoutForumTags_data();
    void withoutForumTags();
    void detailsBySet();
};

void TestPastedText::variants_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("given");  // cards to give, 0 when the text is not taken
    const QStringList plain = partnerReport(2, false);
    const int report = int(ExchangeTextKind::PartnerReport);
    QTest::newRow("plain, CR LF") << pasted(plain) << report << 4;
    QTest::newRow("plain, LF") << pasted(plain, u"\n"_s) << report << 4;
    for (int style = 1; style <= 4; ++style) {
        QTest::addRow("colour tags, style %d", style) << pasted(partnerReport(style, true)) << report << 4;
        QTest::addRow("colour tags, style %d, LF", style)
            << pasted(partnerReport(style, true), u"\n"_s) << report << 4;
    }
    QStringList greeted = partnerReport(2, true);
    greeted.prepend(QString());
    greeted.prepend(u"Привет! ЗМЕЙ_0_5_NA.jpg у меня уже есть, вот список:"_s);
    QTest::newRow("greeting line before the header") << pasted(greeted) << report << 4;
    QStringList letter = partnerReport(4, true);
    for (int i = 9; i >= 1; --i)
        letter.prepend(u"Строка письма %1"_s.arg(i));
    QTest::newRow("header on the tenth line") << pasted(letter, u"\n"_s) << report << 4;
    letter.prepend(u"Ещё строка"_s);
    QTest::newRow("header on the eleventh line")
        << pasted(letter, u"\n"_s) << int(ExchangeTextKind::NotAccepted) << 0;
    QStringList forum = partnerReport(2, true);
    forum.prepend(u"Здравствуйте!"_s);
    for (QString &line : forum)
        line.replace(u' ', QChar(0x00A0));
    QTest::newRow("greeting and no-break spaces") << pasted(forum) << report << 4;
    QTest::newRow("exchange list after a greeting")
        << pasted({u"Добрый день,"_s, u"вот что я прошу:"_s, u"=== Список карт для обмена ==="_s,
                   u"- Обычные: 1 - Редкие: 1 -"_s, QString(), u"[color=Blue]ЖУК_1_6_NA.jpg[/color]"_s,
                   u"ЖУК_0_5_NA.jpg"_s})
        << int(ExchangeTextKind::ExchangeList) << 2;
    QTest::newRow("no header") << pasted({u"Привет!"_s, u"ЖУК_0_5_NA.jpg"_s}) << int(ExchangeTextKind::NotAccepted)
                               << 0;
}

// Each variant is read as the same partner's list: three cards of the first set and one of the
// second, so one card of each rarity and one more common card go each way.
void TestPastedText::variants()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, given);
    const Catalogue c = catalogue();
    const QStringList lines = Text::splitLines(text);
    QCOMPARE(int(Exchange::kindOf(lines)), kind);
    RunTimeRandom random;
    const ExchangeResult result
        = Exchange::run(lines, c, paths(Give + QStringList{ExtraGive}), Exchange::setEntries(c), random);
    QCOMPARE(int(result.kind), kind);
    QCOMPARE(result.toGive.size(), given);
    if (kind == int(ExchangeTextKind::PartnerReport)) {
        QCOMPARE(result.partnerCounts, (std::array<int, 3>{2, 1, 1}));
        QCOMPARE(result.giveCounts, (std::array<int, 3>{2, 1, 1}));
        QCOMPARE(result.exchangeList.mid(1, 1), QStringList{u"- Обычные: 2 - Редкие: 1 - Уникальные: 1 -"_s});
        QVERIFY(result.offersArchive);
    }
}

// A text without the header in its first lines is refused, and the message says what the text
// must begin with.
void TestPastedText::headerNotFoundNamesBeginning()
{
    const Catalogue c = catalogue();
    RunTimeRandom random;
    const ExchangeResult result = Exchange::run({u"Привет!"_s, u"#01 - ЖУК_0_5_NA.jpg"_s}, c, paths(Give),
                                                Exchange::setEntries(c), random);
    QCOMPARE(int(result.kind), int(ExchangeTextKind::NotAccepted));
    QCOMPARE(result.messageLines, Exchange::badHeaderLines());
    QCOMPARE(result.messageLines.first(), u"Недопустимый заголовок"_s);
    const QString message = result.message();
    QVERIFY2(message.contains(u"\r-=- Список … карт -=-\r"_s), qPrintable(message));
    QVERIFY2(message.contains(u"\r=== Список карт для обмена ===\r"_s), qPrintable(message));
    QVERIFY2(message.contains(QString::number(Exchange::HeaderSearchLines)), qPrintable(message));
}

void TestPastedText::withoutForumTags_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("readable");
    QTest::newRow("title") << u"[color=Brown]Простые:[/color]"_s << u"Простые:"_s;
    QTest::newRow("rare, style 2") << u"[color=Blue]#07 - X_1_7_NA.jpg[/color]"_s << u"#07 - X_1_7_NA.jpg"_s;
    QTest::newRow("unique, style 1") << u"[color=Red]X_2_7_NA.jpg[/color]"_s << u"X_2_7_NA.jpg"_s;
    QTest::newRow("style 0") << u"#01, [color=Blue]#05[/color], [color=Red]#07[/color]"_s << u"#01, #05, #07"_s;
    QTest::newRow("letter case of a forum copy") << u"[COLOR=BLUE]#07 - X_1_7_NA.jpg[/COLOR]"_s
                                                 << u"#07 - X_1_7_NA.jpg"_s;
    // Only the tags this program writes: others stay and spoil the name as before.
    QTest::newRow("other colour kept") << u"[color=Green]X_1_7_NA.jpg"_s << u"[color=Green]X_1_7_NA.jpg"_s;
    QTest::newRow("plain") << u"#03 - X_0_5_NA.jpg"_s << u"#03 - X_0_5_NA.jpg"_s;
}

void TestPastedText::withoutForumTags()
{
    QFETCH(QString, line);
    QFETCH(QString, readable);
    QCOMPARE(Exchange::withoutForumTags(line), readable);
}

// The question's details: the cards given and received, by set, in set order.
void TestPastedText::detailsBySet()
{
    const Catalogue c = catalogue();
    RunTimeRandom random;
    const ExchangeResult result
        = Exchange::run(partnerReport(2, true), c, paths(Give + QStringList{ExtraGive}), Exchange::setEntries(c), random);
    QCOMPARE(Exchange::details(result, c, Exchange::setEntries(c)),
             (QStringList{u"Вы отдаёте: 4"_s, u"Простые:"_s, u"   ЖУК_0_5_NA.jpg"_s, u"   ЖУК_1_6_NA.jpg"_s,
                          u"   ЖУК_2_7_NA.jpg"_s, u"Звери:"_s, u"   ЯЩЕР_0_8_NA.jpg"_s, QString(),
                          u"Вы получаете: 4"_s, u"Простые:"_s, u"   ЗМЕЙ_0_5_NA.jpg"_s, u"   ЗМЕЙ_1_6_NA.jpg"_s,
                          u"   ЗМЕЙ_2_7_NA.jpg"_s, u"Звери:"_s, u"   ЯЩЕР_0_9_NA.jpg"_s}));
    // A partner's exchange list: only what is given.
    const ExchangeResult list = Exchange::run({u"=== Список карт для обмена ==="_s, QString(), u"ЯЩЕР_0_8_NA.jpg"_s},
                                              c, paths(Give + QStringList{ExtraGive}), Exchange::setEntries(c), random);
    QCOMPARE(Exchange::details(list, c, Exchange::setEntries(c)),
             (QStringList{u"Вы отдаёте: 1"_s, u"Звери:"_s, u"   ЯЩЕР_0_8_NA.jpg"_s}));
}

QTEST_APPLESS_MAIN(TestPastedText)
#include "tst_pastedtext.moc"
