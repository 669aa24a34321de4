#include "core/files/paths.h"

namespace Pictora::Paths {

QString fromDisk(const QString &stored)
{
    if (!stored.contains(u'\\'))
        return stored;
    QString path = stored;
    path.replace(u'\\', u'/');
    return path;
}

QString toDisk(const QString &path)
{
    QString stored = path;
    stored.replace(u'/', u'\\');
    return stored;
}

bool isAbsoluteStored(const QString &stored)
{
#ifdef Q_OS_WIN
    return stored.contains(u':');
#else
    return stored.startsWith(u'/') || stored.contains(u':');
#endif
}

QString withSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

}  // namespace Pictora::Paths
