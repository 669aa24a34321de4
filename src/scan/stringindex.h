#pragma once

#include <QList>
#include <QString>

namespace Pictora {

// A string-to-number table for the scan's hot paths: open addressing over one flat array, so a
// collection of tens of thousands of cards costs no allocation per key.
class StringIndex
{
public:
    void reserve(qsizetype count);
    // The value of the key, or -1.
    int value(QStringView key) const;
    // Inserts the key with the value unless it is there; returns its slot's value either way.
    int &findOrInsert(const QString &key, int value, bool *inserted) { return findOrInsert(key, key, value, inserted); }
    // The same with a key that is a part of owner (kept, so the part stays valid; no copy is made).
    int &findOrInsert(const QString &owner, QStringView key, int value, bool *inserted);
    void insertOrAssign(const QString &key, int value);
    void clear();
    qsizetype size() const { return m_count; }

private:
    struct Slot {
        size_t hash = 0;
        QString owner;
        QStringView key;
        int value = -1;
        bool used = false;
    };
    static size_t hashOf(QStringView key);
    qsizetype slotOf(QStringView key, size_t hash) const;
    void grow();

    QList<Slot> m_slots;
    qsizetype m_count = 0;
};

}  // namespace Pictora
