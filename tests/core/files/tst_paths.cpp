// Paths as the program's files store them and as this system names them.
#include "core/files/paths.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Checks Paths::fileNameOf on stored paths with backslashes, native paths with slashes, and
// mixtures of the two.
class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    // The name is whatever follows the last separator, slash or backslash, whichever comes later;
    // a path that ends in a separator has no name.
    void fileNameOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("stored") << u"ZP\\Set 1\\ЖУК_1_0_5.JPG"_s << u"ЖУК_1_0_5.JPG"_s;
        QTest::newRow("native") << u"/home/user/Cards/ZP/ЖУК_1_0_5.JPG"_s << u"ЖУК_1_0_5.JPG"_s;
        QTest::newRow("both separators, backslash last") << u"/cards/ZP\\X_1_0_5.JPG"_s << u"X_1_0_5.JPG"_s;
        QTest::newRow("both separators, slash last") << u"C:\\Cards\\ZP/X_1_0_5.JPG"_s << u"X_1_0_5.JPG"_s;
        QTest::newRow("name alone") << u"X_1_0_5.JPG"_s << u"X_1_0_5.JPG"_s;
        QTest::newRow("folder") << u"Cards\\ZP\\"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    // The QString and QStringView overloads must agree on every row.
    void fileNameOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(Paths::fileNameOf(path), name);
        QCOMPARE(Paths::fileNameOf(QStringView(path)), QStringView(name));
    }
};

QTEST_MAIN(TestPaths)
#include "tst_paths.moc"
