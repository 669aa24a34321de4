/*
 * Turns the per-set card lists a report selects into groups of card file names and renders them as
 * text lines or tab-separated rows. missing() starts the chain by forcing the missing kind and
 * filtering cardsBySet through listedCards; grouped then picks bySet or byGame to gather the
 * names, and textLines, tsvLines and cardCount only read the resulting groups.
 */
#include "core/report/cardlist.h"

#include "core/catalogue/cardname.h"
#include "core/catalogue/catalogue.h"

#include <QHash>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace Pictora::CardList {

namespace {

QString gameCaption(const Catalogue &catalogue, const QString &gameId)
{
    // The "NA" id is shown as it stands without a lookup; any other id uses the game list's name
    // only when gameName reports it listed.
    if (gameId == u"NA"_s)
        return gameId;
    bool listed = false;
    const QString name = catalogue.gameName(gameId, &listed);
    return listed ? name : u"Неизвестная игра"_s;
}

// The text comes by value, so the characters are replaced in a copy.
QString tsvCell(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

}  // namespace

QList<SetCards> missing(const QList<QStringList> &setLists, const QStringList &foundCards,
                        const QList<ReportSetEntry> &entries, ReportOptions options)
{
    // The options arrive by value, so forcing the kind leaves the caller's options unchanged; only
    // their rarities still filter.
    options.kind = ReportKind::Missing;
    return Report::listedCards(Report::cardsBySet(setLists, foundCards, entries), options);
}

QList<Group> bySet(const QList<SetCards> &listed)
{
    QList<Group> groups;
    groups.reserve(listed.size());
    for (const SetCards &set : listed) {
        Group group{set.caption, {}};
        group.names.reserve(set.cards.size());
        for (const SetCard &card : set.cards)
            group.names.append(card.name);
        groups.append(group);
    }
    return groups;
}

QList<Group> byGame(const QList<SetCards> &listed, const Catalogue &catalogue)
{
    QList<Group> groups;
    // groupOfGame maps a game id to its index in groups, so each card reaches its group in one
    // lookup; seen drops a name already met in an earlier set.
    QHash<QString, qsizetype> groupOfGame;
    QSet<QString> seen;
    for (const SetCards &set : listed) {
        for (const SetCard &card : set.cards) {
            if (seen.contains(card.name))
                continue;
            seen.insert(card.name);
            const QString game = GameIdOf(card.name);
            auto it = groupOfGame.constFind(game);
            if (it == groupOfGame.cend()) {
                it = groupOfGame.insert(game, groups.size());
                groups.append(Group{gameCaption(catalogue, game), {}});
            }
            groups[*it].names.append(card.name);
        }
    }
    return groups;
}

QList<Group> grouped(const QList<SetCards> &listed, const Catalogue &catalogue, Grouping grouping)
{
    return grouping == Grouping::ByGame ? byGame(listed, catalogue) : bySet(listed);
}

QStringList textLines(const QList<Group> &groups)
{
    QStringList lines;
    for (const Group &group : groups) {
        lines.append(group.caption + u':');
        lines += group.names;
        // The empty line follows every group, the last one included.
        lines.append(QString());
    }
    return lines;
}

QStringList tsvLines(const QList<Group> &groups, const QString &column)
{
    // Only the header names the column; each row then repeats its group's caption as the first
    // cell.
    QStringList lines{column + u"\tname"_s};
    for (const Group &group : groups) {
        const QString caption = tsvCell(group.caption);
        for (const QString &name : group.names)
            lines.append(caption + u'\t' + tsvCell(name));
    }
    return lines;
}

int cardCount(const QList<Group> &groups)
{
    int count = 0;
    for (const Group &group : groups)
        count += int(group.names.size());
    return count;
}

}  // namespace Pictora::CardList
