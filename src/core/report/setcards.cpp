/*
 * Matches found card files against the catalogue's sets and picks the cards a report lists.
 * OwnedCards counts found files by bare file name and hands each out once, so when several sets
 * name one card, only as many are marked owned as there are files, earliest set first. cardsBySet
 * walks the checked entries in order with one shared OwnedCards, and listedCards then keeps only
 * the cards of the report's kind and rarities.
 */
#include "core/report/setcards.h"

#include "core/files/paths.h"
#include "core/report/reportbuilder.h"

#include <QHash>

namespace Pictora {

OwnedCards::OwnedCards(const QStringList &foundCards)
{
    m_left.reserve(foundCards.size());
    for (const QString &path : foundCards) {
        bool inserted = false;
        // Files of one name in different folders add up: two found copies let two sets claim the
        // card.
        int &count = m_left.findOrInsert(Paths::fileNameOf(QStringView(path)), 1, &inserted);
        if (!inserted)
            ++count;
    }
}

bool OwnedCards::take(QStringView name)
{
    // A name already used up, at zero, is refused here and its count stays as it is.
    if (m_left.value(name) <= 0)
        return false;
    bool inserted = false;
    --m_left.findOrInsert(name, 0, &inserted);
    return true;
}

QList<SetCard> OwnedCards::take(const QStringList &set)
{
    QList<SetCard> cards;
    cards.reserve(qMax<qsizetype>(0, set.size() - 1));
    // Entry 0 is the caption, so a card's number is its index in the list, from 1.
    for (qsizetype k = 1; k < set.size(); ++k) {
        const QString &line = set.at(k);
        const qsizetype eq = line.indexOf(u'=');
        SetCard card;
        card.number = int(k);
        // A line without "=" is all name with an empty crc; only the first "=" splits.
        card.name = eq < 0 ? line : line.left(eq);
        if (eq >= 0)
            card.crc = line.mid(eq + 1);
        card.rarity = Report::rarityOf(card.name);
        card.owned = take(QStringView(card.name));
        cards.append(std::move(card));
    }
    return cards;
}

namespace Report {

QList<SetCards> cardsBySet(const QList<QStringList> &setLists, const QStringList &foundCards,
                           const QList<ReportSetEntry> &entries)
{
    QHash<QString, int> setOfTitle;
    setOfTitle.reserve(setLists.size());
    for (int s = 0; s < setLists.size(); ++s) {
        // Empty set lists are skipped, and of several sets with one caption only the first is
        // kept.
        if (!setLists.at(s).isEmpty() && !setOfTitle.contains(setLists.at(s).first()))
            setOfTitle.insert(setLists.at(s).first(), s);
    }
    OwnedCards owned(foundCards);
    QList<SetCards> result;
    for (const ReportSetEntry &entry : entries) {
        if (!entry.enabled || !entry.checked)
            continue;
        const int setIndex = setOfTitle.value(entry.text, -1);
        // A caption with no set still yields an entry with no cards, so the result stays aligned
        // with the checked entries.
        result.append({entry.text, setIndex >= 0 ? owned.take(setLists.at(setIndex)) : QList<SetCard>()});
    }
    return result;
}

QList<SetCards> listedCards(const QList<SetCards> &bySet, const ReportOptions &options)
{
    const bool owned = options.kind == ReportKind::Owned;
    QList<SetCards> result;
    for (const SetCards &set : bySet) {
        SetCards listed{set.caption, {}};
        for (const SetCard &card : set.cards) {
            if (card.owned == owned && options.rarityChecked(card.rarity))
                listed.cards.append(card);
        }
        if (!listed.cards.isEmpty())
            result.append(listed);
    }
    return result;
}

}  // namespace Report

}  // namespace Pictora
