/*
 * Runs the command-line tool as a separate process on demo program folders in temporary
 * directories, and checks its exit code, stdout and stderr. Most tests write the demo data, often
 * run scan first to create Cards.dat, and then run the command under test. Some tests open the
 * same folder in-process with Session and CollectionScanner to build the expected output. In these
 * tests, exit code 2 marks command-line mistakes, including a --dir that does not exist, and 1
 * marks runtime failures. Several tests also check that a failing run leaves Cards.dat, Log.txt
 * and the other files as they were.
 */
#include "common/clirun.h"
#include "common/filesizelimit.h"
#include "common/testsupport.h"
#include "core/files/recordcontainer.h"
#include "core/files/textcodec.h"
#include "core/files/ziparchive.h"
#include "core/report/reportbuilder.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"
#include "demo/demodata.h"

#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using TestSupport::CliRun;
using TestSupport::runCli;

namespace {

// The demo program folder without the lettered cards; without the collection there is nothing to scan.
bool writeDemo(const QTemporaryDir &dir, bool collection = true)
{
    Pictora::Demo::Options options;
    options.writeCollection = collection;
    options.lettered = false;
    // No error string is passed, so a failure shows only as the false result.
    return Pictora::Demo::write(dir.path(), options, nullptr);
}

}  // namespace

// The command-line tool as a user runs it: texts on stdout in UTF-8, errors on stderr.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void catalogue();
    void errors_data();
    void errors();
    void version();
    void scanWriteFailures();
    void scanFullDisk();
    void stats_data();
    void stats();
    void statsWithoutScan();
    void report_data();
    void report();
    void reportErrors_data();
    void reportErrors();
    void exchange_data();
    void exchange();
    void exchangeArchive();
    void lockedFolder_data();
    void lockedFolder();
    void scanFolderUnavailable_data();
    void scanFolderUnavailable();
    void readOnlyCommandsKeepDamagedCache_data();
    void readOnlyCommandsKeepDamagedCache();
};

void TestCli::catalogue()
{
    QTemporaryDir dir;
    // The catalogue command needs only the database, so no card files are written.
    QVERIFY(writeDemo(dir, false));
    const CliRun r = runCli(dir, {u"catalogue"_s});
    QCOMPARE(r.code, 0);
    // The output ends with a newline, so the split leaves a final empty string. The counts agree
    // with each other: 4+3+3 sets make 10, and 66+17+10 cards make 93.
    QCOMPARE(r.out.split(u'\n'),
             (QStringList{u"Версия базы данных: 12"_s, u"Группа \"Игры Zenith Play\": класс ZP, сетов: 4"_s,
                          u"Группа \"Частные коллекции\": класс прочие, сетов: 3"_s,
                          u"Группа \"Разное\": класс прочие, сетов: 3"_s, u"Сетов: 10, карт: 93"_s, u"Обычные: 66"_s,
                          u"Редкие: 17"_s, u"Уникальные: 10"_s, u"Игр: 52, новостных лент: 2"_s, u""_s}));
}

void TestCli::errors_data()
{
    QTest::addColumn<QString>("database");  // "" none, else its content
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("no database") << u""_s << QStringList{u"catalogue"_s} << 1
                                 << u"Не найдена база данных (Pictora.zip)."_s;
    QTest::newRow("damaged database") << u"garbage"_s << QStringList{u"catalogue"_s} << 1
                                      << u"Ошибка загрузки базы данных Pictora.zip."_s;
    // These rows have no Pictora.zip, yet they expect the usage message, so command-line mistakes
    // are reported before the database is looked for.
    QTest::newRow("no command") << u""_s << QStringList{} << 2 << u"Не задана команда"_s;
    QTest::newRow("unknown command") << u""_s << QStringList{u"fly"_s} << 2 << u"Неизвестная команда \"fly\""_s;
    QTest::newRow("unknown option") << u""_s << QStringList{u"--fly"_s, u"status"_s} << 2
                                    << u"Неизвестный параметр \"--fly\""_s;
    QTest::newRow("option without value")
        << u""_s << QStringList{u"status"_s, u"--rename"_s} << 2 << u"Неверная командная строка"_s;
}

