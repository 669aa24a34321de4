#include "core/scan/stringindex.h"

namespace Pictora {

quint32 StringIndex::hashOf(QStringView key)
{
    // FNV-1a over the UTF-16 code units: card names and checksums are short.
    quint64 h = 1469598103934665603ull;
    for (const QChar c : key) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return quint32(h ^ (h >> 32));
}

void StringIndex::reserve(qsizetype count)
{
    qsizetype capacity = 16;
    while (capacity < count * 2)
        capacity *= 2;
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

void StringIndex::grow()
{
    reserve(qMax<qsizetype>(16, m_count + 1));
}

qsizetype StringIndex::slotOf(QStringView key, quint32 hash) const
{
    const qsizetype mask = m_slots.size() - 1;
    qsizetype i = qsizetype(hash) & mask;
    const Slot *table = m_slots.constData();
    while (table[i].value >= 0 && (table[i].hash != hash || table[i].key != key))
        i = (i + 1) & mask;
    return i;
}

int StringIndex::value(QStringView key) const
{
    if (m_slots.isEmpty())
        return -1;
    return m_slots.at(slotOf(key, hashOf(key))).value;
}

int &StringIndex::findOrInsert(QStringView key, int value, bool *inserted)
{
    if ((m_count + 1) * 2 > m_slots.size())
        grow();
    const quint32 hash = hashOf(key);
    Slot &slot = m_slots[slotOf(key, hash)];
    *inserted = slot.value < 0;
    if (*inserted) {
        slot = {key, hash, value};
        ++m_count;
    }
    return slot.value;
}

void StringIndex::insertOrAssign(QStringView key, int value)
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
