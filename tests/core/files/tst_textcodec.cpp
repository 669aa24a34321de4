#include "core/files/textcodec.h"

#include "common/testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Windows-1251 on disk: what it holds goes through unchanged, anything else becomes "?".
class TestTextCodec : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void writeLines();
};

void TestTextCodec::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << u"Cards\\A_1_0_5.JPG"_s << QByteArray("Cards\\A_1_0_5.JPG");
    QTest::newRow("cyrillic") << u"Ёлка Яя"_s << QByteArray("\xA8\xEB\xEA\xE0 \xDF\xFF");
    QTest::newRow("signs of the code page") << u"№ «» €"_s << QByteArray("\xB9 \xAB\xBB \x88");
    QTest::newRow("accent") << u"Café"_s << QByteArray("Caf?");
    QTest::newRow("umlaut") << u"Müller"_s << QByteArray("M?ller");
    QTest::newRow("chinese") << u"中文/卡"_s
                             << QByteArray("??"
                                           "/?");
    QTest::newRow("emoji, one per code point") << u"a😀b🃏"_s << QByteArray("a?b?");
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + u'x' << QByteArray("?x");
}

void TestTextCodec::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Text::encode(text), bytes);
    if (!bytes.contains('?'))
        QCOMPARE(Text::decode(bytes), text);
    QCOMPARE(Text::asStored(text), Text::decode(bytes));
}

void TestTextCodec::writeLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Log.txt"_s);
    QVERIFY(Text::writeLines(path, {u"Коллекция José"_s, u"Müller\\X_1_0_5.JPG"_s}));
    const QByteArray bytes = TestSupport::readFile(path);
    QCOMPARE(bytes, QByteArray("\xCA\xEE\xEB\xEB\xE5\xEA\xF6\xE8\xFF Jos?\r\nM?ller\\X_1_0_5.JPG\r\n"));
    QVERIFY(!bytes.contains('\x1A'));
}

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
