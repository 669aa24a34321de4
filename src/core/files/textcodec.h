#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace Pictora {

// Text on disk is Windows-1251 with CR LF line ends; in memory it is QString.
// These helpers are the one place where the two meet.
namespace Text {

// Windows-1251 comes from the system's converter (Qt's, through ICU) when it has one. A Qt built
// without ICU lacks it; the program's own table, which gives the same characters, serves then.
// The choice is made once, at the first text converted.
enum class CodePage { System, BuiltIn };
CodePage codePageInUse();
// Converts with the program's own table from now on (or again with the start-up choice). For
// tests: call it while no other thread converts text.
void useBuiltInCodePage(bool builtIn);

QString decode(const QByteArray &bytes);
// The character of every Windows-1251 byte, as decode gives it, for code that reads bytes one at
// a time; never null (the built-in table serves where the system has no converter).
const QChar *byteCharacters();
QByteArray encode(const QString &text);
// The text as a Windows-1251 file gives it back: "?" for each character the code page lacks.
QString asStored(const QString &text);

// Splits at CR LF, CR or LF. A final line end does not start an empty line.
QStringList splitLines(const QString &text);
// Each line followed by CR LF.
QString joinLines(const QStringList &lines);

// The program's own messages break their lines with a lone CR, as its files do; a screen or a
// terminal wants LF. Every CR becomes LF.
QString withLineFeeds(QString text);

// Reads a whole Windows-1251 text file into lines; nullopt-like: ok is false when it cannot be read.
QStringList readLines(const QString &path, bool *ok = nullptr);
// Writes lines with CR LF through a temporary file and a rename, so a crash never leaves a torn file.
bool writeLines(const QString &path, const QStringList &lines, QString *error = nullptr);

// Upper-cases like the Windows ANSI code page does: Latin and Cyrillic letters, nothing that
// would leave the code page (so the result always encodes back to the same number of bytes).
QString upper(const QString &text);
inline QChar upperChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 0x20)) : c;
    if (u >= 0x0430 && u <= 0x044F)  // а..я
        return QChar(char16_t(u - 0x20));
    if (u >= 0x0450 && u <= 0x045F)  // ѐ..џ: ё, ђ, ѓ, є, ѕ, і, ї, ј, љ, њ, ћ, ќ, ў, џ
        return QChar(char16_t(u - 0x50));
    if (u == 0x0491)  // ґ
        return QChar(char16_t(0x0490));
    return c;
}
// upper as a Windows-1251 text keeps it, a byte at a time: for every byte, the byte of its
// character upper-cased, or 0x01 where that character would not read back as itself. The walk
// never finds a name with a control character, so such a byte matches none.
const std::array<char, 0x100> &upperStoredBytes();
// Every line upper-cased.
void upperCaseLines(QStringList &lines);
// A line with "=" gets the part before the first "=" upper-cased, the rest kept.
void upperCaseNames(QStringList &lines);

// A control character: C0 (below U+0020), DEL or C1 (U+0080 to U+009F). The program's files keep
// one name a line, so a file, a folder or a picture whose name holds one is refused or skipped.
bool isControlCharacter(QChar c);
bool hasControlCharacter(QStringView text);

// Without the blanks and control characters (up to U+0020) at either end; other spaces, such as
// a no-break space, stay.
QString trimControl(const QString &line);

// The part of "key=value" before / after the first "=" (the whole line / empty when there is none).
QString nameOf(const QString &line);
QString valueOf(const QString &line);
// Value of the first line whose name equals key, compared case-insensitively; empty when absent.
QString valueFor(const QStringList &lines, const QString &key, bool *found = nullptr);

}  // namespace Text
}  // namespace Pictora
