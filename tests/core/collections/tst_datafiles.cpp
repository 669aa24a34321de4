#include "common/filesizelimit.h"
#include "common/testsupport.h"
#include "core/files/recordcontainer.h"
#include "core/session/session.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Favorite.dat and User.dat that this program could not have written: what is read of them, what
// the user is told, and that the damaged file is kept aside before it is ever replaced.
class TestDataFiles : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data();
    void shapes();
    void unchangedKept_data();
    void unchangedKept();
    void truncatedLines_data();
    void truncatedLines();
    void truncatedBytes_data();
    void truncatedBytes();
    void limits_data();
    void limits();
    void keptAsideNumbered_data();
    void keptAsideNumbered();
    void asideCopyFails_data();
    void asideCopyFails();
    void namesWithLineBreaks_data();
    void namesWithLineBreaks();
    void controlCharacters_data();
    void controlCharacters();
    void writeProtectedDamage_data();
    void writeProtectedDamage();

private:
    enum Kind { FavoriteFile, UserFile };
    // Each entry: a collection's or set's name, then its cards or paths.
    using Entries = QList<QStringList>;

    static QString fileName(int kind) { return kind == FavoriteFile ? u"Favorite.dat"_s : u"User.dat"_s; }
    static QString kindName(int kind) { return kind == FavoriteFile ? u"Favorite"_s : u"User"_s; }
    // Both files are blocks of names and then one block per name; User.dat has its group's caption
    // first. The lines here are those blocks.
    static QStringList fileLines(int kind, const QStringList &blocks)
    {
        return kind == UserFile && !blocks.isEmpty() ? QStringList{u"Мои картинки"_s} + blocks : blocks;
    }
    static QByteArray fileBytes(int kind, const QStringList &blocks)
    {
        return RecordContainer::encode(fileLines(kind, blocks));
    }
    // A file of nothing, or of nothing readable, gives the default collection but no user sets.
    static Entries expected(int kind, const Entries &entries)
    {
        return kind == FavoriteFile && entries.isEmpty() ? Entries{{u"Избранное"_s}} : entries;
    }
    static Entries loaded(const Session &session, int kind);
    static QString damageText(const Session &session, int kind);
    static bool isPrefix(const Entries &part, const Entries &whole);
    static QStringList noise(int lines);
    static bool givesWholeText(const QByteArray &bytes);
};

TestDataFiles::Entries TestDataFiles::loaded(const Session &session, int kind)
{
    Entries entries;
    if (kind == FavoriteFile) {
        for (const FavoriteCollection &collection : session.favorites().collections())
            entries.append(QStringList{collection.name} + collection.cards);
    } else {
        for (const UserSet &set : session.userSets().sets)
            entries.append(QStringList{set.name} + set.paths);
    }
    return entries;
}

QString TestDataFiles::damageText(const Session &session, int kind)
{
    return kind == FavoriteFile ? session.favoritesDamage() : session.userSetsDamage();
}

// Every entry of part is the entry of whole at the same place, or the start of it.
bool TestDataFiles::isPrefix(const Entries &part, const Entries &whole)
{
    if (part.size() > whole.size())
        return false;
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part.at(i) != whole.at(i).mid(0, part.at(i).size()))
            return false;
    }
    return true;
}

QStringList TestDataFiles::noise(int lines)
{
    QStringList out;
    for (int i = 0; i < lines; ++i) {
        QString line;
        for (int c = 0; c < 40; ++c)
            line += QChar(u'A' + QRandomGenerator::global()->bounded(26));
        out.append(line);
    }
    return out;
}

// Whether the stream after the length yields as much text as the length says.
bool TestDataFiles::givesWholeText(const QByteArray &bytes)
{
    const qint32 length = qFromLittleEndian<qint32>(bytes.constData());
    QByteArray text(length, Qt::Uninitialized);
    z_stream stream{};
    inflateInit(&stream);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData() + 4));
    stream.avail_in = uInt(bytes.size() - 4);
    stream.next_out = reinterpret_cast<Bytef *>(text.data());
    stream.avail_out = uInt(length);
    inflate(&stream, Z_SYNC_FLUSH);
    const bool whole = stream.avail_out == 0;
    inflateEnd(&stream);
    return whole;
}

