// pictora-cli exchange on texts from elsewhere: the tool's own report read back in any of the
// encodings a partner's file comes in, and card names that repeat.
#include "common/clirun.h"
#include "common/testsupport.h"
#include "core/files/filecrc.h"
#include "core/files/textcodec.h"
#include "core/files/ziparchive.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;
using TestSupport::CliRun;
using TestSupport::runCli;

namespace {

const QString Dashes(55, u'-');

QByteArray cardBytes(const QString &name)
{
    return "JPEG picture of " + name.toUtf8();
}

// A program folder with one group of class ZP holding the sets (caption, then card names), and
// the collection folder "Cards/" with the owned cards; a name may carry a folder below Cards/.
bool writeFolder(const QTemporaryDir &dir, const QList<QStringList> &sets, const QStringList &owned)
{
    TestSupport::Members members;
    QStringList setLines{u"1 Жуки и звери"_s};
    for (int s = 0; s < sets.size(); ++s) {
        QStringList cards;
        for (const QString &name : sets.at(s).mid(1)) {
            const QByteArray bytes = cardBytes(name);
            const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
            cards.append(name + u'=' + Pictora::CrcText(crc));
        }
        setLines.append(u"S%1="_s.arg(s) + sets.at(s).first());
        members.append({u"S%1.txt"_s.arg(s), TestSupport::text(cards)});
    }
    setLines += QStringList{u"SETUP"_s, u"CLASS=ZP"_s, u"END"_s};
    members.append({u"!!!Sets!!!.txt"_s, TestSupport::text(setLines)});
    members.append({u"!!!GameList!!!.txt"_s, TestSupport::text({u"5=Игра"_s})});
    bool ok = TestSupport::writeZip(dir.filePath(u"Pictora.zip"_s), members, u"1"_s)
        && TestSupport::writeFile(dir.filePath(u"Pictora.ini"_s),
                                  TestSupport::text({u"[Setup]"_s, u"ScanDir=Cards\\"_s}));
    for (const QString &file : owned) {
        const QString path = dir.filePath(u"Cards/"_s + file);
        ok = ok && QDir().mkpath(QFileInfo(path).path())
            && TestSupport::writeFile(path, cardBytes(QFileInfo(path).fileName()));
    }
    return ok && runCli(dir, {u"scan"_s}).code == 0;
}

// Eight cards of one set with Cyrillic names: number n, rarity 0, every fourth rare, the last unique.
QStringList cyrillicSet()
{
    const QStringList stems{u"ЖУК"_s, u"ЖАБА"_s, u"ШМЕЛЬ"_s, u"ИВА"_s, u"ЯЩЕР"_s, u"ЁЖИК"_s, u"ЭХО"_s, u"ЮЛА"_s};
    QStringList set{u"Лесные жители"_s};
    for (int n = 1; n <= 8; ++n)
        set.append(u"%1_%2_%3_5.JPG"_s.arg(stems.at(n - 1)).arg(n).arg(n == 8 ? 2 : (n % 4 == 0 ? 1 : 0)));
    return set;
}

QStringList archiveNames(const QString &path)
{
    Pictora::ZipReader zip;
    if (!zip.open(path))
        return {zip.errorString()};
    QStringList names;
    for (int i = 0; i < zip.count(); ++i)
        names.append(zip.name(i));
    return names;
}

}  // namespace

class TestCliExchange : public QObject
{
    Q_OBJECT

private slots:
    void exchangeReadsReport_data();
    void exchangeReadsReport();
    void exchangeRepeatedNames_data();
    void exchangeRepeatedNames();
    void archiveWithNothingToGive();
    void takeInPartnersArchive();
};

void TestCliExchange::exchangeReadsReport_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("tags");
    QTest::addColumn<QString>("greeting");
    QTest::newRow("UTF-8, as the report is printed") << u"UTF-8"_s << false << QString();
    QTest::newRow("UTF-8 with a byte-order mark") << u"BOM"_s << false << QString();
    QTest::newRow("Windows-1251, as the window saves it") << u"1251"_s << false << QString();
    // The forum colour tags of the report, and a greeting above it, as a forum post has them.
    QTest::newRow("forum colour tags") << u"UTF-8"_s << true << QString();
    QTest::newRow("forum colour tags after a greeting, Windows-1251")
        << u"1251"_s << true << u"Привет! Вот чего мне не хватает:\n\n"_s;
}

