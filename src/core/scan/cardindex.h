#pragma once

#include "core/scan/stringindex.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

struct Catalogue;

// The catalogue's cards with the two look-ups of the scan: by name (the first entry of the name
// not yet taken in this pass) and by checksum (every entry of the checksum, in catalogue order).
// Entries of one name, and of one checksum, are chained in catalogue order, so each look-up
// costs one hash probe. Card names in the catalogue are upper-cased when it is loaded. The
// entries are views of the catalogue's card lines, which the index shares, so that a later change
// of the catalogue leaves them valid.
class CardIndex
{
public:
    // One card line of the catalogue.
    struct Entry {
        QStringView name;
        QStringView crc;
        int set = 0;
        int number = 0;
        quint8 rarity = 0;      // RarityOf(name)
        quint8 lineRarity = 0;  // RarityOf the whole card line
    };

    explicit CardIndex(const Catalogue &catalogue);
    CardIndex(const CardIndex &) = delete;
    CardIndex &operator=(const CardIndex &) = delete;

    const Entry &entry(int id) const { return m_entries.at(id); }
    // The entries in catalogue order: set by set, each set's cards in order.
    const QList<Entry> &entries() const { return m_entries; }

    // Pass 1: the first entry of the name not yet taken; it must carry the checksum (or an
    // unknown one); an empty checksum is not known and fits any. A found entry is taken, so that
    // it cannot be found again in this pass. hash is scanHash(name).
    int takeByName(QStringView name, quint32 hash, QStringView crc);
    // Every entry can be found by name again.
    void restoreNames();

    // Pass 2: the first entry of the checksum, then the next one after a given entry; -1 at the end.
    int firstByCrc(QStringView crc) const { return m_firstOfCrc.value(crc, scanHash(crc)); }
    int nextByCrc(int id) const { return m_nextOfCrc.at(id); }

private:
    struct NameOf {
        const QList<Entry> *entries;
        QStringView operator()(int id) const { return entries->at(id).name; }
    };
    struct CrcOf {
        const QList<Entry> *entries;
        QStringView operator()(int id) const { return entries->at(id).crc; }
    };
    template<typename Table>
    static void push(Table &first, QList<int> &next, QStringView key, int id);

    QList<QStringList> m_lines;  // the catalogue's, shared: the entries' text
    QList<Entry> m_entries;
    IdIndex<NameOf> m_firstOfName{NameOf{&m_entries}};
    QList<int> m_takenOfName;  // by a chain's first entry: the chain's first entry not yet taken
    QList<int> m_nextOfName;
    IdIndex<CrcOf> m_firstOfCrc{CrcOf{&m_entries}};
    QList<int> m_nextOfCrc;
};

}  // namespace Pictora
