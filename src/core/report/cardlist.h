#pragma once

#include "core/report/reportbuilder.h"
#include "core/report/setcards.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

struct Catalogue;

// A list of card file names, for shopping or trading: the cards a report lists (the missing ones
// as a rule), gathered by set or by game, as text to copy or as a table.
namespace CardList {

enum class Grouping { BySet, ByGame };

struct Group {
    QString caption;    // the set's caption, or the game's name
    QStringList names;  // card file names, in the sets' order
};

// The missing cards of the checked entries and the options' rarities, whatever kind the options
// name, set by set, as `pictora-cli missing` lists them.
QList<SetCards> missing(const QList<QStringList> &setLists, const QStringList &foundCards,
                        const QList<ReportSetEntry> &entries, ReportOptions options);

// One group per set, in the sets' order.
QList<Group> bySet(const QList<SetCards> &listed);
// One group per game, in the order the games first appear; a card named in several sets is
// listed once. The game's name comes from the game list ("Неизвестная игра" when it lacks the
// id, "NA" for the cards of no game).
QList<Group> byGame(const QList<SetCards> &listed, const Catalogue &catalogue);
QList<Group> grouped(const QList<SetCards> &listed, const Catalogue &catalogue, Grouping grouping);

// Each group's caption with a colon, its cards one a line, an empty line after it.
QStringList textLines(const QList<Group> &groups);
// A header row (column, "name") and one row per card, the cells separated by tabs; tabs and line
// breaks inside a cell become spaces.
QStringList tsvLines(const QList<Group> &groups, const QString &column);
// The number of cards in the groups.
int cardCount(const QList<Group> &groups);

}  // namespace CardList
}  // namespace Pictora