void TestDataFiles::shapes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<bool>("damaged");
    const QStringList sound{u"2"_s, u"A"_s, u"B"_s, u"1"_s, u"X.JPG"_s, u"0"_s};
    const Entries soundEntries{{u"A"_s, u"X.JPG"_s}, {u"B"_s}};
    for (int kind : {FavoriteFile, UserFile}) {
        const QString k = kindName(kind);
        auto row = [&](const char *name, const QStringList &blocks, const Entries &entries, bool damaged) {
            QTest::addRow("%s: %s", qPrintable(k), name)
                << kind << fileBytes(kind, blocks) << expected(kind, entries) << damaged;
        };
        row("sound", sound, soundEntries, false);
        row("empty text", {}, {}, false);
        row("no names", {u"0"_s}, {}, false);
        row("trailing line", {u"1"_s, u"A"_s, u"1"_s, u"X.JPG"_s, u"Y.JPG"_s}, {{u"A"_s, u"X.JPG"_s}}, true);
        row("trailing block", {u"1"_s, u"A"_s, u"0"_s, u"1"_s, u"X.JPG"_s}, {{u"A"_s}}, true);
        row("blocks after no names", {u"0"_s, u"1"_s, u"X.JPG"_s}, {}, true);
        row("missing block", {u"2"_s, u"A"_s, u"B"_s, u"0"_s}, {{u"A"_s}, {u"B"_s}}, true);
        row("count past the end", {u"1"_s, u"A"_s, u"3"_s, u"X.JPG"_s}, {{u"A"_s, u"X.JPG"_s}}, true);
        row("count not a number", {u"1"_s, u"A"_s, u"x"_s}, {{u"A"_s}}, true);
        row("negative names count", {u"-1"_s, u"A"_s, u"0"_s}, {}, true);
        row("negative count", {u"1"_s, u"A"_s, u"-2"_s, u"X.JPG"_s}, {{u"A"_s}}, true);
        row("huge names count", {u"9999999999"_s, u"A"_s}, {{u"A"_s}}, true);
        row("names count past 64 bits", {u"99999999999999999999"_s, u"A"_s, u"0"_s}, {}, true);
        row("huge count", {u"1"_s, u"A"_s, u"4294967296"_s, u"X.JPG"_s}, {{u"A"_s, u"X.JPG"_s}}, true);
        const QByteArray good = fileBytes(kind, sound);
        QByteArray zero = good;
        qToLittleEndian<qint32>(0, zero.data());
        QTest::addRow("%s: zero length, stream of text", qPrintable(k)) << kind << zero << soundEntries << true;
        QByteArray negative = good;
        qToLittleEndian<qint32>(-1, negative.data());
        QTest::addRow("%s: negative length, stream of text", qPrintable(k)) << kind << negative << soundEntries << true;
        QTest::addRow("%s: negative length, empty stream", qPrintable(k))
            << kind << QByteArray("\xFF\xFF\xFF\xFF", 4) + RecordContainer::encode({}).mid(4) << expected(kind, {})
            << true;
        QTest::addRow("%s: zero length, empty stream", qPrintable(k))
            << kind << RecordContainer::encode({}) << expected(kind, {}) << false;
    }
}

// What a file holds is read as far as it goes. A damaged file is told once, kept aside at the
// save before anything replaces it, and the new file holds what was read.
void TestDataFiles::shapes()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(Entries, entries);
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(kind));
    QVERIFY(TestSupport::writeFile(path, bytes));
    Session session;
    session.open(dir.path());
    QCOMPARE(loaded(session, kind), entries);
    const QString text = damageText(session, kind);
    QCOMPARE(!text.isEmpty(), damaged);
    if (damaged) {
        QVERIFY2(text.startsWith(u"Файл "_s + fileName(kind) + u" поврежден"_s), qPrintable(text));
        QVERIFY2(text.contains(fileName(kind) + u".bad"_s), qPrintable(text));
    }
    QCOMPARE(session.saveAll(), QStringList());
    QCOMPARE(QFile::exists(path + u".bad"_s), damaged);
    if (damaged)
        QCOMPARE(TestSupport::readFile(path + u".bad"_s), bytes);
    // Kept once: a second save in the same run replaces the file it wrote.
    QCOMPARE(session.saveAll(), QStringList());
    QVERIFY(!QFile::exists(path + u".bad2"_s));

    Session again;
    again.open(dir.path());
    QCOMPARE(loaded(again, kind), entries);
    QVERIFY2(damageText(again, kind).isEmpty(), qPrintable(damageText(again, kind)));
}

