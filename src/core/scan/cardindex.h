#pragma once

#include "core/scan/stringindex.h"

#include <QList>
#include <QString>

namespace Pictora {

struct Catalogue;

// The catalogue's cards with the two look-ups of the scan: by name (the first entry of the name
// not yet taken in this pass) and by checksum (every entry of the checksum, in catalogue order).
// Entries of one name, and of one checksum, are chained in catalogue order, so each look-up
// costs one hash probe. Card names in the catalogue are upper-cased when it is loaded.
class CardIndex
{
public:
    // One card line of the catalogue.
    struct Entry {
        QString name;
        QString crc;
        int set = 0;
        int number = 0;
    };

    explicit CardIndex(const Catalogue &catalogue);

    const Entry &entry(int id) const { return m_entries.at(id); }

    // Pass 1: the first entry of the name not yet taken; it must carry the checksum (or an
    // unknown one). A found entry is taken, so that it cannot be found again in this pass.
    int takeByName(const QString &name, const QString &crc);
    // Every entry can be found by name again.
    void restoreNames();

    // Pass 2: the first entry of the checksum, then the next one after a given entry; -1 at the end.
    int firstByCrc(const QString &crc) const { return m_firstOfCrc.value(crc); }
    int nextByCrc(int id) const { return m_nextOfCrc.at(id); }

private:
    static void push(StringIndex &first, QList<int> &next, QStringView key, int id);

    QList<Entry> m_entries;
    StringIndex m_firstOfName;
    QList<int> m_takenOfName;  // by a chain's first entry: the chain's first entry not yet taken
    QList<int> m_nextOfName;
    StringIndex m_firstOfCrc;
    QList<int> m_nextOfCrc;
};

}  // namespace Pictora
