/*
 * Tests drive the scanner over small fixture folders: each builds a catalogue of sets and card
 * names, writes files whose content is the picture of a named card, runs f.scan and checks
 * f.found(), the counts and the outcome's log. The first three log lines are a heading and two
 * counts, so most checks compare log.mid(3), the reported sections. f.hooks records the questions
 * asked, messages and logs shown and the idle calls, and supplies scripted answers to the
 * questions. Further checks cover Cards.dat and Log.txt as the session saves them, the set icons
 * and hints, and scans that fail because the collection folder is gone.
 */
#include "scanfixture.h"

#include "core/files/paths.h"
#include "core/files/recordcontainer.h"
#include "core/scan/scancache.h"

#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace ScanFixture;

// The scan on small fixture folders: what is accepted, renamed, reported and counted.
class TestScanner : public QObject
{
    Q_OBJECT

private slots:
    void duplicateInSubfolder_data();
    void duplicateInSubfolder();
    void wrongNameRightChecksum_data();
    void wrongNameRightChecksum();
    void questionsInCatalogueOrder();
    void wrongChecksum_data();
    void wrongChecksum();
    void unknownCatalogueChecksum();
    void unreadableFile();
    void notRegularFile_data();
    void notRegularFile();
    void unlistableFolder();
    void fastMode_data();
    void fastMode();
    void cacheWrittenOnlyWhenChanged();
    void excludedAndHidden();
    void linkedFolders_data();
    void linkedFolders();
    void countsAndIcons();
    void renameOntoExisting();
    void renameOutsideFolder_data();
    void renameOutsideFolder();
    void log_data();
    void log();
    void caseOnlyDuplicates();
    void namesNotUtf8();
    void namesWithControlCharacters_data();
    void namesWithControlCharacters();
    void noDatabase();
    void collectionFolderUnavailable_data();
    void collectionFolderUnavailable();
};

void TestScanner::duplicateInSubfolder_data()
{
    // pass2 switches ShowLog on or off; the duplicate section appears in the log, and the log is
    // shown once, only when it is on.
    QTest::addColumn<bool>("pass2");
    QTest::newRow("rename requests on") << true;
    QTest::newRow("rename requests off") << false;
}

