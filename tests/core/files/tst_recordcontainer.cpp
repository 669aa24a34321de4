/*
 * Checks the record container, the file form of the data lists: a little-endian 32-bit length of
 * the text, then a zlib stream of that text, with each line ended by CRLF. encode and decode work
 * on bytes, and save and load work on files. A decode result carries lines and an error; ok()
 * reports a clean read, while lines keeps the whole lines read before any damage. The static
 * helpers build containers by hand, from raw text, from a repeated pattern that is never held
 * whole, or with the header length overwritten, so the tests can feed the decoder what encode
 * never writes. Count blocks and file checksums are checked last.
 */
#include "common/testsupport.h"
#include "core/files/filecrc.h"
#include "core/files/recordcontainer.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The record container of the data files, count-prefixed blocks and file checksums.
class TestRecordContainer : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void layout();
    void emptyOrShort_data();
    void emptyOrShort();
    void damaged_data();
    void damaged();
    void damagedKeepsWhatWasRead_data();
    void damagedKeepsWhatWasRead();
    void lineLength_data();
    void lineLength();
    void hugeLineStopsEarly();
    void readsStoredLength_data();
    void readsStoredLength();
    void emptyLineBomb();
    void fuzzSeeds_data();
    void fuzzSeeds();
    void saveReplacesWhole();
    void saveFails();
    void saveOnlyWhenChanged_data();
    void saveOnlyWhenChanged();
    void controlCharacters_data();
    void controlCharacters();
    void saveRefusesLongLine();
    void countBlocks();
    void checksum();

public:
    static QByteArray container(const QByteArray &text);
    static QByteArray emptyLinesContainer(qint32 length);
    static QByteArray repeatedContainer(qint32 length, const QByteArray &pattern, qint32 storedLength);
    static QByteArray withLength(QByteArray bytes, qint32 length);

private:
    // One temporary folder lives as long as the test object, so every slot and row shares it and
    // reuses the same file names in turn.
    QTemporaryDir m_dir;
};

// A container of the given text, whatever its lines are.
QByteArray TestRecordContainer::container(const QByteArray &text)
{
    // Four header bytes for the length, followed by the text compressed at level 9.
    QByteArray out(4, Qt::Uninitialized);
    qToLittleEndian<qint32>(qint32(text.size()), out.data());
    // compressBound gives the worst-case size; compress2 writes the real size back into size, and
    // only that much is kept.
    uLongf size = compressBound(uLong(text.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(text.constData()),
              uLong(text.size()), 9);
    return out + packed.left(qsizetype(size));
}

// A Cards.dat of a few hundred kilobytes that declares length bytes of empty lines; deflated
// piece by piece so the test never holds the text itself.
QByteArray TestRecordContainer::emptyLinesContainer(qint32 length)
{
    // CRLF repeated, with length as both the stream's size and the stored length, gives length / 2
    // empty lines.
    return repeatedContainer(length, QByteArrayLiteral("\r\n"), length);
}

// length bytes of the pattern over and over, deflated piece by piece, under the stored length.
QByteArray TestRecordContainer::repeatedContainer(qint32 length, const QByteArray &pattern, qint32 storedLength)
{
    QByteArray out(4, Qt::Uninitialized);
    qToLittleEndian<qint32>(storedLength, out.data());
    // One piece of the pattern, close to 64 KiB, is reused for every chunk of input, so memory
    // stays small whatever length is.
    const QByteArray piece = pattern.repeated(64 * 1024 / pattern.size());
    // A zero-initialised z_stream leaves zalloc, zfree and opaque null, so zlib uses its default
    // allocator.
    z_stream stream{};
    deflateInit(&stream, 9);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    // The loop continues while text is left to hand over or deflate has not yet taken all of the
    // current piece. A new piece is supplied only once the last one is consumed, and never more
    // than length bytes in all.
    for (qint64 left = length; left > 0 || stream.avail_in > 0;) {
        if (stream.avail_in == 0) {
            const qint64 n = qMin<qint64>(left, piece.size());
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
            stream.avail_in = uInt(n);
            left -= n;
        }
        stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        deflate(&stream, Z_NO_FLUSH);
        // Appends what deflate produced: the buffer size minus the room it left unused.
        out.append(buffer.constData(), buffer.size() - qsizetype(stream.avail_out));
    }
    int rc = Z_OK;
    // Z_FINISH can need several calls to flush all pending output, so the loop repeats until zlib
    // reports the stream end.
    while (rc != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        rc = deflate(&stream, Z_FINISH);
        out.append(buffer.constData(), buffer.size() - qsizetype(stream.avail_out));
    }
    deflateEnd(&stream);
    return out;
}

// The container with another length in its header.
QByteArray TestRecordContainer::withLength(QByteArray bytes, qint32 length)
{
    // Overwrites only the first four bytes; the stream after them is unchanged.
    qToLittleEndian<qint32>(length, bytes.data());
    return bytes;
}

void TestRecordContainer::roundTrip_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QStringList{};
    QTest::newRow("one") << QStringList{u"A\\X_1_0_5.JPG"_s};
    // The empty line in the middle must survive the round trip.
    QTest::newRow("cyrillic and empty lines") << QStringList{u"Сет=Обычные: 1/2"_s, u""_s, u"Ёж"_s};
    QStringList many;
    // 50,000 lines make a stream far larger than the other rows.
    for (int i = 0; i < 50000; ++i)
        many.append(u"FOLDER\\CARD_%1_0_12.JPG"_s.arg(i));
    QTest::newRow("large") << many;
}