void TestDataFiles::unchangedKept_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<bool>("damaged");
    for (int kind : {FavoriteFile, UserFile}) {
        const QString k = kindName(kind);
        QTest::addRow("%s: sound", qPrintable(k))
            << kind << QStringList{u"2"_s, u"A"_s, u"Б"_s, u"1"_s, u"X.JPG"_s, u"0"_s} << false;
        QTest::addRow("%s: trailing line", qPrintable(k))
            << kind << QStringList{u"1"_s, u"A"_s, u"1"_s, u"X.JPG"_s, u"Y.JPG"_s} << true;
    }
}

// A file the save would write again as it is stays untouched (its time too); a damaged one is
// still kept aside and replaced.
void TestDataFiles::unchangedKept()
{
    QFETCH(int, kind);
    QFETCH(QStringList, blocks);
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(kind));
    const QByteArray bytes = fileBytes(kind, blocks);
    QVERIFY(TestSupport::writeFile(path, bytes));
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    Session session;
    session.open(dir.path());
    QCOMPARE(session.saveAll(), QStringList());
    QCOMPARE(QFileInfo(path).lastModified().toUTC() == old, !damaged);
    QCOMPARE(TestSupport::readFile(path) == bytes, !damaged);
    QCOMPARE(QFile::exists(path + u".bad"_s), damaged);
    if (damaged)
        QCOMPARE(TestSupport::readFile(path + u".bad"_s), bytes);
}

void TestDataFiles::truncatedLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("lines");
    const QStringList sound = fileLines(
        UserFile, {u"2"_s, u"A"_s, u"B"_s, u"2"_s, u"X_1_0_5.JPG"_s, u"Y_2_1_5.JPG"_s, u"1"_s, u"Z_0_0_5.JPG"_s});
    for (int kind : {FavoriteFile, UserFile}) {
        const int all = int(sound.size()) - (kind == UserFile ? 0 : 1);
        for (int n = 1; n < all; ++n)
            QTest::addRow("%s: %d of %d lines", qPrintable(kindName(kind)), n, all) << kind << n;
    }
}

// A file cut after any of its lines is damaged; what was read is the start of what it held.
void TestDataFiles::truncatedLines()
{
    QFETCH(int, kind);
    QFETCH(int, lines);
    const QStringList blocks{u"2"_s,           u"A"_s,           u"B"_s, u"2"_s,
                             u"X_1_0_5.JPG"_s, u"Y_2_1_5.JPG"_s, u"1"_s, u"Z_0_0_5.JPG"_s};
    const Entries whole{{u"A"_s, u"X_1_0_5.JPG"_s, u"Y_2_1_5.JPG"_s}, {u"B"_s, u"Z_0_0_5.JPG"_s}};
    const QByteArray bytes = RecordContainer::encode(fileLines(kind, blocks).mid(0, lines));
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(kind));
    QVERIFY(TestSupport::writeFile(path, bytes));
    Session session;
    session.open(dir.path());
    QVERIFY(!damageText(session, kind).isEmpty());
    const Entries read = loaded(session, kind);
    QVERIFY(read == expected(kind, {}) || isPrefix(read, whole));
    QCOMPARE(session.saveAll(), QStringList());
    QCOMPARE(TestSupport::readFile(path + u".bad"_s), bytes);
    Session again;
    again.open(dir.path());
    QCOMPARE(loaded(again, kind), read);
}