void TestCli::errors()
{
    QFETCH(QString, database);
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Only non-empty content is written, so an empty column means no Pictora.zip at all; "garbage"
    // gives a file that exists but fails to load.
    if (!database.isEmpty())
        QVERIFY(TestSupport::writeFile(dir.filePath(u"Pictora.zip"_s), database.toUtf8()));
    const CliRun r = runCli(dir, args);
    QCOMPARE(r.code, code);
    // Only the start of stderr is compared, because the message may carry further lines, such as
    // the folder line checked below.
    QVERIFY2(r.err.startsWith(TestSupport::cliError(message)), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    // For a missing database, stderr must also name the folder that was searched, in native
    // separators.
    if (message.startsWith(u"Не найдена база данных"_s))
        QVERIFY2(r.err.contains(u"\nПапка: "_s + QDir::toNativeSeparators(dir.path())), qPrintable(r.err));

    // This check runs the same way for every row: a --dir that does not exist is a command-line
    // error (2), not a runtime one.
    const CliRun missing = runCli({u"--dir"_s, dir.filePath(u"nowhere"_s), u"catalogue"_s});
    QCOMPARE(missing.code, 2);
}

void TestCli::version()
{
    // It runs without a program folder, because --version needs no database.
    const CliRun r = runCli({u"--version"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, u"pictora-cli 1.6\n"_s);
}

// Cards.dat or Log.txt that cannot be written fails the scan command with the reason, after the
// log and the counts it did make.
void TestCli::scanWriteFailures()
{
    QTemporaryDir dir;
    QVERIFY(writeDemo(dir));
    // The settings use a Windows-style backslash in ScanDir. SaveLog=1 makes the scan write
    // Log.txt, which is one of the two files blocked below.
    QVERIFY(TestSupport::writeFile(dir.filePath(u"Pictora.ini"_s),
                                   TestSupport::text({u"[Setup]"_s, u"ScanDir=Cards\\"_s, u"SaveLog=1"_s})));
    // A first successful scan creates both Cards.dat and Log.txt, so the remove in each round
    // finds its file.
    const CliRun fine = runCli(dir, {u"scan"_s});
    QCOMPARE(fine.code, 0);
    QVERIFY(fine.err.isEmpty());
    for (const QString &blocked : {u"Cards.dat"_s, u"Log.txt"_s}) {
        QVERIFY(QFile::remove(dir.filePath(blocked)));
        QVERIFY(QDir().mkdir(dir.filePath(blocked)));  // not writable, even for root
        const CliRun r = runCli(dir, {u"scan"_s});
        QCOMPARE(r.code, 1);
        // stderr must begin with the error that names the blocked path, and stdout must still hold
        // the totals printed before the save failed.
        QVERIFY2(r.err.startsWith(TestSupport::cliError(u"Не удалось сохранить файл \""_s) + dir.filePath(blocked)
                                  + u"\".\n"_s),
                 qPrintable(r.err));
        QVERIFY(r.out.contains(u"Всего:"_s));
        // Removing the directory leaves that name free, so the next round blocks only its own
        // file.
        QVERIFY(QDir().rmdir(dir.filePath(blocked)));
    }
}

// A disk with no room left (here a write limit, which fails writes the same way) fails the scan
// command and leaves the old Cards.dat as it was. A card file it names is removed first, so that
// Cards.dat has to change (one whose text stays the same is not written at all).
void TestCli::scanFullDisk()
{
    QTemporaryDir dir;
    QVERIFY(writeDemo(dir));
    QVERIFY(TestSupport::writeFile(dir.filePath(u"Pictora.ini"_s),
                                   TestSupport::text({u"[Setup]"_s, u"ScanDir=Cards\\"_s})));
    QCOMPARE(runCli(dir, {u"scan"_s}).code, 0);
    const QByteArray cards = TestSupport::readFile(dir.filePath(u"Cards.dat"_s));
    // The cache is larger than the 64-byte limit set below, so writing a new cache must exceed
    // that limit.
    QVERIFY(cards.size() > 64);
    // The first line of the cache is the first accepted file, relative to the collection folder
    // with backslashes, hence the replace before the path is built.
    const QStringList cached = Pictora::RecordContainer::load(dir.filePath(u"Cards.dat"_s)).lines;
    QVERIFY(!cached.isEmpty());
    // Deleting that card makes the next scan's Cards.dat text differ from the old one, so the scan
    // has to write it and runs into the limit.
    QVERIFY(QFile::remove(dir.filePath(u"Cards/"_s + QString(cached.first()).replace(u'\\', u'/'))));
    // r is declared outside the block so that the limit covers only the scan run and not the file
    // reads that follow.
    CliRun r;
    {
        TestSupport::FileSizeLimit limited(64);  // the tool inherits it
        QVERIFY(limited.isSet());
        r = runCli(dir, {u"scan"_s});
    }
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(u"Не удалось сохранить файл \""_s + dir.filePath(u"Cards.dat"_s)
                            + u"\".\nПричина: Превышен допустимый размер файла."_s),
             qPrintable(r.err));
    // The cache is the old one byte for byte: the failed write neither truncated nor replaced it.
    QCOMPARE(TestSupport::readFile(dir.filePath(u"Cards.dat"_s)), cards);
}

void TestCli::stats_data()
{
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QStringList>("lines");
    const QString header = u"\tZenith Play\tЧастные сеты\tМои сеты\tИтог"_s;
    // Each row's last column is the sum of the groups, for example 18+31+0=49 out of 28+38+0=66.
    // The Всего row sums each column: 49+8+7=64 out of 66+17+10=93.
    QTest::newRow("plain") << false
                           << QStringList{header,
                                          u"Обычные\t18/28\t31/38\t0/0\t49/66"_s,
                                          u"Редкие\t4/7\t4/10\t0/0\t8/17"_s,
                                          u"Уникальные\t3/4\t4/6\t0/0\t7/10"_s,
                                          u"Всего\t25/39\t39/54\t0/0\t64/93"_s,
                                          u""_s};
    // Percentages use a decimal comma and one decimal place, and 0/0 shows as 100%. For example,
    // 18/28 is 64.29%, shown as 64,3%.
    QTest::newRow("percent") << true
                             << QStringList{header,
                                            u"Обычные\t18/28 (64,3%)\t31/38 (81,6%)\t0/0 (100%)\t49/66 (74,2%)"_s,
                                            u"Редкие\t4/7 (57,1%)\t4/10 (40,0%)\t0/0 (100%)\t8/17 (47,1%)"_s,
                                            u"Уникальные\t3/4 (75,0%)\t4/6 (66,7%)\t0/0 (100%)\t7/10 (70,0%)"_s,
                                            u"Всего\t25/39 (64,1%)\t39/54 (72,2%)\t0/0 (100%)\t64/93 (68,8%)"_s,
                                            u""_s};
}

// The statistics table after a scan, from Cards.dat: its sums agree with the status counts.
void TestCli::stats()
{
    QFETCH(bool, percent);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QVERIFY(writeDemo(dir));
    // The row's flag is written to StatusBarPercent as 0 or 1.
    QVERIFY(TestSupport::writeFile(
        dir.filePath(u"Pictora.ini"_s),
        TestSupport::text({u"[Setup]"_s, u"ScanDir=Cards\\"_s, u"StatusBarPercent=%1"_s.arg(int(percent))})));
    QCOMPARE(runCli(dir, {u"scan"_s}).code, 0);
    const CliRun r = runCli(dir, {u"stats"_s});
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out.split(u'\n'), lines);
    const CliRun status = runCli(dir, {u"status"_s});
    // lines.at(4) is the Всего row, and its fifth tab field is the grand total, such as "64/93" or
    // "64/93 (68,8%)". The status output must end with that same text.
    QVERIFY(status.out.trimmed().endsWith(lines.at(4).section(u'\t', 4)));
}

