#pragma once

#include "core/scan/stringindex.h"

#include <QByteArray>
#include <QList>

namespace Pictora {

// The files of the last scan, for a rescan of new cards only: the paths relative to the
// collection folder as Cards.dat keeps them (Windows-1251 bytes), upper-cased and "/"-separated,
// found by their folder. No string is made for a path: the walk compares the bytes of its own
// names with them. Cards.dat lists the files in the order the walk found them, folder by folder,
// so a folder's names are compared in that order first, and looked up in a table of the folder's
// names only when the order differs.
class CachedFiles
{
    // A run of lines of one folder: from begin (a line's start) to end (after the last line).
    struct Block {
        qsizetype begin;
        qsizetype end;
    };

public:
    // Takes the path lines of Cards.dat (CR LF, CR or LF end a line) and upper-cases them in place;
    // the folders keep views of them.
    void assign(QByteArray lines);
    bool isEmpty() const { return m_count == 0; }
    qsizetype size() const { return m_count; }

    // The cached names of one folder, for the walk of that folder (one thread at a time).
    class Names
    {
    public:
        // hash is scanHash(name).
        bool contains(QByteArrayView name, quint32 hash);

    private:
        friend class CachedFiles;
        QByteArrayView nameAt(qsizetype line, qsizetype *next) const;

        const QByteArray *m_text = nullptr;
        QList<Block> m_blocks;
        qsizetype m_folderLength = 0;
        qsizetype m_block = 0;
        qsizetype m_line = 0;  // the next line in file order
        ByteIndex m_table;
        bool m_tabled = false;
    };
    // By the folder's upper-cased bytes as Windows-1251 keeps them ("" or ending with "/"); none
    // when no cached file is in it.
    Names names(QByteArrayView folder) const;

private:
    QByteArray m_text;
    ByteIndex m_folders;
    QList<QList<Block>> m_blocks;  // by folder number
    qsizetype m_count = 0;
};

}  // namespace Pictora
