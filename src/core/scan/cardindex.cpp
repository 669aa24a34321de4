#include "core/scan/cardindex.h"

#include "core/catalogue/catalogue.h"
#include "core/files/filecrc.h"

namespace Pictora {

CardIndex::CardIndex(const Catalogue &catalogue)
{
    for (int s = 0; s < catalogue.setLists.size(); ++s) {
        const QStringList &set = catalogue.setLists.at(s);
        for (qsizetype n = 1; n < set.size(); ++n) {
            const QString &line = set.at(n);
            const qsizetype eq = line.indexOf(u'=');
            m_entries.append({eq < 0 ? line : line.left(eq), eq < 0 ? QString() : line.mid(eq + 1), s, int(n)});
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

void CardIndex::push(StringIndex &first, QList<int> &next, QStringView key, int id)
{
    bool inserted = false;
    int &head = first.findOrInsert(key, id, &inserted);
    if (!inserted) {
        next[id] = head;
        head = id;
    }
}

int CardIndex::takeByName(const QString &name, const QString &crc)
{
    const int head = m_firstOfName.value(name);
    if (head < 0)
        return -1;
    int &id = m_takenOfName[head];
    if (id < 0)
        return -1;
    const QString &known = m_entries.at(id).crc;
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
