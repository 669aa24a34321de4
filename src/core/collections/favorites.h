#pragma once

#include "core/collections/datafile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

struct Catalogue;

// One favourite collection: its name and its card file names in the user's order.
struct FavoriteCollection {
    QString name;
    QStringList cards;

    bool operator==(const FavoriteCollection &) const = default;
};

// The user's favourite collections, kept in Favorite.dat: a names block, then one block of card
// file names per collection. There is always at least one collection.
class Favorites
{
public:
    static constexpr char16_t DefaultName[] = u"Избранное";
    static constexpr char16_t FileName[] = u"Favorite.dat";
    // Cards one collection may hold; the collections themselves are at most
    // Settings::MaxListEntries, as the settings dialog allows.
    static constexpr int MaxCards = 100000;

    Favorites();

    // Reads Favorite.dat; a missing or empty file gives the default collection. A damaged file
    // (a stream that cannot be inflated, counts that do not fit the text, more than the program
    // keeps) keeps what could be read, or the default, and returns false with the cause in error;
    // damageText() then tells the user, and the next save keeps the file aside first.
    bool load(const QString &path, QString *error = nullptr);
    // error gets the user's text (saveFailureText).
    bool save(const QString &path, QString *error = nullptr);
    bool damaged() const { return m_file.damaged(); }
    QString damageText(bool writable = true) const { return m_file.damageText(writable); }

    // The text of Favorite.dat and back; fromLines is false, with the cause, when the text is not
    // as the program writes it.
    QStringList toLines() const;
    bool fromLines(const QStringList &lines, QString *cause = nullptr);

    void reset();
    // The settings dialog's edited list, taken as it is (no upper-casing); never left empty.
    void replace(const QList<FavoriteCollection> &collections);

    int count() const { return int(m_collections.size()); }
    // No new collection fits (Settings::MaxListEntries).
    bool isFull() const;
    const QList<FavoriteCollection> &collections() const { return m_collections; }
    QString name(int index) const { return m_collections.value(index).name; }
    QStringList cards(int index) const { return m_collections.value(index).cards; }
    int clampIndex(int index) const { return qBound(0, index, count() - 1); }

    bool contains(int index, const QString &card) const;
    // Nothing happens to a collection that holds MaxCards.
    void add(int index, const QString &card);
    // Removes the first entry equal to the card; its position, or -1 when there is none.
    int remove(int index, const QString &card);
    void clear(int index);
    // Moves the first entry of dragged to the position of the first entry of target, the ones
    // between shifting toward the vacated place. False when either is not in the collection.
    bool move(int index, const QString &dragged, const QString &target, int *from = nullptr, int *to = nullptr);

    // Appends every card of the sets (by caption, in order) of the rarity that the user owns and
    // the collection lacks, up to MaxCards; owned names are compared without regard to case.
    // Returns how many.
    int addAllOfRarity(int index, quint8 rarity, const QStringList &setCaptions, const Catalogue &catalogue,
                       const QStringList &ownedNames);

private:
    QList<FavoriteCollection> m_collections;
    UserDataFile m_file;
};

}  // namespace Pictora
