/*
 * Implements an open-addressing table from strings to ints with linear probing over a power-of-two
 * slot array that is kept at most half full. findOrInsert grows the table before it inserts, and
 * an empty table grows to 16 slots. reserve rehashes every used slot into a new array. Each slot
 * keeps its owning QString, so the stored QStringView stays valid. No single key is ever removed,
 * so probe chains are never broken.
 */
#include "stringindex.h"

namespace Pictora {

size_t StringIndex::hashOf(QStringView key)
{
    // FNV-1a over the UTF-16 code units: card names and checksums are short.
    quint64 h = 1469598103934665603ull;
    for (const QChar c : key) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return size_t(h ^ (h >> 29));
}

void StringIndex::reserve(qsizetype count)
{
    qsizetype capacity = 16;
    // This is the smallest power of two from 16 that is at least twice the count; for example, a
    // count of 20 goes 16, 32, 64.
    while (capacity < count * 2)
        capacity *= 2;
    if (capacity <= m_slots.size())
        return;
    QList<Slot> old = std::move(m_slots);
    m_slots = QList<Slot>(capacity);
    m_count = 0;
    for (Slot &slot : old) {
        if (!slot.used)
            continue;
        Slot &target = m_slots[slotOf(slot.key, slot.hash)];
        target = std::move(slot);
        ++m_count;
    }
}

void StringIndex::grow()
{
    reserve(qMax<qsizetype>(16, m_count + 1));
}

qsizetype StringIndex::slotOf(QStringView key, size_t hash) const
{
    const qsizetype mask = m_slots.size() - 1;
    qsizetype i = qsizetype(hash) & mask;
    // The loop stops at the first empty slot or at the matching key, and the half-full rule
    // guarantees that an empty slot exists.
    while (m_slots.at(i).used && (m_slots.at(i).hash != hash || m_slots.at(i).key != key))
        i = (i + 1) & mask;
    return i;
}

int StringIndex::value(QStringView key) const
{
    if (m_slots.isEmpty())
        return -1;
    const Slot &slot = m_slots.at(slotOf(key, hashOf(key)));
    return slot.used ? slot.value : -1;
}

int &StringIndex::findOrInsert(const QString &owner, QStringView key, int value, bool *inserted)
{
    if ((m_count + 1) * 2 > m_slots.size())
        grow();
    const size_t hash = hashOf(key);
    Slot &slot = m_slots[slotOf(key, hash)];
    *inserted = !slot.used;
    if (!slot.used) {
        slot = {hash, owner, key, value, true};
        ++m_count;
    }
    return slot.value;
}

void StringIndex::insertOrAssign(const QString &key, int value)
{
    bool inserted = false;
    findOrInsert(key, value, &inserted) = value;
}

void StringIndex::clear()
{
    m_slots.clear();
    m_count = 0;
}

}  // namespace Pictora
