/*
 * Checks Text::decodeGuess and Text::readLinesAnyEncoding. decodeGuess reads bytes as UTF-8 when
 * they are valid UTF-8 and as Windows-1251 otherwise, dropping a leading UTF-8 byte-order mark;
 * readLinesAnyEncoding reads a file that way and splits it into lines. The sample report is
 * encoded three ways, and each encoding must come back as the same text and the same lines.
 */
#include "core/files/partnertext.h"
#include "core/files/textcodec.h"

#include "common/testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// A partner's text read from a file: UTF-8 with or without a byte-order mark, or Windows-1251.
class TestPartnerText : public QObject
{
    Q_OBJECT

private slots:
    void decodeGuess_data();
    void decodeGuess();
    void readLines_data();
    void readLines();
    void unreadable();
};

namespace {

// The UTF-8 byte-order mark.
const QByteArray Bom("\xEF\xBB\xBF");
// The report ends with a CRLF, so reading it as lines gives two lines, not three.
const QString Report = u"-=- Список всех недостающих карт -=-\r\n#01 - ЁЖИК_1_0_5.jpg\r\n"_s;

}  // namespace

void TestPartnerText::decodeGuess_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8 with a byte-order mark") << Bom + Report.toUtf8() << Report;
    QTest::newRow("UTF-8 without one") << Report.toUtf8() << Report;
    QTest::newRow("Windows-1251 Cyrillic") << Text::encode(Report) << Report;
    QTest::newRow("pure ASCII") << QByteArray("=== X ===\r\nA_0_1.jpg\r\n") << u"=== X ===\r\nA_0_1.jpg\r\n"_s;
    // "Рё" in Windows-1251 is D0 B8, which is also "и" in UTF-8: valid UTF-8 wins.
    QTest::newRow("valid as both") << QByteArray("\xD0\xB8") << u"и"_s;
    // Each row from here to the one cut at the end is invalid as UTF-8, whether through a missing
    // continuation byte, an overlong form, an encoded surrogate or a sequence cut short. The whole
    // input is therefore taken as Windows-1251.
    QTest::newRow("a lead byte without its follower") << QByteArray("\xC6\xD3\xCA_0_5.jpg") << u"ЖУК_0_5.jpg"_s;
    QTest::newRow("overlong, valid Windows-1251") << QByteArray("\xC0\x80") << u"АЂ"_s;
    QTest::newRow("surrogate, valid Windows-1251") << QByteArray("\xED\xA0\x80") << u"н\u00A0Ђ"_s;
    QTest::newRow("cut at the end, valid Windows-1251") << QByteArray("abc\xD0") << u"abcР"_s;
    // A mark with nothing after it gives empty text, not the mark itself.
    QTest::newRow("a byte-order mark alone") << Bom << QString();
    QTest::newRow("a byte-order mark before ASCII") << Bom + "-=- x" << u"-=- x"_s;
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestPartnerText::decodeGuess()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Text::decodeGuess(bytes), text);
}

void TestPartnerText::readLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8 with a byte-order mark") << Bom + Report.toUtf8();
    QTest::newRow("UTF-8 without one") << Report.toUtf8();
    QTest::newRow("Windows-1251") << Text::encode(Report);
}

void TestPartnerText::readLines()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"partner.txt"_s);
    QVERIFY(TestSupport::writeFile(path, bytes));
    // ok starts out false, so a passing check shows that the call set it.
    bool ok = false;
    QCOMPARE(Text::readLinesAnyEncoding(path, &ok),
             (QStringList{u"-=- Список всех недостающих карт -=-"_s, u"#01 - ЁЖИК_1_0_5.jpg"_s}));
    QVERIFY(ok);
}

void TestPartnerText::unreadable()
{
    QTemporaryDir dir;
    // ok starts out true before each call, so each check shows that the failure set it to false.
    bool ok = true;
    QVERIFY(Text::readLinesAnyEncoding(dir.filePath(u"missing.txt"_s), &ok).isEmpty());
    QVERIFY(!ok);
    ok = true;
    // A folder path fails just as a missing file does.
    QVERIFY(Text::readLinesAnyEncoding(dir.path(), &ok).isEmpty());  // a folder
    QVERIFY(!ok);
}

QTEST_GUILESS_MAIN(TestPartnerText)
#include "tst_partnertext.moc"
