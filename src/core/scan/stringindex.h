#pragma once

#include <QList>
#include <QString>

namespace Pictora {

// A string-to-number table for the scan's hot paths: open addressing over one flat array, so a
// collection of tens of thousands of cards costs no allocation per key. The table keeps views of
// its keys: the strings they come from must live, unchanged, as long as the table.
class StringIndex
{
public:
    void reserve(qsizetype count);
    // The value of the key, or -1.
    int value(QStringView key) const;
    // Inserts the key with the value unless it is there; returns its slot's value either way.
    int &findOrInsert(QStringView key, int value, bool *inserted);
    void insertOrAssign(QStringView key, int value);
    void clear();
    qsizetype size() const { return m_count; }

private:
    struct Slot {
        QStringView key;
        quint32 hash = 0;
        int value = -1;  // -1: the slot is free
    };
    static quint32 hashOf(QStringView key);
    qsizetype slotOf(QStringView key, quint32 hash) const;
    void grow();

    QList<Slot> m_slots;
    qsizetype m_count = 0;
};

}  // namespace Pictora