void TestDataFiles::truncatedBytes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    for (int kind : {FavoriteFile, UserFile}) {
        const QByteArray bytes
            = fileBytes(kind, {u"2"_s, u"A"_s, u"B"_s, u"2"_s, u"X_1_0_5.JPG"_s, u"Y_2_1_5.JPG"_s, u"0"_s});
        // Reading needs neither the stream's checksum (its last four bytes) nor the end of the
        // stream once the text is whole.
        for (int size = 4; size < bytes.size() && !givesWholeText(bytes.left(size)); ++size)
            QTest::addRow("%s: %d of %d bytes", qPrintable(kindName(kind)), size, int(bytes.size())) << kind << size;
    }
}

// A file cut at any byte before its checksum is damaged, and kept aside whole.
void TestDataFiles::truncatedBytes()
{
    QFETCH(int, kind);
    QFETCH(int, size);
    const QByteArray bytes
        = fileBytes(kind, {u"2"_s, u"A"_s, u"B"_s, u"2"_s, u"X_1_0_5.JPG"_s, u"Y_2_1_5.JPG"_s, u"0"_s}).left(size);
    const Entries whole{{u"A"_s, u"X_1_0_5.JPG"_s, u"Y_2_1_5.JPG"_s}, {u"B"_s}};
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(kind));
    QVERIFY(TestSupport::writeFile(path, bytes));
    Session session;
    session.open(dir.path());
    QVERIFY(!damageText(session, kind).isEmpty());
    const Entries read = loaded(session, kind);
    QVERIFY(read == expected(kind, {}) || isPrefix(read, whole));
    QCOMPARE(session.saveAll(), QStringList());
    QCOMPARE(TestSupport::readFile(path + u".bad"_s), bytes);
}

void TestDataFiles::limits_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<bool>("damaged");
    for (int kind : {FavoriteFile, UserFile}) {
        const QString k = kindName(kind);
        QTest::addRow("%s: 128 names", qPrintable(k)) << kind << 128 << 1 << 1 << false;
        QTest::addRow("%s: 129 names", qPrintable(k)) << kind << 129 << 1 << 1 << true;
        QTest::addRow("%s: 100000 entries", qPrintable(k)) << kind << 1 << 100000 << 1 << false;
        QTest::addRow("%s: 100001 entries", qPrintable(k)) << kind << 1 << 100001 << 1 << true;
        QTest::addRow("%s: a name of 4096 characters", qPrintable(k)) << kind << 1 << 1 << 4096 << false;
        QTest::addRow("%s: a name of 4097 characters", qPrintable(k)) << kind << 1 << 1 << 4097 << true;
    }
}

// At most 128 collections or sets, 100,000 cards or pictures in each, 4096 characters a line:
// what lies beyond is damage; what lies within is read.
void TestDataFiles::limits()
{
    QFETCH(int, kind);
    QFETCH(int, names);
    QFETCH(int, entries);
    QFETCH(int, nameLength);
    QFETCH(bool, damaged);
    QStringList blocks{QString::number(names)};
    for (int n = 0; n < names; ++n)
        blocks.append(n == 0 ? QString(nameLength, u'Я') : u"N%1"_s.arg(n));
    for (int n = 0; n < names; ++n) {
        blocks.append(QString::number(entries));
        for (int e = 0; e < entries; ++e)
            blocks.append(u"C_%1_0_5.JPG"_s.arg(e));
    }
    QTemporaryDir dir;
    QVERIFY(TestSupport::writeFile(dir.filePath(fileName(kind)), fileBytes(kind, blocks)));
    Session session;
    session.open(dir.path());
    QCOMPARE(!damageText(session, kind).isEmpty(), damaged);
    const Entries read = loaded(session, kind);
    if (nameLength > 4096)
        return;  // reading stops at the long line
    QCOMPARE(read.size(), qMin(names, 128));
    QCOMPARE(read.first().size() - 1, qMin(entries, 100000));
    QCOMPARE(read.first().first().size(), nameLength);
}

void TestDataFiles::keptAsideNumbered_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("Favorite.dat") << int(FavoriteFile);
    QTest::newRow("User.dat") << int(UserFile);
}