void TestRecordContainer::roundTrip()
{
    QFETCH(QStringList, lines);
    const QString path = m_dir.filePath(u"rt.dat"_s);
    QVERIFY(RecordContainer::save(lines, path));
    const auto loaded = RecordContainer::load(path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.error));
    // An empty list is stored as length 0 and read back as empty.
    QCOMPARE(loaded.lines, lines);
}

void TestRecordContainer::layout()
{
    const QByteArray bytes = RecordContainer::encode({u"a"_s, u"Я"_s});
    // The length counts the encoded text: two one-byte characters and two CRLFs make 6.
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData()), 6);
    // zlib header of the best compression level.
    QCOMPARE(quint8(bytes.at(4)), quint8(0x78));
    QCOMPARE(quint8(bytes.at(5)), quint8(0xDA));
    // Inflates into exactly the stored length. uncompress returns Z_OK only if the whole stream
    // fits, so the stream holds no more than those 6 bytes.
    QByteArray text(6, Qt::Uninitialized);
    uLongf size = 6;
    QCOMPARE(uncompress(reinterpret_cast<Bytef *>(text.data()), &size,
                        reinterpret_cast<const Bytef *>(bytes.constData() + 4), uLong(bytes.size() - 4)),
             Z_OK);
    QCOMPARE(text, QByteArray("a\r\n\xDF\r\n"));
}

void TestRecordContainer::emptyOrShort_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no bytes") << QByteArray();
    // Fewer than four bytes hold no length to read.
    QTest::newRow("three bytes") << QByteArray("\x05\x00\x00", 3);
    // A zero length followed by bytes that are not a zlib stream reads as an empty, undamaged
    // list.
    QTest::newRow("zero length, garbage after") << QByteArray("\x00\x00\x00\x00garbage", 11);
    // How an empty list is written.
    QTest::newRow("zero length, stream of empty text") << RecordContainer::encode({});
    QTest::newRow("zero length, nothing after") << QByteArray("\x00\x00\x00\x00", 4);
}

void TestRecordContainer::emptyOrShort()
{
    QFETCH(QByteArray, bytes);
    const auto result = RecordContainer::decode(bytes);
    QVERIFY(result.ok());
    QVERIFY(result.lines.isEmpty());
}

