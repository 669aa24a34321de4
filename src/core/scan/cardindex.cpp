/*
 * Builds the scan's look-ups over the catalogue's card lines: each line is split into name and
 * checksum views, and entries of equal name or of equal checksum are chained through the two next
 * lists. takeByName moves a cursor along a name chain, and restoreNames puts every cursor back
 * between passes.
 */
#include "core/scan/cardindex.h"

#include "core/catalogue/cardname.h"
#include "core/catalogue/catalogue.h"
#include "core/files/filecrc.h"

namespace Pictora {

CardIndex::CardIndex(const Catalogue &catalogue) : m_lines(catalogue.setLists)
{
    // Index 0 of each set list is not a card, here and below; qMax keeps an empty list from
    // counting -1.
    qsizetype cards = 0;
    for (const QStringList &set : std::as_const(m_lines))
        cards += qMax<qsizetype>(0, set.size() - 1);
    m_entries.reserve(cards);
    for (int s = 0; s < m_lines.size(); ++s) {
        const QStringList &set = m_lines.at(s);
        for (qsizetype n = 1; n < set.size(); ++n) {
            const QStringView line = set.at(n);
            const qsizetype eq = line.indexOf(u'=');
            const QStringView name = eq < 0 ? line : line.left(eq);
            m_entries.append({name, eq < 0 ? QStringView() : line.mid(eq + 1), s, int(n), RarityOf(name), RarityOf(line)});
        }
    }
    // Walking backwards and putting each entry in front of its chain leaves every chain in
    // catalogue order, with one hash operation per key.
    const int count = int(m_entries.size());
    m_nextOfName.fill(-1, count);
    m_nextOfCrc.fill(-1, count);
    m_firstOfName.reserve(count);
    m_firstOfCrc.reserve(count);
    for (int id = count - 1; id >= 0; --id) {
        push(m_firstOfName, m_nextOfName, m_entries.at(id).name, id);
        push(m_firstOfCrc, m_nextOfCrc, m_entries.at(id).crc, id);
    }
    m_takenOfName.resize(count);
    restoreNames();
}

template<typename Table>
void CardIndex::push(Table &first, QList<int> &next, QStringView key, int id)
{
    bool inserted = false;
    // A new key stores id as its head; otherwise id goes in front of the old head. Ids 9, 5, 2 of
    // one name arrive in that order and leave head 2, then 5, then 9.
    int &head = first.findOrInsert(key, scanHash(key), id, &inserted);
    if (!inserted) {
        next[id] = head;
        head = id;
    }
}

int CardIndex::takeByName(QStringView name, quint32 hash, QStringView crc)
{
    const int head = m_firstOfName.value(name, hash);
    if (head < 0)
        return -1;
    // The cursor is kept in the slot of the chain's head; -1 means every entry of the name was
    // taken in this pass.
    int &id = m_takenOfName[head];
    if (id < 0)
        return -1;
    const QStringView known = m_entries.at(id).crc;
    // Only the first untaken entry is tried: on a mismatch nothing is taken and later entries of
    // the name are not looked at.
    if (!crc.isEmpty() && known != crc && known != QStringView(UnknownCrc))
        return -1;
    const int found = id;
    id = m_nextOfName.at(found);
    return found;
}

void CardIndex::restoreNames()
{
    for (int id = 0; id < m_takenOfName.size(); ++id)
        m_takenOfName[id] = id;
}

}  // namespace Pictora