// Older copies are never replaced, and a name taken by a folder is passed over.
void TestDataFiles::keptAsideNumbered()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(kind));
    const QByteArray older("an older copy");
    QVERIFY(TestSupport::writeFile(path + u".bad"_s, older));
    QVERIFY(QDir().mkdir(path + u".bad2"_s));
    const QByteArray first = fileBytes(kind, {u"1"_s, u"A"_s, u"0"_s, u"trailing"_s});
    QVERIFY(TestSupport::writeFile(path, first));
    {
        Session session;
        session.open(dir.path());
        QVERIFY2(damageText(session, kind).contains(fileName(kind) + u".bad3"_s),
                 qPrintable(damageText(session, kind)));
        QCOMPARE(session.saveAll(), QStringList());
    }
    QCOMPARE(TestSupport::readFile(path + u".bad"_s), older);
    QVERIFY(QFileInfo(path + u".bad2"_s).isDir());
    QCOMPARE(TestSupport::readFile(path + u".bad3"_s), first);

    const QByteArray second = fileBytes(kind, {u"1"_s, u"B"_s, u"-1"_s});
    QVERIFY(TestSupport::writeFile(path, second));
    Session session;
    session.open(dir.path());
    QCOMPARE(session.saveAll(), QStringList());
    QCOMPARE(TestSupport::readFile(path + u".bad3"_s), first);
    QCOMPARE(TestSupport::readFile(path + u".bad4"_s), second);
}

void TestDataFiles::asideCopyFails_data()
{
    keptAsideNumbered_data();
}

// When the damaged file cannot be copied aside (here a write limit stops the copy, as a full disk
// would), it is not replaced either: the save fails with a message and is tried again next time.
void TestDataFiles::asideCopyFails()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(kind));
    const QByteArray bytes = fileBytes(kind, QStringList{u"1"_s, u"A"_s, u"0"_s} + noise(600));
    QVERIFY(bytes.size() > 9 * 1024);
    QVERIFY(TestSupport::writeFile(path, bytes));
    Session session;
    session.open(dir.path());
    QVERIFY(!damageText(session, kind).isEmpty());
    QStringList errors;
    {
        TestSupport::FileSizeLimit limited(4096);
        QVERIFY(limited.isSet());
        errors = session.saveAll();
    }
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(u"Не удалось сохранить файл \""_s + QDir::toNativeSeparators(path)),
             qPrintable(errors.first()));
    QVERIFY2(errors.first().contains(fileName(kind) + u".bad"_s), qPrintable(errors.first()));
    QCOMPARE(TestSupport::readFile(path), bytes);
    QCOMPARE(QDir(dir.path()).entryList({fileName(kind) + u"*"_s}, QDir::AllEntries | QDir::Hidden),
             QStringList{fileName(kind)});
    // Without the limit the next save keeps it aside and writes what was read.
    QCOMPARE(session.saveAll(), QStringList());
    QCOMPARE(TestSupport::readFile(path + u".bad"_s), bytes);
    Session again;
    again.open(dir.path());
    QCOMPARE(loaded(again, kind), Entries{{u"A"_s}});
}

void TestDataFiles::namesWithLineBreaks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("field");  // 0 the group caption, 1 a name, 2 a card or a path
    QTest::addColumn<QString>("text");
    QTest::newRow("collection name, LF") << int(FavoriteFile) << 1 << u"Лес\nГоры"_s;
    QTest::newRow("collection name, CR LF") << int(FavoriteFile) << 1 << u"Лес\r\nГоры"_s;
    QTest::newRow("card, CR") << int(FavoriteFile) << 2 << u"X_1_0_5.JPG\rY"_s;
    QTest::newRow("caption, CR LF") << int(UserFile) << 0 << u"Мои\r\nкартинки"_s;
    QTest::newRow("caption, NUL") << int(UserFile) << 0 << QStringView(u"Мои\0картинки", 12).toString();
    QTest::newRow("set name, LF") << int(UserFile) << 1 << u"Лес\nГоры"_s;
    QTest::newRow("path, LF") << int(UserFile) << 2 << u"ЛЕС\nX.JPG"_s;
}