void TestRecordContainer::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each damaged row starts from this valid two-line container.
    const QByteArray good = RecordContainer::encode({u"first line"_s, u"second line"_s});
    QByteArray garbage = good;
    // From byte 6 on, past the length and the two-byte zlib header, every byte is overwritten, so
    // the damage lies in the deflate data itself.
    for (qsizetype i = 6; i < garbage.size(); ++i)
        garbage[i] = char(0xA5 ^ i);
    QTest::newRow("garbage stream") << garbage;
    QByteArray huge = good;
    // The largest positive qint32, about 2 GiB of declared text.
    qToLittleEndian<qint32>(0x7FFFFFFF, huge.data());
    QTest::newRow("absurd length") << huge;
    QByteArray large = good;
    // 200 MiB declared over a stream of only a few dozen bytes.
    qToLittleEndian<qint32>(200 * 1024 * 1024, large.data());
    QTest::newRow("large length, tiny stream") << large;
    QTest::newRow("header only") << good.left(4);
    QByteArray beyondRatio = good;
    // The declared length is the compressed size times 1032, plus 4096, which is more than this
    // stream can inflate to.
    qToLittleEndian<qint32>(qint32((good.size() - 4) * 1032 + 4096), beyondRatio.data());
    QTest::newRow("length beyond what the stream can give") << beyondRatio;
    // MaxLines + 1 CRLF pairs make one line more than a container may hold.
    const QByteArray lineEnds = QByteArray("\r\n").repeated(RecordContainer::MaxLines + 1);
    QTest::newRow("more lines than a container holds") << container(lineEnds);
    // Each of the MaxLines lone CRs ends a line, and the final x makes one line more.
    QTest::newRow("more lone CRs than a container holds")
        << container(QByteArray(RecordContainer::MaxLines, '\r') + QByteArray("x"));
    // The program never writes a negative length.
    QTest::newRow("negative length, garbage after") << QByteArray("\xFF\xFF\xFF\xFFgarbage", 11);
    QTest::newRow("negative length, stream of empty text") << withLength(RecordContainer::encode({}), -1);
}

void TestRecordContainer::damaged()
{
    QFETCH(QByteArray, bytes);
    const auto result = RecordContainer::decode(bytes);
    // Damage of these kinds keeps no lines at all.
    QVERIFY(!result.ok());
    QVERIFY(result.lines.isEmpty());
}

// A container that cannot be read whole gives the whole lines it holds before the damage, so that
// the caller can keep them; a line cut by the damage is left out.
void TestRecordContainer::damagedKeepsWhatWasRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QStringList both{u"first line"_s, u"second line"_s};
    const QByteArray good = RecordContainer::encode(both);
    // Cutting six bytes from the end leaves the stream short of its end, so the second line is
    // incomplete and left out.
    QTest::newRow("truncated stream") << good.left(good.size() - 6) << QStringList{u"first line"_s};
    // The text is 25 bytes; a stated 40 can never be reached, so both lines are read but the
    // result counts as damaged.
    QTest::newRow("length larger than the text") << withLength(good, 40) << both;
    // A length of 0 or less is read as an empty list only when the stream after it is empty too.
    QTest::newRow("zero length, stream of text") << withLength(good, 0) << both;
    QTest::newRow("negative length, stream of text") << withLength(good, -20) << both;
    QTest::newRow("minimum length, stream of text") << withLength(good, qint32(0x80000000)) << both;
    QTest::newRow("zero length, stream cut")
        << withLength(good.left(good.size() - 6), 0) << QStringList{u"first line"_s};
    // The NUL is reported as damage, but its line is kept with a space in the NUL's place.
    QTest::newRow("NUL in a line") << container(QByteArray("A\0B\r\nC\r\n", 7)) << QStringList{u"A B"_s, u"C"_s};
}

void TestRecordContainer::damagedKeepsWhatWasRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const auto result = RecordContainer::decode(bytes);
    QVERIFY(!result.ok());
    QCOMPARE(result.lines, lines);
}

// No line the program writes is longer than 4096 characters; a longer one is damage, and reading
// stops there.
void TestRecordContainer::lineLength_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("lines");
    // 4096 bytes is the longest line allowed; one byte more fails the read.
    const QByteArray longest(4096, 'A');
    QTest::newRow("4096 characters") << QByteArray("x\r\n" + longest + "\r\ny\r\n") << true
                                     << QStringList{u"x"_s, QString(4096, u'A'), u"y"_s};
    QTest::newRow("4096 characters, last line without end")
        << QByteArray("x\r\n" + longest) << true << QStringList{u"x"_s, QString(4096, u'A')};
    // Reading stops at the long line, keeping x but not y, which follows it.
    QTest::newRow("4097 characters") << QByteArray("x\r\n" + longest + "A\r\ny\r\n") << false << QStringList{u"x"_s};
    QTest::newRow("4097 characters, last line") << QByteArray("x\r\n" + longest + "A") << false << QStringList{u"x"_s};
}

void TestRecordContainer::lineLength()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(QStringList, lines);
    const auto result = RecordContainer::decode(container(text));
    QCOMPARE(result.ok(), ok);
    QCOMPARE(result.lines, lines);
}

