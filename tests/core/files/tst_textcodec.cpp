/*
 * Checks the Text functions that move names and lines between QString and Windows-1251 bytes:
 * encoding and decoding, cleaning a typed name while keeping its cursor, spotting control
 * characters, listing characters the code page lacks, and writing lines to disk. Each slot reads
 * one data row and compares a single Text call with the expected value. Which code page is used is
 * global state. initTestCase may switch the whole run to the built-in table, and the built-in
 * table tests switch it on only briefly, setting it back from the same environment variable so
 * later rows run as the run began.
 */
#include "core/files/textcodec.h"
#include "core/files/typedname.h"

#include "common/testsupport.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Windows-1251 on disk: what it holds goes through unchanged, anything else becomes "?".
class TestTextCodec : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void encode_data();
    void encode();
    void cleanTypedName_data();
    void cleanTypedName();
    void controlCharacter_data();
    void controlCharacter();
    void unencodableChars_data();
    void unencodableChars();
    void writeLines();
    void decodeEveryByte_data();
    void decodeEveryByte();
    void builtInTableDecodes_data();
    void builtInTableDecodes();
    void builtInTableEncodes_data();
    void builtInTableEncodes();
};

// The run with PICTORA_TEST_CODEPAGE=builtin converts everything with the program's own table, as
// on a system without a Windows-1251 converter.
void TestTextCodec::initTestCase()
{
    // Only the exact value "builtin" selects the program's table; the QCOMPARE after it confirms
    // the switch took effect.
    if (qgetenv("PICTORA_TEST_CODEPAGE") == "builtin") {
        Text::useBuiltInCodePage(true);
        QCOMPARE(Text::codePageInUse(), Text::CodePage::BuiltIn);
    }
}

void TestTextCodec::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << u"Cards\\A_1_0_5.JPG"_s << QByteArray("Cards\\A_1_0_5.JPG");
    QTest::newRow("cyrillic") << u"Ёлка Яя"_s << QByteArray("\xA8\xEB\xEA\xE0 \xDF\xFF");
    QTest::newRow("signs of the code page") << u"№ «» €"_s << QByteArray("\xB9 \xAB\xBB \x88");
    // A character outside the code page turns into exactly one "?", and its neighbours are
    // unchanged.
    QTest::newRow("accent") << u"Café"_s << QByteArray("Caf?");
    QTest::newRow("umlaut") << u"Müller"_s << QByteArray("M?ller");
    QTest::newRow("chinese") << u"中文/卡"_s
                             << QByteArray("??"
                                           "/?");
    // An emoji is two UTF-16 code units, yet it still yields a single "?", because replacement
    // counts code points.
    QTest::newRow("emoji, one per code point") << u"a😀b🃏"_s << QByteArray("a?b?");
    // A high surrogate with no low one after it becomes "?" without swallowing the "x" that
    // follows.
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + u'x' << QByteArray("?x");
}

void TestTextCodec::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Text::encode(text), bytes);
    // The round trip is only checked when nothing was replaced, since a "?" cannot decode back to
    // the character it stands for.
    if (!bytes.contains('?'))
        QCOMPARE(Text::decode(bytes), text);
    // asStored shows what the text will read as after it is saved and loaded again.
    QCOMPARE(Text::asStored(text), Text::decode(bytes));
}

