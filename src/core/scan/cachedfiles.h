#pragma once

#include "core/scan/stringindex.h"

#include <QByteArray>
#include <QList>

namespace Pictora {

// The files of the last scan, for a rescan of new cards only: the paths relative to the
// collection folder as Cards.dat keeps them (Windows-1251 bytes), upper-cased and "/"-separated,
// found by their folder, then by their name within it. One look-up per folder and a small table
// per folder, and no string made for a path: the walk compares the bytes of its own names.
class CachedFiles
{
public:
    // Takes the path lines of Cards.dat (CR LF, CR or LF end a line) and upper-cases them in place;
    // the tables keep views of them.
    void assign(QByteArray lines);
    bool isEmpty() const { return m_count == 0; }
    qsizetype size() const { return m_count; }
    // The folder's number, by its upper-cased bytes as Windows-1251 keeps them ("" or ending with
    // "/"); -1 when no cached file is in it.
    int folder(QByteArrayView folder) const { return m_folders.value(folder); }
    // hash is scanHash(name).
    bool contains(int folder, QByteArrayView name, quint32 hash) const
    {
        return folder >= 0 && m_names.at(folder).value(name, hash) >= 0;
    }

private:
    QByteArray m_text;
    ByteIndex m_folders;
    QList<ByteIndex> m_names;
    qsizetype m_count = 0;
};

}  // namespace Pictora
