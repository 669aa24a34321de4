#include "common/testsupport.h"
#include "core/files/textcodec.h"
#include "core/files/ziparchive.h"
#include "core/files/zipbuilder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Member names of ZIP archives: UTF-8 only when the member says so, else Windows-1251.
class TestZipArchive : public QObject
{
    Q_OBJECT

private slots:
    void memberNames_data();
    void memberNames();
    void writtenNamesReadBack_data();
    void writtenNamesReadBack();
    void writeFailureNamesTheFile();

private:
    QTemporaryDir m_dir;
};

void TestZipArchive::memberNames_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("utf8Flag");
    QTest::addColumn<QString>("name");
    // "Её" in Windows-1251 is 0xC5 0xB8, which is also valid UTF-8 (U+0178).
    QTest::newRow("1251 that is valid UTF-8") << QByteArray("\xC5\xB8.txt") << false << u"Её.txt"_s;
    QTest::newRow("1251") << Text::encode(u"Карта.txt"_s) << false << u"Карта.txt"_s;
    QTest::newRow("UTF-8 with the flag") << u"Её.txt"_s.toUtf8() << true << u"Её.txt"_s;
    QTest::newRow("UTF-8 without the flag is 1251")
        << u"Её.txt"_s.toUtf8() << false << Text::decode(u"Её.txt"_s.toUtf8());
    QTest::newRow("ASCII") << QByteArray("!!!Sets!!!.txt") << false << u"!!!Sets!!!.txt"_s;
    QTest::newRow("ASCII with the flag") << QByteArray("!!!Sets!!!.txt") << true << u"!!!Sets!!!.txt"_s;
}

void TestZipArchive::memberNames()
{
    QFETCH(QByteArray, raw);
    QFETCH(bool, utf8Flag);
    QFETCH(QString, name);
    const QString path = m_dir.filePath(u"names.zip"_s);
    QVERIFY(TestSupport::writeFile(path, ZipBuilder::build({{"first.txt", "1"}, {raw, "content", utf8Flag}})));
    ZipReader zip;
    QVERIFY2(zip.open(path), qPrintable(zip.errorString()));
    QCOMPARE(zip.count(), 2);
    QCOMPARE(zip.name(1), name);
    QCOMPARE(zip.indexOf(name), 1);
    QCOMPARE(zip.indexOf(Text::upper(name)), 1);
    QCOMPARE(zip.read(1).value_or(QByteArray()), QByteArray("content"));
}

// What the program writes (the exchange archive) it reads back under the same names.
void TestZipArchive::writtenNamesReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ASCII") << u"X_1_0_1.JPG"_s;
    QTest::newRow("cyrillic") << u"ЖУК_2_1_NA.JPG"_s;
    QTest::newRow("Её") << u"Её.txt"_s;
}

void TestZipArchive::writtenNamesReadBack()
{
    QFETCH(QString, name);
    const QString path = m_dir.filePath(u"written.zip"_s);
    QVERIFY(TestSupport::writeZip(path, {{name, "picture"}}));
    ZipReader zip;
    QVERIFY2(zip.open(path), qPrintable(zip.errorString()));
    QCOMPARE(zip.name(0), name);
}

// An archive that cannot be written says which file and why in the program's words, as the data
// files do, not in libzip's English.
void TestZipArchive::writeFailureNamesTheFile()
{
    // A folder nobody can create files in, not even the system's administrator.
    if (!QFileInfo(u"/proc"_s).isDir())
        QSKIP("no /proc here");
    const QString path = u"/proc/обмен.zip"_s;
    ZipWriter zip;
    QVERIFY(zip.create(path));
    QVERIFY(zip.add(u"X_1_0_1.JPG"_s, "picture"));
    QVERIFY(!zip.commit());
    const QString text = zip.errorString();
    QVERIFY2(text.startsWith(u"Не удалось сохранить файл \"/proc/обмен.zip\".\r"_s), qPrintable(text));
    QVERIFY2(!text.contains(u"Failure"_s) && !text.contains(u"temporary"_s), qPrintable(text));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestZipArchive)
#include "tst_ziparchive.moc"
