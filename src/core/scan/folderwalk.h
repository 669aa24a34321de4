#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Pictora {

class StringIndex;

// A card file the walk found, with its checksum.
struct PendingFile {
    QString path;  // collection folder + folder path + upper-cased name
    QString file;  // the real file
    QString name;  // upper-cased file name
    QString crc;   // checksum text; empty when known from the cache (fast mode)
};

// Finds the card files and checksums them, folder by folder on every core: each tree level's
// folders are listed and their files read in parallel, then the files are put in walk order
// (the files of a folder before those of its subfolders, depth first, listing order).
class FolderWalk
{
public:
    // cached: the upper-cased paths relative to the collection folder whose checksum is not
    // computed (fast mode); empty for a full scan.
    FolderWalk(const QString &root, const QStringList &excluded, const StringIndex &cached);

    // The files found, with their checksums (empty for the files the cache knows).
    QList<PendingFile> run();

private:
    struct Node {
        QString relative;  // "" or ending with "/"
        QStringList folders;
        QList<PendingFile> files;
        QList<int> children;
    };

    void readLevel(const QList<int> &level);
    void readFolder(Node &node) const;
    QList<int> enterSubfolders(const QList<int> &level);
    void flatten(int n, QList<PendingFile> &files);

    QString m_root;
    const StringIndex &m_cached;
    QSet<QString> m_excluded;
    QSet<QString> m_visited;
    QList<Node> m_nodes;
};

}  // namespace Pictora