// A name that holds a line break would come back as other entries: the save refuses it, says so,
// and leaves the file as it was.
void TestDataFiles::namesWithLineBreaks()
{
    QFETCH(int, kind);
    QFETCH(int, field);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(kind));
    const QByteArray bytes = fileBytes(kind, {u"1"_s, u"A"_s, u"1"_s, u"X.JPG"_s});
    QVERIFY(TestSupport::writeFile(path, bytes));
    Session session;
    session.open(dir.path());
    if (kind == FavoriteFile) {
        QList<FavoriteCollection> collections = session.favorites().collections();
        (field == 1 ? collections[0].name : collections[0].cards[0]) = text;
        session.favorites().replace(collections);
    } else {
        UserSets &sets = session.userSets();
        (field == 0 ? sets.caption : field == 1 ? sets.sets[0].name : sets.sets[0].paths[0]) = text;
    }
    const QStringList errors = session.saveAll();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(u"Не удалось сохранить файл \""_s + QDir::toNativeSeparators(path)),
             qPrintable(errors.first()));
    QVERIFY2(errors.first().contains(u"перевод строки"_s) || errors.first().contains(u"нулевой символ"_s),
             qPrintable(errors.first()));
    QCOMPARE(TestSupport::readFile(path), bytes);
}

void TestDataFiles::controlCharacters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");
    for (int kind : {FavoriteFile, UserFile}) {
        for (ushort c = 0; c < 0x20; ++c) {
            QTest::addRow("%s: U+%04X", qPrintable(kindName(kind)), c)
                << kind << u"Лес"_s + QChar(c) + u"Горы"_s << (c != 0 && c != '\r' && c != '\n');
        }
    }
}

// A name with each control character: CR, LF and NUL are refused and the old file stays; the
// others are written and read back as they are.
void TestDataFiles::controlCharacters()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(kind));
    const QByteArray bytes = fileBytes(kind, {u"1"_s, u"A"_s, u"1"_s, u"X.JPG"_s});
    QVERIFY(TestSupport::writeFile(path, bytes));
    Session session;
    session.open(dir.path());
    if (kind == FavoriteFile)
        session.favorites().replace({{name, {u"X.JPG"_s}}});
    else
        session.userSets().sets[0].name = name;
    QCOMPARE(session.saveAll().isEmpty(), written);
    if (!written) {
        QCOMPARE(TestSupport::readFile(path), bytes);
        return;
    }
    Session again;
    again.open(dir.path());
    QCOMPARE(loaded(again, kind), (Entries{{name, u"X.JPG"_s}}));
    QVERIFY(damageText(again, kind).isEmpty());
}

void TestDataFiles::writeProtectedDamage_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("Favorite.dat") << int(FavoriteFile);
    QTest::newRow("User.dat") << int(UserFile);
}

// A write-protected run changes no file: the message says the damaged file stays as it is
// instead of promising a copy, and none is made.
void TestDataFiles::writeProtectedDamage()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName(kind));
    const QByteArray bytes = fileBytes(kind, {u"1"_s, u"A"_s, u"1"_s, u"X.JPG"_s, u"Y.JPG"_s});
    QVERIFY(TestSupport::writeFile(path, bytes));
    QVERIFY(TestSupport::writeFile(dir.filePath(u"Pictora.ini"_s), "[Setup]\r\nSaveRestrict=1\r\n"));
    Session session;
    session.open(dir.path());
    QVERIFY(session.writeProtected());
    const QString text = damageText(session, kind);
    QVERIFY2(text.startsWith(u"Файл "_s + fileName(kind) + u" поврежден"_s), qPrintable(text));
    QVERIFY2(!text.contains(u".bad"_s), qPrintable(text));
    QVERIFY2(text.contains(u"защит"_s), qPrintable(text));
    QCOMPARE(session.saveAll(), QStringList());
    QCOMPARE(TestSupport::readFile(path), bytes);
    QVERIFY(!QFile::exists(path + u".bad"_s));
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
