/*
 * Tests of the user sets kept in User.dat. They cover a byte-exact load and save through the
 * record container, files holding nothing, damaged files with the copy kept aside, and the
 * session's save at shutdown with and without write protection. Other cases cover adding pictures
 * from the collection folder and the report of what was refused, the picture limit, reordering and
 * removal, and the presence hint counted from the disk. The picture helper creates real JPEG files
 * of a chosen size in temporary folders.
 */
#include "common/testsupport.h"
#include "core/collections/usersets.h"
#include "core/files/recordcontainer.h"
#include "core/session/session.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

class TestUserSets : public QObject
{
    Q_OBJECT

private slots:
    void roundTripBytes();
    void emptyFile_data();
    void emptyFile();
    void damaged_data();
    void damaged();
    void damagedKeptAside();
    void sessionWriteProtected();
    void addPicturesBox();
    void addPicturesTexts_data();
    void addPicturesTexts();
    void addFolderOtherCase();
    void addNameWithControlCharacter_data();
    void addNameWithControlCharacter();
    void neverPastLimit();
    void movePicture_data();
    void movePicture();
    void removeAndClear();
    void presenceHint();

private:
    static QString fixture() { return QStringLiteral(PICTORA_TEST_DATA "/collections/User.dat"); }
    // Creates the parent folders first because QImage::save does not. If the save fails, QVERIFY
    // returns from this helper and marks the running test as failed.
    static void picture(const QString &path, QSize size)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(path, "JPG"));
    }
};

// The fixture was written by another zlib at level 9: loading and saving it gives the same bytes.
void TestUserSets::roundTripBytes()
{
    QVERIFY(!fixture().isEmpty());
    UserSets sets;
    sets.load(fixture());
    QVERIFY(!sets.damaged());
    QCOMPARE(sets.caption, u"Мои картинки"_s);
    QCOMPARE(sets.count(), 2);
    QCOMPARE(sets.sets.at(0).name, u"Лес"_s);
    // Stored paths are relative to the collection folder, upper-case and separated by backslashes.
    QCOMPARE(sets.sets.at(0).paths, QStringList({u"ЛЕС\\A_12_1_123.JPG"_s, u"B.JPG"_s, u"ЛЕС\\ГОРЫ\\C_5_2_NA.JPG"_s}));
    QCOMPARE(sets.sets.at(1).name, u"Пусто"_s);
    QVERIFY(sets.sets.at(1).paths.isEmpty());
    QTemporaryDir dir;
    const QString out = dir.filePath(u"User.dat"_s);
    QVERIFY(sets.save(out));
    QCOMPARE(TestSupport::readFile(out), TestSupport::readFile(fixture()));
}

// Three forms of "nothing stored": no file at all, four zero bytes, and a container holding no
// lines.
void TestUserSets::emptyFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("length 0") << QByteArray("\0\0\0\0", 4);
    QTest::newRow("no lines") << RecordContainer::encode({});
}

// Nothing stored: the default caption and no sets.
void TestUserSets::emptyFile()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"User.dat"_s);
    // Only the "missing" row's default-constructed QByteArray is null, so only that row leaves the
    // file absent.
    if (!bytes.isNull())
        QVERIFY(TestSupport::writeFile(path, bytes));
    UserSets sets;
    sets.load(path);
    QVERIFY(!sets.damaged());
    QCOMPARE(sets.caption, u"Мои сеты"_s);
    QVERIFY(sets.isEmpty());
}

// The file lines are the caption, the set count, every set name, then for each set a path count
// and its paths. The first row flips bits in one byte of a valid stream so it no longer decodes. A
// set count of 5 with only A and B present keeps those two, empty. A path count of 3 with two
// paths keeps both.
void TestUserSets::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("pictures");  // of the first set
    QByteArray broken = RecordContainer::encode({u"Мои сеты"_s, u"1"_s, u"A"_s, u"1"_s, u"X.JPG"_s});
    broken[8] = char(broken.at(8) ^ 0x55);
    QTest::newRow("bad stream") << broken << QStringList() << 0;
    QTest::newRow("names past the end") << RecordContainer::encode({u"C"_s, u"5"_s, u"A"_s, u"B"_s})
                                        << QStringList({u"A"_s, u"B"_s}) << 0;
    QTest::newRow("paths past the end") << RecordContainer::encode(
        {u"C"_s, u"2"_s, u"A"_s, u"B"_s, u"3"_s, u"X.JPG"_s, u"Y.JPG"_s})
                                        << QStringList({u"A"_s, u"B"_s}) << 2;
}

