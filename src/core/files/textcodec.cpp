#include "core/files/textcodec.h"

#include "core/files/savefailure.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <atomic>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace Pictora::Text {

namespace {

// Bytes 0x80 to 0xFF of Windows-1251, as the system's converter gives them (0x98, which the code
// page leaves unassigned, stays U+0098).
constexpr std::array<char16_t, 0x80> BuiltInHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0 А..З
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8 И..П
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0 Р..Ч
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8 Ш..Я
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0 а..з
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8 и..п
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0 р..ч
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8 ш..я
};

// Both directions of one single-byte code page, looked up a character at a time.
struct CodePageTables {
    // The character of every byte.
    QString characters;
    // The byte of every UTF-16 code unit, 0 for those the code page lacks (U+0000 is the only one
    // that maps to 0 and is handled apart).
    std::array<char, 0x10000> bytes{};

    explicit CodePageTables(const std::array<char16_t, 0x80> &highHalf) : characters(0x100, Qt::Uninitialized)
    {
        for (int b = 0; b < 0x80; ++b) {
            characters[b] = QChar(char16_t(b));
            bytes[b] = char(b);
        }
        for (int b = 0x80; b < 0x100; ++b) {
            const char16_t c = highHalf[b - 0x80];
            characters[b] = QChar(c);
            if (c != QChar::ReplacementCharacter)
                bytes[c] = char(b);
        }
    }
};

// The upper half as the system's converter decodes it, one byte at a time; nullopt when there is
// no converter or some byte does not give exactly one UTF-16 code unit.
std::optional<std::array<char16_t, 0x80>> systemHighHalf()
{
    QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    std::array<char16_t, 0x80> highHalf{};
    for (int b = 0x80; b < 0x100; ++b) {
        const QString c = decoder(QByteArray(1, char(b)));
        if (c.size() != 1 || decoder.hasError())
            return std::nullopt;
        highHalf[b - 0x80] = c.at(0).unicode();
    }
    return highHalf;
}

const CodePageTables &builtInTables()
{
    static const CodePageTables tables(BuiltInHighHalf);
    return tables;
}

const CodePageTables &startUpTables()
{
    static const CodePageTables *const tables = []() -> const CodePageTables * {
        if (const auto highHalf = systemHighHalf())
            return new CodePageTables(*highHalf);
        qCInfo(lcIo) << "no Windows-1251 converter in this Qt: the built-in table serves";
        return &builtInTables();
    }();
    return *tables;
}

std::atomic<bool> g_builtInForced = false;

const CodePageTables &tables()
{
    return g_builtInForced.load(std::memory_order_relaxed) ? builtInTables() : startUpTables();
}

}  // namespace

CodePage codePageInUse()
{
    return &tables() == &builtInTables() ? CodePage::BuiltIn : CodePage::System;
}

void useBuiltInCodePage(bool builtIn)
{
    g_builtInForced.store(builtIn, std::memory_order_relaxed);
}

const QChar *byteCharacters()
{
    return tables().characters.constData();
}

QString decode(const QByteArray &bytes)
{
    // A single-byte code page: one look-up a byte, without a decoder's set-up for every text.
    QString text(bytes.size(), Qt::Uninitialized);
    const QChar *characters = tables().characters.constData();
    QChar *out = text.data();
    for (const char b : bytes)
        *out++ = characters[uchar(b)];
    return text;
}

// A character the code page lacks becomes one "?" (a surrogate pair too): the readers of the
// program's files take "?" for any one character of a name, where the encoder's usual substitute
// byte would name nothing.
QByteArray encode(const QString &text)
{
    const std::array<char, 0x10000> &bytes = tables().bytes;
    QByteArray result(text.size(), Qt::Uninitialized);
    char *out = result.data();
    const QChar *c = text.constData();
    const QChar *end = c + text.size();
    for (; c != end; ++c) {
        const char16_t u = c->unicode();
        const char b = bytes[u];
        if (b != 0 || u == 0) {
            *out++ = b;
            continue;
        }
        if (c->isHighSurrogate() && c + 1 != end && (c + 1)->isLowSurrogate())
            ++c;
        *out++ = '?';
    }
    result.truncate(out - result.constData());
    return result;
}

QString asStored(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return decode(encode(text));
    }
    return text;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString joinLines(const QStringList &lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += u"\r\n"_s;
    }
    return text;
}

QStringList readLines(const QString &path, bool *ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return splitLines(decode(file.readAll()));
}

bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    return saveFile(path, encode(joinLines(lines)), error);
}

QString upper(const QString &text)
{
    // Most names are upper case already: share the text then instead of copying it.
    qsizetype i = 0;
    while (i < text.size() && upperChar(text.at(i)) == text.at(i))
        ++i;
    if (i == text.size())
        return text;
    QString result = text;
    QChar *data = result.data();
    for (; i < result.size(); ++i)
        data[i] = upperChar(data[i]);
    return result;
}

const std::array<char, 0x100> &upperStoredBytes()
{
    static const std::array<char, 0x100> table = [] {
        std::array<char, 0x100> bytes{};
        for (int b = 0; b < 0x100; ++b) {
            const QString upperCased = upper(decode(QByteArray(1, char(b))));
            const QByteArray stored = encode(upperCased);
            bytes[b] = stored.size() == 1 && decode(stored) == upperCased ? stored.at(0) : '\x01';
        }
        return bytes;
    }();
    return table;
}

void upperCaseLines(QStringList &lines)
{
    for (QString &line : lines)
        line = upper(line);
}

void upperCaseNames(QStringList &lines)
{
    for (QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            line = upper(line);
        else
            line = upper(line.left(eq)) + line.mid(eq);
    }
}

QString withLineFeeds(QString text)
{
    return text.replace(u'\r', u'\n');
}

bool isControlCharacter(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

bool hasControlCharacter(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), isControlCharacter);
}

QString trimControl(const QString &line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && line.at(end - 1).unicode() <= 0x20)
        --end;
    return line.mid(begin, end - begin);
}

QString nameOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

QString valueOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString valueFor(const QStringList &lines, const QString &key, bool *found)
{
    const QString wanted = upper(key);
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && upper(line.left(eq)) == wanted) {
            if (found)
                *found = true;
            return line.mid(eq + 1);
        }
    }
    if (found)
        *found = false;
    return {};
}

}  // namespace Pictora::Text
