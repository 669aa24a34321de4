/*
 * Checks where the help page of a topic is found. LocateHelpTopic is tried with one program folder
 * and with an ordered list of folders, and helpFolders, which builds that list for a run, is
 * checked on its own. Each case lays out a temporary folder tree, writes the pages it needs, and
 * compares the returned HelpLocation's kind and page path.
 */
#include "common/testsupport.h"
#include "core/files/helptopic.h"
#include "core/session/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The help is the HTML pages in a folder Help, on every system. Where a topic's page is found:
// the program folder first, then beside the program file, then the data installed with the program.
class TestHelpTopic : public QObject
{
    Q_OBJECT

private slots:
    void locate_data();
    void locate();
    void firstFolderWithThePage_data();
    void firstFolderWithThePage();
    void foldersOfTheRun();
};

void TestHelpTopic::locate_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("found");
    QTest::newRow("page of the topic") << QStringList{u"Help/Main.html"_s, u"Help/Report.html"_s} << u"Report"_s
                                       << true;
    QTest::newRow("no page of the topic") << QStringList{u"Help/Main.html"_s} << u"SetupMain"_s << false;
    QTest::newRow("no Help folder") << QStringList() << u"Main"_s << false;
    // A compiled help file alone does not count as help; only an HTML page named after the topic
    // under Help does.
    QTest::newRow("a compiled help file is not the help") << QStringList{u"Pictora.chm"_s} << u"Main"_s << false;
    QTest::newRow("pages beside a compiled help file")
        << QStringList{u"Pictora.chm"_s, u"Help/Main.html"_s} << u"Main"_s << true;
}

void TestHelpTopic::locate()
{
    QFETCH(QStringList, files);
    QFETCH(QString, topic);
    QFETCH(bool, found);
    // QTemporaryDir removes the whole tree when the slot returns.
    QTemporaryDir dir;
    // The program folder is passed with a trailing slash, and the page path is built by appending
    // to it.
    const QString programDir = dir.path() + u'/';
    QVERIFY(QDir(dir.path()).mkdir(u"Help"_s));
    for (const QString &file : files)
        QVERIFY(TestSupport::writeFile(programDir + file, "<html><body>Справка</body></html>"));
    const HelpLocation location = LocateHelpTopic(programDir, topic);
    if (!found) {
        QCOMPARE(location.kind, HelpLocation::Missing);
        return;
    }
    QCOMPARE(location.kind, HelpLocation::Html);
    // The page path is the folder + "Help/" + topic + ".html", for example …/Help/Report.html for
    // the topic Report.
    QCOMPARE(location.htmlPath, programDir + u"Help/"_s + topic + u".html"_s);
}

void TestHelpTopic::firstFolderWithThePage_data()
{
    QTest::addColumn<QList<int>>("holding");  // which of the three folders hold the page
    QTest::addColumn<int>("found");           // -1: none
    // The folders are tried in list order, and the first one holding Help/Main.html wins even when
    // later ones hold it too.
    QTest::newRow("program folder") << QList<int>{0, 1, 2} << 0;
    QTest::newRow("beside the program") << QList<int>{1, 2} << 1;
    QTest::newRow("installed data") << QList<int>{2} << 2;
    QTest::newRow("nowhere") << QList<int>{} << -1;
}

void TestHelpTopic::firstFolderWithThePage()
{
    QFETCH(QList<int>, holding);
    QFETCH(int, found);
    QTemporaryDir root;
    QStringList folders;
    // Every folder gets its own Help subfolder, so only the page decides which folder is found.
    for (int i = 0; i < 3; ++i) {
        folders << root.filePath(u"f%1/"_s.arg(i));
        QVERIFY(QDir().mkpath(folders.last() + u"Help"_s));
    }
    for (int i : holding)
        QVERIFY(TestSupport::writeFile(folders.at(i) + u"Help/Main.html"_s, "<html></html>"));

    const HelpLocation location = LocateHelpTopic(folders, u"Main"_s);
    if (found < 0) {
        QCOMPARE(location.kind, HelpLocation::Missing);
        return;
    }
    QCOMPARE(location.kind, HelpLocation::Html);
    QCOMPARE(location.htmlPath, folders.at(found) + u"Help/Main.html"_s);
}

void TestHelpTopic::foldersOfTheRun()
{
    const QString programFile = QCoreApplication::applicationDirPath() + u"/"_s;
    // The application name is set before AppDataLocation is asked for, so that the per-user path
    // reflects it.
    QCoreApplication::setApplicationName(QString::fromUtf16(ApplicationName));
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/"_s;
    // The per-user layout: the help beside the program file.
    QCOMPARE(helpFolders(perUser), QStringList({perUser, programFile, installedDataDir(programFile)}));
    // The portable layout, and a program folder given by a test: that folder alone.
    QCOMPARE(helpFolders(programFile), QStringList({programFile, installedDataDir(programFile)}));
    // A folder other than the per-user one is followed only by the installed data folder; the
    // program file's folder is not added.
    QCOMPARE(helpFolders(u"/home/u/data/"_s), QStringList({u"/home/u/data/"_s, installedDataDir(programFile)}));
}

QTEST_GUILESS_MAIN(TestHelpTopic)
#include "tst_helptopic.moc"
