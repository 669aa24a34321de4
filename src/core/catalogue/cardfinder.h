#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <climits>

namespace Pictora {

struct Catalogue;

// One line of the find results, in the order they are shown.
struct FindEntry {
    enum Kind { Game, Set, Card };
    Kind kind = Set;
    int setIndex = -1;  // Set and Card entries: the set, an index into Catalogue::setLists
    QString gameId;     // Game entries: the game; Set and Card entries: their game, if any
    QString cardName;   // Card entries: the card's file name (upper case)
    QString text;       // what the list shows: the game's name, the set's caption, the file name
    QString gameName;   // Set entries: the name of the set's game, empty when it has none
    // Card entries: the query's number is the card's own number, not only a part of its name.
    bool numberMatch = false;
};

// What a query found. Cards beyond the limit are counted but not listed.
struct FindResults {
    QList<FindEntry> entries;
    int games = 0;
    int sets = 0;   // sets whose caption (or game) matched
    int cards = 0;  // every matching card, also those not listed
    bool cut = false;
};

// How many lines of each kind a find lists at most; what goes beyond is counted, not listed.
struct FindLimits {
    int cards = 200;
    int sets = 100;
    int games = 50;
    static FindLimits none() { return {INT_MAX, INT_MAX, INT_MAX}; }
};

// The catalogue's index for "find": sets by caption, games by name, cards by file name and
// number. A query is split into words; every word has to be found, without regard to the case of
// Latin and Cyrillic letters:
//  - a game matches when each word is part of its name, or is its id;
//  - a set matches when each word is part of its caption or of its game's name, or is its game's
//    id;
//  - a card matches when each word is part of its file name, is its number (leading zeros
//    aside), or matches its set as above, and at least one word is of the card itself (a query
//    that only names a set lists the set, not all of its cards).
// The results are the matching games, then by set in catalogue order: the set (as a heading
// when only its cards matched), then its cards, those with the number asked for first.
class CardFinder
{
public:
    using Limits = FindLimits;

    // Indexes the catalogue as it is now; build again after the catalogue was loaded again.
    void build(const Catalogue &catalogue);
    bool isEmpty() const { return m_cards.isEmpty() && m_games.isEmpty(); }
    int cardCount() const { return int(m_cards.size()); }

    FindResults find(const QString &query, const Limits &limits = {}) const;

    // The words of a query, upper-cased; empty for a blank query.
    static QStringList words(const QString &query);
    // The card's number: its second part (between the first and second "_"); -1 when it has none.
    static int numberOf(QStringView cardName);

private:
    struct GameEntry {
        QString id;
        QString name;
        QString upperName;
    };
    struct SetEntry {
        int setIndex = -1;
        QString caption;
        QString upperCaption;
        QString gameId;
        int game = -1;  // into m_games, -1 when the game list lacks it
        int firstCard = 0;
        int endCard = 0;
    };
    struct CardEntry {
        QString name;
        int number = -1;
        int set = 0;  // into m_sets
    };

    // Which words (bits) the game's name or id holds.
    quint32 gameMask(int game, const QString &gameId, const QStringList &words) const;

    QList<GameEntry> m_games;
    QList<SetEntry> m_sets;
    QList<CardEntry> m_cards;
};

}  // namespace Pictora