void TestCli::statsWithoutScan()
{
    QTemporaryDir dir;
    // There is no collection and no scan here, so Cards.dat does not exist.
    QVERIFY(writeDemo(dir, false));
    const CliRun r = runCli(dir, {u"stats"_s});
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith(TestSupport::cliError(u"Нет результатов поиска карт (Cards.dat)"_s)), qPrintable(r.err));
}

void TestCli::report_data()
{
    QTest::addColumn<QStringList>("args");  // "FIRST" stands for the first set's caption
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rarities");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("tags");
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<bool>("firstOnly");
    // Each row gives the tool's arguments, then the kind, rarity letters, style, tags,
    // auto-selection and set choice that should produce the same report in-process.
    QTest::newRow("defaults") << QStringList{} << 0 << u"cru"_s << 0 << false << true << false;
    QTest::newRow("owned, style 2, tags")
        << QStringList{u"--owned"_s, u"--style"_s, u"2"_s, u"--tags"_s} << 1 << u"cru"_s << 2 << true << true << false;
    QTest::newRow("rare and unique, style 4, every set")
        << QStringList{u"--rarity"_s, u"ur"_s, u"--style"_s, u"4"_s, u"--no-autoselect"_s} << 0 << u"ru"_s << 4 << false
        << false << false;
    QTest::newRow("one set, style 1, tags") << QStringList{u"--set"_s, u"FIRST"_s, u"--style"_s, u"1"_s, u"--tags"_s}
                                            << 0 << u"cru"_s << 1 << true << true << true;
}

