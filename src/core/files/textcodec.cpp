#include "core/files/textcodec.h"

#include "core/files/savefailure.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace Pictora::Text {

namespace {

// The character of every Windows-1251 byte, as the system's decoder gives it, taken one byte at
// a time once; empty when some byte does not give exactly one UTF-16 code unit.
const QString &byteTable()
{
    static const QString table = [] {
        QString characters(0x100, Qt::Uninitialized);
        QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
        for (int b = 0; b < 0x100; ++b) {
            const QString c = decoder(QByteArray(1, char(b)));
            if (c.size() != 1)
                return QString();
            characters[b] = c.at(0);
        }
        return characters;
    }();
    return table;
}

}  // namespace

const QChar *byteCharacters()
{
    const QString &table = byteTable();
    return table.isEmpty() ? nullptr : table.constData();
}

QString decode(const QByteArray &bytes)
{
    // A single-byte code page: one look-up a byte, without a decoder's set-up for every text.
    const QString &table = byteTable();
    if (table.isEmpty()) {
        QStringDecoder decoder("windows-1251");
        return decoder(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    const QChar *characters = table.constData();
    QChar *out = text.data();
    for (const char b : bytes)
        *out++ = characters[uchar(b)];
    return text;
}

namespace {

// The Windows-1251 byte of every UTF-16 code unit, 0 for those the code page lacks (U+0000 is
// the only one that maps to 0 and is handled apart).
const std::array<char, 0x10000> &codePageBytes()
{
    static const std::array<char, 0x10000> table = [] {
        std::array<char, 0x10000> bytes{};
        for (int b = 1; b < 0x80; ++b)
            bytes[b] = char(b);
        QStringDecoder decoder("windows-1251");
        for (int b = 0x80; b < 0x100; ++b) {
            const QString c = decoder(QByteArray(1, char(b)));
            if (c.size() == 1 && c.at(0) != QChar::ReplacementCharacter)
                bytes[c.at(0).unicode()] = char(b);
        }
        return bytes;
    }();
    return table;
}

}  // namespace

// A character the code page lacks becomes one "?" (a surrogate pair too): the readers of the
// program's files take "?" for any one character of a name, where the encoder's usual substitute
// byte would name nothing.
QByteArray encode(const QString &text)
{
    const std::array<char, 0x10000> &bytes = codePageBytes();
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