void TestScanner::duplicateInSubfolder()
{
    QFETCH(bool, pass2);
    Fixture f({OneSet}, {pass2 ? u"ShowLog=1"_s : u"ShowLog=0"_s});
    // The same card sits in A/B and A; the walk lists A before A/B, so A/X is accepted and A/B/X
    // becomes the duplicate.
    f.card(u"A/B/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"A/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    const ScanOutcome outcome = f.scan();
    QCOMPARE(outcome.status, ScanOutcome::Scanned);
    // The files of a folder come before those of its subfolders.
    QCOMPARE(f.found(), (QStringList{u"Y_2_0_5.JPG"_s, u"A/X_1_0_5.JPG"_s}));
    // Three files were found and two were accepted, one for each card.
    QStringList expected{u"-=- Результаты сканирования -=-"_s, u"Найдено карточек: 3"_s, u"Отобрано карточек: 2"_s};
    if (pass2)
        expected += {u"-=- Дубликаты карточек (1) -=-"_s, u"A\\B\\X_1_0_5.JPG (X_1_0_5.JPG)"_s};
    QCOMPARE(outcome.log, expected);
    QCOMPARE(f.hooks.shownLogs.size(), pass2 ? 1 : 0);
}

void TestScanner::wrongNameRightChecksum_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestScanner::wrongNameRightChecksum()
{
    QFETCH(bool, answer);
    Fixture f({OneSet});
    // A file under a name that is not a card name holds Z's picture, so its checksum matches card
    // 3 of "Set" and the user is asked about a rename.
    f.card(u"Sub/my scan.jpg"_s, u"Z_3_1_5.JPG"_s);
    f.hooks.answers = {answer};
    const ScanOutcome outcome = f.scan();
    QCOMPARE(f.hooks.questions.size(), 1);
    QCOMPARE(f.hooks.questions.first().cardNumber, 3);
    QCOMPARE(f.hooks.questions.first().setCaption, u"Set"_s);
    QCOMPARE(f.hooks.questions.first().file, f.root + u"Sub/my scan.jpg"_s);
    if (answer) {
        QCOMPARE(f.found(), QStringList{u"Sub/Z_3_1_5.JPG"_s});
        QVERIFY(QFile::exists(f.root + u"Sub/Z_3_1_5.JPG"_s));
        QVERIFY(!QFile::exists(f.root + u"Sub/my scan.jpg"_s));
        // The log names the file upper-cased with backslashes, before and after the rename.
        QCOMPARE(outcome.log.mid(3),
                 (QStringList{u"-=- Переименование (1) -=-"_s,
                              u"Карточка \"Sub\\MY SCAN.JPG\" переименована в \"Sub\\Z_3_1_5.JPG\""_s}));
        // The renamed file is accepted, so Z now counts among the owned cards.
        QCOMPARE(f.session->ownedCounts(), (RarityCounts{0, 1, 0}));
    } else {
        QCOMPARE(f.found(), QStringList{});
        QVERIFY(QFile::exists(f.root + u"Sub/my scan.jpg"_s));
        // After a refusal the file stays as it is and is reported as a wrong checksum.
        QCOMPARE(outcome.log.mid(3), (QStringList{u"-=- Неверная CRC (1) -=-"_s, u"Sub\\MY SCAN.JPG"_s}));
    }
}

void TestScanner::questionsInCatalogueOrder()
{
    // Two cards share a checksum: the file is offered as each in turn until the user agrees.
    const QString crc = crcOf(content(u"Y_2_0_5.JPG"_s));
    // Both catalogue entries take Y's checksum after "=", so one file matches a card in each set,
    // in catalogue order.
    Fixture f({{u"First"_s, u"A_1_0_5.JPG="_s + crc}, {u"Second"_s, u"B_1_2_5.JPG="_s + crc}});
    f.card(u"scan.jpg"_s, u"Y_2_0_5.JPG"_s);
    // The first offer (First) is refused and the second (Second) accepted, so the file is renamed
    // to B_1_2_5.JPG.
    f.hooks.answers = {false, true};
    f.scan();
    QCOMPARE(f.hooks.questions.size(), 2);
    QCOMPARE(f.hooks.questions.at(0).setCaption, u"First"_s);
    QCOMPARE(f.hooks.questions.at(1).setCaption, u"Second"_s);
    QCOMPARE(f.found(), QStringList{u"B_1_2_5.JPG"_s});
}

void TestScanner::wrongChecksum_data()
{
    QTest::addColumn<QString>("fileContent");  // the card whose picture the file holds
    QTest::addColumn<QStringList>("report");
    // "nothing" matches no card's picture; Y's picture matches a card whose file is already found,
    // so X's file is reported as a duplicate of Y.
    QTest::newRow("no card has it") << u"nothing"_s << QStringList{u"-=- Неверная CRC (1) -=-"_s, u"X_1_0_5.JPG"_s};
    QTest::newRow("an owned card has it")
        << u"Y_2_0_5.JPG"_s << QStringList{u"-=- Дубликаты карточек (1) -=-"_s, u"X_1_0_5.JPG (Y_2_0_5.JPG)"_s};
}

void TestScanner::wrongChecksum()
{
    QFETCH(QString, fileContent);
    QFETCH(QStringList, report);
    Fixture f({OneSet});
    f.card(u"X_1_0_5.JPG"_s, fileContent);
    f.card(u"Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    const ScanOutcome outcome = f.scan();
    QCOMPARE(f.found(), QStringList{u"Y_2_0_5.JPG"_s});
    QCOMPARE(outcome.log.mid(3), report);
    // No rename is offered: the file either matches no card or matches one that already has a
    // file.
    QVERIFY(f.hooks.questions.isEmpty());
}

void TestScanner::unknownCatalogueChecksum()
{
    // The "--------" checksum leaves the card without a known checksum, so a file is accepted on
    // its name alone, compared without regard to case.
    Fixture f({{u"Set"_s, u"X_1_0_5.JPG=--------"_s}});
    f.file(u"x_1_0_5.jpg"_s, "whatever bytes");
    const ScanOutcome outcome = f.scan();
    QCOMPARE(f.found(), QStringList{u"X_1_0_5.JPG"_s});
    // The found file keeps its case on disk, while f.found() lists the card name.
    QCOMPARE(f.session->scanResults().foundFiles().first(), f.root + u"x_1_0_5.jpg"_s);
    // Only the heading and the two counts: nothing was reported.
    QCOMPARE(outcome.log.size(), 3);
}

void TestScanner::unreadableFile()
{
    // A file whose checksum could not be computed is never matched, least of all with a card whose
    // checksum the catalogue does not know, and never renamed; the log's error part names it.
    Fixture f({OneSet, {u"Unknown"_s, u"U_1_0_5.JPG=--------"_s}});
    QVERIFY(QDir().mkpath(f.root + u"A"_s));
    QVERIFY(QFile::link(f.root + u"gone.bin"_s, f.root + u"A/X_1_0_5.JPG"_s));
    // A "yes" is ready, yet no question is asked, so the file is never renamed.
    f.hooks.answers = {true};
    const ScanOutcome outcome = f.scan();
    QCOMPARE(f.found(), QStringList{});
    QVERIFY(f.hooks.questions.isEmpty());
    // The unreadable file still counts among the files found.
    QCOMPARE(outcome.filesFound, 1);
    QCOMPARE(outcome.log.mid(3),
             (QStringList{u"-=- Ошибки чтения (1) -=-"_s, u"Невозможно прочитать файл \"A\\X_1_0_5.JPG\""_s}));
}

void TestScanner::notRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << u"fifo"_s;
    QTest::newRow("link to a device") << u"device"_s;
}

void TestScanner::notRegularFile()
{
    // Reading these would never end: they are named, skipped and not counted as bad checksums.
    QFETCH(QString, kind);
    Fixture f({OneSet});
    const QString file = f.root + u"X_1_0_5.JPG"_s;
    if (kind == u"fifo"_s)
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(u"/dev/zero"_s, file));
    f.card(u"Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    const ScanOutcome outcome = f.scan();
    QCOMPARE(f.found(), QStringList{u"Y_2_0_5.JPG"_s});
    QCOMPARE(outcome.log.mid(3),
             (QStringList{u"-=- Ошибки чтения (1) -=-"_s, u"Файл \"X_1_0_5.JPG\" пропущен: это не обычный файл"_s}));
}

void TestScanner::unlistableFolder()
{
    // A folder that goes away between its parent's listing and its own is named in the log.
    Fixture f({OneSet});
    // Y in the collection folder is untouched and stays accepted.
    f.card(u"Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    f.card(u"A/B/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    const QString folder = f.root + u"A/B"_s;
    // The walk lets the window work after each tree level: after the level that lists A.
    f.hooks.onIdle = [folder](int count) {
        if (count == 2)
            QDir(folder).removeRecursively();
    };
    const ScanOutcome outcome = f.scan();
    QCOMPARE(f.found(), QStringList{u"Y_2_0_5.JPG"_s});
    QCOMPARE(outcome.log.mid(3),
             (QStringList{u"-=- Ошибки чтения (1) -=-"_s, u"Невозможно прочитать папку \"A\\B\""_s}));
}

void TestScanner::fastMode_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");  // as it is named on disk
    QTest::addColumn<QString>("card");
    QTest::newRow("collection folder") << QString() << u"X_1_0_5.JPG"_s << u"X_1_0_5.JPG"_s;
    // Cards.dat keeps "?" for the "é"; the file is still known.
    QTest::newRow("a name outside the code page") << u"Café/"_s << u"X_1_0_5.JPG"_s << u"X_1_0_5.JPG"_s;
    // Cards.dat keeps the names upper-cased; the walk compares the names on disk with them.
    QTest::newRow("lower case") << QString() << u"x_1_0_5.jpg"_s << u"X_1_0_5.JPG"_s;
    QTest::newRow("mixed case") << u"Sub/"_s << u"X_1_0_5.Jpg"_s << u"X_1_0_5.JPG"_s;
    QTest::newRow("Cyrillic folders of mixed case") << u"Сет ёлки/Вложенная/"_s << u"x_1_0_5.jpg"_s
                                                    << u"X_1_0_5.JPG"_s;
    // The file name is Cyrillic and lower case; the card name is its upper-cased form.
    QTest::newRow("Cyrillic name, lower case") << u"Кир/"_s << u"жук_1_0_5.jpg"_s << u"ЖУК_1_0_5.JPG"_s;
    QTest::newRow("Cyrillic name with ё") << QString() << u"ёж_1_0_5.JPG"_s << u"ЁЖ_1_0_5.JPG"_s;
}

void TestScanner::fastMode()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, card);
    // A second set adds two Cyrillic card names for the last two rows.
    Fixture f({OneSet, {u"Кириллица"_s, u"ЖУК_1_0_5.JPG"_s, u"ЁЖ_1_0_5.JPG"_s}});
    f.card(folder + file, card);
    f.scan();
    QCOMPARE(f.found(), QStringList{folder + card});
    // Cards.dat is written after the first scan, so the NewOnly scan below knows the first file.
    f.session->saveScanCache();
    QVERIFY(QFile::exists(f.path(u"Cards.dat"_s)));

    // A known file is not read again; a new one is, and its wrong checksum shows.
    f.file(folder + file, "changed since the last scan");
    // Y and Z are new files: Y holds a wrong picture and is reported, Z holds its own picture and
    // is accepted.
    f.file(u"Y_2_0_5.JPG"_s, "not the card's picture");
    f.card(u"Z_3_1_5.JPG"_s, u"Z_3_1_5.JPG"_s);
    const ScanOutcome outcome = f.scan(ScanMode::NewOnly);
    QStringList found = f.found();
    // Both lists are sorted because the walk order between the row's folder and the collection
    // folder differs from row to row.
    found.sort();
    QStringList expected{folder + card, u"Z_3_1_5.JPG"_s};
    expected.sort();
    QCOMPARE(found, expected);
    QCOMPARE(outcome.log.mid(3), (QStringList{u"-=- Неверная CRC (1) -=-"_s, u"Y_2_0_5.JPG"_s}));

    // A full scan reads every file again: the changed file now has a wrong checksum, so only Z
    // remains, and the log names the changed file by its path in Paths::toDisk form with the card
    // name.
    const ScanOutcome full = f.scan(ScanMode::Full);
    QCOMPARE(f.found(), QStringList{u"Z_3_1_5.JPG"_s});
    QVERIFY(full.log.mid(3).contains(Paths::toDisk(folder) + card));
}