// The report printed is the window's text: the same builder on the same catalogue and cache.
void TestCli::report()
{
    QFETCH(QStringList, args);
    QFETCH(int, kind);
    QFETCH(QString, rarities);
    QFETCH(int, style);
    QFETCH(bool, tags);
    QFETCH(bool, autoSelect);
    QFETCH(bool, firstOnly);
    QTemporaryDir dir;
    QVERIFY(writeDemo(dir));
    // The tool's scan writes Cards.dat, and the in-process session below reads the same folder to
    // build the expected text.
    QCOMPARE(runCli(dir, {u"scan"_s}).code, 0);

    Pictora::Session session;
    session.open(dir.path());
    QCOMPARE(session.loadCatalogue().status, Pictora::Session::CatalogueResult::Loaded);
    Pictora::ScanHooks hooks;
    // The in-process scan must not fail, because its found cards feed Report::build just as the
    // tool's own results do.
    QVERIFY(Pictora::CollectionScanner(session, hooks)
                .ScanCollection(Pictora::CacheUse::Load, Pictora::ScanMode::Full)
                .status
            != Pictora::ScanOutcome::Failed);
    QList<Pictora::ReportSetEntry> entries = Pictora::Report::setEntries(session.catalogue());
    const QString first = entries.first().text;
    if (firstOnly) {
        // Only the enabled set whose text matches the first entry stays checked, which mirrors
        // --set FIRST on the command line.
        for (Pictora::ReportSetEntry &e : entries)
            e.checked = e.enabled && e.text == first;
    }
    Pictora::ReportOptions o;
    o.kind = Pictora::ReportKind(kind);
    o.common = rarities.contains(u'c');
    o.rare = rarities.contains(u'r');
    o.unique = rarities.contains(u'u');
    o.style = style;
    o.tags = tags;
    o.autoSelect = autoSelect;
    const QStringList expected
        = Pictora::Report::build(session.catalogue().setLists, session.scanResults().foundCards(), entries, o).texts();

    // The placeholder is replaced only now, because the first set's caption is known only after
    // the catalogue is loaded.
    args.replaceInStrings(u"FIRST"_s, first);
    const CliRun r = runCli(dir, QStringList{u"report"_s} + args);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(r.code, 0);
    // The tool prints the builder's texts joined by newlines, plus one final newline.
    QCOMPARE(r.out, expected.join(u'\n') + u'\n');
    QVERIFY(r.out.startsWith(u"-=- Список "_s));
    // At least four texts must exist so that at(3) is valid; with a single set, that fourth text
    // is the set's heading in brown tags.
    QVERIFY(expected.size() > 3);
    QCOMPARE(r.out.contains(u"[color=Brown]"_s), tags);
    if (firstOnly)
        QCOMPARE(expected.at(3), u"[color=Brown]"_s + first + u":[/color]"_s);
}

void TestCli::reportErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad rarity") << QStringList{u"--rarity"_s, u"cx"_s} << 2 << u"Параметр --rarity"_s;
    // An empty rarity is rejected in the same way as an unknown letter, with code 2.
    QTest::newRow("no rarity") << QStringList{u"--rarity"_s, u""_s} << 2 << u"Параметр --rarity"_s;
    QTest::newRow("style 5") << QStringList{u"--style"_s, u"5"_s} << 2 << u"Параметр --style"_s;
    QTest::newRow("style word") << QStringList{u"--style"_s, u"two"_s} << 2 << u"Параметр --style"_s;
    QTest::newRow("unknown set") << QStringList{u"--set"_s, u"Нет такого"_s} << 1 << u"Сет \"Нет такого\" не найден."_s;
    QTest::newRow("no scan yet") << QStringList{u"--no-scan"_s} << 1 << u"Нет результатов поиска карт"_s;
}

