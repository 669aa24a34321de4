// The update check's rules: the version file, the comparison in its order, the version texts and
// the installation of a downloaded card database.
#include "common/testsupport.h"
#include "core/net/updatecheck.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Registering UpdateKind as a metatype lets comparison_data use it as a column type and lets
// comparison fetch it with QFETCH.
Q_DECLARE_METATYPE(Pictora::UpdateKind)

namespace {

// A card database the loader reads whole: a group with one set, its member and the game list.
TestSupport::Members databaseMembers()
{
    // The set list names one group holding set S01 and closes with END, S01.txt holds that set's
    // single card line, and the game list names game 1; the notInstalled rows each drop or damage
    // one of these to show it is required.
    return {{u"!!!Sets!!!.txt"_s, TestSupport::text({u"1 Group"_s, u"S01=Set one"_s, u"END"_s})},
            {u"S01.txt"_s, TestSupport::text({u"A_1_0_1.JPG=00000001"_s})},
            {u"!!!GameList!!!.txt"_s, TestSupport::text({u"1=Game"_s})}};
}

// The members are written to an archive in a temporary folder and its bytes read back before the
// folder is removed at scope exit; the archive comment carries the database version, so
// database(u"13"_s) is expected to install over an installed "12".
QByteArray zipped(const TestSupport::Members &members, const QString &comment)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"db.zip"_s);
    TestSupport::writeZip(path, members, comment);
    return TestSupport::readFile(path);
}

QByteArray database(const QString &comment)
{
    return zipped(databaseMembers(), comment);
}

QByteArray databaseWithout(const QString &member, const QString &comment)
{
    TestSupport::Members members = databaseMembers();
    // Every member with the given name is removed, so the archive is otherwise identical to the
    // full database.
    members.removeIf([&member](const auto &m) { return m.first == member; });
    return zipped(members, comment);
}