// A rescan that found nothing new leaves Cards.dat as it was (its time stays); one that found a
// card writes what the writer gives for the new results.
void TestScanner::cacheWrittenOnlyWhenChanged()
{
    Fixture f({OneSet});
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.scan();
    QVERIFY(f.session->saveScanCache());
    const QString path = f.path(u"Cards.dat"_s);
    // A fixed old time shows whether the next save rewrites the file.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        // The scope closes the file before its bytes are read.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QByteArray before = TestSupport::readFile(path);

    // Nothing is new here, so saveAll leaves Cards.dat with the same time and bytes.
    f.scan(ScanMode::NewOnly, CacheUse::Ignore);
    QVERIFY(f.session->saveAll().isEmpty());
    QCOMPARE(QFileInfo(path).lastModified().toUTC(), old);
    QCOMPARE(TestSupport::readFile(path), before);

    f.card(u"Z_3_1_5.JPG"_s, u"Z_3_1_5.JPG"_s);
    // Z is new, so the save rewrites Cards.dat with a new time.
    f.scan(ScanMode::NewOnly, CacheUse::Ignore);
    QVERIFY(f.session->saveAll().isEmpty());
    QVERIFY(QFileInfo(path).lastModified().toUTC() != old);
    const ScanResults &results = f.session->scanResults();
    // The saved bytes equal what RecordContainer::encode gives for ScanCache::build of the current
    // results and catalogue.
    QCOMPARE(TestSupport::readFile(path),
             RecordContainer::encode(ScanCache::build(results, f.session->catalogue(), results.scanFolder)));
    QVERIFY(TestSupport::readFile(path) != before);
}

