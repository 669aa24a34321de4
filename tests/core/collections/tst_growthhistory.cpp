/*
 * Tests of the growth history text file. They cover the tab-separated entry line and its parser,
 * parsing that skips lines that are not entries, and an append that never rewrites the bytes
 * already stored. Other cases check failures that leave the file as it was, an entry built from a
 * catalogue and scan results, and the lines real scans add through the scan fixture. The last
 * cases cover per-game completeness ordering and the chart's scale step. The anonymous-namespace
 * helpers build entries from date text and read a file's raw bytes.
 */
#include "common/filesizelimit.h"
#include "common/testsupport.h"
#include "core/catalogue/catalogue.h"
#include "core/collections/growthhistory.h"
#include "core/files/textcodec.h"
#include "core/scan/scanresults.h"
#include "../scan/scanfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

Q_DECLARE_METATYPE(Pictora::GrowthEntry)
Q_DECLARE_METATYPE(QList<Pictora::GameCompleteness>)

namespace {

// Parsing uses one fixed format, so text such as month 13 yields an invalid QDateTime.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, u"yyyy-MM-dd hh:mm:ss"_s);
}

// The arguments go into the entry in order: when, owned, unique, total, then the per-game list.
GrowthEntry entry(const QString &when, qint32 owned, qint32 unique, qint32 total, QList<GameGrowth> games = {})
{
    return GrowthEntry{at(when), owned, unique, total, std::move(games)};
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare the same.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// History.txt: its lines, the append that keeps what is there, the scan's totals and the chart's
// arithmetic.
class TestGrowthHistory : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void foreignLines_data();
    void foreignLines();
    void append_data();
    void append();
    void failedAppendKeepsFile_data();
    void failedAppendKeepsFile();
    void entryOfScan();
    void scansAppend_data();
    void scansAppend();
    void completeness_data();
    void completeness();
    void scaleStep_data();
    void scaleStep();
};

// A line is the date and time, then owned, unique and total, then one "game=owned/total" field per
// game, all separated by tabs. With no games the line ends after total.
void TestGrowthHistory::lines_data()
{
    QTest::addColumn<GrowthEntry>("entry");
    QTest::addColumn<QString>("line");
    QTest::newRow("no games") << entry(u"2026-01-02 03:04:05"_s, 0, 0, 12) << u"2026-01-02 03:04:05\t0\t0\t12"_s;
    QTest::newRow("games") << entry(u"2026-12-13 21:30:00"_s, 7, 1, 30, {{u"5"_s, 3, 10}, {u"NA"_s, 4, 20}})
                           << u"2026-12-13 21:30:00\t7\t1\t30\t5=3/10\tNA=4/20"_s;
    QTest::newRow("Cyrillic game") << entry(u"2026-05-06 07:08:09"_s, 2, 0, 2, {{u"ДРАКОН"_s, 2, 2}})
                                   << u"2026-05-06 07:08:09\t2\t0\t2\tДРАКОН=2/2"_s;
}

// A line is written and read back the same.
void TestGrowthHistory::lines()
{
    QFETCH(GrowthEntry, entry);
    QFETCH(QString, line);
    QCOMPARE(GrowthHistory::formatLine(entry), line);
    // parseLine gives an empty result for a rejected line. Checking it here also proves that
    // whatever formatLine writes is accepted again.
    const auto read = GrowthHistory::parseLine(line);
    QVERIFY(read);
    QCOMPARE(*read, entry);
}

// Each row must be rejected: too few fields, a game field cut short, a game with no name, an
// invalid date, a number with a sign ("-" or "+"), and plain text.
void TestGrowthHistory::foreignLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << QString();
    QTest::newRow("torn") << u"2026-12-13 21:30:00\t7\t1"_s;
    QTest::newRow("torn game") << u"2026-12-13 21:30:00\t7\t1\t30\t5=3/"_s;
    QTest::newRow("game without name") << u"2026-12-13 21:30:00\t7\t1\t30\t=3/4"_s;
    QTest::newRow("bad date") << u"2026-13-13 21:30:00\t7\t1\t30"_s;
    QTest::newRow("negative") << u"2026-12-13 21:30:00\t-7\t1\t30"_s;
    QTest::newRow("plus sign") << u"2026-12-13 21:30:00\t+7\t1\t30"_s;
    QTest::newRow("words") << u"История коллекции"_s;
}

// What is not a line of totals is passed over, and the lines around it still read.
void TestGrowthHistory::foreignLines()
{
    // The bad line sits between two good ones. parse must skip it rather than stop, so it returns
    // two entries, the second being the last line (owned 2).
    QFETCH(QString, line);
    QVERIFY(!GrowthHistory::parseLine(line));
    const QStringList lines{u"2026-01-01 00:00:00\t1\t0\t5"_s, line, u"2026-01-02 00:00:00\t2\t0\t5"_s};
    const QList<GrowthEntry> read = GrowthHistory::parse(lines);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(1).owned, 2);
}