// The partner's report of missing cards, printed by the tool in the partner's folder, read back by
// exchange in the user's: the partner lacks cards 5 to 8, the user 2, 3, 4 and 7.
void TestCliExchange::exchangeReadsReport()
{
    QFETCH(QString, encoding);
    QFETCH(bool, tags);
    QFETCH(QString, greeting);
    const QStringList set = cyrillicSet();
    QTemporaryDir partner;
    QTemporaryDir user;
    QVERIFY(writeFolder(partner, {set}, set.mid(1, 4)));
    QVERIFY(writeFolder(user, {set}, {set.at(1), set.at(5), set.at(6), set.at(8)}));
    QStringList args{u"report"_s, u"--style"_s, u"2"_s};
    if (tags)
        args.append(u"--tags"_s);
    const CliRun report = runCli(partner, args);
    QCOMPARE(report.code, 0);
    QCOMPARE(report.out.split(u'\n').mid(1, 1), QStringList{u"- Обычные: 3 - Редкие: 0 - Уникальные: 1 -"_s});
    QVERIFY(report.out.contains(u"#05 - ЯЩЕР_5_0_5.jpg\n"_s));
    QCOMPARE(report.out.contains(u"[color=Red]#08 - "_s), tags);

    const QString pasted = greeting + report.out;
    QByteArray bytes = pasted.toUtf8();
    if (encoding == u"BOM"_s)
        bytes.prepend("\xEF\xBB\xBF");
    else if (encoding == u"1251"_s)
        bytes = Pictora::Text::encode(pasted);
    const QString text = user.filePath(u"partner.txt"_s);
    QVERIFY(TestSupport::writeFile(text, bytes));
    const QString archive = user.filePath(u"out.zip"_s);
    const CliRun r = runCli(user, {u"exchange"_s, text, u"--archive"_s, archive});
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out.split(u'\n'),
             (QStringList{u"Карточек в списке: 4"_s,
                          Dashes,
                          u"Обычные: 3"_s,
                          u"Редкие: 0"_s,
                          u"Уникальные: 1"_s,
                          Dashes,
                          u"Найдено среди имеющихся: 2"_s,
                          Dashes,
                          u"Обычные: 2"_s,
                          u"Редкие: 0"_s,
                          u"Уникальные: 0"_s,
                          Dashes,
                          u"Создать архив с карточками?"_s,
                          u"===="_s,
                          u"=== Список карт для обмена ==="_s,
                          u"- Обычные: 2 -"_s,
                          QString(),
                          u"ЖАБА_2_0_5.jpg"_s,
                          u"ШМЕЛЬ_3_0_5.jpg"_s,
                          QString()}));
    QStringList members = archiveNames(archive);
    QCOMPARE(members.takeLast(), u"Message.txt"_s);
    members.sort();
    QCOMPARE(members, (QStringList{u"ЁЖИК_6_0_5.jpg"_s, u"ЯЩЕР_5_0_5.jpg"_s}));
}

// --archive with nothing to give writes nothing and says so: the archive asked for is not there.
void TestCliExchange::archiveWithNothingToGive()
{
    const QStringList set = cyrillicSet();
    QTemporaryDir partner;
    QTemporaryDir user;
    QVERIFY(writeFolder(partner, {set}, set.mid(1, 4)));
    // The user has only cards the partner has too.
    QVERIFY(writeFolder(user, {set}, {set.at(1)}));
    const CliRun report = runCli(partner, {u"report"_s, u"--style"_s, u"2"_s});
    QCOMPARE(report.code, 0);
    const QString text = user.filePath(u"partner.txt"_s);
    QVERIFY(TestSupport::writeFile(text, report.out.toUtf8()));
    const QString archive = user.filePath(u"out.zip"_s);
    const CliRun r = runCli(user, {u"exchange"_s, text, u"--archive"_s, archive});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains(u"Нет вариантов обмена"_s), qPrintable(r.out));
    QCOMPARE(r.err.trimmed(),
             u"pictora-cli: Архив \"%1\" не записан: карт для обмена нет."_s.arg(QDir::toNativeSeparators(archive)));
    QVERIFY(!QFile::exists(archive));
}