void TestCli::reportErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(writeDemo(dir));
    // removeAll returns the number of strings it removed. Rows without --no-scan therefore scan
    // first, and the marker itself never reaches the tool.
    if (args.removeAll(u"--no-scan"_s) == 0)
        QCOMPARE(runCli(dir, {u"scan"_s}).code, 0);
    const CliRun r = runCli(dir, QStringList{u"report"_s} + args);
    QCOMPARE(r.code, code);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith(TestSupport::cliError(message)), qPrintable(r.err));
}

namespace {

// These 55 dashes are the separator line in the exchange summaries below.
const QString Dashes(55, u'-');

// The demo collection, scanned, with the text as a Windows-1251 file "partner.txt".
bool scannedDemo(const QTemporaryDir &dir, const QStringList &text)
{
    // The steps stop at the first one that fails, and the partner's text is written only after a
    // successful scan.
    return writeDemo(dir) && runCli(dir, {u"scan"_s}).code == 0
        && TestSupport::writeFile(dir.filePath(u"partner.txt"_s), TestSupport::text(text));
}

}  // namespace

void TestCli::exchange_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("error");
    // The user has FOREST_7 and lacks FOREST_2; the unique card's line carries the report's forum
    // tags, which are read through.
    QTest::newRow("partner's report") << QStringList{u"-=- Список всех недостающих карт -=-"_s, QString(),
                                                     u"Лесные духи:"_s, u"#07 - FOREST_7_0_101.jpg"_s,
                                                     u"[color=Red]#10 - FOREST_10_2_101.jpg[/color]"_s}
                                      << 0
                                      << QStringList{u"Карточек в списке: 2"_s,
                                                     Dashes,
                                                     u"Обычные: 1"_s,
                                                     u"Редкие: 0"_s,
                                                     u"Уникальные: 1"_s,
                                                     Dashes,
                                                     u"Найдено среди имеющихся: 2"_s,
                                                     Dashes,
                                                     u"Обычные: 1"_s,
                                                     u"Редкие: 0"_s,
                                                     u"Уникальные: 1"_s,
                                                     Dashes,
                                                     u"Создать архив с карточками?"_s,
                                                     u"===="_s,
                                                     u"=== Список карт для обмена ==="_s,
                                                     u"- Обычные: 1 - Уникальные: 1 -"_s,
                                                     QString(),
                                                     u"FOREST_2_0_101.jpg"_s,
                                                     u"GEAR_8_2_104.jpg"_s,
                                                     QString()}
                                      << QString();
    // Lines of numbers only name no files, so the list has no cards and the tool offers no
    // exchange. The reply still prints an empty exchange list.
    QTest::newRow("report of numbers only")
        << QStringList{u"-=- Список всех недостающих карт -=-"_s, QString(), u"Лесные духи:"_s, u"#01, #02"_s} << 0
        << QStringList{u"Карточек в списке: 0"_s,
                       Dashes,
                       u"Нет вариантов обмена"_s,
                       u"===="_s,
                       u"=== Список карт для обмена ==="_s,
                       u"-"_s,
                       QString(),
                       QString()}
        << QString();
    // The partner lists two cards, and only one is found among the user's cards: forest_7, which
    // matches although it is written in lower case. The reply ends at the archive question.
    QTest::newRow("exchange list") << QStringList{u"=== Список карт для обмена ==="_s, u"- Обычные: 2 -"_s, QString(),
                                                  u"forest_7_0_101.jpg"_s, u"FOREST_2_0_101.jpg"_s}
                                   << 0 << QStringList{u"Карточек в ответном списке: 2"_s,
                                                       Dashes,
                                                       u"Обычные: 2"_s,
                                                       u"Редкие: 0"_s,
                                                       u"Уникальные: 0"_s,
                                                       Dashes,
                                                       u"Найдено среди имеющихся: 1"_s,
                                                       Dashes,
                                                       u"Обычные: 1"_s,
                                                       u"Редкие: 0"_s,
                                                       u"Уникальные: 0"_s,
                                                       Dashes,
                                                       u"Создать архив с карточками?"_s,
                                                       QString()}
                                   << QString();
    // Whitespace-only text succeeds and prints nothing; the split of empty output is one empty
    // string.
    QTest::newRow("blank text") << QStringList{QString(), u"  "_s} << 0 << QStringList{QString()} << QString();
    // For this row, stdout is empty and stderr must equal the whole formatted message, including
    // the line that names the ten-line limit.
    QTest::newRow("bad header") << QStringList{u"Привет!"_s, u"FOREST_7_0_101.jpg"_s} << 1 << QStringList{QString()}
                                << u"Недопустимый заголовок\nТекст должен начинаться с заголовка отчета или списка карт "
                                   u"для обмена:\n-=- Список … карт -=-\n=== Список карт для обмена ===\nЗаголовок "
                                   u"ищется в первых 10 непустых строках текста.\n"_s;
}

