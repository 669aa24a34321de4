#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstring>

namespace Pictora {

// The hash the scan's tables use: FNV-1a over the code units (bytes or UTF-16), so that an ASCII
// name has the same hash as its bytes and as its characters, and can be hashed once for both.
quint32 scanHash(QStringView key);
quint32 scanHash(QByteArrayView key);
// The same hash a code unit at a time, for a loop that looks at each unit anyway.
class ScanHasher
{
public:
    void add(char16_t unit)
    {
        m_hash ^= unit;
        m_hash *= 1099511628211ull;
    }
    quint32 result() const { return quint32(m_hash ^ (m_hash >> 32)); }

private:
    quint64 m_hash = 1469598103934665603ull;
};

// A string-to-number table for the scan's hot paths: open addressing over one flat array, so a
// collection of tens of thousands of cards costs no allocation per key. The table keeps views of
// its keys: the strings they come from must live, unchanged, as long as the table. A caller that
// knows a key's scanHash already passes it.
template<typename View>
class BasicStringIndex
{
public:
    void reserve(qsizetype count);
    // The value of the key, or -1.
    int value(View key) const { return value(key, scanHash(key)); }
    int value(View key, quint32 hash) const;
    // Inserts the key with the value unless it is there; returns its slot's value either way.
    int &findOrInsert(View key, int value, bool *inserted) { return findOrInsert(key, scanHash(key), value, inserted); }
    int &findOrInsert(View key, quint32 hash, int value, bool *inserted);
    void insertOrAssign(View key, int value);
    void clear();
    qsizetype size() const { return m_count; }

private:
    struct Slot {
        View key;
        quint32 hash = 0;
        int value = -1;  // -1: the slot is free
    };
    qsizetype slotOf(View key, quint32 hash) const;

    QList<Slot> m_slots;
    qsizetype m_count = 0;
};

using StringIndex = BasicStringIndex<QStringView>;
using ByteIndex = BasicStringIndex<QByteArrayView>;

// Ids (0 and up) by a key that the caller keeps for each id: slots of 8 bytes, the key's hash and
// the id, so that a table over hundreds of thousands of cards stays small. keyOf(id) gives the
// key of an id.
template<typename KeyOf>
class IdIndex
{
public:
    explicit IdIndex(KeyOf keyOf) : m_keyOf(std::move(keyOf)) { }

    void reserve(qsizetype count)
    {
        qsizetype capacity = 16;
        while (capacity < count * 2)
            capacity *= 2;
        m_slots = QList<Slot>(capacity);
    }
    // The id of the key, or -1.
    int value(QStringView key, quint32 hash) const
    {
        if (m_slots.isEmpty())
            return -1;
        return m_slots.at(slotOf(key, hash)).id;
    }
    // The slot's id of the key, inserted with id when it is not there; the table is reserved for
    // every key it will get.
    int &findOrInsert(QStringView key, quint32 hash, int id, bool *inserted)
    {
        Slot &slot = m_slots[slotOf(key, hash)];
        *inserted = slot.id < 0;
        if (*inserted)
            slot = {hash, id};
        return slot.id;
    }

private:
    struct Slot {
        quint32 hash = 0;
        int id = -1;  // -1: the slot is free
    };
    qsizetype slotOf(QStringView key, quint32 hash) const
    {
        const qsizetype mask = m_slots.size() - 1;
        qsizetype i = qsizetype(hash) & mask;
        const Slot *table = m_slots.constData();
        while (table[i].id >= 0 && (table[i].hash != hash || !equal(m_keyOf(table[i].id), key)))
            i = (i + 1) & mask;
        return i;
    }

    static bool equal(QStringView a, QStringView b)
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0;
    }

    KeyOf m_keyOf;
    QList<Slot> m_slots;
};

}  // namespace Pictora