// A name pasted from a chat or a document: line breaks and tabs become one space between words,
// other control characters go, and the cursor stays where it was in the text.
void TestTextCodec::cleanTypedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<int>("cleanedCursor");
    QTest::newRow("plain") << u"Мои сеты"_s << 3 << u"Мои сеты"_s << 3;
    QTest::newRow("LF") << u"Сеты\nиз чата"_s << 0 << u"Сеты из чата"_s << 0;
    // The string has 13 units. The CR LF pair becomes one space, so a cursor at the end moves from
    // 13 to 12.
    QTest::newRow("CR LF") << u"Сеты\r\nиз чата"_s << 13 << u"Сеты из чата"_s << 12;
    QTest::newRow("CR") << u"Сеты\rиз чата"_s << 12 << u"Сеты из чата"_s << 12;
    QTest::newRow("tab") << u"A\tB"_s << 2 << u"A B"_s << 2;
    // Four break characters, from index 1 to 5, collapse into one space. The cursor at 6, just
    // before B, lands at 2.
    QTest::newRow("blank lines") << u"A\r\n\r\n\nB"_s << 6 << u"A B"_s << 2;
    QTest::newRow("break with blanks around") << u"A  \r\n B"_s << 1 << u"A B"_s << 1;
    QTest::newRow("cursor inside the break") << u"A\r\nB"_s << 2 << u"A B"_s << 2;
    // Breaks at either end vanish, along with the blank beside them. The cursor at the end (9)
    // becomes the new length, 4.
    QTest::newRow("breaks at either end") << u"\r\n Name\r\n"_s << 9 << u"Name"_s << 4;
    QTest::newRow("only breaks") << u"\n\r\n\t"_s << 4 << QString() << 0;
    QTest::newRow("blanks stay") << u" A  B "_s << 6 << u" A  B "_s << 6;
    // Nine units lose four controls (C0, ESC, DEL and a C1 code), so the end cursor goes from 9 to
    // 5.
    QTest::newRow("other controls dropped") << u"A\x01" "B\x1B" "C\x7F" "D\u0090" "E"_s << 9 << u"ABCDE"_s << 5;
    QTest::newRow("NUL") << u"A"_s + QChar(0) + u"B"_s << 2 << u"AB"_s << 1;
    // The BELs beside the LF are dropped and do not stop the break from becoming a single space.
    // The cursor moves from 5 to 3.
    QTest::newRow("control next to a break") << u"A\x07\n\x07" "B"_s << 5 << u"A B"_s << 3;
    QTest::newRow("other line ends") << u"A\vB\fC\u0085" "D\u2028" "E\u2029" "F"_s << 11 << u"A B C D E F"_s << 11;
    QTest::newRow("no-break space and signs stay") << u"№\u00A0«1»"_s << 5 << u"№\u00A0«1»"_s << 5;
}

void TestTextCodec::cleanTypedName()
{
    QFETCH(QString, name);
    QFETCH(int, cursor);
    QFETCH(QString, cleaned);
    QFETCH(int, cleanedCursor);
    // at is both input and output: it goes in as the cursor in name and comes back as its position
    // in the cleaned text.
    qsizetype at = cursor;
    QCOMPARE(Text::cleanTypedName(name, &at), cleaned);
    QCOMPARE(at, qsizetype(cleanedCursor));
    // The overload without a cursor must give the same text. Cleaning it a second time must change
    // nothing.
    QCOMPARE(Text::cleanTypedName(name), cleaned);
    QCOMPARE(Text::cleanTypedName(cleaned), cleaned);
}

// What a name field warns of: the characters that would be stored as "?".
void TestTextCodec::controlCharacter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("control");
    QTest::newRow("NUL") << 0x00 << true;
    QTest::newRow("tab") << 0x09 << true;
    QTest::newRow("LF") << 0x0A << true;
    QTest::newRow("unit separator") << 0x1F << true;
    QTest::newRow("space") << 0x20 << false;
    QTest::newRow("tilde") << 0x7E << false;
    QTest::newRow("DEL") << 0x7F << true;
    QTest::newRow("first C1") << 0x80 << true;
    QTest::newRow("NEL") << 0x85 << true;
    QTest::newRow("last C1") << 0x9F << true;
    QTest::newRow("no-break space") << 0xA0 << false;
    QTest::newRow("Cyrillic") << 0x0416 << false;
    // U+2028 does not count as a control here, even though cleanTypedName turns it into a space.
    QTest::newRow("line separator") << 0x2028 << false;
}

// The one rule for names the program's line-based files cannot keep.
void TestTextCodec::controlCharacter()
{
    QFETCH(int, code);
    QFETCH(bool, control);
    const QChar c{char16_t(code)};
    QCOMPARE(Text::isControlCharacter(c), control);
    // The same check is made with the character inside a longer name and then on its own.
    QCOMPARE(Text::hasControlCharacter(u"Имя"_s + c + u".jpg"_s), control);
    QCOMPARE(Text::hasControlCharacter(QString(c)), control);
}