// A file of about 194 KB that holds one line of 200 MB is refused after the first few kilobytes
// of that line, and never takes the memory the line would.
void TestRecordContainer::hugeLineStopsEarly()
{
    constexpr qint32 length = 200 * 1024 * 1024;
    // 200 MiB of 'A' with no line end, deflated to under 256 KiB.
    const QByteArray bytes = repeatedContainer(length, QByteArrayLiteral("A"), length);
    QVERIFY(bytes.size() < 256 * 1024);
    // ru_maxrss is the peak resident size, so the difference across decode shows how far decoding
    // raised that peak.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto result = RecordContainer::decode(bytes);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    QVERIFY(!result.ok());
    // The error names the 4096 limit.
    QVERIFY2(result.error.contains(u"4096"_s), qPrintable(result.error));
    QVERIFY(result.lines.isEmpty());
    // On Linux ru_maxrss is in kilobytes, so this allows less than 32 MiB of new peak, far below
    // the 200 MiB the line would need.
    QVERIFY2(after.ru_maxrss - before.ru_maxrss < 32 * 1024, qPrintable(QString::number(after.ru_maxrss)));
}

// The stored length is the whole truth: a stream that yields that many bytes is read up to there,
// whatever follows it; only a stream that cannot give that many bytes is damaged.
void TestRecordContainer::readsStoredLength_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QStringList both{u"first line"_s, u"second line"_s};
    const QByteArray good = RecordContainer::encode(both);
    QByteArray shorter = good;
    // Length 5 covers just "first".
    qToLittleEndian<qint32>(5, shorter.data());
    QTest::newRow("length smaller than the text") << shorter << QStringList{u"first"_s};
    QByteArray halfLineEnd = good;
    // 11 bytes are "first line" plus its CR; the lone CR still ends the line.
    qToLittleEndian<qint32>(11, halfLineEnd.data());
    QTest::newRow("length ends between CR and LF") << halfLineEnd << QStringList{u"first line"_s};
    // The last four bytes of a zlib stream are its Adler-32 checksum. Once the stated length has
    // been inflated, that trailer is not needed.
    QTest::newRow("checksum trailer missing") << good.left(good.size() - 4) << both;
    QByteArray badTrailer = good;
    badTrailer[badTrailer.size() - 1] = char(badTrailer.at(badTrailer.size() - 1) ^ 0x55);
    QTest::newRow("checksum trailer damaged") << badTrailer << both;
    // Bytes after the stream are ignored.
    QTest::newRow("garbage after the stream") << good + QByteArray("garbage") << both;
    QByteArray shorterBadTrailer = badTrailer;
    qToLittleEndian<qint32>(5, shorterBadTrailer.data());
    QTest::newRow("shorter length, damaged trailer") << shorterBadTrailer << QStringList{u"first"_s};
}

void TestRecordContainer::readsStoredLength()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const auto result = RecordContainer::decode(bytes);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.lines, lines);
}

// 256 MiB of empty lines in a file of about 255 KB would become more than a hundred million
// list entries; the container refuses it while inflating, long before that.
void TestRecordContainer::emptyLineBomb()
{
    // MaxTextSize bytes of CRLF pairs; the decoder must stop on the line count before it builds
    // the list.
    const QByteArray bytes = emptyLinesContainer(RecordContainer::MaxTextSize);
    QVERIFY(bytes.size() < 300 * 1024);
    const auto result = RecordContainer::decode(bytes);
    QVERIFY(!result.ok());
    // The error speaks of lines ("строк").
    QVERIFY2(result.error.contains(u"строк"_s), qPrintable(result.error));
    QVERIFY(result.lines.isEmpty());
}

// The containers above that once exhausted memory are seeds of the record container fuzz corpus.
// PICTORA_WRITE_FUZZ_SEEDS=<corpus folder> writes them anew; every run checks the stored ones.
void TestRecordContainer::fuzzSeeds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    // The same builders supply the seeds, so writing them anew reproduces the stored files.
    QTest::newRow("256 MiB of empty lines")
        << u"empty-lines-256mib.dat"_s << emptyLinesContainer(RecordContainer::MaxTextSize);
    QTest::newRow("one line too many") << u"one-line-too-many.dat"_s
                                       << container(QByteArray("\r\n").repeated(RecordContainer::MaxLines + 1));
}

