/*
 * Checks how chooseDataFolder picks between running from the program folder (the portable layout)
 * and from a per-user data folder. Each case gets fresh program, installed-data and per-user
 * folders under one temporary root, and only the program folder exists at first. The data-driven
 * choice test varies four things: whether the program folder is writable, whether it holds an ini
 * file, whether an installed default exists, and whether the per-user folder already has an ini.
 * It then checks the layout, the chosen folder and which files were created. Other tests cover the
 * copy's permissions, the fallback when the per-user folder cannot be made, the built-in default,
 * the user texts and this run's real places.
 */
#include "common/testsupport.h"
#include "core/session/datafolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// The installed default, with a relative collection folder; a per-user first start copies it byte
// for byte, as the userIniAfter column checks.
const QByteArray InstalledIni = "[Setup]\r\nScanDir=Cards\\\r\nShowSplash=0\r\n";
// A per-user file left by an earlier run; its absolute collection folder differs from
// InstalledIni, so a later start that reseeded the file would show in the comparison.
const QByteArray UserIni = "[Setup]\r\nScanDir=D:\\Cards\\\r\n";

}  // namespace

// Where a run keeps its data: beside the program, or in the user's own data folder, made ready
// on the first start.
class TestDataFolder : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void installedDefaultCopiedWritable();
    void perUserFolderNotCreatable();
    void builtInDefaultIsTheInstalledFile();
    void textsNameTheFolders();
    void places();

private:
    // A program folder, its installed data folder and the per-user folder, all fresh.
    DataFolderPlaces newPlaces();

    // Holds every case's folders; newPlaces numbers them so that cases run on one test object
    // never share a tree.
    QTemporaryDir m_root;
    int m_runs = 0;
};

DataFolderPlaces TestDataFolder::newPlaces()
{
    // Each call bumps the counter first, so the third call yields run3/usr/bin/ and so on;
    // perUserFolderNotCreatable relies on m_runs still holding that number after the call.
    const QString run = m_root.filePath(u"run%1/"_s.arg(++m_runs));
    DataFolderPlaces places;
    places.programDir = run + u"usr/bin/"_s;
    places.installedDataDir = run + u"usr/share/pictora/"_s;
    places.perUserDir = run + u"home/.local/share/ZP Pictora Viewer/"_s;
    // Only the program folder is made; the installed and per-user folders stay absent, so each
    // case creates what it needs and an untouched per-user folder can be checked as missing.
    QDir().mkpath(places.programDir);
    return places;
}

void TestDataFolder::choice_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("programIni");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QByteArray>("userIniBefore");
    QTest::addColumn<DataLayout>("layout");
    QTest::addColumn<QByteArray>("userIniAfter");

    const QByteArray none;
    // The text chooseDataFolder seeds with when no installed default exists;
    // builtInDefaultIsTheInstalledFile checks that it equals the shipped data file.
    const QByteArray builtIn = defaultIniText();
    const DataLayout portable = DataLayout::Portable;
    const DataLayout perUser = DataLayout::PerUser;
    // Any ini in the program folder keeps the portable layout, even over an existing per-user file
    // (last row). Without one, a writable folder with nothing installed also stays portable.
    // Otherwise the run goes per-user, seeded from InstalledIni if present, else from the built-in
    // text. An existing per-user file is left as it is.
    QTest::newRow("writable folder") << true << false << false << none << portable << none;
    QTest::newRow("writable folder with Pictora.ini") << true << true << false << none << portable << none;
    QTest::newRow("read-only folder with Pictora.ini") << false << true << false << none << portable << none;
    QTest::newRow("read-only folder with Pictora.ini, installed") << false << true << true << none << portable << none;
    QTest::newRow("writable installed folder with Pictora.ini") << true << true << true << none << portable << none;
    QTest::newRow("read-only folder, installed: first start")
        << false << false << true << none << perUser << InstalledIni;
    QTest::newRow("writable installed folder: first start") << true << false << true << none << perUser << InstalledIni;
    QTest::newRow("read-only folder, nothing installed: first start")
        << false << false << false << none << perUser << builtIn;
    QTest::newRow("read-only folder, installed: later start")
        << false << false << true << UserIni << perUser << UserIni;
    QTest::newRow("per-user folder in use, program folder holds Pictora.ini")
        << false << true << true << UserIni << portable << UserIni;
}