void TestTextCodec::unencodableChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("chars");
    QTest::addColumn<QString>("listed");  // after the warning's colon
    QTest::newRow("empty") << QString() << QStringList() << QString();
    // "?" and the code page's own signs are encodable, so none of them is listed.
    QTest::newRow("the code page's own") << u"Коллекция №1 «€» Ёё ?"_s << QStringList() << QString();
    QTest::newRow("accents") << u"Café Müller éé"_s << QStringList{u"é"_s, u"ü"_s} << u"é ü"_s;
    // Each character is listed once, in order of first appearance; the repeated one is not listed
    // twice.
    QTest::newRow("symbols, each once") << u"Мои ☺ сеты ☺😀"_s << QStringList{u"☺"_s, u"😀"_s} << u"☺ 😀"_s;
    QTest::newRow("chinese") << u"中文"_s << QStringList{u"中"_s, u"文"_s} << u"中 文"_s;
    // Characters that cannot be seen, such as a zero-width space or a combining accent, are shown
    // by code as U+XXXX.
    QTest::newRow("invisible by code") << u"A\u200BB\u0301"_s << QStringList{u"\u200B"_s, u"\u0301"_s}
                                       << u"U+200B U+0301"_s;
    // unencodableChars returns all twelve, but the warning shows only the first ten and then "…".
    QTest::newRow("ten listed at most") << u"ĀāĂăĄąĆćĈĉĊċ"_s
                                        << QStringList{u"Ā"_s, u"ā"_s, u"Ă"_s, u"ă"_s, u"Ą"_s, u"ą"_s,
                                                       u"Ć"_s, u"ć"_s, u"Ĉ"_s, u"ĉ"_s, u"Ċ"_s, u"ċ"_s}
                                        << u"Ā ā Ă ă Ą ą Ć ć Ĉ ĉ …"_s;
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << QStringList{QString(QChar(0xD83D))} << u"U+D83D"_s;
}

void TestTextCodec::unencodableChars()
{
    QFETCH(QString, text);
    QFETCH(QStringList, chars);
    QFETCH(QString, listed);
    QCOMPARE(Text::unencodableChars(text), chars);
    const QString warning = Text::codePageWarning(text);
    // An empty list means no warning at all, not a warning with nothing after the colon.
    if (chars.isEmpty())
        QVERIFY(warning.isEmpty());
    else
        QCOMPARE(warning, u"Символы, которых нет в кодировке Windows-1251, будут сохранены как «?»: "_s + listed);
}

void TestTextCodec::writeLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Log.txt"_s);
    // Each line, including the last one, ends in CR LF, and Latin accents become "?" just as
    // encode makes them.
    QVERIFY(Text::writeLines(path, {u"Коллекция José"_s, u"Müller\\X_1_0_5.JPG"_s}));
    const QByteArray bytes = TestSupport::readFile(path);
    QCOMPARE(bytes, QByteArray("\xCA\xEE\xEB\xEB\xE5\xEA\xF6\xE8\xFF Jos?\r\nM?ller\\X_1_0_5.JPG\r\n"));
    QVERIFY(!bytes.contains('\x1A'));
}

// Every byte is read as the system's Windows-1251 decoder reads it, alone or among others.
void TestTextCodec::decodeEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray all;
    // All 256 byte values in order. The reversed copy shows the result does not depend on which
    // bytes came before.
    for (int b = 0; b < 0x100; ++b)
        all.append(char(b));
    QByteArray backwards = all;
    std::reverse(backwards.begin(), backwards.end());
    QTest::newRow("every byte") << all;
    QTest::newRow("every byte, backwards") << backwards;
    QTest::newRow("a name and a line break") << QByteArray("\xC8\xE7\xE1\xF0\xE0\xED\xED\xEE\xE5\r\nA.JPG=0A");
    QTest::newRow("empty") << QByteArray();
    // Eight rows, 0x80, 0x90 up to 0xF0, each a high byte decoded with no neighbours.
    for (int b = 0x80; b < 0x100; b += 0x10)
        QTest::addRow("byte %02X alone", b) << QByteArray(1, char(b));
}