// The expected line holds the game name in the encoding the append writes and ends with CR LF. A
// last line without a line end is finished with CR LF before the new line. A file already ending
// in a bare LF gets nothing inserted, and bytes that are not valid text stay unchanged.
void TestGrowthHistory::append_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray line = "2026-12-13 21:30:00\t7\t1\t30\t\xC4\xD0=2/2\r\n";
    const QByteArray old = "2026-01-01 00:00:00\t1\t0\t5\r\n";
    QTest::newRow("no file") << QByteArray() << line;
    QTest::newRow("after a line") << old << old + line;
    QTest::newRow("after a torn line") << QByteArray("2026-01-01 00:0") << QByteArray("2026-01-01 00:0\r\n") + line;
    QTest::newRow("foreign bytes kept") << QByteArray("\xC7\xE0\xEC\xE5\xF2\xEA\xE0\n\x01\xFF\n")
                                        << QByteArray("\xC7\xE0\xEC\xE5\xF2\xEA\xE0\n\x01\xFF\n") + line;
}

// The bytes already there stay as they are; the new line is Windows-1251 with CR LF.
void TestGrowthHistory::append()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"History.txt"_s);
    // In the "no file" row nothing is written first, so append must create the file itself.
    if (!before.isEmpty())
        TestSupport::writeFile(path, before);
    QString error;
    QVERIFY2(GrowthHistory::append(path, entry(u"2026-12-13 21:30:00"_s, 7, 1, 30, {{u"ДР"_s, 2, 2}}), &error),
             qPrintable(error));
    QCOMPARE(readBytes(path), after);
}

void TestGrowthHistory::failedAppendKeepsFile_data()
{
    QTest::addColumn<bool>("fileTooLarge");
    QTest::newRow("a write that fails") << true;
    QTest::newRow("a file that cannot be read") << false;
}

// A failed append says why and leaves what was there, bytes and all.
void TestGrowthHistory::failedAppendKeepsFile()
{
    QFETCH(bool, fileTooLarge);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"History.txt"_s);
    const QByteArray old = "2026-01-01 00:00:00\t1\t0\t5\r\n2026-01-02 00:00:00\t2\t0\t5\r\n";
    QString error;
    bool appended = false;
    if (fileTooLarge) {
        TestSupport::writeFile(path, old);
        TestSupport::FileSizeLimit limit(old.size() + 8);
        QVERIFY(limit.isSet());
        appended = GrowthHistory::append(path, entry(u"2026-12-13 21:30:00"_s, 7, 1, 30), &error);
    } else {
        // A folder in the file's place cannot be read as a file: nothing is written over it.
        QVERIFY(QDir().mkpath(path));
        TestSupport::writeFile(path + u"/inside.txt"_s, old);
        appended = GrowthHistory::append(path, entry(u"2026-12-13 21:30:00"_s, 7, 1, 30), &error);
    }
    QVERIFY(!appended);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(fileTooLarge ? path : path + u"/inside.txt"_s), old);
    // The directory may hold only History.txt in the first case and no file in the second, so a
    // failed append leaves no temporary or partial file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), fileTooLarge ? 1 : 0);
}

// The totals of the status bar, and per game the catalogue's cards owned.
void TestGrowthHistory::entryOfScan()
{
    Catalogue catalogue;
    catalogue.setLists = {{u"One"_s, u"A_0_1_5.JPG=--------"_s, u"B_1_1_5.JPG=--------"_s, u"C_2_1_7.JPG=--------"_s},
                          {u"Two"_s, u"A_0_1_5.JPG=--------"_s, u"D_0_1_NA.JPG=--------"_s}};
    ScanResults results;
    results.append(u"/c/A_0_1_5.JPG"_s, QString());
    results.append(u"/c/C_2_1_7.JPG"_s, QString());
    results.owned = {1, 0, 1};
    results.total = {3, 1, 1};
    const QDateTime when = at(u"2026-12-13 21:30:00"_s);
    const GrowthEntry made = GrowthHistory::entryOf(catalogue, results, when);
    // One file stands for one card: the second set's A is not owned.
    QCOMPARE(made, entry(u"2026-12-13 21:30:00"_s, 2, 1, 5, {{u"5"_s, 1, 3}, {u"7"_s, 1, 1}, {u"NA"_s, 0, 1}}));
}

void TestGrowthHistory::scansAppend_data()
{
    QTest::addColumn<bool>("writeProtected");
    QTest::newRow("each scan adds a line") << false;
    QTest::newRow("write-protected: no file") << true;
}