// The exchange as the first one after the start: the same text gives the same choice every run.
void TestCli::exchange()
{
    QFETCH(QStringList, text);
    QFETCH(int, code);
    QFETCH(QStringList, out);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(scannedDemo(dir, text));
    // Two rounds in the same folder must give identical output, so the choice of cards does not
    // depend on anything a previous run leaves behind.
    for (int round = 0; round < 2; ++round) {
        const CliRun r = runCli(dir, {u"exchange"_s, dir.filePath(u"partner.txt"_s)});
        // An empty expected error means stderr must be empty; otherwise stderr must be exactly the
        // formatted error.
        QCOMPARE(r.err, error.isEmpty() ? error : TestSupport::cliError(error));
        QCOMPARE(r.code, code);
        QCOMPARE(r.out.split(u'\n'), out);
    }
}

// --archive answers Yes: the cards to give, then Message.txt with the exchange list as printed.
void TestCli::exchangeArchive()
{
    QTemporaryDir dir;
    QVERIFY(scannedDemo(dir,
                        {u"-=- Список всех недостающих карт -=-"_s, u"Лесные духи:"_s, u"#07 - FOREST_7_0_101.jpg"_s,
                         u"#10 - FOREST_10_2_101.jpg"_s, u"DRAGON_7_0_102.jpg"_s}));
    const QString archive = dir.filePath(u"out.zip"_s);
    const CliRun r = runCli(dir, {u"exchange"_s, dir.filePath(u"partner.txt"_s), u"--archive"_s, archive});
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    QCOMPARE(r.code, 0);
    // This takes the six lines that follow "====": the title, the counts, a blank line and the
    // three cards to give.
    const QStringList list = r.out.section(u"====\n"_s, 1).split(u'\n').mid(0, 6);
    QCOMPARE(list.at(1), u"- Обычные: 2 - Уникальные: 1 -"_s);
    Pictora::ZipReader zip;
    QVERIFY2(zip.open(archive), qPrintable(zip.errorString()));
    // The archive holds the three cards, with Message.txt stored after them as the fourth entry.
    QCOMPARE(zip.count(), 4);
    QStringList cards{zip.name(0), zip.name(1), zip.name(2)};
    cards.sort();
    QCOMPARE(cards, (QStringList{u"DRAGON_7_0_102.jpg"_s, u"FOREST_10_2_101.jpg"_s, u"FOREST_7_0_101.jpg"_s}));
    QCOMPARE(zip.name(3), u"Message.txt"_s);
    // Message.txt must hold exactly those six printed lines, encoded by the same helper that
    // writes the partner's text.
    QCOMPARE(zip.read(3).value_or(QByteArray()), TestSupport::text(list));
    // The archived card is the collection file byte for byte, although it is stored under the
    // lower-case extension.
    QCOMPARE(zip.read(zip.indexOf(u"FOREST_7_0_101.jpg"_s)).value_or(QByteArray()),
             TestSupport::readFile(dir.filePath(u"Cards/FOREST_7_0_101.JPG"_s)));

    // Running exchange without a file is a usage error (2), while a file that cannot be read is a
    // runtime error (1).
    const CliRun usage = runCli(dir, {u"exchange"_s});
    QCOMPARE(usage.code, 2);
    const CliRun missing = runCli(dir, {u"exchange"_s, dir.filePath(u"nothing.txt"_s)});
    QCOMPARE(missing.code, 1);
    QVERIFY2(missing.err.startsWith(TestSupport::cliError(u"Не удалось прочитать файл"_s)), qPrintable(missing.err));
}

