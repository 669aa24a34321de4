#include "common/clirun.h"
#include "common/testsupport.h"
#include "core/files/textcodec.h"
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

// pictora-cli duplicates: the extra copies listed, then moved into "Дубликаты" with --move, the
// exclusion list saved once and the collection scanned again.
class TestCliDuplicates : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void list_data();
    void list();
    void move();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_cards;
};

namespace {

const QString Card = u"FOREST_7_0_101.JPG"_s;
const QString Dups = u"Дубликаты"_s;

}  // namespace

// The demo collection with one card copied into a subfolder, and a file of the same name already
// where the copy goes.
void TestCliDuplicates::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    Pictora::Demo::Options options;
    options.lettered = false;
    QVERIFY(Pictora::Demo::write(m_dir->path(), options, nullptr));
    m_cards = m_dir->filePath(u"Cards/"_s);
    QVERIFY(QDir().mkpath(m_cards + u"Extra"_s));
    QVERIFY(QFile::copy(m_cards + Card, m_cards + u"Extra/"_s + Card));
    QVERIFY(QDir().mkpath(m_cards + Dups + u"/Extra"_s));
    QVERIFY(TestSupport::writeFile(m_cards + Dups + u"/Extra/"_s + Card, "another file"));
    QCOMPARE(runCli(*m_dir, {u"scan"_s}).code, 0);
}

void TestCliDuplicates::list_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("lines");
    // The demo's own duplicate, and the copy made here, which lands beside a file of its name.
    const QString from = u"Extra\\"_s + Card;
    const QString to = Dups + u"\\Extra\\FOREST_7_0_101 (2).JPG"_s;
    const QString demoFrom = u"Дубли\\FOREST_1_0_101.JPG"_s;
    const QString demoTo = Dups + u"\\Дубли\\FOREST_1_0_101.JPG"_s;
    QTest::newRow("text") << u"text"_s
                          << QStringList{u"Лишние копии карт: 2"_s, from + u" -> "_s + to + u" (FOREST_7_0_101.JPG)"_s,
                                         demoFrom + u" -> "_s + demoTo + u" (FOREST_1_0_101.JPG)"_s,
                                         u"Перенести их в папку \"Дубликаты\": pictora-cli duplicates --move."_s};
    QTest::newRow("tsv") << u"tsv"_s
                         << QStringList{u"action\tfile\ttarget\tcard\tnote"_s,
                                        u"move\t"_s + from + u'\t' + to + u"\tFOREST_7_0_101.JPG\t"_s,
                                        u"move\t"_s + demoFrom + u'\t' + demoTo + u"\tFOREST_1_0_101.JPG\t"_s};
}

void TestCliDuplicates::list()
{
    QFETCH(QString, format);
    QFETCH(QStringList, lines);
    const QByteArray ini = TestSupport::readFile(m_dir->filePath(u"Pictora.ini"_s));
    const CliRun run = runCli(*m_dir, {u"duplicates"_s, u"--format"_s, format});
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.code, 0);
    QStringList out = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(out.size(), lines.size());
    // The folders come in the order the system lists them.
    std::sort(out.begin() + 1, out.begin() + 3);
    QCOMPARE(out, lines);
    // Listing changes nothing.
    QVERIFY(QFile::exists(m_cards + u"Extra/"_s + Card));
    QCOMPARE(TestSupport::readFile(m_dir->filePath(u"Pictora.ini"_s)), ini);
}

void TestCliDuplicates::move()
{
    const QString status = runCli(*m_dir, {u"status"_s}).out;
    const CliRun run = runCli(*m_dir, {u"duplicates"_s, u"--move"_s, u"--format"_s, u"json"_s});
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QCOMPARE(run.code, 0);
    const QJsonObject result = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(result.value(u"moved"_s).toInt(), 2);
    QVERIFY(result.value(u"exclusionAdded"_s).toBool());
    QJsonObject move;
    for (const QJsonValue &value : result.value(u"moves"_s).toArray()) {
        if (value.toObject().value(u"file"_s).toString().startsWith(u"Extra"_s))
            move = value.toObject();
    }
    QCOMPARE(move.value(u"target"_s).toString(), Dups + u"\\Extra\\FOREST_7_0_101 (2).JPG"_s);
    QVERIFY(move.value(u"moved"_s).toBool());
    // Moved, not copied; the file in the way untouched; the counted copy where it was.
    QVERIFY(!QFile::exists(m_cards + u"Extra/"_s + Card));
    QCOMPARE(TestSupport::readFile(m_cards + Dups + u"/Extra/FOREST_7_0_101 (2).JPG"_s),
             TestSupport::readFile(m_cards + Card));
    QCOMPARE(TestSupport::readFile(m_cards + Dups + u"/Extra/"_s + Card), QByteArray("another file"));
    // The exclusion list gained the folder, in the file's own encoding, once.
    const QByteArray ini = TestSupport::readFile(m_dir->filePath(u"Pictora.ini"_s));
    QCOMPARE(ini.count("=" + Pictora::Text::encode(Dups) + "\r\n"), 1);
    // The rescan ran: the counts are as before, and nothing is left to move.
    QCOMPARE(runCli(*m_dir, {u"status"_s}).out, status);
    const CliRun again = runCli(*m_dir, {u"duplicates"_s, u"--move"_s});
    QCOMPARE(again.code, 0);
    QCOMPARE(again.out.split(u'\n', Qt::SkipEmptyParts), QStringList{u"Лишние копии карт: 0"_s});
    QCOMPARE(TestSupport::readFile(m_dir->filePath(u"Pictora.ini"_s)), ini);
}

QTEST_GUILESS_MAIN(TestCliDuplicates)
#include "tst_cliduplicates.moc"