void TestScanner::excludedAndHidden()
{
    // Two exclude items: "old" and "a\OLD"; the OLD and A/Old folders are skipped with their
    // subfolders despite the difference in case.
    Fixture f({OneSet}, {u"[Exclude]"_s, u"Count=2"_s, u"Item1=old"_s, u"Item2=a\\OLD"_s});
    f.card(u"OLD/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"OLD/deeper/Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    f.card(u"A/Old/Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    // Names starting with a dot are skipped, the folder as well as the file.
    f.card(u".hidden/Z_3_1_5.JPG"_s, u"Z_3_1_5.JPG"_s);
    f.card(u"A/Z_3_1_5.jpg"_s, u"Z_3_1_5.JPG"_s);
    f.card(u"A/.hidden_file.JPG"_s, u"X_1_0_5.JPG"_s);
    f.file(u"A/notes.txt"_s, "not a picture");
    const ScanOutcome outcome = f.scan();
    // Two files are counted, yet only A/Z is accepted.
    QCOMPARE(outcome.filesFound, 2);
    QCOMPARE(f.found(), QStringList{u"A/Z_3_1_5.JPG"_s});
}

void TestScanner::linkedFolders_data()
{
    QTest::addColumn<QString>("link");    // relative to the collection folder
    QTest::addColumn<QString>("target");  // relative to the program folder
    // f.path gives paths under the program folder, and the row label has "Cards" as the collection
    // folder, so this link leads back to the collection folder.
    QTest::newRow("back to the collection folder") << u"A/loop"_s << u"Cards"_s;
    QTest::newRow("to the folder above it") << u"A/up"_s << u"."_s;
    QTest::newRow("to a folder walked already") << u"B/again"_s << u"Cards/A"_s;
}

void TestScanner::linkedFolders()
{
    // A folder reached again through a link is not walked again: no second listing of its files,
    // no false duplicates or bad checksums.
    QFETCH(QString, link);
    QFETCH(QString, target);
    Fixture f({OneSet});
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"A/Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    QVERIFY(QDir().mkpath(f.root + u"B"_s));
    // cleanPath drops the trailing "/." of the row whose target is the program folder.
    QVERIFY(QFile::link(QDir::cleanPath(f.path(target)), f.root + link));
    const ScanOutcome outcome = f.scan();
    // Exactly the two real files are counted, with no repeats through the link.
    QCOMPARE(outcome.filesFound, 2);
    QCOMPARE(f.found(), (QStringList{u"X_1_0_5.JPG"_s, u"A/Y_2_0_5.JPG"_s}));
    // The log holds only the heading and the counts: no duplicates or wrong checksums.
    QCOMPARE(outcome.log.size(), 3);
}

void TestScanner::countsAndIcons()
{
    // Three sets with different shares of their cards owned, which gives each set a different icon
    // index.
    Fixture f({{u"Commons"_s, u"A_1_0_5.JPG"_s, u"A_2_0_5.JPG"_s, u"A_3_1_5.JPG"_s},
               {u"Complete"_s, u"B_1_0_5.JPG"_s, u"B_2_2_5.JPG"_s, u"B_3_X_5.JPG"_s},
               {u"Poor"_s, u"C_1_0_5.JPG"_s, u"C_2_1_5.JPG"_s}});
    for (const QString &name :
         {u"A_1_0_5.JPG"_s, u"A_2_0_5.JPG"_s, u"B_1_0_5.JPG"_s, u"B_2_2_5.JPG"_s, u"C_2_1_5.JPG"_s})
        f.card(name, name);
    f.scan();
    const Catalogue &c = f.session->catalogue();
    QCOMPARE(c.setItems.at(0).imageIndex, 2);
    QCOMPARE(c.setItems.at(1).imageIndex, 3);
    QCOMPARE(c.setItems.at(2).imageIndex, 1);
    // A set's hint gives owned/total for each group of cards, with lines separated by "\r".
    QCOMPARE(c.setItems.at(0).hint, u"Обычные: 2/2\rРедкие: 0/1\rУникальные: 0/0"_s);
    // Owned 3+1+1 = 5 and total 4+2+1 = 7, so the status text ends with "Всего: 5/7".
    QCOMPARE(f.session->ownedCounts(), (RarityCounts{3, 1, 1}));
    QCOMPARE(f.session->totalCounts(), (RarityCounts{4, 2, 1}));
    QCOMPARE(f.session->statusCountsText(), u"Обычные: 3/4    Редкие: 1/2    Уникальные: 1/1    Всего: 5/7"_s);
    QCOMPARE(f.session->statusCounts().totals, u"    Всего: 5/7"_s);
}

void TestScanner::renameOntoExisting()
{
    Fixture f({OneSet});
    // scan.jpg holds Z's picture, but a lower-case z_3_1_5.jpg with other content is already
    // there.
    f.card(u"scan.jpg"_s, u"Z_3_1_5.JPG"_s);
    f.file(u"z_3_1_5.jpg"_s, "another picture under the card's name");
    f.hooks.answers = {true};
    const ScanOutcome outcome = f.scan();
    // The rename is refused with a message naming the target in upper case, since the existing
    // file differs from it only in case.
    QCOMPARE(f.hooks.messages,
             QStringList{u"Файл \"%1\" уже существует.\rПереименование отменяется."_s.arg(f.root + u"Z_3_1_5.JPG"_s)});
    QVERIFY(QFile::exists(f.root + u"scan.jpg"_s));
    QCOMPARE(TestSupport::readFile(f.root + u"z_3_1_5.jpg"_s), QByteArray("another picture under the card's name"));
    QCOMPARE(f.found(), QStringList{});
    QVERIFY(outcome.log.contains(u"Невозможно переименовать \"SCAN.JPG\" в \"Z_3_1_5.JPG\""_s));
    // The existing file's content is not Z's picture, so it is reported as a wrong checksum.
    QVERIFY(outcome.log.contains(u"Z_3_1_5.JPG"_s));  // the other file, a bad checksum
}

void TestScanner::renameOutsideFolder_data()
{
    QTest::addColumn<QString>("cardName");
    QTest::addColumn<QString>("shown");  // the target as the log names it
    QTest::newRow("parent, backslash") << u"..\\X_1_0_5.JPG"_s << u"A\\..\\X_1_0_5.JPG"_s;
    QTest::newRow("parent, slash") << u"../X_1_0_5.JPG"_s << u"A\\..\\X_1_0_5.JPG"_s;
    QTest::newRow("subfolder") << u"B/X_1_0_5.JPG"_s << u"A\\B\\X_1_0_5.JPG"_s;
    QTest::newRow("drive") << u"C:X_1_0_5.JPG"_s << u"A\\C:X_1_0_5.JPG"_s;
    QTest::newRow("dot dot") << u".."_s << u"A\\.."_s;
}

void TestScanner::renameOutsideFolder()
{
    // A card name that would move the file out of its folder is refused, even after "Да".
    QFETCH(QString, cardName);
    QFETCH(QString, shown);
    Fixture f({OneSet});
    f.card(u"A/scan.jpg"_s, u"X_1_0_5.JPG"_s);
    QVERIFY(QDir().mkpath(f.root + u"A/B"_s));
    Session &session = f.open();
    // Entry 1 of the first set, the X entry after the caption, gets the row's card name with X's
    // checksum, so the file in A matches it and a rename is offered.
    session.catalogue().setLists[0][1] = cardName + u'=' + crcOf(content(u"X_1_0_5.JPG"_s));
    // The answer is yes, and the rename is still refused.
    f.hooks.answers = {true};
    const ScanOutcome outcome = f.scan();
    QCOMPARE(f.hooks.questions.size(), 1);
    QVERIFY(QFile::exists(f.root + u"A/scan.jpg"_s));
    QVERIFY(!QFile::exists(f.root + u"X_1_0_5.JPG"_s));
    QVERIFY(!QFile::exists(f.root + u"A/B/X_1_0_5.JPG"_s));
    QCOMPARE(f.found(), QStringList{});
    QCOMPARE(
        outcome.log.mid(3),
        (QStringList{u"-=- Переименование (1) -=-"_s,
                     u"Переименование \"A\\SCAN.JPG\" в \"%1\" отклонено: имя ведёт за пределы папки"_s.arg(shown)}));
}

void TestScanner::log_data()
{
    QTest::addColumn<bool>("writeProtected");
    QTest::addColumn<bool>("saveLog");
    QTest::newRow("saved") << false << true;
    QTest::newRow("not saved") << false << false;
    QTest::newRow("write protected") << true << true;
}

void TestScanner::log()
{
    QFETCH(bool, writeProtected);
    QFETCH(bool, saveLog);
    Fixture f({OneSet},
              {u"SaveRestrict="_s + (writeProtected ? u"1"_s : u"0"_s), u"SaveLog="_s + (saveLog ? u"1"_s : u"0"_s)});
    // The folder name starts with Ё, and the file's content matches no card, so the log gets one
    // wrong-checksum entry.
    f.card(u"Ёлка/X_1_0_5.JPG"_s, u"nothing"_s);
    const ScanOutcome outcome = f.scan();
    // With SaveRestrict=1 the log holds only the heading and counts and is never shown.
    if (writeProtected) {
        QCOMPARE(outcome.log.size(), 3);
        QVERIFY(f.hooks.shownLogs.isEmpty());
    } else {
        QCOMPARE(f.hooks.shownLogs, QList<QStringList>{outcome.log});
    }
    // Log.txt is written only when saving the log is on and the folder is not write-protected.
    const bool written = saveLog && !writeProtected;
    QCOMPARE(QFile::exists(f.path(u"Log.txt"_s)), written);
    if (written) {
        // The saved log is compared byte for byte, with "\r\n" line ends.
        QCOMPARE(
            TestSupport::readFile(f.path(u"Log.txt"_s)),
            QByteArray(
                "-=- \xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\xFB \xF1\xEA\xE0\xED\xE8\xF0\xEE\xE2\xE0\xED\xE8\xFF -=-\r\n"
                "\xCD\xE0\xE9\xE4\xE5\xED\xEE \xEA\xE0\xF0\xF2\xEE\xF7\xE5\xEA: 1\r\n"
                "\xCE\xF2\xEE\xE1\xF0\xE0\xED\xEE \xEA\xE0\xF0\xF2\xEE\xF7\xE5\xEA: 0\r\n"
                "-=- \xCD\xE5\xE2\xE5\xF0\xED\xE0\xFF CRC (1) -=-\r\n"
                "\xA8\xEB\xEA\xE0\\X_1_0_5.JPG\r\n"));
    }
}

void TestScanner::caseOnlyDuplicates()
{
    Fixture f({OneSet});
    // Two files differ only in case and both hold X's picture: one is accepted and the other is
    // reported as its duplicate.
    f.card(u"x_1_0_5.jpg"_s, u"X_1_0_5.JPG"_s);
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    const ScanOutcome outcome = f.scan();
    QCOMPARE(outcome.filesFound, 2);
    QCOMPARE(f.found(), QStringList{u"X_1_0_5.JPG"_s});
    QCOMPARE(outcome.log.mid(3), (QStringList{u"-=- Дубликаты карточек (1) -=-"_s, u"X_1_0_5.JPG (X_1_0_5.JPG)"_s}));
    // The accepted entry reads the file that was accepted, whichever the file system listed first.
    const QString file = f.session->scanResults().foundFiles().first();
    QVERIFY(file == f.root + u"x_1_0_5.jpg"_s || file == f.root + u"X_1_0_5.JPG"_s);
}

// Writes a file whose path is given as its bytes on disk.
static bool writeRaw(const QByteArray &path, const QByteArray &bytes)
{
    // fopen takes the bytes as they are, without QFile's name encoding.
    FILE *file = fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool written = fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    // fclose is checked too, since buffered data is written out when the file is closed.
    return fclose(file) == 0 && written;
}

void TestScanner::namesNotUtf8()
{
    // Names in another encoding (here Latin-1) are walked and read through their bytes.
    Fixture f({OneSet});
    const QByteArray root = QFile::encodeName(f.root);
    // The folder is made from its raw name bytes, so its name need not be valid in the local
    // encoding.
    QCOMPARE(mkdir((root + "\xE9t\xE9").constData(), 0700), 0);
    QVERIFY(writeRaw(root + "\xE9t\xE9/X_1_0_5.JPG", content(u"X_1_0_5.JPG"_s)));
    QVERIFY(writeRaw(root + "\xE9.jpg", content(u"Y_2_0_5.JPG"_s)));
    const ScanOutcome outcome = f.scan();
    // Both files are counted; the one in the folder is accepted under X's name.
    QCOMPARE(outcome.filesFound, 2);
    QCOMPARE(f.found(), QStringList{QFile::decodeName("\xE9t\xE9") + u"/X_1_0_5.JPG"_s});
    // The file's checksum was read: it is offered as the card it holds.
    QCOMPARE(f.hooks.questions.size(), 1);
    QCOMPARE(f.hooks.questions.first().cardName, u"Y_2_0_5.JPG"_s);
    QCOMPARE(outcome.log.mid(3), (QStringList{u"-=- Неверная CRC (1) -=-"_s, QFile::decodeName("\xE9.JPG")}));
}

void TestScanner::namesWithControlCharacters_data()
{
    // The character in a folder's and a file's name, as the bytes of a UTF-8 file system.
    QTest::addColumn<QByteArray>("folderCharacter");
    QTest::addColumn<QByteArray>("fileCharacter");
    QTest::newRow("line breaks") << QByteArray("\n") << QByteArray("\r");
    QTest::newRow("DEL") << QByteArray("\x7F") << QByteArray("\x7F");
    QTest::newRow("NEL and another C1 character") << QByteArray("\xC2\x85") << QByteArray("\xC2\x9B");
    QTest::newRow("escape and tab") << QByteArray("\x1B") << QByteArray("\t");
}

void TestScanner::namesWithControlCharacters()
{
    // A line break in a name would tear Cards.dat and the log into extra lines, and no other
    // control character can be kept there either: such files and folders are named in the log's
    // error part, with "?" for the character, and never reach the results.
    QFETCH(QByteArray, folderCharacter);
    QFETCH(QByteArray, fileCharacter);
    Fixture f({OneSet});
    const QByteArray root = QFile::encodeName(f.root);
    // The control character sits between A and B in the folder's name.
    QCOMPARE(mkdir((root + "A" + folderCharacter + "B").constData(), 0700), 0);
    QVERIFY(writeRaw(root + "A" + folderCharacter + "B/X_1_0_5.JPG", content(u"X_1_0_5.JPG"_s)));
    QVERIFY(writeRaw(root + "Y_2" + fileCharacter + "_0_5.jpg", content(u"Y_2_0_5.JPG"_s)));
    const ScanOutcome outcome = f.scan();
    QCOMPARE(f.found(), QStringList{});
    QVERIFY(f.hooks.questions.isEmpty());
    // The file and the folder are each named with "?" in place of the character, the file before
    // the folder.
    QCOMPARE(outcome.log.mid(3), (QStringList{u"-=- Ошибки чтения (2) -=-"_s,
                                              u"Файл \"Y_2?_0_5.JPG\" пропущен: в имени есть управляющие символы"_s,
                                              u"Папка \"A?B\" пропущена: в имени есть управляющие символы"_s}));
    QVERIFY(f.session->saveScanCache());
    // After Cards.dat is saved, a NewOnly scan reports the same two errors again, so such names
    // are never taken from the cache.
    QCOMPARE(f.scan(ScanMode::NewOnly).log.mid(3), outcome.log.mid(3));
}

void TestScanner::noDatabase()
{
    Fixture f({OneSet});
    // Without the database file the scan returns NoDatabase and accepts nothing.
    QFile::remove(f.path(u"Pictora.zip"_s));
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    QCOMPARE(f.scan().status, ScanOutcome::NoDatabase);
    QCOMPARE(f.found(), QStringList{});
    f.session->saveAll();
    // Nothing is saved after a scan that had no database.
    QVERIFY(!QFile::exists(f.path(u"Cards.dat"_s)));
}

void TestScanner::collectionFolderUnavailable_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("gone") << u"gone"_s << u"Папка коллекции \"%1\" не найдена."_s;
    QTest::newRow("a file in its place") << u"file"_s << u"Папка коллекции \"%1\" не найдена."_s;
    QTest::newRow("not permitted") << u"denied"_s << u"Невозможно прочитать папку коллекции \"%1\"."_s;
}

void TestScanner::collectionFolderUnavailable()
{
    // An unplugged drive: the scan fails with the folder's name, and what the last scan found stays,
    // on screen and in Cards.dat, until the drive is back.
    QFETCH(QString, how);
    QFETCH(QString, message);
    Fixture f({OneSet}, {u"SaveLog=1"_s});
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"A/Z_3_1_5.JPG"_s, u"Z_3_1_5.JPG"_s);
    QCOMPARE(f.scan().status, ScanOutcome::Scanned);
    QVERIFY(f.session->saveAll().isEmpty());
    const QByteArray cache = TestSupport::readFile(f.path(u"Cards.dat"_s));
    const QByteArray log = TestSupport::readFile(f.path(u"Log.txt"_s));
    const QStringList found = f.found();
    const RarityCounts owned = f.session->ownedCounts();
    const RarityCounts total = f.session->totalCounts();
    const QString hint = f.session->catalogue().setItems.at(0).hint;
    const int icon = f.session->catalogue().setItems.at(0).imageIndex;
    QCOMPARE(found.size(), 2);

    // chopped(1) drops the trailing slash of the root, so the folder itself is removed, replaced
    // or made unreadable.
    const QString folder = f.root.chopped(1);
    if (how == u"denied"_s) {
        if (geteuid() == 0)
            QSKIP("root lists every folder");
        QVERIFY(QFile::setPermissions(folder, QFileDevice::WriteOwner));
    } else {
        QVERIFY(QDir(folder).removeRecursively());
        if (how == u"file"_s)
            QVERIFY(TestSupport::writeFile(folder, "not a folder"));
    }
    // Both modes fail, and each leaves the found cards, counts, set hints and icons, Cards.dat and
    // Log.txt as they were.
    for (const ScanMode mode : {ScanMode::Full, ScanMode::NewOnly}) {
        const ScanOutcome outcome = f.scan(mode);
        QCOMPARE(outcome.status, ScanOutcome::Failed);
        QVERIFY2(outcome.error.startsWith(message.arg(QDir::toNativeSeparators(f.root))), qPrintable(outcome.error));
        QCOMPARE(f.found(), found);
        QCOMPARE(f.session->ownedCounts(), owned);
        QCOMPARE(f.session->totalCounts(), total);
        QCOMPARE(f.session->catalogue().setItems.at(0).hint, hint);
        QCOMPARE(f.session->catalogue().setItems.at(0).imageIndex, icon);
        QVERIFY(f.session->saveAll().isEmpty());
        QCOMPARE(TestSupport::readFile(f.path(u"Cards.dat"_s)), cache);
        QCOMPARE(TestSupport::readFile(f.path(u"Log.txt"_s)), log);
        // No Cards.dat.bad copy is made by the failed scans.
        QVERIFY(!QFile::exists(f.path(u"Cards.dat.bad"_s)));
    }

    // A start without the cache (removed by a database update) finds no folder either: nothing is
    // written that a later scan would have to undo.
    QVERIFY(QFile::remove(f.path(u"Cards.dat"_s)));
    // A new session with no Cards.dat to load has nothing to fall back on.
    f.open();
    // Loading finds no cache, the scan tries the disk and fails, and the found list stays empty.
    QCOMPARE(f.scan(ScanMode::Full, CacheUse::Load).status, ScanOutcome::Failed);
    QCOMPARE(f.found(), QStringList{});
    QVERIFY(f.session->saveAll().isEmpty());
    // No Cards.dat is written from the empty results.
    QVERIFY(!QFile::exists(f.path(u"Cards.dat"_s)));
    if (how == u"denied"_s)
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QTEST_GUILESS_MAIN(TestScanner)
#include "tst_scanner.moc"