void TestDataFolder::choice()
{
    QFETCH(bool, writable);
    QFETCH(bool, programIni);
    QFETCH(bool, installed);
    QFETCH(QByteArray, userIniBefore);
    QFETCH(DataLayout, layout);
    QFETCH(QByteArray, userIniAfter);

    DataFolderPlaces places = newPlaces();
    places.programDirWritable = writable;
    // Only the presence of the program-folder ini steers the choice; its content is never
    // compared.
    if (programIni)
        QVERIFY(TestSupport::writeFile(places.programDir + u"Pictora.ini"_s, "[View]\r\nScale=7\r\n"));
    if (installed) {
        QVERIFY(QDir().mkpath(places.installedDataDir));
        QVERIFY(TestSupport::writeFile(places.installedDataDir + u"Pictora.ini"_s, InstalledIni));
    }
    if (!userIniBefore.isEmpty()) {
        QVERIFY(QDir().mkpath(places.perUserDir));
        QVERIFY(TestSupport::writeFile(places.perUserDir + u"Pictora.ini"_s, userIniBefore));
    }

    const DataFolder folder = chooseDataFolder(places);
    QCOMPARE(folder.error, QString());
    QCOMPARE(folder.layout, layout);
    const QString userIni = places.perUserDir + u"Pictora.ini"_s;
    if (layout == DataLayout::Portable) {
        QCOMPARE(folder.dir, places.programDir);
        // The program folder is left to the session; the per-user folder is not touched.
        QCOMPARE(QFile::exists(places.programDir + u"Pictora.ini"_s), programIni);
        QCOMPARE(QFile::exists(userIni), !userIniBefore.isEmpty());
        // A per-user folder that did not exist before must still be missing: the portable choice
        // creates nothing there.
        if (userIniBefore.isEmpty())
            QVERIFY(!QFile::exists(places.perUserDir));
        return;
    }
    QCOMPARE(folder.dir, places.perUserDir);
    // The per-user file is either the fresh seed or the earlier file unchanged, and the program
    // folder never receives an ini of its own.
    QCOMPARE(TestSupport::readFile(userIni), userIniAfter);
    QVERIFY(!QFile::exists(places.programDir + u"Pictora.ini"_s));
    // The collection folder is made, empty, on the first start only.
    const QDir cards(places.perUserDir + u"Cards"_s);
    QCOMPARE(cards.exists(), userIniBefore.isEmpty());
    if (cards.exists())
        QVERIFY(cards.isEmpty());
}

void TestDataFolder::installedDefaultCopiedWritable()
{
    DataFolderPlaces places = newPlaces();
    QVERIFY(QDir().mkpath(places.installedDataDir));
    const QString installed = places.installedDataDir + u"Pictora.ini"_s;
    QVERIFY(TestSupport::writeFile(installed, InstalledIni));
    // The installed file is read-only for everyone, so the check below shows the copy does not
    // carry those permissions over.
    QVERIFY(QFile::setPermissions(installed, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    const DataFolder folder = chooseDataFolder(places);
    QCOMPARE(folder.layout, DataLayout::PerUser);
    // The copy is the user's file, which the run writes back at its end.
    QVERIFY(QFile::permissions(folder.dir + u"Pictora.ini"_s) & QFile::WriteOwner);
}

void TestDataFolder::perUserFolderNotCreatable()
{
    DataFolderPlaces places = newPlaces();
    // A file stands where the per-user folder's parent should be.
    const QString blocker = m_root.filePath(u"run%1/home"_s.arg(m_runs));
    QVERIFY(TestSupport::writeFile(blocker, "x"));

    const DataFolder folder = chooseDataFolder(places);
    QCOMPARE(folder.layout, DataLayout::Portable);
    QCOMPARE(folder.dir, places.programDir);
    // The error names the per-user folder in native separators without its trailing slash, while
    // the run falls back to the program folder with no other failure.
    QVERIFY(folder.error.contains(QDir::toNativeSeparators(places.perUserDir.chopped(1))));
}

void TestDataFolder::builtInDefaultIsTheInstalledFile()
{
    // The expected path comes from the PICTORA_SOURCE_DIR macro joined to a literal, so the
    // built-in text is pinned to the file under data/.
    QCOMPARE(TestSupport::readFile(QStringLiteral(PICTORA_SOURCE_DIR "/data/Pictora.ini")), defaultIniText());
}

void TestDataFolder::textsNameTheFolders()
{
    // Each text drops the folders' trailing slashes. The status text shortens the home prefix to ~
    // only when the data folder lies under the given home, with or without a trailing slash. It
    // names the collection folder by its last name alone when it sits inside the data folder, and
    // by its full path otherwise.
    const QString data = u"/home/u/.local/share/ZP Pictora Viewer/"_s;
    const QString cards = data + u"Cards/"_s;
    QCOMPARE(perUserAboutText(data, cards),
             u"Папка данных: /home/u/.local/share/ZP Pictora Viewer\nФайлы карт положите в папку "
             u"/home/u/.local/share/ZP Pictora Viewer/Cards,\nа базу данных Pictora.zip — в папку данных."_s);
    QCOMPARE(perUserStatusText(data, cards, u"/home/u"_s),
             u"Положите Pictora.zip в папку ~/.local/share/ZP Pictora Viewer, файлы карт — в её папку Cards"_s);
    QCOMPARE(perUserStatusText(data, u"/media/cards/"_s, u"/home/u/"_s),
             u"Положите Pictora.zip в папку ~/.local/share/ZP Pictora Viewer, файлы карт — в папку /media/cards"_s);
    QCOMPARE(perUserStatusText(data, cards, u"/home/other"_s),
             u"Положите Pictora.zip в папку /home/u/.local/share/ZP Pictora Viewer, файлы карт — в её папку Cards"_s);
}

void TestDataFolder::places()
{
    // The per-user location from QStandardPaths depends on the application name, so it is set
    // before the places are read.
    QCoreApplication::setApplicationName(QString::fromUtf16(ApplicationName));
    const DataFolderPlaces places = currentDataFolderPlaces();
    QCOMPARE(places.programDir, QCoreApplication::applicationDirPath() + u"/"_s);
    QCOMPARE(places.perUserDir, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/"_s);
    QVERIFY(places.perUserDir.endsWith(u"/ZP Pictora Viewer/"_s));
    QCOMPARE(places.installedDataDir, installedDataDir(places.programDir));
    QVERIFY(places.installedDataDir.endsWith(u"/pictora/"_s));
    // isFolderWritable is false for a path that does not exist at all.
    QVERIFY(isFolderWritable(m_root.path()));
    QVERIFY(!isFolderWritable(m_root.filePath(u"no such folder"_s)));
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