// Every completed scan, full or of new cards, adds its line; a write-protected run writes none.
void TestGrowthHistory::scansAppend()
{
    // A full scan finds A, then a NewOnly scan after B is placed in a subfolder. B_3_2_5 counts as
    // unique, so the second line reads owned 2 and unique 1. With SaveRestrict=1 neither scan may
    // create History.txt.
    QFETCH(bool, writeProtected);
    ScanFixture::Fixture fixture({{u"Set"_s, u"A_0_1_5.JPG"_s, u"B_3_2_5.JPG"_s}},
                                 writeProtected ? QStringList{u"SaveRestrict=1"_s} : QStringList{});
    fixture.card(u"A_0_1_5.JPG"_s, u"A_0_1_5.JPG"_s);
    QCOMPARE(fixture.scan().status, ScanOutcome::Scanned);
    fixture.card(u"Sub/B_3_2_5.JPG"_s, u"B_3_2_5.JPG"_s);
    const ScanOutcome second = fixture.scan(ScanMode::NewOnly);
    QVERIFY(second.writeErrors.isEmpty());
    const QString path = fixture.path(u"History.txt"_s);
    if (writeProtected) {
        QVERIFY(!QFile::exists(path));
        return;
    }
    const QStringList lines = Text::splitLines(Text::decode(readBytes(path)));
    QCOMPARE(lines.size(), 2);
    QVERIFY(readBytes(path).endsWith("\r\n"));
    const QList<GrowthEntry> read = GrowthHistory::read(path);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0).owned, 1);
    QCOMPARE(read.at(0).unique, 0);
    QCOMPARE(read.at(0).total, 2);
    QCOMPARE(read.at(1).owned, 2);
    QCOMPARE(read.at(1).unique, 1);
    QCOMPARE(read.at(1).games, (QList<GameGrowth>{{u"5"_s, 2, 2}}));
    QVERIFY(read.at(0).when.isValid());
}

// Games are ordered by owned share, highest first: 3/3, 1/2, 1/4. Names come from the "id=name"
// game list, and an id that is not listed (X) stays as it is. Equal shares are ordered by name,
// and a game with a total of 0 is left out.
void TestGrowthHistory::completeness_data()
{
    QTest::addColumn<GrowthEntry>("entry");
    QTest::addColumn<QList<GameCompleteness>>("expected");
    QTest::newRow("most complete first, named from the game list")
        << entry(u"2026-01-01 00:00:00"_s, 0, 0, 0, {{u"5"_s, 1, 4}, {u"7"_s, 3, 3}, {u"X"_s, 1, 2}})
        << QList<GameCompleteness>{{u"Седьмая"_s, 3, 3}, {u"X"_s, 1, 2}, {u"Пятая"_s, 1, 4}};
    QTest::newRow("equal shares by name; games without cards left out")
        << entry(u"2026-01-01 00:00:00"_s, 0, 0, 0, {{u"7"_s, 0, 5}, {u"5"_s, 0, 2}, {u"Z"_s, 0, 0}})
        << QList<GameCompleteness>{{u"Пятая"_s, 0, 2}, {u"Седьмая"_s, 0, 5}};
}

void TestGrowthHistory::completeness()
{
    QFETCH(GrowthEntry, entry);
    QFETCH(QList<GameCompleteness>, expected);
    Catalogue catalogue;
    catalogue.gameList = {u"5=Пятая"_s, u"7=Седьмая"_s};
    QCOMPARE(completenessOf(entry, catalogue), expected);
}

// Each expected step is at least maximum/lines. 6/5 = 1.2 becomes 2, 730/5 = 146 becomes 200,
// 1000/5 = 200 stays 200, and 30000/4 = 7500 becomes 10000. A maximum of 0 or 4 gives 1, and with
// 0 lines a maximum of 7 gives 10.
void TestGrowthHistory::scaleStep_data()
{
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<int>("lines");
    QTest::addColumn<qint64>("step");
    QTest::newRow("nothing") << qint64(0) << 5 << qint64(1);
    QTest::newRow("small") << qint64(4) << 5 << qint64(1);
    QTest::newRow("just over") << qint64(6) << 5 << qint64(2);
    QTest::newRow("hundreds") << qint64(730) << 5 << qint64(200);
    QTest::newRow("exact") << qint64(1000) << 5 << qint64(200);
    QTest::newRow("thousands") << qint64(30000) << 4 << qint64(10000);
    QTest::newRow("one line") << qint64(7) << 0 << qint64(10);
}

void TestGrowthHistory::scaleStep()
{
    QFETCH(qint64, maximum);
    QFETCH(int, lines);
    QFETCH(qint64, step);
    QCOMPARE(Pictora::scaleStep(maximum, lines), step);
}

QTEST_GUILESS_MAIN(TestGrowthHistory)
#include "tst_growthhistory.moc"