void TestTextCodec::decodeEveryByte()
{
    QFETCH(QByteArray, bytes);
    QStringDecoder decoder("windows-1251");
    QCOMPARE(Text::decode(bytes), QString(decoder(bytes)));
}

// The program's own table reads every byte as the system's converter does.
void TestTextCodec::builtInTableDecodes_data()
{
    // Reuses the same rows, so both decoders are tested on identical input.
    decodeEveryByte_data();
}

void TestTextCodec::builtInTableDecodes()
{
    QFETCH(QByteArray, bytes);
    QStringDecoder decoder("windows-1251");
    // Unlike decodeEveryByte, this comparison skips when Qt lacks the converter, since there would
    // be nothing to compare the table with.
    if (!decoder.isValid())
        QSKIP("This Qt has no Windows-1251 converter to compare with");
    const QString system = decoder(bytes);
    Text::useBuiltInCodePage(true);
    const QString builtIn = Text::decode(bytes);
    const Text::CodePage inUse = Text::codePageInUse();
    // The setting is restored before any QCOMPARE, because a failing compare returns early and
    // would otherwise leave the built-in table on for later tests.
    Text::useBuiltInCodePage(qgetenv("PICTORA_TEST_CODEPAGE") == "builtin");
    QCOMPARE(inUse, Text::CodePage::BuiltIn);
    QCOMPARE(builtIn, system);
}

// Every character the code page has gets the system converter's byte back; any other becomes
// one "?", as with the system's tables.
void TestTextCodec::builtInTableEncodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Stateless, so each single byte is decoded on its own with nothing carried between calls.
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    // Byte 0 is skipped because it gets its own NUL row below.
    for (int b = 1; b < 0x100; ++b) {
        const QString c = decoder.isValid() ? decoder(QByteArray(1, char(b))) : QString();
        // A byte that decodes to the replacement character or to more than one unit gets no row,
        // because it is unassigned in the code page. Each row is named by the code point.
        if (c.size() == 1 && c.at(0) != QChar::ReplacementCharacter)
            QTest::addRow("U+%04X", c.at(0).unicode()) << c << QByteArray(1, char(b));
    }
    QTest::newRow("NUL") << QString(QChar(0)) << QByteArray(1, '\0');
    QTest::newRow("a name") << u"Ёлка №1 «€»"_s << QByteArray("\xA8\xEB\xEA\xE0 \xB9" "1 \xAB\x88\xBB");
    QTest::newRow("Latin accents") << u"Café Müller"_s << QByteArray("Caf? M?ller");
    // Nineteen Latin-1 characters give nineteen "?", one for each.
    QTest::newRow("Latin-1 signs the code page lacks") << u"¡¢£¥¨ª¯²³´¸¹º¼½¾¿×÷"_s << QByteArray(19, '?');
    QTest::newRow("Greek and Armenian") << u"Ωա"_s << QByteArray("??");
    QTest::newRow("Cyrillic outside the code page") << u"ӘҚҒ"_s << QByteArray("???");
    QTest::newRow("chinese") << u"中文"_s << QByteArray("??");
    QTest::newRow("emoji, one per code point") << u"a😀b"_s << QByteArray("a?b");
    // Two lone surrogates, the low one first, each give their own "?".
    QTest::newRow("lone surrogates") << QString(QChar(0xDC00)) + QChar(0xD83D) << QByteArray("??");
    QTest::newRow("replacement character") << QString(QChar::ReplacementCharacter) << QByteArray("?");
    // U+FFFF, the highest UTF-16 code unit, is still replaced by a single "?".
    QTest::newRow("last code unit") << QString(QChar(0xFFFF)) << QByteArray("?");
}

void TestTextCodec::builtInTableEncodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    Text::useBuiltInCodePage(true);
    const QByteArray builtIn = Text::encode(text);
    Text::useBuiltInCodePage(qgetenv("PICTORA_TEST_CODEPAGE") == "builtin");
    QCOMPARE(builtIn, bytes);
    // encode is also checked under whichever code page this run uses, so both paths must produce
    // the same bytes.
    QCOMPARE(Text::encode(text), bytes);
}

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
