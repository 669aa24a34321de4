/*
 * Stateless helpers that read card file names: rarity and its filter bit and label, the character
 * classes of name tokens, the T1_T2_T3_T4 grammar, the path check, the game id, and the percentage
 * text for completeness counts.
 */
#include "core/catalogue/cardname.h"

#include <QStringList>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

int rarityBit(quint8 rarity)
{
    // Rarities 0, 1 and 2 map to bits 1, 2 and 4; rarity 1 gives 2. RarityNone (255) and any other
    // value give 0.
    return rarity <= RarityUnique ? (1 << rarity) : 0;
}

QString rarityName(quint8 rarity)
{
    switch (rarity) {
    case RarityCommon:
        return u"Обычные"_s;
    case RarityRare:
        return u"Редкие"_s;
    case RarityUnique:
        return u"Уникальные"_s;
    default:
        return {};
    }
}

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLetter(QChar c)
{
    // Lower-case Latin letters are not letters here, so a name has to be upper-cased before it is
    // classified.
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return true;
    switch (u) {
    case u'!':
    case u'#':
    case u'$':
    case u'(':
    case u')':
    case u'@':
        return true;
    default:
        break;
    }
    return u >= 0x0410 && u <= 0x044F;  // А..я, without Ё and ё
}

}  // namespace

int ClassifyToken(const QString &token)
{
    if (token.isEmpty())
        return 0;
    bool letters = false;
    bool digits = false;
    for (const QChar c : token) {
        if (isDigit(c))
            digits = true;
        else if (isLetter(c))
            letters = true;
        else
            return 0;
    }
    // "AB12" gives 3, "12" gives 2, and "ab" gives 0, because lower-case Latin is of neither
    // class.
    return (letters ? 1 : 0) | (digits ? 2 : 0);
}

bool IsCardFileName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // Only the text before the last "." is split. "ABC_012_1_XY.JPG" gives ABC, 012, 1 and XY and
    // passes. "A_1_12_B.JPG" fails, since its third token has two characters.
    const QStringList tokens = name.left(dot).split(u'_');
    if (tokens.size() != 4)
        return false;
    return ClassifyToken(tokens[0]) != 0 && ClassifyToken(tokens[1]) == 2 && ClassifyToken(tokens[2]) == 2
        && tokens[2].size() == 1 && ClassifyToken(tokens[3]) != 0;
}

bool isPlainCardName(QStringView name)
{
    // One pass: this runs for every card line of the database.
    bool afterDot = false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // afterDot remembers whether the previous character was a dot: "a..b" is refused, while
        // "a.b.c" passes.
        if (u == u'/' || u == u'\\' || u == u':' || (u == u'.' && afterDot))
            return false;
        afterDot = u == u'.';
    }
    return true;
}

quint8 RarityOf(QStringView text)
{
    // One pass over the text; "_0_" anywhere wins over "_1_", which wins over "_2_".
    quint8 found = RarityNone;
    const QChar *data = text.data();
    // The bound i + 2 < size keeps data[i + 2] inside the text. "_0_" returns at once; "_1_" and
    // "_2_" keep the minimum, so "X_2_Y_1_Z" gives rare (1) whatever the order.
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        if (data[i] != u'_' || data[i + 2] != u'_')
            continue;
        const char16_t digit = data[i + 1].unicode();
        if (digit == u'0')
            return RarityCommon;
        if (digit == u'1' || digit == u'2')
            found = qMin<quint8>(found, quint8(digit - u'0'));
    }
    return found;
}

QString GameIdOf(const QString &name)
{
    // When the name has no "_", lastIndexOf gives -1 and the tail is the whole name.
    // "ABC_1_2_XY.JPG" gives "XY".
    const QString tail = name.mid(name.lastIndexOf(u'_') + 1);
    const qsizetype dot = tail.indexOf(u'.');
    return dot < 0 ? QString() : tail.left(dot);
}

QString PercentText(qint32 owned, qint32 total)
{
    // Equal counts, and a total of 0 that would divide by zero, read as complete.
    if (owned == total || total == 0)
        return u" (100%)"_s;
    // nearbyint rounds halves to the nearest even integer in the default rounding mode.
    const double p = std::nearbyint(double(owned) / double(total) * 1000.0);
    // A trailing space makes room to shift the last digit right and put the comma before it: "333
    // " becomes "33,3". A single digit is padded first: 5 becomes "05 " and then "0,5".
    QString t = QString::number(qint64(p)) + u' ';
    if (t.size() == 2)
        t.prepend(u'0');
    const qsizetype n = t.size();
    t[n - 1] = t[n - 2];
    t[n - 2] = u',';
    return u" ("_s + t + u"%)"_s;
}

}  // namespace Pictora
