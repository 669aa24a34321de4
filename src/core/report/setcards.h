#pragma once

#include "core/scan/stringindex.h"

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

// The found card files as the report and the exchange match them against the sets: one found file
// stands for one catalogue card at most, the first one that asks for it. The table keeps views of
// the found paths: they must live, unchanged, as long as it does.
class OwnedCards
{
public:
    explicit OwnedCards(const QStringList &foundCards);

    // True when a found file of this name is left; that file is then used up.
    bool take(QStringView name);
    // The cards of a set list (caption first, then "NAME=CRC" lines), each marked owned when a
    // found file of its name is left, in the set's order.
    QList<SetCard> take(const QStringList &set);

private:
    StringIndex m_left;  // file name -> found files of that name not used up yet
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