// A damaged file starts with what could be read and says so once.
void TestUserSets::damaged()
{
    // Whatever part was read, the damage text names the file and the .bad copy it will be kept in.
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(int, pictures);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"User.dat"_s);
    QVERIFY(TestSupport::writeFile(path, bytes));
    UserSets sets;
    sets.load(path);
    QVERIFY(sets.damaged());
    QVERIFY2(sets.damageText().startsWith(u"Файл User.dat поврежден"_s), qPrintable(sets.damageText()));
    QVERIFY(sets.damageText().contains(u"User.dat.bad"_s));
    QStringList loaded;
    for (const UserSet &s : sets.sets)
        loaded.append(s.name);
    QCOMPARE(loaded, names);
    if (!names.isEmpty())
        QCOMPARE(sets.sets.first().paths.size(), pictures);
}

// The first save after a damaged load stores the original bytes in User.dat.bad and writes the
// sound content with the path count corrected from 7 to 1. It also clears the damaged flag.
void TestUserSets::damagedKeptAside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"User.dat"_s);
    const QByteArray bytes = RecordContainer::encode({u"C"_s, u"1"_s, u"A"_s, u"7"_s, u"X.JPG"_s});
    QVERIFY(TestSupport::writeFile(path, bytes));
    UserSets sets;
    sets.load(path);
    QVERIFY(sets.damaged());
    QVERIFY(sets.save(path));
    QCOMPARE(TestSupport::readFile(path + u".bad"_s), bytes);
    QCOMPARE(RecordContainer::load(path).lines, QStringList({u"C"_s, u"1"_s, u"A"_s, u"1"_s, u"X.JPG"_s}));
    QVERIFY(!sets.damaged());
}

// The session loads User.dat when it opens and writes it at the shutdown unless write-protected.
void TestUserSets::sessionWriteProtected()
{
    // Each pass uses its own folder. The unprotected pass must find the cleared set empty on
    // reopening, while the protected pass still finds the fixture's 3 paths.
    for (bool protectedRun : {false, true}) {
        QTemporaryDir dir;
        QVERIFY(TestSupport::writeFile(
            dir.filePath(u"Pictora.ini"_s),
            TestSupport::text({u"[Setup]"_s, protectedRun ? u"SaveRestrict=1"_s : u"SaveRestrict=0"_s})));
        QVERIFY(QFile::copy(fixture(), dir.filePath(u"User.dat"_s)));
        // Makes the copied fixture writable, so a read-only source file cannot be what blocks the
        // unprotected save.
        QFile::setPermissions(dir.filePath(u"User.dat"_s), QFile::ReadOwner | QFile::WriteOwner);
        Session session;
        session.open(dir.path());
        QCOMPARE(session.userSets().count(), 2);
        session.userSets().clear(0);
        QVERIFY(session.saveAll().isEmpty());
        Session again;
        again.open(dir.path());
        QCOMPARE(again.userSets().sets.at(0).paths.size(), protectedRun ? 3 : 0);
    }
}

// Five files: one outside the collection folder, one already there, one 100 x 100, two new.
void TestUserSets::addPicturesBox()
{
    // O lies outside the root and counts as a wrong path. Old is already stored as SUB\OLD.JPG,
    // and Small has the wrong size at 100 x 100. New1 and New2 are appended after the existing
    // path as upper-case relative paths.
    QTemporaryDir dir;
    const QString root = dir.filePath(u"Cards/"_s);
    picture(dir.filePath(u"Outside/O.jpg"_s), QSize(126, 168));
    picture(root + u"Sub/Old.jpg"_s, QSize(126, 168));
    picture(root + u"Sub/Small.jpg"_s, QSize(100, 100));
    picture(root + u"Sub/New1.jpg"_s, QSize(126, 168));
    picture(root + u"New2_5_1_77.jpg"_s, QSize(126, 168));
    UserSets sets;
    sets.sets.append({u"Мой"_s, {u"SUB\\OLD.JPG"_s}});
    const UserAddReport report
        = sets.addPictures(0,
                           {dir.filePath(u"Outside/O.jpg"_s), root + u"Sub/Old.jpg"_s, root + u"Sub/Small.jpg"_s,
                            root + u"Sub/New1.jpg"_s, root + u"New2_5_1_77.jpg"_s},
                           root);
    QCOMPARE(report.text(),
             u"Выбрано картинок: 5\rДобавлено картинок: 2\r---\rНеверный путь: 1\rНеверный размер: 1\r"
             u"Уже есть: 1"_s);
    QCOMPARE(sets.sets.at(0).paths, QStringList({u"SUB\\OLD.JPG"_s, u"SUB\\NEW1.JPG"_s, u"NEW2_5_1_77.JPG"_s}));
}

