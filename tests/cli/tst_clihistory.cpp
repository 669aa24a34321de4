/*
 * Tests History.txt, to which each pictora-cli scan appends an entry. initTestCase scans the demo
 * twice, once in full and once with --new-only, so history() can expect exactly two entries in
 * every format of stats --history. failedAppend works in its own folder, so the blocked
 * History.txt there leaves the shared one alone.
 */
#include "common/clirun.h"
#include "common/testsupport.h"
#include "demo/demodata.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using TestSupport::CliRun;
using TestSupport::runCli;

// pictora-cli and History.txt: each scan adds its line, "stats --history" shows them, and a
// history that cannot be written fails the scan without touching the results.
class TestCliHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void history_data();
    void history();
    void failedAppend();

private:
    QTemporaryDir m_dir;
};

void TestCliHistory::initTestCase()
{
    Pictora::Demo::Options options;
    options.lettered = false;
    QVERIFY(Pictora::Demo::write(m_dir.path(), options, nullptr));
    QCOMPARE(runCli(m_dir, {u"scan"_s}).code, 0);
    // The second scan adds the second entry, whose figures history() expects to match the first's.
    QCOMPARE(runCli(m_dir, {u"scan"_s, u"--new-only"_s}).code, 0);
}

void TestCliHistory::history_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("header");
    QTest::newRow("text") << u"text"_s << u"Дата\tИмеется\tУникальные\tВсего"_s;
    QTest::newRow("tsv") << u"tsv"_s << u"date\towned\tunique\ttotal"_s;
    QTest::newRow("json") << u"json"_s << QString();
}

void TestCliHistory::history()
{
    QFETCH(QString, format);
    QFETCH(QString, header);
    QFile file(m_dir.filePath(u"History.txt"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // There are two CRLF line ends, one per scan.
    QCOMPARE(bytes.count("\r\n"), 2);
    const CliRun run = runCli(m_dir, {u"stats"_s, u"--history"_s, u"--format"_s, format});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    // The status output supplies the totals to compare with the last entry.
    const QString status = runCli(m_dir, {u"status"_s}).out;
    if (format == u"json"_s) {
        const QJsonArray scans = QJsonDocument::fromJson(run.out.toUtf8()).object().value(u"history"_s).toArray();
        QCOMPARE(scans.size(), 2);
        const QJsonObject last = scans.at(1).toObject();
        // Dates in the JSON use the yyyy-MM-dd hh:mm:ss form.
        QVERIFY(QDateTime::fromString(last.value(u"date"_s).toString(), u"yyyy-MM-dd hh:mm:ss"_s).isValid());
        QVERIFY(last.value(u"owned"_s).toInt() > 0);
        // The total exceeds owned because the demo owns only part of the cards.
        QVERIFY(last.value(u"total"_s).toInt() > last.value(u"owned"_s).toInt());
        QVERIFY(!last.value(u"games"_s).toArray().isEmpty());
        return;
    }
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // The output is the header line plus one line per scan.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), header);
    // The scans' totals are the status bar's.
    const QStringList cells = lines.last().split(u'\t');
    QCOMPARE(cells.size(), 4);
    // Everything after the date must be the same in both entries.
    QCOMPARE(lines.at(1).section(u'\t', 1), lines.at(2).section(u'\t', 1));
    // Status shows "Всего: owned/total", so the last entry's second and fourth cells must appear
    // there in that form.
    QVERIFY2(status.contains(u"Всего: "_s + cells.at(1) + u'/' + cells.at(3)), qPrintable(status));
}

// A folder where History.txt should be: the scan says so and fails, and the folder stays.
void TestCliHistory::failedAppend()
{
    QTemporaryDir dir;
    Pictora::Demo::Options options;
    options.lettered = false;
    QVERIFY(Pictora::Demo::write(dir.path(), options, nullptr));
    // A directory with a child stands where History.txt goes, so the file cannot be opened for
    // appending.
    QVERIFY(QDir().mkpath(dir.filePath(u"History.txt/kept"_s)));
    const CliRun run = runCli(dir, {u"scan"_s});
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(u"History.txt"_s), qPrintable(run.err));
    QVERIFY(QFileInfo(dir.filePath(u"History.txt/kept"_s)).isDir());
    // Cards.dat is still written, so a failed history append does not lose the scan results.
    QVERIFY(QFile::exists(dir.filePath(u"Cards.dat"_s)));
}

QTEST_GUILESS_MAIN(TestCliHistory)
#include "tst_clihistory.moc"