void TestCli::lockedFolder_data()
{
    QTest::addColumn<QStringList>("args");  // "DIR" stands for the program folder
    QTest::addColumn<bool>("writes");
    QTest::newRow("scan") << QStringList{u"scan"_s} << true;
    QTest::newRow("scan --new-only") << QStringList{u"scan"_s, u"--new-only"_s} << true;
    QTest::newRow("exchange --archive")
        << QStringList{u"exchange"_s, u"DIR/partner.txt"_s, u"--archive"_s, u"DIR/out.zip"_s} << true;
    QTest::newRow("take-in") << QStringList{u"take-in"_s, u"DIR/in.zip"_s} << true;
    // duplicates moves files only with --move, so only that form counts as writing.
    QTest::newRow("duplicates --move") << QStringList{u"duplicates"_s, u"--move"_s} << true;
    QTest::newRow("duplicates") << QStringList{u"duplicates"_s} << false;
    QTest::newRow("catalogue") << QStringList{u"catalogue"_s} << false;
    QTest::newRow("status") << QStringList{u"status"_s} << false;
    QTest::newRow("stats") << QStringList{u"stats"_s} << false;
    QTest::newRow("report") << QStringList{u"report"_s} << false;
    QTest::newRow("exchange") << QStringList{u"exchange"_s, u"DIR/partner.txt"_s} << false;
}

// While a viewer holds the program folder, commands that write or move files refuse; the others run.
void TestCli::lockedFolder()
{
    QFETCH(QStringList, args);
    QFETCH(bool, writes);
    QTemporaryDir dir;
    QVERIFY(scannedDemo(dir,
                        {u"-=- Список всех недостающих карт -=-"_s, u"Лесные духи:"_s, u"#07 - FOREST_7_0_101.jpg"_s,
                         u"#10 - FOREST_10_2_101.jpg"_s, u"DRAGON_7_0_102.jpg"_s}));
    args.replaceInStrings(u"DIR"_s, dir.path());
    // Only take-in puts this card into the collection, so whether it exists afterwards shows
    // whether that command ran.
    const QString newCard = dir.filePath(u"Cards/NEW_1_0_1.jpg"_s);
    QVERIFY(TestSupport::writeZip(dir.filePath(u"in.zip"_s), {{u"NEW_1_0_1.jpg"_s, "new card"}}));
    const QByteArray cache = TestSupport::readFile(dir.filePath(u"Cards.dat"_s));
    // With Log.txt removed, the check can prove that the refused run wrote no log.
    QFile::remove(dir.filePath(u"Log.txt"_s));
    QLockFile viewer(dir.filePath(u"Pictora.lock"_s));
    // A stale lock time of 0 keeps QLockFile from ever treating this lock as stale, so the tool
    // cannot take it over.
    viewer.setStaleLockTime(0);
    // The test process itself holds the lock, so the refusal must name tst_cli and this process's
    // id.
    QVERIFY(viewer.tryLock(0));
    const CliRun locked = runCli(dir, args);
    if (writes) {
        QCOMPARE(locked.code, 1);
        QVERIFY(locked.out.isEmpty());
        QVERIFY2(locked.err.startsWith(TestSupport::cliError(u"Папка программы \""_s)
                                       + QDir::toNativeSeparators(dir.path() + u'/')
                                       + u"\" занята: с ней работает tst_cli (процесс "_s
                                       + QString::number(QCoreApplication::applicationPid()) + u")."_s),
                 qPrintable(locked.err));
        // After a refusal, the cache, the log, the archive and the new card must all be untouched
        // or absent.
        QCOMPARE(TestSupport::readFile(dir.filePath(u"Cards.dat"_s)), cache);
        QVERIFY(!QFile::exists(dir.filePath(u"Log.txt"_s)));
        QVERIFY(!QFile::exists(dir.filePath(u"out.zip"_s)));
        QVERIFY(!QFile::exists(newCard));
    } else {
        QVERIFY2(locked.err.isEmpty(), qPrintable(locked.err));
        QCOMPARE(locked.code, 0);
    }
    // The viewer gone, every command runs; the lock is given back when it ends.
    viewer.unlock();
    // The same arguments must succeed once the lock is free, so each refusal above came only from
    // the lock.
    const CliRun free = runCli(dir, args);
    QVERIFY2(free.err.isEmpty(), qPrintable(free.err));
    QCOMPARE(free.code, 0);
    QVERIFY(!QFile::exists(dir.filePath(u"Pictora.lock"_s)));
    if (args.contains(u"--archive"_s))
        QVERIFY(QFile::exists(dir.filePath(u"out.zip"_s)));
    // Only take-in adds the new card; no other command may create it.
    QCOMPARE(QFile::exists(newCard), args.contains(u"take-in"_s));
}