// Counters that are zero are left out, and the "---" line appears only when a refusal line follows
// it.
void TestUserSets::addPicturesTexts_data()
{
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("openError");
    QTest::addColumn<int>("setFull");
    QTest::addColumn<QString>("text");
    QTest::newRow("all added") << 3 << 0 << 0 << u"Выбрано картинок: 3\rДобавлено картинок: 3"_s;
    QTest::newRow("open error") << 1 << 2 << 0
                                << u"Выбрано картинок: 3\rДобавлено картинок: 1\r---\rОшибка открытия файла: 2"_s;
    QTest::newRow("set full") << 1 << 0 << 2
                              << u"Выбрано картинок: 3\rДобавлено картинок: 1\r---\rСет заполнен, не добавлено: 2"_s;
}

void TestUserSets::addPicturesTexts()
{
    QFETCH(int, added);
    QFETCH(int, openError);
    QFETCH(int, setFull);
    QFETCH(QString, text);
    UserAddReport report;
    report.selected = 3;
    report.added = added;
    report.openError = openError;
    report.setFull = setFull;
    QCOMPARE(report.text(), text);
}

// The collection folder is compared without regard to letter case; a file that is no picture
// is an open error.
void TestUserSets::addFolderOtherCase()
{
    // The root is given as "CARDS/" while the files lie under "Cards/", so the folder prefix is
    // matched without regard to case even on a case-sensitive file system. Text.jpg does not
    // decode as an image and counts as an open error.
    QTemporaryDir dir;
    const QString root = dir.filePath(u"Cards/"_s);
    picture(root + u"P.jpg"_s, QSize(126, 168));
    QVERIFY(TestSupport::writeFile(root + u"Text.jpg"_s, "not a picture"));
    UserSets sets;
    sets.sets.append({u"S"_s, {}});
    const UserAddReport report
        = sets.addPictures(0, {root + u"P.jpg"_s, root + u"Text.jpg"_s}, dir.filePath(u"CARDS/"_s));
    QCOMPARE(report.added, 1);
    QCOMPARE(report.openError, 1);
    QCOMPARE(sets.sets.at(0).paths, QStringList({u"P.JPG"_s}));
}

// The rows cover CR, LF, tab, DEL and the C1 characters U+0085 and U+009B, both in file names and
// in folder names.
void TestUserSets::addNameWithControlCharacter_data()
{
    // The picture's path below the collection folder.
    QTest::addColumn<QString>("name");
    QTest::newRow("line break") << u"Two\nLines.jpg"_s;
    QTest::newRow("line break in the folder") << u"Sub\r/P.jpg"_s;
    QTest::newRow("tab") << u"A\tB.jpg"_s;
    QTest::newRow("DEL") << u"Del\u007F.jpg"_s;
    QTest::newRow("DEL in the folder") << u"Sub\u007F/P.jpg"_s;
    QTest::newRow("NEL") << u"Next\u0085Line.jpg"_s;
    QTest::newRow("C1 in the folder") << u"Sub\u009B/P.jpg"_s;
}

// User.dat keeps one path a line: a picture whose name holds a line break or another control
// character cannot be kept there, so it is a wrong path and the set stays savable.
void TestUserSets::addNameWithControlCharacter()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString root = dir.filePath(u"Cards/"_s);
    picture(root + name, QSize(126, 168));
    picture(root + u"Fine.jpg"_s, QSize(126, 168));
    UserSets sets;
    sets.sets.append({u"S"_s, {}});
    const UserAddReport report = sets.addPictures(0, {root + name, root + u"Fine.jpg"_s}, root);
    QCOMPARE(report.added, 1);
    QCOMPARE(report.wrongPath, 1);
    QCOMPARE(sets.sets.at(0).paths, QStringList({u"FINE.JPG"_s}));
    // The save succeeds because only FINE.JPG was stored.
    QVERIFY(sets.save(dir.filePath(u"User.dat"_s)));
}

