/*
 * Holds the favourite collections and reads and writes them through UserDataFile. The list never
 * stays empty: reset() puts back one empty default collection whenever it would be empty. On disk,
 * a block of collection names comes first, then one block of cards per name in the same order.
 * Both the number of collections and the cards per collection are capped. Edits take an index and
 * do nothing, or report failure, when it is out of range.
 */
#include "core/collections/favorites.h"

#include "core/catalogue/cardname.h"
#include "core/catalogue/catalogue.h"
#include "core/files/recordcontainer.h"
#include "core/files/textcodec.h"
#include "core/session/settings.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

Favorites::Favorites() : m_file(QString::fromUtf16(FileName), u"Коллекции"_s)
{
    reset();
}

void Favorites::reset()
{
    m_collections = {FavoriteCollection{QString::fromUtf16(DefaultName), {}}};
}

bool Favorites::isFull() const
{
    return count() >= Settings::MaxListEntries;
}

bool Favorites::load(const QString &path, QString *error)
{
    // Faults from the container and from the block layout both go to m_file, which keeps the
    // first. On damage the method returns false, yet the collections read so far stay loaded.
    const QStringList lines = m_file.load(path);
    QString cause;
    if (!fromLines(lines, &cause))
        m_file.noteDamage(cause);
    if (error)
        *error = m_file.cause();
    return !m_file.damaged();
}

bool Favorites::save(const QString &path, QString *error)
{
    return m_file.save(toLines(), path, error);
}

QStringList Favorites::toLines() const
{
    QStringList lines;
    QStringList names;
    for (const FavoriteCollection &collection : m_collections)
        names.append(collection.name);
    // Two collections, "A" with 2 cards and "B" with none, are written as the names block, then
    // A's block, then B's empty block.
    CountBlock::write(names, lines);
    for (const FavoriteCollection &collection : m_collections)
        CountBlock::write(collection.cards, lines);
    return lines;
}

bool Favorites::fromLines(const QStringList &lines, QString *cause)
{
    m_collections.clear();
    if (lines.isEmpty()) {
        reset();
        return true;
    }
    BlockReader reader(lines, 0);
    const QStringList names
        = reader.next(Settings::MaxListEntries, u"больше %1 коллекций"_s.arg(Settings::MaxListEntries));
    for (const QString &name : names) {
        // Each name consumes the next block, so the cards pair with names by order.
        QStringList cards = reader.next(MaxCards, u"больше %1 карточек в коллекции"_s.arg(MaxCards));
        Text::upperCaseLines(cards);
        m_collections.append(FavoriteCollection{name, cards});
    }
    reader.finish();
    // A names block that holds no names yields the default collection, as an empty file does.
    if (m_collections.isEmpty())
        reset();
    if (cause)
        *cause = reader.cause();
    return reader.whole();
}

void Favorites::replace(const QList<FavoriteCollection> &collections)
{
    m_collections = collections;
    if (m_collections.isEmpty())
        reset();
}

bool Favorites::contains(int index, const QString &card) const
{
    return index >= 0 && index < count() && m_collections.at(index).cards.contains(card);
}

void Favorites::add(int index, const QString &card)
{
    if (index >= 0 && index < count() && m_collections.at(index).cards.size() < MaxCards)
        m_collections[index].cards.append(card);
}

int Favorites::remove(int index, const QString &card)
{
    if (index < 0 || index >= count())
        return -1;
    QStringList &cards = m_collections[index].cards;
    // The position returned, -1 when the index is bad or the card is absent, lets the caller
    // record where the card was.
    const int position = int(cards.indexOf(card));
    if (position >= 0)
        cards.removeAt(position);
    return position;
}

void Favorites::clear(int index)
{
    if (index >= 0 && index < count())
        m_collections[index].cards.clear();
}

bool Favorites::move(int index, const QString &dragged, const QString &target, int *from, int *to)
{
    if (index < 0 || index >= count() || dragged.isEmpty() || target.isEmpty())
        return false;
    QStringList &cards = m_collections[index].cards;
    const int a = int(cards.indexOf(target));
    const int s = int(cards.indexOf(dragged));
    if (a < 0 || s < 0)
        return false;
    // The dragged card ends at the target's old index. In [A,B,C,D], dragging A onto C gives s=0,
    // a=2 and [B,C,A,D]. When both are the same card nothing moves, yet true is returned.
    cards.move(s, a);
    if (from)
        *from = s;
    if (to)
        *to = a;
    return true;
}

int Favorites::addAllOfRarity(int index, quint8 rarity, const QStringList &setCaptions, const Catalogue &catalogue,
                              const QStringList &ownedNames)
{
    if (index < 0 || index >= count())
        return 0;
    QSet<QString> owned;
    for (const QString &name : ownedNames)
        owned.insert(Text::upper(name));
    QStringList &cards = m_collections[index].cards;
    int added = 0;
    for (const QString &caption : setCaptions) {
        const QStringList *set = nullptr;
        for (const QStringList &candidate : catalogue.setLists) {
            // Each set list starts with its caption; a caption with no matching set is skipped.
            if (!candidate.isEmpty() && candidate.first() == caption) {
                set = &candidate;
                break;
            }
        }
        if (!set)
            continue;
        // Starting at 1 skips the caption line.
        for (qsizetype i = 1; i < set->size(); ++i) {
            const QString name = Text::nameOf(set->at(i));
            if (RarityOf(name) != rarity || cards.contains(name) || !owned.contains(Text::upper(name)))
                continue;
            if (cards.size() >= MaxCards)
                return added;
            cards.append(name);
            ++added;
        }
    }
    return added;
}

}  // namespace Pictora