void TestCli::scanFolderUnavailable_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("full") << QStringList{u"scan"_s};
    QTest::newRow("new only") << QStringList{u"scan"_s, u"--new-only"_s};
}

// A collection folder that is not there (an unplugged drive) fails the scan and leaves Cards.dat
// and the counts of the last scan as they were.
void TestCli::scanFolderUnavailable()
{
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QVERIFY(writeDemo(dir));
    QCOMPARE(runCli(dir, {u"scan"_s}).code, 0);
    const QByteArray cache = TestSupport::readFile(dir.filePath(u"Cards.dat"_s));
    // The status output from before the folder is removed is the baseline that the failed scan
    // must leave unchanged.
    const CliRun before = runCli(dir, {u"status"_s});
    QCOMPARE(before.code, 0);
    // Without the Cards folder, a full scan and a new-only scan must both fail before they touch
    // the cache.
    QVERIFY(QDir(dir.filePath(u"Cards"_s)).removeRecursively());

    const CliRun r = runCli(dir, args);
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    // The message names the collection folder in native separators with a trailing slash, and
    // stdout stays empty.
    QVERIFY2(r.err.startsWith(TestSupport::cliError(u"Папка коллекции \""_s)
                              + QDir::toNativeSeparators(dir.filePath(u"Cards/"_s)) + u"\" не найдена.\n"_s),
             qPrintable(r.err));
    QCOMPARE(TestSupport::readFile(dir.filePath(u"Cards.dat"_s)), cache);
    const CliRun after = runCli(dir, {u"status"_s});
    QCOMPARE(after.code, 0);
    // Identical status output shows that the counts of the last scan still come from the old,
    // unchanged cache.
    QCOMPARE(after.out, before.out);
}

void TestCli::readOnlyCommandsKeepDamagedCache_data()
{
    QTest::addColumn<QStringList>("args");  // "PARTNER" stands for the partner's report file
    QTest::addColumn<QByteArray>("cache");
    const QByteArray notZlib = QByteArray("\x40\x00\x00\x00", 4) + "damaged";
    const QByteArray noSeparator
        = Pictora::RecordContainer::encode({u"X_1_0_5.JPG"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s});
    // Each command runs against both damaged caches, which gives ten rows in all.
    const QList<QStringList> commands{{u"status"_s},
                                      {u"stats"_s},
                                      {u"report"_s, u"--owned"_s},
                                      {u"exchange"_s, u"PARTNER"_s},
                                      {u"exchange"_s, u"PARTNER"_s, u"--archive"_s, u"out.zip"_s}};
    for (const QStringList &command : commands) {
        QTest::addRow("%s, not zlib", qPrintable(command.join(u' '))) << command << notZlib;
        QTest::addRow("%s, no separator", qPrintable(command.join(u' '))) << command << noSeparator;
    }
}

// Commands that only look at the results never move or change a damaged Cards.dat: they say what
// is wrong and fail; the next scan or start of the viewer deals with the file.
void TestCli::readOnlyCommandsKeepDamagedCache()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, cache);
    QTemporaryDir dir;
    // A valid scan and the partner's text come first, so that only the damaged cache can cause the
    // failure.
    QVERIFY(scannedDemo(dir,
                        {u"-=- Список всех недостающих карт -=-"_s, u"Лесные духи:"_s, u"#07 - FOREST_7_0_101.jpg"_s}));
    QVERIFY(TestSupport::writeFile(dir.filePath(u"Cards.dat"_s), cache));
    // The placeholders become absolute paths inside the temporary folder.
    args.replaceInStrings(u"PARTNER"_s, dir.filePath(u"partner.txt"_s));
    args.replaceInStrings(u"out.zip"_s, dir.filePath(u"out.zip"_s));
    // This is the folder listing before the run; a moved or renamed cache, or a new out.zip, would
    // change it.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const CliRun r = runCli(dir, args);
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains(dir.filePath(u"Cards.dat"_s)), qPrintable(r.err));
    // stderr must name Cards.dat and call it damaged, in any letter case.
    QVERIFY2(r.err.contains(u"повреждён"_s, Qt::CaseInsensitive), qPrintable(r.err));
    QVERIFY2(!r.err.contains(u".bad"_s), qPrintable(r.err));
    QCOMPARE(TestSupport::readFile(dir.filePath(u"Cards.dat"_s)), cache);
    // The cache keeps its content, and no entry is added to or removed from the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// No GUI application is created, because the tool is only driven as an outside process.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
