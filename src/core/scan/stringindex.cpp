/*
 * Hashes keys with FNV-1a and implements BasicStringIndex, an open-addressing table, for UTF-16
 * and for byte views. Both look-ups and inserts go through slotOf, which probes linearly from hash
 * & mask. The number of slots stays a power of two and the table stays at most half full, so a
 * probe always ends at a free slot.
 */
#include "core/scan/stringindex.h"

namespace Pictora {

namespace {

// FNV-1a: card names and checksums are short.
template<typename Unit>
quint32 fnv(const Unit *data, qsizetype size)
{
    ScanHasher hasher;
    for (qsizetype i = 0; i < size; ++i)
        hasher.add(data[i]);
    return hasher.result();
}

}  // namespace

quint32 scanHash(QStringView key)
{
    return fnv(key.utf16(), key.size());
}

quint32 scanHash(QByteArrayView key)
{
    // The bytes are read as unsigned, so a byte above 127 adds a value from 128 to 255 and not a
    // sign-extended one.
    return fnv(reinterpret_cast<const uchar *>(key.data()), key.size());
}

template<typename View>
void BasicStringIndex<View>::reserve(qsizetype count)
{
    qsizetype capacity = 16;
    // The capacity is the smallest power of two that is at least twice count, and no less than 16:
    // a count of 20 gives 64.
    while (capacity < count * 2)
        capacity *= 2;
    // The table never shrinks. Each old slot is placed again in the new table by its stored hash,
    // so no key is hashed again.
    if (capacity <= m_slots.size())
        return;
    QList<Slot> old = std::move(m_slots);
    m_slots = QList<Slot>(capacity);
    m_count = 0;
    for (const Slot &slot : old) {
        if (slot.value < 0)
            continue;
        m_slots[slotOf(slot.key, slot.hash)] = slot;
        ++m_count;
    }
}

template<typename View>
qsizetype BasicStringIndex<View>::slotOf(View key, quint32 hash) const
{
    const qsizetype mask = m_slots.size() - 1;
    qsizetype i = qsizetype(hash) & mask;
    const Slot *table = m_slots.constData();
    while (table[i].value >= 0 && (table[i].hash != hash || table[i].key != key))
        i = (i + 1) & mask;
    return i;
}

template<typename View>
int BasicStringIndex<View>::value(View key, quint32 hash) const
{
    if (m_slots.isEmpty())
        return -1;
    return m_slots.at(slotOf(key, hash)).value;
}

template<typename View>
int &BasicStringIndex<View>::findOrInsert(View key, quint32 hash, int value, bool *inserted)
{
    // The table grows before the insert, so it stays at most half full. With 32 slots and 16 keys,
    // the 17th key calls reserve(17), which gives 64 slots.
    if ((m_count + 1) * 2 > m_slots.size())
        reserve(qMax<qsizetype>(16, m_count + 1));
    Slot &slot = m_slots[slotOf(key, hash)];
    *inserted = slot.value < 0;
    if (*inserted) {
        slot = {key, hash, value};
        ++m_count;
    }
    return slot.value;
}

template<typename View>
void BasicStringIndex<View>::insertOrAssign(View key, int value)
{
    bool inserted = false;
    // The value is written through the returned slot reference, so a key that is already there
    // gets the new value as well.
    findOrInsert(key, value, &inserted) = value;
}

template<typename View>
void BasicStringIndex<View>::clear()
{
    m_slots.clear();
    m_count = 0;
}

// These explicit instantiations are needed because the member definitions are only in this file.
template class BasicStringIndex<QStringView>;
template class BasicStringIndex<QByteArrayView>;

}  // namespace Pictora
