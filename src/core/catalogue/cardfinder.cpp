/*
 * Builds a flat index of games, sets and cards from a Catalogue, and answers word queries against
 * it. build() must run before find(). It keeps each set's cards as a contiguous range [firstCard,
 * endCard) of m_cards. find() gives each query word one bit of a quint32. An entry matches when
 * the bits of its own text, ORed with those of its set and game, cover every word. Results are
 * collected per set so that the set heading can be written before its cards.
 */
#include "core/catalogue/cardfinder.h"

#include "core/catalogue/cardname.h"
#include "core/catalogue/catalogue.h"
#include "core/files/textcodec.h"

#include <QHash>
#include <algorithm>

namespace Pictora {

namespace {

// More words than this are not told apart; the rest of a query is ignored.
constexpr int MaxWords = 32;

// Only ASCII digits count; an empty word is not a number.
bool isNumber(QStringView word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The number a word of digits stands for; -1 when it is too long to be a card's number.
int numberValue(QStringView digits)
{
    // Leading zeros are dropped but one digit is kept: "007" becomes "7" and "000" becomes "0". At
    // most 9 digits then remain, so toInt cannot overflow.
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.mid(1);
    if (digits.size() > 9)
        return -1;
    return digits.toInt();
}

}  // namespace

QStringList CardFinder::words(const QString &query)
{
    // Any blank (a space, a tab or line break pasted in) separates words; a repeated word asks
    // nothing more.
    const QString upper = Text::upper(query);
    QStringList words;
    qsizetype start = -1;
    // The loop runs one step past the end and treats that position as a blank, so the last word is
    // closed too; "ab  cd" gives "AB", "CD".
    for (qsizetype i = 0; i <= upper.size(); ++i) {
        const bool blank = i == upper.size() || upper.at(i).isSpace();
        if (!blank && start < 0)
            start = i;
        if (blank && start >= 0) {
            const QString word = upper.mid(start, i - start);
            if (!words.contains(word))
                words.append(word);
            start = -1;
        }
    }
    // One bit of a quint32 mask per word, so there can be no more than 32.
    if (words.size() > MaxWords)
        words.resize(MaxWords);
    return words;
}

int CardFinder::numberOf(QStringView cardName)
{
    // "ABC_012_1_XY.JPG" gives the part "012" and so 12. A name with fewer than two "_" gives -1,
    // and so does an empty part as in "A__B", since isNumber rejects it.
    const qsizetype first = cardName.indexOf(u'_');
    if (first < 0)
        return -1;
    const qsizetype second = cardName.indexOf(u'_', first + 1);
    if (second < 0)
        return -1;
    const QStringView part = cardName.mid(first + 1, second - first - 1);
    return isNumber(part) ? numberValue(part) : -1;
}

void CardFinder::build(const Catalogue &catalogue)
{
    m_games.clear();
    m_sets.clear();
    m_cards.clear();
    QHash<QString, int> gameById;
    // Game lines are "id=name". A line without "=" or with an empty id is skipped, and for a
    // repeated id the first line wins.
    for (const QString &line : catalogue.gameList) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        GameEntry game{line.left(eq), line.mid(eq + 1), {}};
        if (gameById.contains(game.id))
            continue;
        game.upperName = Text::upper(game.name);
        gameById.insert(game.id, int(m_games.size()));
        m_games.append(game);
    }
    // Only a hint: the count includes lines whose name is empty, which are skipped below.
    m_cards.reserve(catalogue.cardCount());
    // An empty set list makes no SetEntry at all. setIndex keeps the catalogue's index, so the
    // slot in m_sets and the catalogue index can differ.
    for (int s = 0; s < catalogue.setLists.size(); ++s) {
        const QStringList &lines = catalogue.setLists.at(s);
        if (lines.isEmpty())
            continue;
        SetEntry set;
        set.setIndex = s;
        set.caption = lines.first();
        set.upperCaption = Text::upper(set.caption);
        set.firstCard = int(m_cards.size());
        const int setSlot = int(m_sets.size());
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            const qsizetype eq = line.indexOf(u'=');
            CardEntry card;
            // The card's name is the text before "=", or the whole line when it has none.
            card.name = eq < 0 ? line : line.left(eq);
            if (card.name.isEmpty())
                continue;
            card.number = numberOf(card.name);
            card.set = setSlot;
            // The set takes its game id from the first card that yields a non-empty one.
            if (set.gameId.isEmpty())
                set.gameId = GameIdOf(card.name);
            m_cards.append(std::move(card));
        }
        set.endCard = int(m_cards.size());
        set.game = gameById.value(set.gameId, -1);
        m_sets.append(std::move(set));
    }
}

