#include "core/scan/folderlisting.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#endif

namespace Pictora {

#ifdef Q_OS_UNIX

// readdir gives the type of most entries without a stat call per file, which matters for
// collections of tens of thousands of cards.
FolderListing listFolder(const QString &path, QLatin1StringView fileSuffix)
{
    FolderListing listing;
    const QByteArray encoded = QFile::encodeName(path);
    DIR *dir = opendir(encoded.constData());
    if (!dir)
        return listing;
    const size_t suffixLength = size_t(fileSuffix.size());
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            const QByteArray full = encoded + '/' + name;
            isFolder = stat(full.constData(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        if (isFolder) {
            if (name[0] != '.')  // a name starting with "." is a hidden folder here
                listing.folders.append(QFile::decodeName(name));
            continue;
        }
        const size_t length = strlen(name);
        if (length >= suffixLength && strncasecmp(name + length - suffixLength, fileSuffix.data(), suffixLength) == 0)
            listing.files.append(QFile::decodeName(name));
    }
    closedir(dir);
    return listing;
}

#else

FolderListing listFolder(const QString &path, QLatin1StringView fileSuffix)
{
    FolderListing listing;
    const QDir dir(path);
    const QString pattern = u'*' + QString(fileSuffix);
    for (const QString &name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        if (name.endsWith(fileSuffix, Qt::CaseInsensitive))
            listing.files.append(name);
    }
    listing.folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    return listing;
}

#endif

}  // namespace Pictora
