/*
 * Checks that path strings survive being turned into the bytes the archive code is given and being
 * turned back, and that a zip archive can be created, committed, reopened and read inside folders
 * whose names are not ASCII. The first test round-trips single paths, including an empty one. The
 * second writes one member with a Cyrillic name and expects to read back both its name and its
 * content.
 */
#include "common/testsupport.h"
#include "core/files/ziparchive.h"
#include "core/platform/platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Paths named to libzip and the folder walk: every name a user's folder can have comes back whole.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void pathBytes_data();
    void pathBytes();
    void archiveInUserFolder_data();
    void archiveInUserFolder();
};

void TestPlatform::pathBytes_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("ASCII") << u"C:/Games/Pictora/Pictora.zip"_s;
    QTest::newRow("Cyrillic user name") << u"C:/Users/Иван Петров/AppData/Pictora/Cards.dat"_s;
    QTest::newRow("Latin accents") << u"/home/josé/Müller/Pictora.zip"_s;
    QTest::newRow("outside any code page") << u"/home/中文/😀/Обмен.zip"_s;
    QTest::newRow("empty") << QString();
}

void TestPlatform::pathBytes()
{
    QFETCH(QString, path);
    const QByteArray bytes = Platform::pathBytes(path);
#ifdef Q_OS_WIN
    QCOMPARE(bytes, path.toUtf8());
#else
    QCOMPARE(bytes, QFile::encodeName(path));
#endif
    // Whatever the encoding, converting back must give the original string, including characters
    // outside any code page.
    QCOMPARE(Platform::pathFromBytes(bytes), path);
}

// An archive written and read back in a folder whose name is not ASCII, as under a user's home.
void TestPlatform::archiveInUserFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("Cyrillic") << u"Иван Петров"_s;
    QTest::newRow("Latin accents") << u"José Müller"_s;
    QTest::newRow("outside any code page") << u"中文 😀"_s;
}

void TestPlatform::archiveInUserFolder()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    // The non-ASCII folder is made inside the temporary folder, so it is removed along with it.
    QVERIFY(QDir(dir.path()).mkdir(folder));
    const QString path = dir.filePath(folder + u"/Обмен.zip"_s);
    ZipWriter writer;
    QVERIFY2(writer.create(path), qPrintable(writer.errorString()));
    QVERIFY(writer.add(u"КАРТА_1_0_5.JPG"_s, "picture"));
    // The archive exists on disk only after commit, and errorString explains a failure in the test
    // output.
    QVERIFY2(writer.commit(), qPrintable(writer.errorString()));
    QVERIFY(QFile::exists(path));
    ZipReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.errorString()));
    QCOMPARE(reader.name(0), u"КАРТА_1_0_5.JPG"_s);
    // read returns an optional, and value_or turns a failed read into an empty array so the
    // comparison fails instead of dereferencing nothing.
    QCOMPARE(reader.read(0).value_or(QByteArray()), QByteArray("picture"));
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
