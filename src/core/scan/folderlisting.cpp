#include "core/scan/folderlisting.h"

#include "core/platform/platform.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#endif

namespace Pictora {

#ifdef Q_OS_UNIX

namespace {

FolderId idOf(const struct stat &st)
{
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

}  // namespace

// readdir gives the type of most entries without a stat call per file, which matters for
// collections of tens of thousands of cards; folders are looked at relative to the open folder,
// so that the cost does not grow with the depth of the tree.
FolderListing listFolder(const QByteArray &path, QLatin1StringView fileSuffix)
{
    FolderListing listing;
    DIR *dir = opendir(path.constData());
    if (!dir)
        return listing;
    listing.listed = true;
    const int fd = dirfd(dir);
    const size_t suffixLength = size_t(fileSuffix.size());
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (entry->d_type == DT_DIR && name[0] == '.')
            continue;  // a name starting with "." is a hidden folder here
        struct stat st;
        bool isFolder = entry->d_type == DT_DIR;
        bool known = false;
        if (entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            known = fstatat(fd, name, &st, 0) == 0;
            if (entry->d_type != DT_DIR)
                isFolder = known && S_ISDIR(st.st_mode);
        }
        if (isFolder) {
            if (name[0] != '.') {  // a name starting with "." is a hidden folder here
                listing.folders.append(QByteArray(name));
                listing.folderIds.append(known ? idOf(st) : FolderId());
            }
            continue;
        }
        const size_t length = strlen(name);
        if (length >= suffixLength && strncasecmp(name + length - suffixLength, fileSuffix.data(), suffixLength) == 0)
            listing.files.append(QByteArray(name, qsizetype(length)));
    }
    closedir(dir);
    return listing;
}

bool canListFolder(const QByteArray &path)
{
    DIR *dir = opendir(path.constData());
    if (!dir)
        return false;
    closedir(dir);
    return true;
}

FolderId folderIdOf(const QByteArray &path)
{
    struct stat st;
    if (stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return idOf(st);
}

#else

FolderListing listFolder(const QByteArray &path, QLatin1StringView fileSuffix)
{
    FolderListing listing;
    const QDir dir(Platform::pathFromBytes(path));
    if (!dir.exists())
        return listing;
    listing.listed = true;
    const QString pattern = u'*' + QString(fileSuffix);
    for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        if (name.endsWith(fileSuffix, Qt::CaseInsensitive))
            listing.files.append(Platform::pathBytes(name));
    }
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        listing.folders.append(Platform::pathBytes(name));
        listing.folderIds.append(folderIdOf(path + '/' + Platform::pathBytes(name)));
    }
    return listing;
}

bool canListFolder(const QByteArray &path)
{
    return QDir(Platform::pathFromBytes(path)).exists();
}

// Without inodes, the folder's canonical path stands for it.
FolderId folderIdOf(const QByteArray &path)
{
    const QString canonical = QFileInfo(Platform::pathFromBytes(path)).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    return {1, quint64(qHash(canonical.toCaseFolded()))};
}

#endif

}  // namespace Pictora
