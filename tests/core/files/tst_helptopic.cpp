#include "common/testsupport.h"
#include "core/files/helptopic.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The help is the HTML pages in the folder Help beside the program, on every system.
class TestHelpTopic : public QObject
{
    Q_OBJECT

private slots:
    void locate_data();
    void locate();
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
    QTest::newRow("a compiled help file is not the help") << QStringList{u"Pictora.chm"_s} << u"Main"_s << false;
    QTest::newRow("pages beside a compiled help file")
        << QStringList{u"Pictora.chm"_s, u"Help/Main.html"_s} << u"Main"_s << true;
}

void TestHelpTopic::locate()
{
    QFETCH(QStringList, files);
    QFETCH(QString, topic);
    QFETCH(bool, found);
    QTemporaryDir dir;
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
    QCOMPARE(location.htmlPath, programDir + u"Help/"_s + topic + u".html"_s);
}

QTEST_GUILESS_MAIN(TestHelpTopic)
#include "tst_helptopic.moc"