quint32 CardFinder::gameMask(int game, const QString &gameId, const QStringList &words) const
{
    quint32 mask = 0;
    for (int w = 0; w < words.size(); ++w) {
        const QString &word = words.at(w);
        // A word matches a game when it is part of the upper-cased name, or when it equals the id
        // exactly.
        if ((game >= 0 && m_games.at(game).upperName.contains(word)) || (!gameId.isEmpty() && word == gameId))
            mask |= 1u << w;
    }
    return mask;
}

FindResults CardFinder::find(const QString &query, const Limits &limits) const
{
    FindResults results;
    const QStringList words = CardFinder::words(query);
    if (words.isEmpty())
        return results;
    // For 32 words, 1u << 32 would be undefined, so all bits are set directly. For 3 words, all is
    // 0b111.
    const quint32 all = words.size() == 32 ? ~0u : (1u << words.size()) - 1;
    // What each word asks of a card: the number it names, if it is one.
    QList<int> numbers;
    // This list runs parallel to words: -1 for a word that is not a number.
    for (const QString &word : words)
        numbers.append(isNumber(word) ? numberValue(word) : -1);

    for (int g = 0; g < m_games.size(); ++g) {
        if (gameMask(g, m_games.at(g).id, words) != all)
            continue;
        // Matching games are always counted, but only the first limits.games of them are listed.
        if (++results.games <= limits.games) {
            FindEntry entry;
            entry.kind = FindEntry::Game;
            entry.gameId = m_games.at(g).id;
            entry.text = m_games.at(g).name;
            results.entries.append(entry);
        }
    }

    int listedSets = 0;
    int listedCards = 0;
    QList<FindEntry> numbered;
    QList<FindEntry> others;
    for (const SetEntry &set : m_sets) {
        // The set's bits are those of its game, plus the words found in its caption.
        quint32 setMask = gameMask(set.game, set.gameId, words);
        for (int w = 0; w < words.size(); ++w) {
            if (set.upperCaption.contains(words.at(w)))
                setMask |= 1u << w;
        }
        numbered.clear();
        others.clear();
        for (int c = set.firstCard; c < set.endCard; ++c) {
            const CardEntry &card = m_cards.at(c);
            quint32 cardMask = 0;
            bool numberMatch = false;
            for (int w = 0; w < words.size(); ++w) {
                // A number word that equals the card's number sets numberMatch. Otherwise it can
                // still match as a substring of the name: "12" finds "X_112_1_Y" without
                // numberMatch.
                if (numbers.at(w) >= 0 && numbers.at(w) == card.number) {
                    cardMask |= 1u << w;
                    numberMatch = true;
                } else if (card.name.contains(words.at(w))) {
                    cardMask |= 1u << w;
                }
            }
            // cardMask == 0 drops cards that match only through their set. For the query "FOO 7",
            // a set whose caption has FOO gives setMask 0b01, and its card number 7 gives 0b10;
            // together they are all.
            if (cardMask == 0 || (cardMask | setMask) != all)
                continue;
            ++results.cards;
            // The limit counts the cards listed in earlier sets plus those pending in this set. A
            // card beyond it is still counted in results.cards and marks the result as cut.
            if (listedCards + numbered.size() + others.size() >= limits.cards) {
                results.cut = true;
                continue;
            }
            FindEntry entry;
            entry.kind = FindEntry::Card;
            entry.setIndex = set.setIndex;
            entry.gameId = GameIdOf(card.name);
            entry.cardName = card.name;
            entry.text = card.name;
            entry.numberMatch = numberMatch;
            (numberMatch ? numbered : others).append(entry);
        }
        // results.sets counts only sets that match by themselves, not sets listed because some of
        // their cards matched.
        const bool setMatches = setMask == all;
        if (setMatches)
            ++results.sets;
        if (!setMatches && numbered.isEmpty() && others.isEmpty())
            continue;
        // Once the set limit is reached, this set's pending cards are dropped unlisted, although
        // results.cards already counted them.
        if (listedSets >= limits.sets) {
            results.cut = true;
            continue;
        }
        ++listedSets;
        FindEntry heading;
        heading.kind = FindEntry::Set;
        heading.setIndex = set.setIndex;
        heading.gameId = set.gameId;
        heading.text = set.caption;
        if (set.game >= 0)
            heading.gameName = m_games.at(set.game).name;
        results.entries.append(heading);
        // Cards whose number was asked for come before the others within the set.
        results.entries.append(numbered);
        results.entries.append(others);
        listedCards += int(numbered.size() + others.size());
    }
    return results;
}

}  // namespace Pictora