// One add stops at 1000 pictures; the rest is told in the box.
void TestUserSets::neverPastLimit()
{
    // With MaxPictures - 1 paths present, only New0 fits and becomes the last path. New1 and New2
    // are counted as "set full" in the order chosen.
    QTemporaryDir dir;
    const QString root = dir.filePath(u"Cards/"_s);
    UserSets sets;
    UserSet full{u"S"_s, {}};
    for (int i = 0; i < UserSets::MaxPictures - 1; ++i)
        full.paths.append(u"P%1.JPG"_s.arg(i));
    sets.sets.append(full);
    QStringList chosen;
    for (int i = 0; i < 3; ++i) {
        chosen.append(root + u"New%1.jpg"_s.arg(i));
        picture(chosen.last(), QSize(126, 168));
    }
    const UserAddReport report = sets.addPictures(0, chosen, root);
    QCOMPARE(report.added, 1);
    QCOMPARE(report.setFull, 2);
    QCOMPARE(sets.sets.at(0).paths.size(), UserSets::MaxPictures);
    QCOMPARE(sets.sets.at(0).paths.last(), u"NEW0.JPG"_s);
}

// The picture is taken out and put in at the target index: 3 to 0 gives DABC, 0 to 3 gives BCDA, 1
// to 2 gives ACBD, and equal indexes change nothing.
void TestUserSets::movePicture_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");
    QTest::newRow("last onto first") << 3 << 0 << u"DABC"_s;
    QTest::newRow("first onto last") << 0 << 3 << u"BCDA"_s;
    QTest::newRow("middle down") << 1 << 2 << u"ACBD"_s;
    QTest::newRow("onto itself") << 2 << 2 << u"ABCD"_s;
}

void TestUserSets::movePicture()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, order);
    UserSets sets;
    sets.sets.append({u"S"_s, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}});
    sets.movePicture(0, from, to);
    QCOMPARE(sets.sets.at(0).paths.join(QString()), order);
}

void TestUserSets::removeAndClear()
{
    // removePicture returns false for an index past the end and leaves the list unchanged. clear
    // empties the paths but keeps the set itself.
    UserSets sets;
    sets.sets.append({u"S"_s, {u"A"_s, u"B"_s, u"C"_s}});
    QVERIFY(sets.removePicture(0, 1));
    QVERIFY(!sets.removePicture(0, 5));
    QCOMPARE(sets.sets.at(0).paths, QStringList({u"A"_s, u"C"_s}));
    sets.clear(0);
    QVERIFY(sets.sets.at(0).paths.isEmpty());
    QCOMPARE(sets.count(), 1);
}

// Present and total by rarity; a name without a marker counts as common; the disk's case may
// differ from the stored upper case.
void TestUserSets::presenceHint()
{
    // The third underscore field gives the rarity. A_1_1_5 on disk (in lower case) and GONE_1_1_5
    // missing give rare 1/2. PLAIN present and GONE missing, both without a marker, give common
    // 1/2. U_7_2_5 missing gives unique 0/1.
    QTemporaryDir dir;
    const QString root = dir.filePath(u"Cards/"_s);
    picture(root + u"sub/a_1_1_5.jpg"_s, QSize(126, 168));
    picture(root + u"Plain.jpg"_s, QSize(126, 168));
    UserSets sets;
    sets.sets.append(
        {u"S"_s, {u"SUB\\A_1_1_5.JPG"_s, u"PLAIN.JPG"_s, u"GONE_1_1_5.JPG"_s, u"U_7_2_5.JPG"_s, u"GONE.JPG"_s}});
    QCOMPARE(sets.presenceHint(0, root), u"Обычные: 1/2\rРедкие: 1/2\rУникальные: 0/1"_s);
}

QTEST_GUILESS_MAIN(TestUserSets)
#include "tst_usersets.moc"