// A well-formed archive whose only member is readme.txt: it opens but has no set list.
QByteArray otherZip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"other.zip"_s);
    TestSupport::writeZip(path, {{u"readme.txt"_s, "x"}});
    return TestSupport::readFile(path);
}

}  // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    // A valid file has four integer lines, major, minor, database version and database size, ended
    // by CR LF, LF or CR, and any lines after the fourth are ignored. A file with three lines, an
    // empty line, a non-number or a value above the int range (99999999999 exceeds 2147483647) is
    // rejected, and so is an HTML page.
    void versionFile_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("CR LF") << QByteArray("1\r\n6\r\n12\r\n500000\r\n") << true << QList<int>{1, 6, 12, 500000};
        QTest::newRow("LF, more lines") << QByteArray("2\n0\n5\n100\nnews\n") << true << QList<int>{2, 0, 5, 100};
        QTest::newRow("CR, no last break") << QByteArray("1\r7\r0\r0") << true << QList<int>{1, 7, 0, 0};
        QTest::newRow("spaces") << QByteArray(" 1 \r\n6\r\n12\r\n5\r\n") << true << QList<int>{1, 6, 12, 5};
        QTest::newRow("three lines") << QByteArray("1\r\n6\r\n12\r\n") << false << QList<int>{};
        QTest::newRow("empty") << QByteArray() << false << QList<int>{};
        QTest::newRow("not a number") << QByteArray("1\r\n6\r\nx\r\n5\r\n") << false << QList<int>{};
        QTest::newRow("empty line") << QByteArray("1\r\n\r\n12\r\n5\r\n") << false << QList<int>{};
        QTest::newRow("too large") << QByteArray("1\r\n6\r\n12\r\n99999999999\r\n") << false << QList<int>{};
        QTest::newRow("html page") << QByteArray("<html>\r\n<body>\r\n</body>\r\n</html>\r\n") << false << QList<int>{};
    }
    void versionFile()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);
        QFETCH(QList<int>, values);
        // The result tests as false when the file is rejected and gives the four fields through ->
        // when it is accepted.
        const auto server = parseVersionFile(data);
        QCOMPARE(bool(server), valid);
        // Rejected rows carry an empty list, so the values are compared only for accepted files.
        if (valid)
            QCOMPARE((QList<int>{server->major, server->minor, server->databaseVersion, server->databaseSize}), values);
    }

    // The local program is 1.6 (localVersionText(12) gives "1.6.12"). A server major or minor that
    // is larger, each compared on its own, gives Program: 0.9 gives Program because 9 > 6, and 2.0
    // gives Program even with a newer database. Otherwise a server database version above the
    // local one gives Database: 0.5 with database 4 against 3 gives Database. Anything else gives
    // None, and a local database version of 0 counts as having no database.
    void comparison_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("databaseVersion");
        QTest::addColumn<UpdateKind>("kind");
        QTest::newRow("nothing newer") << QByteArray("1\r\n6\r\n12\r\n500000") << 12 << UpdateKind::None;
        QTest::newRow("older database on server") << QByteArray("1\r\n6\r\n11\r\n500000") << 12 << UpdateKind::None;
        QTest::newRow("newer minor") << QByteArray("1\r\n7\r\n0\r\n0") << 12 << UpdateKind::Program;
        QTest::newRow("minor alone") << QByteArray("0\r\n9\r\n1\r\n1") << 0 << UpdateKind::Program;
        QTest::newRow("major, database not offered") << QByteArray("2\r\n0\r\n5\r\n100") << 3 << UpdateKind::Program;
        QTest::newRow("newer database") << QByteArray("1\r\n6\r\n13\r\n400000") << 12 << UpdateKind::Database;
        QTest::newRow("no local database") << QByteArray("1\r\n6\r\n1\r\n400000") << 0 << UpdateKind::Database;
        QTest::newRow("older program, newer database") << QByteArray("0\r\n5\r\n4\r\n1") << 3 << UpdateKind::Database;
    }
    void comparison()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, databaseVersion);
        QFETCH(UpdateKind, kind);
        const auto server = parseVersionFile(data);
        QVERIFY(server);
        // Only the server's values and the local database version are passed, and the local
        // program version comes from inside compareVersions.
        QCOMPARE(compareVersions(*server, databaseVersion), kind);
    }

    // The local text joins the program's own major.minor to the given database version, and the
    // server text joins its first three fields; the size appears in neither.
    void versionTexts()
    {
        QCOMPARE(localVersionText(12), u"1.6.12"_s);
        QCOMPARE(serverVersionText(*parseVersionFile("1\r\n6\r\n13\r\n400000")), u"1.6.13"_s);
    }

    void homeServer()
    {
        // Both file addresses resolve against the root and the home page is the root itself.
        const HomeServer home{QUrl(u"http://127.0.0.1:8080/"_s)};
        QCOMPARE(home.versionFile(), QUrl(u"http://127.0.0.1:8080/Version.txt"_s));
        QCOMPARE(home.database(), QUrl(u"http://127.0.0.1:8080/Files/Pictora.zip"_s));
        QCOMPARE(home.homePage(), QUrl(u"http://127.0.0.1:8080/"_s));
        QVERIFY(HomeServer::fromBuild().root.isValid());
        // The root built in has a path of its own at the top, so the version file sits directly
        // under the host.
        QCOMPARE(HomeServer::fromBuild().versionFile().path(), u"/Version.txt"_s);
    }

    // In the second row the earlier backup is overwritten by the database it replaced, and in the
    // third row, with nothing to move aside, no backup appears.
    void install_data()
    {
        QTest::addColumn<bool>("oldDatabase");
        QTest::addColumn<bool>("oldBackup");
        QTest::newRow("database and cache") << true << false;
        QTest::newRow("backup of an earlier update") << true << true;
        QTest::newRow("no local database") << false << false;
    }
    void install()
    {
        QFETCH(bool, oldDatabase);
        QFETCH(bool, oldBackup);
        QTemporaryDir dir;
        // The trailing slash matters because every file path here, and inside installDatabase, is
        // built by plain concatenation.
        const QString programDir = dir.path() + u'/';
        const QByteArray oldDb = database(u"12"_s);
        const QByteArray newDb = database(u"13"_s);
        if (oldDatabase)
            QVERIFY(TestSupport::writeFile(programDir + u"Pictora.zip"_s, oldDb));
        if (oldBackup)
            QVERIFY(TestSupport::writeFile(programDir + u"Pictora.zip.bak"_s, "earlier"));
        QVERIFY(TestSupport::writeFile(programDir + u"Cards.dat"_s, "cache"));

        QString error;
        // The download is passed as not failed, with its bytes, an announced size equal to their
        // length and no cause.
        QVERIFY(installDatabase(programDir, {false, newDb, newDb.size(), {}}, &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(TestSupport::readFile(programDir + u"Pictora.zip"_s), newDb);
        QCOMPARE(QFile::exists(programDir + u"Pictora.zip.bak"_s), oldDatabase || oldBackup);
        if (oldDatabase)
            QCOMPARE(TestSupport::readFile(programDir + u"Pictora.zip.bak"_s), oldDb);
        QVERIFY(!QFile::exists(programDir + u"Cards.dat"_s));
        // The intermediate .new file must not survive a successful install.
        QVERIFY(!QFile::exists(programDir + u"Pictora.zip.new"_s));
    }

    // Nothing but a download that loads whole as a newer database replaces the working one.
    void notInstalled_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("cause");  // the error's distinctive part
        // Version 13 is newer than the installed 12, so only the defect in each row can stop the
        // install.
        const QByteArray db = database(u"13"_s);
        QTest::newRow("failed") << true << db << int(db.size()) << u"Ошибка соединения"_s;
        // An empty download that did not fail still gets the connection-error cause.
        QTest::newRow("empty") << false << QByteArray() << 0 << u"Ошибка соединения"_s;
        QTest::newRow("short") << false << db.left(db.size() - 10) << int(db.size()) << u"не полностью"_s;
        // The size must equal the announced one exactly: 10 bytes short and one byte over both
        // give "не полностью".
        QTest::newRow("longer than announced") << false << db << int(db.size() - 1) << u"не полностью"_s;
        QTest::newRow("not a zip") << false << QByteArray(400, 'x') << 400 << u"повреждён"_s;
        QTest::newRow("zip without the set list") << false << otherZip() << int(otherZip().size())
                                                  << u"!!!Sets!!!.txt"_s;
        QByteArray corrupt = db;
        QVERIFY(TestSupport::corruptCrc(corrupt, u"!!!Sets!!!.txt"_s));
        QTest::newRow("set list with a wrong checksum") << false << corrupt << int(corrupt.size()) << u"повреждён"_s;
        // Zeroing the last 30 bytes keeps the length, so the size check passes and only the
        // archive check can catch it.
        QTest::newRow("truncated central directory")
            << false << db.left(db.size() - 30) + QByteArray(30, '\0') << int(db.size()) << u"повреждён"_s;
        const QByteArray noMember = databaseWithout(u"S01.txt"_s, u"13"_s);
        QTest::newRow("set member missing") << false << noMember << int(noMember.size()) << u"S01.txt"_s;
        const QByteArray noGames = databaseWithout(u"!!!GameList!!!.txt"_s, u"13"_s);
        QTest::newRow("game list missing") << false << noGames << int(noGames.size()) << u"!!!GameList!!!.txt"_s;
        QByteArray corruptMember = db;
        QVERIFY(TestSupport::corruptCrc(corruptMember, u"S01.txt"_s));
        QTest::newRow("set member with a wrong checksum")
            << false << corruptMember << int(corruptMember.size()) << u"повреждён"_s;
        const QByteArray same = database(u"12"_s);
        // Equal and older versions are both refused, and the message quotes the downloaded and
        // installed numbers.
        QTest::newRow("same version") << false << same << int(same.size()) << u"(12) не новее установленной (12)"_s;
        const QByteArray older = database(u"11"_s);
        QTest::newRow("older version") << false << older << int(older.size()) << u"(11) не новее установленной (12)"_s;
        const QByteArray none = database(QString());
        // An archive without a comment is read as version 0.
        QTest::newRow("no version") << false << none << int(none.size()) << u"(0) не новее"_s;
    }
    void notInstalled()
    {
        QFETCH(bool, failed);
        QFETCH(QByteArray, data);
        QFETCH(int, expected);
        QFETCH(QString, cause);
        QTemporaryDir dir;
        const QString programDir = dir.path() + u'/';
        const QByteArray oldDb = database(u"12"_s);
        QVERIFY(TestSupport::writeFile(programDir + u"Pictora.zip"_s, oldDb));
        QVERIFY(TestSupport::writeFile(programDir + u"Pictora.zip.bak"_s, "earlier"));
        QVERIFY(TestSupport::writeFile(programDir + u"Cards.dat"_s, "cache"));

        QString error;
        // Every refusal adds the notice that the database file was not updated and then its own
        // cause, which QVERIFY2 prints on failure.
        QVERIFY(!installDatabase(programDir, {failed, data, expected, {}}, &error));
        QVERIFY(error.contains(u"Pictora.zip не обновлён"_s));
        QVERIFY2(error.contains(cause), qPrintable(error));
        QCOMPARE(TestSupport::readFile(programDir + u"Pictora.zip"_s), oldDb);
        QCOMPARE(TestSupport::readFile(programDir + u"Pictora.zip.bak"_s), QByteArray("earlier"));
        QCOMPARE(TestSupport::readFile(programDir + u"Cards.dat"_s), QByteArray("cache"));
        // The database, the earlier backup and the cache stay byte for byte, and a count of 3
        // shows that no temporary file was left behind.
        QCOMPARE(QDir(programDir).entryList(QDir::Files).size(), 3);
    }

    // A failed download's own cause is the message.
    void failureCause()
    {
        QTemporaryDir dir;
        QString error;
        // The download is marked failed and has no bytes, so the announced size of 100 plays no
        // part and the given cause is quoted.
        QVERIFY(!installDatabase(dir.path() + u'/', {true, {}, 100, u"превышено время загрузки"_s}, &error));
        // The cause sits between "Ошибка: " and a full stop, and a lone CR separates it from the
        // not-updated line.
        QCOMPARE(error, u"Ошибка: превышено время загрузки.\rФайл Pictora.zip не обновлён."_s);
    }

    void unwritableFolder()
    {
        QTemporaryDir dir;
        // This subfolder is never created, so nothing can be written into it.
        const QString programDir = dir.path() + u"/missing/"_s;
        const QByteArray db = database(u"13"_s);
        QString error;
        QVERIFY(!installDatabase(programDir, {false, db, db.size(), {}}, &error));
        // Only a non-empty message is required here, not particular wording.
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
