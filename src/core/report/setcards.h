#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

struct ReportOptions;
struct ReportSetEntry;

// One card of a set as the report sees it.
struct SetCard {
    int number = 0;  // its place in the set, from 1
    QString name;    // the catalogue's file name
    QString crc;     // what the set line holds after "=", empty when nothing
    int rarity = 0;  // 0 common, 1 rare, 2 unique, as Report::rarityOf decides
    bool owned = false;
};

// The cards of one set, in the set's order.
struct SetCards {
    QString caption;
    QList<SetCard> cards;
};

// The found card files as the report matches them against the sets: one found file stands for
// one catalogue card at most, the first one that asks for it.
class OwnedCards
{
public:
    explicit OwnedCards(const QStringList &foundCards);

    // The cards of a set list (caption first, then "NAME=CRC" lines), each marked owned while a
    // found file of its name is left.
    QList<SetCard> take(const QStringList &set);

private:
    QHash<QString, int> m_found;
};

namespace Report {

// The cards of the checked entries, in the entries' order, matched as the report matches them:
// the first set of a caption; a caption without a set gives an empty list.
QList<SetCards> cardsBySet(const QList<QStringList> &setLists, const QStringList &foundCards,
                           const QList<ReportSetEntry> &entries);

// The cards a report of these options lists (its kind and rarities), set by set; a set that lists
// none is left out, as the report's automatic selection leaves it out.
QList<SetCards> listedCards(const QList<SetCards> &bySet, const ReportOptions &options);

}  // namespace Report

}  // namespace Pictora