void TestRecordContainer::fuzzSeeds()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    // PICTORA_FUZZ_CORPUS is a path fixed at build time, and the seeds live in its recordcontainer
    // subfolder.
    const QString corpus = QDir(QStringLiteral(PICTORA_FUZZ_CORPUS)).filePath(u"recordcontainer"_s);
    // With the variable set, the seed is first written into that folder's recordcontainer
    // subfolder; the check below still reads from the build-time corpus folder.
    if (qEnvironmentVariableIsSet("PICTORA_WRITE_FUZZ_SEEDS")) {
        const QDir target(QDir(qEnvironmentVariable("PICTORA_WRITE_FUZZ_SEEDS")).filePath(u"recordcontainer"_s));
        QVERIFY(QDir().mkpath(target.path()));
        QVERIFY(TestSupport::writeFile(target.filePath(file), bytes));
    }
    const QString path = QDir(corpus).filePath(file);
    // A missing seed file fails the test instead of passing unnoticed.
    QVERIFY2(QFile::exists(path), qPrintable(path));
    // load rather than decode, so each seed also goes through reading the file.
    const auto result = RecordContainer::load(path);
    QVERIFY(!result.ok());
    QVERIFY(result.lines.isEmpty());
}

void TestRecordContainer::saveReplacesWhole()
{
    const QString path = m_dir.filePath(u"replace.dat"_s);
    QStringList many;
    // 1000 lines, so that the later one-line save must shrink the file and not just overwrite its
    // start.
    for (int i = 0; i < 1000; ++i)
        many.append(QString::number(i * 7919));
    QVERIFY(RecordContainer::save(many, path));
    QVERIFY(RecordContainer::save({u"x"_s}, path));
    // Nothing of the old, longer content remains after the new bytes.
    QCOMPARE(TestSupport::readFile(path), RecordContainer::encode({u"x"_s}));
    // A length of 16, then eight bytes that are not a zlib stream.
    const QByteArray damaged("\x10\x00\x00\x00not zlib", 12);
    QVERIFY(TestSupport::writeFile(path, damaged));
    const auto result = RecordContainer::load(path);
    QVERIFY(!result.ok());
    // load's error names the file it failed on.
    QVERIFY(result.error.contains(path));
    // A missing file loads as an empty list without error.
    QVERIFY(RecordContainer::load(m_dir.filePath(u"missing.dat"_s)).ok());
}

void TestRecordContainer::saveFails()
{
    QString error;
    // A path under folders that do not exist cannot be written; save returns false and fills in
    // the error.
    QVERIFY(!RecordContainer::save({u"x"_s}, m_dir.filePath(u"no/such/folder/x.dat"_s), &error));
    QVERIFY(!error.isEmpty());
}

// The same container with its text deflated at another level.
static QByteArray recompressed(const QByteArray &container, int level)
{
    // Reads the length from the header and inflates into room for exactly that many bytes.
    const qint32 length = qFromLittleEndian<qint32>(container.constData());
    QByteArray text(length, Qt::Uninitialized);
    uLongf size = uLongf(length);
    uncompress(reinterpret_cast<Bytef *>(text.data()), &size, reinterpret_cast<const Bytef *>(container.constData() + 4),
               uLong(container.size() - 4));
    uLongf bound = compressBound(uLong(length));
    QByteArray out(4 + qsizetype(bound), Qt::Uninitialized);
    qToLittleEndian<qint32>(length, out.data());
    compress2(reinterpret_cast<Bytef *>(out.data() + 4), &bound, reinterpret_cast<const Bytef *>(text.constData()),
              uLong(length), level);
    // Shrinks to the real compressed size, which compress2 wrote back into bound.
    out.resize(4 + qsizetype(bound));
    return out;
}

