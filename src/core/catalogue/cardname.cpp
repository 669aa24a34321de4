#include "core/catalogue/cardname.h"

#include <QStringList>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

int rarityBit(quint8 rarity)
{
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
    return (letters ? 1 : 0) | (digits ? 2 : 0);
}

bool IsCardFileName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringList tokens = name.left(dot).split(u'_');
    if (tokens.size() != 4)
        return false;
    return ClassifyToken(tokens[0]) != 0 && ClassifyToken(tokens[1]) == 2 && ClassifyToken(tokens[2]) == 2
        && tokens[2].size() == 1 && ClassifyToken(tokens[3]) != 0;
}

bool isPlainCardName(QStringView name)
{
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':') && !name.contains(u".."_s);
}

quint8 RarityOf(const QString &text)
{
    if (text.contains(u"_0_"_s))
        return RarityCommon;
    if (text.contains(u"_1_"_s))
        return RarityRare;
    if (text.contains(u"_2_"_s))
        return RarityUnique;
    return RarityNone;
}

QString GameIdOf(const QString &name)
{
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
    QString t = QString::number(qint64(p)) + u' ';
    if (t.size() == 2)
        t.prepend(u'0');
    const qsizetype n = t.size();
    t[n - 1] = t[n - 2];
    t[n - 2] = u',';
    return u" ("_s + t + u"%)"_s;
}

}  // namespace Pictora