// The archive the user wrote for the partner, taken in by the partner: the new card goes into the
// collection folder and is owned at once; a file of the same name already there is left alone and
// the partner's card kept beside the archive; taken in again, nothing is written over.
void TestCliExchange::takeInPartnersArchive()
{
    const QStringList set = cyrillicSet();
    QTemporaryDir partner;
    QTemporaryDir user;
    QVERIFY(writeFolder(partner, {set}, set.mid(1, 4)));
    QVERIFY(writeFolder(user, {set}, {set.at(1), set.at(5), set.at(6), set.at(8)}));
    // The partner keeps some other picture under the name of card 6.
    const QString own = partner.filePath(u"Cards/ЁЖИК_6_0_5.jpg"_s);
    QVERIFY(TestSupport::writeFile(own, "the partner's own picture"));
    const CliRun report = runCli(partner, {u"report"_s, u"--style"_s, u"2"_s});
    QCOMPARE(report.code, 0);
    const QString text = user.filePath(u"partner.txt"_s);
    QVERIFY(TestSupport::writeFile(text, report.out.toUtf8()));
    const QString archive = user.filePath(u"Обмен.zip"_s);
    QCOMPARE(runCli(user, {u"exchange"_s, text, u"--archive"_s, archive}).code, 0);

    const QString aside = user.filePath(u"Обмен (конфликты)/"_s);
    const CliRun r = runCli(partner, {u"take-in"_s, archive});
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(u'\n');
    QCOMPARE(lines.mid(0, 10),
             (QStringList{u"Принято карт: 1"_s, u"  ЯЩЕР_5_0_5.jpg"_s, u"Имя уже занято другим файлом, карта отложена: 1"_s,
                          u"  ЁЖИК_6_0_5.jpg → "_s + QDir::toNativeSeparators(aside + u"ЁЖИК_6_0_5.jpg"_s),
                          u"Сообщение партнёра (Message.txt):"_s, u"=== Список карт для обмена ==="_s,
                          u"- Обычные: 2 -"_s, QString(), u"ЖАБА_2_0_5.jpg"_s, u"ШМЕЛЬ_3_0_5.jpg"_s}));
    QCOMPARE(TestSupport::readFile(own), QByteArray("the partner's own picture"));
    QCOMPARE(TestSupport::readFile(aside + u"ЁЖИК_6_0_5.jpg"_s), cardBytes(u"ЁЖИК_6_0_5.JPG"_s));
    // Owned at once: the rescan of new cards has written Cards.dat.
    const CliRun owned = runCli(partner, {u"owned"_s, u"--format"_s, u"tsv"_s});
    QCOMPARE(owned.code, 0);
    QVERIFY2(owned.out.contains(u"\tЯЩЕР_5_0_5.JPG"_s, Qt::CaseInsensitive), qPrintable(owned.out));

    const CliRun again = runCli(partner, {u"take-in"_s, archive, u"--format"_s, u"tsv"_s});
    QCOMPARE(again.code, 0);
    QCOMPARE(again.out.split(u'\n'),
             (QStringList{u"member\toutcome\tfile\treason"_s,
                          u"ЯЩЕР_5_0_5.jpg\tpresent\t"_s + partner.filePath(u"Cards/ЯЩЕР_5_0_5.jpg"_s) + u'\t',
                          u"ЁЖИК_6_0_5.jpg\taside\t"_s + aside + u"ЁЖИК_6_0_5 (2).jpg\t"_s, QString()}));

    const CliRun missing = runCli(partner, {u"take-in"_s, user.filePath(u"nothing.zip"_s)});
    QCOMPARE(missing.code, 1);
    QVERIFY2(missing.err.startsWith(TestSupport::cliError(u"Не удалось открыть архив"_s)), qPrintable(missing.err));
}