// A file that already holds the text as the writer writes it is left alone (its time and inode
// stay); any other file is replaced by exactly the bytes encode gives.
void TestRecordContainer::saveOnlyWhenChanged_data()
{
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("kept");
    QStringList many;
    for (int i = 0; i < 30000; ++i)
        many.append(u"CARDS\\SET%1\\CARD_%2.JPG"_s.arg(i / 100).arg(i));
    const QStringList few{u"2"_s, u"Избранное"_s, u"ABC.JPG"_s};
    // In the kept rows, the bytes on disk equal encode(lines) exactly.
    QTest::newRow("same text") << RecordContainer::encode(few) << few << true;
    QTest::newRow("same long text") << RecordContainer::encode(many) << many << true;
    QTest::newRow("empty list") << RecordContainer::encode({}) << QStringList() << true;
    QTest::newRow("one line more") << RecordContainer::encode(few.mid(0, 2)) << few << false;
    QTest::newRow("one line less") << RecordContainer::encode(few + QStringList{u"X"_s}) << few << false;
    QTest::newRow("one letter changed") << RecordContainer::encode({u"2"_s, u"Избранное"_s, u"ABD.JPG"_s}) << few
                                        << false;
    QTest::newRow("long text, last line changed")
        << RecordContainer::encode(many.mid(0, many.size() - 1) + QStringList{u"X"_s}) << many << false;
    // Each row that is not kept differs in some byte: content, trailing bytes, a cut stream, the
    // compression level or the header length.
    QTest::newRow("empty file") << QByteArray() << few << false;
    QTest::newRow("same text, bytes after the stream") << RecordContainer::encode(few) + "xyz" << few << false;
    QTest::newRow("same text, stream cut short") << RecordContainer::encode(few).chopped(3) << few << false;
    // The same text at level 1 gives other bytes, so the file is rewritten: save compares bytes,
    // not decoded lines.
    QTest::newRow("same text, another level") << recompressed(RecordContainer::encode(few), 1) << few << false;
    QByteArray wrongLength = RecordContainer::encode(few);
    qToLittleEndian<qint32>(0, wrongLength.data());
    QTest::newRow("same text, length 0") << wrongLength << few << false;
}

void TestRecordContainer::saveOnlyWhenChanged()
{
    QFETCH(QByteArray, onDisk);
    QFETCH(QStringList, lines);
    QFETCH(bool, kept);
    const QString path = m_dir.filePath(u"changed.dat"_s);
    QVERIFY(TestSupport::writeFile(path, onDisk));
    // A fixed past time is set on the file, so a file left alone must still show it afterwards.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The inode number tells whether save replaced the file with a new one.
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);

    QVERIFY(RecordContainer::save(lines, path));
    // Either way, the file ends up as exactly encode(lines).
    QCOMPARE(TestSupport::readFile(path), RecordContainer::encode(lines));
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    // Both the time and the inode stay exactly when the file is kept.
    QCOMPARE(QFileInfo(path).lastModified().toUTC() == old, kept);
    QCOMPARE(after.st_ino == before.st_ino, kept);
    QVERIFY(RecordContainer::load(path).ok());
}

// Every control character is written and read back as it is, except that a NUL, which no
// name holds, is refused (the old file stays) and that CR and LF end lines, as the hints of
// Cards.dat mean them to. A character Windows-1251 lacks is stored as "?".
void TestRecordContainer::controlCharacters_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QStringList>("readBack");
    // One row per control character from U+0000 to U+001F, each between two Cyrillic words.
    for (ushort c = 0; c < 0x20; ++c) {
        const QString line = u"Лес"_s + QChar(c) + u"Горы"_s;
        // CR or LF splits the line in two on reading; any other control character comes back
        // inside the one line.
        const QStringList lines = c == '\r' || c == '\n' ? QStringList{u"Лес"_s, u"Горы"_s} : QStringList{line};
        // Only U+0000 makes save fail.
        QTest::addRow("U+%04X", c) << line << (c != 0) << lines;
    }
    QTest::newRow("CR LF") << u"Лес\r\nГоры"_s << true << QStringList{u"Лес"_s, u"Горы"_s};
    // Each of the two characters outside Windows-1251 becomes one "?".
    QTest::newRow("outside the code page") << u"Лес 日本"_s << true << QStringList{u"Лес ??"_s};
}

void TestRecordContainer::controlCharacters()
{
    QFETCH(QString, line);
    QFETCH(bool, written);
    QFETCH(QStringList, readBack);
    const QString path = m_dir.filePath(u"names.dat"_s);
    // A first good save, so that a refused save can be seen to leave the file as it was.
    const QStringList before{u"1"_s, u"Старое"_s};
    QVERIFY(RecordContainer::save(before, path));
    const QByteArray old = TestSupport::readFile(path);
    QString error;
    QCOMPARE(RecordContainer::save({u"1"_s, line}, path, &error), written);
    if (!written) {
        QVERIFY2(error.contains(u"нулевой символ"_s), qPrintable(error));
        // A refused save leaves the old file byte for byte.
        QCOMPARE(TestSupport::readFile(path), old);
        return;
    }
    const auto result = RecordContainer::load(path);
    QVERIFY2(result.ok(), qPrintable(result.error));
    // The leading "1" line comes back first, then the line as it is read back.
    QCOMPARE(result.lines, QStringList{u"1"_s} + readBack);
}

