#include "core/files/typedname.h"

#include "core/files/textcodec.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora::Text {

namespace {

// Characters that end a line or stand for a gap between words.
bool isBreak(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isGap(char16_t c)
{
    return c == u' ' || isBreak(c) || isControlCharacter(c);
}

// Characters a hint cannot show by themselves: blanks, marks that sit on a neighbour, formats.
bool isInvisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return false;
    }
}

}  // namespace

QString cleanTypedName(const QString &name, qsizetype *cursor)
{
    const qsizetype n = name.size();
    qsizetype i = 0;
    while (i < n && !isBreak(name.at(i).unicode()) && !isControlCharacter(name.at(i)))
        ++i;
    if (i == n)
        return name;
    // The blanks before it belong to the run that starts there.
    while (i > 0 && name.at(i - 1) == u' ')
        --i;

    const qsizetype at = cursor ? *cursor : -1;
    qsizetype newAt = at;
    QString out = name.left(i);
    while (i < n) {
        const char16_t c = name.at(i).unicode();
        if (!isGap(c)) {
            if (i == at)
                newAt = out.size();
            out += QChar(c);
            ++i;
            continue;
        }
        // A run of blanks and control characters: one space when it holds a break (none at the
        // ends), else its blanks.
        const qsizetype start = i;
        bool hasBreak = false;
        while (i < n && isGap(name.at(i).unicode())) {
            hasBreak = hasBreak || isBreak(name.at(i).unicode());
            ++i;
        }
        if (at == start)
            newAt = out.size();
        if (hasBreak) {
            if (start > 0 && i < n)
                out += u' ';
            if (at > start && at < i)
                newAt = out.size();
            continue;
        }
        for (qsizetype k = start; k < i; ++k) {
            if (k == at)
                newAt = out.size();
            if (name.at(k) == u' ')
                out += u' ';
        }
    }
    if (cursor) {
        // Positions past a dropped character move back with the text that followed it.
        if (at >= n)
            newAt = out.size();
        *cursor = newAt;
    }
    return out;
}

QStringList unencodableChars(const QString &text)
{
    QStringList chars;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text.at(i).unicode() < 0x80)
            continue;
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString c = text.mid(i, length);
        i += length - 1;
        if (encode(c) == "?" && !chars.contains(c))
            chars.append(c);
    }
    return chars;
}

QString codePageWarning(const QString &text)
{
    constexpr qsizetype MaxListed = 10;
    const QStringList chars = unencodableChars(text);
    if (chars.isEmpty())
        return {};
    QStringList shown;
    for (const QString &c : chars.mid(0, MaxListed)) {
        const char32_t code = c.size() == 2 ? QChar::surrogateToUcs4(c.at(0), c.at(1)) : c.at(0).unicode();
        shown.append(isInvisible(code) ? u"U+%1"_s.arg(uint(code), 4, 16, QChar(u'0')).toUpper() : c);
    }
    if (chars.size() > MaxListed)
        shown.append(u"…"_s);
    return u"Символы, которых нет в кодировке Windows-1251, будут сохранены как «?»: "_s + shown.join(u' ');
}

}  // namespace Pictora::Text
