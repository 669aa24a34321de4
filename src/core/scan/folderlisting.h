#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QList>

namespace Pictora {

// A folder as the file system knows it, whatever path leads to it (device and inode).
struct FolderId {
    quint64 device = 0;
    quint64 inode = 0;

    bool isValid() const { return device != 0 || inode != 0; }
    friend bool operator==(const FolderId &, const FolderId &) = default;
};

inline size_t qHash(const FolderId &id, size_t seed = 0)
{
    return qHashMulti(seed, id.device, id.inode);
}

// One folder's entries in the order the file system lists them, each name as its bytes
// (Platform::pathBytes: the bytes on disk on Unix, UTF-8 on Windows):
// the files (whatever their attributes, broken links included) and the subfolders that are not
// hidden, with their ids (invalid when it could not be read).
struct FolderListing {
    bool listed = false;  // false: the folder could not be opened
    QList<QByteArray> files;
    QList<QByteArray> folders;
    QList<FolderId> folderIds;
};

// Only files whose name ends with the suffix (without regard to case) are listed. The path is
// the folder's bytes, as the names are.
FolderListing listFolder(const QByteArray &path, QLatin1StringView fileSuffix);
// Whether listFolder() could open the folder, without reading its entries.
bool canListFolder(const QByteArray &path);
// The id of the folder a path leads to, following links; invalid when there is none.
FolderId folderIdOf(const QByteArray &path);

}  // namespace Pictora