// What the reader would refuse is never written.
void TestRecordContainer::saveRefusesLongLine()
{
    const QString path = m_dir.filePath(u"long.dat"_s);
    // A line of exactly 4096 characters is accepted.
    QVERIFY(RecordContainer::save({QString(4096, u'Ж')}, path));
    const QByteArray old = TestSupport::readFile(path);
    QString error;
    QVERIFY(!RecordContainer::save({u"x"_s, QString(4097, u'Ж')}, path, &error));
    QVERIFY2(error.contains(u"4096"_s), qPrintable(error));
    QCOMPARE(TestSupport::readFile(path), old);
    // Lines are counted as they will be read: a CR inside one ends a line.
    QVERIFY(RecordContainer::save({QString(4000, u'Ж') + u'\r' + QString(4000, u'Ж')}, path));
    // A tab does not end a line, so this is one line of 8001 characters, and it is refused.
    QVERIFY(!RecordContainer::save({QString(4000, u'Ж') + u'\t' + QString(4000, u'Ж')}, path, &error));
    // The refused save left the CR-split file from before in place.
    QCOMPARE(RecordContainer::load(path).lines, (QStringList{QString(4000, u'Ж'), QString(4000, u'Ж')}));
}

void TestRecordContainer::countBlocks()
{
    // target already holds a header line; write appends after whatever is there.
    QStringList target{u"header"_s};
    CountBlock::write({u"a"_s, u"b"_s}, target);
    CountBlock::write({}, target);
    CountBlock::write({u"c"_s}, target);
    // Each block is its item count as a decimal line, then its items; an empty list writes just
    // "0".
    QCOMPARE(target, (QStringList{u"header"_s, u"2"_s, u"a"_s, u"b"_s, u"0"_s, u"1"_s, u"c"_s}));
    // pos starts past the header. read takes the count at pos and moves pos past the count and its
    // items: 1 + 1 + 2 gives 4.
    qsizetype pos = 1;
    QCOMPARE(CountBlock::read(target, pos), (QStringList{u"a"_s, u"b"_s}));
    QCOMPARE(pos, 4);
    QCOMPARE(CountBlock::read(target, pos), QStringList{});
    QCOMPARE(CountBlock::read(target, pos), QStringList{u"c"_s});
    QCOMPARE(pos, target.size());

    qsizetype bad = 0;
    // A count that is not a number gives no items but still moves past that line.
    QCOMPARE(CountBlock::read({u"x"_s, u"y"_s}, bad), QStringList{});
    QCOMPARE(bad, 1);
    qsizetype beyond = 0;
    // A count larger than what remains returns only the items that exist.
    QCOMPARE(CountBlock::read({u"5"_s, u"only"_s}, beyond), QStringList{u"only"_s});
}

void TestRecordContainer::checksum()
{
    const QString path = m_dir.filePath(u"check.bin"_s);
    QVERIFY(TestSupport::writeFile(path, "123456789"));
    // "123456789" is the standard CRC-32 check input, and CBF43926 is its checksum.
    QCOMPARE(FileChecksum(path).value(), 0xCBF43926u);
    QCOMPARE(FileChecksumText(path), u"CBF43926"_s);
    // The text is eight upper-case hex digits, zero-padded.
    QCOMPARE(CrcText(0x1A), u"0000001A"_s);
    // 300,000 varied bytes, checked against zlib's crc32 over the same bytes.
    QByteArray big(300000, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 31);
    QVERIFY(TestSupport::writeFile(path, big));
    QCOMPARE(FileChecksum(path).value(),
             quint32(crc32(0, reinterpret_cast<const Bytef *>(big.constData()), uInt(big.size()))));
    // For a missing file the checksum is empty, and its text is eight dashes.
    QVERIFY(!FileChecksum(m_dir.filePath(u"missing.bin"_s)));
    QCOMPARE(FileChecksumText(m_dir.filePath(u"missing.bin"_s)), u"--------"_s);
}

QTEST_GUILESS_MAIN(TestRecordContainer)
#include "tst_recordcontainer.moc"