void TestCliExchange::exchangeRepeatedNames_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<QStringList>("box");
    QTest::addColumn<QStringList>("asked");  // the exchange list's names, after a partner's report
    QTest::addColumn<QStringList>("members");
    // ЖУК stands in both sets and the user lacks it: asked for once, one card given for it. The
    // user has ЁЖИК in two folders and the partner's report names it under both sets: given once.
    QTest::newRow("partner's report, cards in two sets")
        << QStringList{u"-=- Список всех недостающих карт -=-"_s,
                       u"Первый:"_s,
                       u"#02 - ЁЖИК_2_0_5.jpg"_s,
                       u"#03 - ШМЕЛЬ_3_0_5.jpg"_s,
                       u"Второй:"_s,
                       u"#02 - ЁЖИК_2_0_5.jpg"_s,
                       u"#03 - ИВА_4_0_5.jpg"_s}
        << QStringList{u"Карточек в списке: 3"_s,
                       Dashes,
                       u"Обычные: 3"_s,
                       u"Редкие: 0"_s,
                       u"Уникальные: 0"_s,
                       Dashes,
                       u"Найдено среди имеющихся: 1"_s,
                       Dashes,
                       u"Обычные: 1"_s,
                       u"Редкие: 0"_s,
                       u"Уникальные: 0"_s,
                       Dashes,
                       u"Создать архив с карточками?"_s}
        << QStringList{u"ЖУК_1_0_5.jpg"_s} << QStringList{u"ЁЖИК_2_0_5.jpg"_s, u"Message.txt"_s};
    QTest::newRow("exchange list naming a card three times") << QStringList{u"=== Список карт для обмена ==="_s,
                                                                            u"- Обычные: 3 -"_s,
                                                                            QString(),
                                                                            u"ЁЖИК_2_0_5.jpg"_s,
                                                                            u"ёжик_2_0_5.jpg"_s,
                                                                            u"ЁЖИК_2_0_5.JPG"_s}
                                                             << QStringList{u"Карточек в ответном списке: 1"_s,
                                                                            Dashes,
                                                                            u"Обычные: 1"_s,
                                                                            u"Редкие: 0"_s,
                                                                            u"Уникальные: 0"_s,
                                                                            Dashes,
                                                                            u"Найдено среди имеющихся: 1"_s,
                                                                            Dashes,
                                                                            u"Обычные: 1"_s,
                                                                            u"Редкие: 0"_s,
                                                                            u"Уникальные: 0"_s,
                                                                            Dashes,
                                                                            u"Создать архив с карточками?"_s}
                                                             << QStringList{} << QStringList{u"ЁЖИК_2_0_5.jpg"_s};
}

// Each card name counts once: the box, the exchange list in Message.txt and the archive agree.
void TestCliExchange::exchangeRepeatedNames()
{
    QFETCH(QStringList, text);
    QFETCH(QStringList, box);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, members);
    const QStringList first{u"Первый"_s, u"ЖУК_1_0_5.JPG"_s, u"ЁЖИК_2_0_5.JPG"_s, u"ШМЕЛЬ_3_0_5.JPG"_s};
    const QStringList second{u"Второй"_s, u"ЖУК_1_0_5.JPG"_s, u"ЁЖИК_2_0_5.JPG"_s, u"ИВА_4_0_5.JPG"_s};
    QTemporaryDir dir;
    QVERIFY(writeFolder(dir, {first, second},
                        {u"ЁЖИК_2_0_5.JPG"_s, u"Дубли/ЁЖИК_2_0_5.JPG"_s, u"ШМЕЛЬ_3_0_5.JPG"_s, u"ИВА_4_0_5.JPG"_s}));
    QVERIFY(TestSupport::writeFile(dir.filePath(u"partner.txt"_s), TestSupport::text(text)));
    const QString archive = dir.filePath(u"out.zip"_s);
    const CliRun r = runCli(dir, {u"exchange"_s, dir.filePath(u"partner.txt"_s), u"--archive"_s, archive});
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(r.code, 0);
    const QStringList out = r.out.split(u'\n');
    QCOMPARE(out.mid(0, box.size()), box);
    QCOMPARE(archiveNames(archive), members);
    if (members.contains(u"Message.txt"_s)) {
        const QStringList list = r.out.section(u"====\n"_s, 1).split(u'\n');
        QCOMPARE(list.mid(3, list.size() - 4), asked);
        Pictora::ZipReader zip;
        QVERIFY(zip.open(archive));
        QCOMPARE(zip.read(zip.indexOf(u"Message.txt"_s)).value_or(QByteArray()),
                 TestSupport::text(list.mid(0, list.size() - 1)));
    }
}

QTEST_GUILESS_MAIN(TestCliExchange)
#include "tst_cliexchange.moc"
