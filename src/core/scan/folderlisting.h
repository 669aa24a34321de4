#pragma once

#include <QStringList>

namespace Pictora {

// One folder's entries in the order the file system lists them: the files (whatever their
// attributes, broken links included) and the subfolders that are not hidden.
struct FolderListing {
    QStringList files;
    QStringList folders;
};

// Only files whose name ends with the suffix (without regard to case) are listed.
FolderListing listFolder(const QString &path, QLatin1StringView fileSuffix);

}  // namespace Pictora
