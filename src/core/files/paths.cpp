/*
 * Turns stored backslash paths into in-memory "/" paths and back, tells whether a stored path is
 * absolute, and finds the file name in either form; the QString fileNameOf measures the name
 * through the QStringView overload.
 */
#include "core/files/paths.h"

namespace Pictora::Paths {

QString fromDisk(const QString &stored)
{
    // With no backslash there is nothing to replace, so the string comes back as it is.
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
    const auto isSlash = [](QChar c) { return c == u'\\' || c == u'/'; };
    const auto isDriveLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    // "C:" and "C:\Data" count as absolute; "C:x" does not.
    const bool drive = stored.size() >= 2 && isDriveLetter(stored.at(0)) && stored.at(1) == u':'
        && (stored.size() == 2 || isSlash(stored.at(2)));
    const bool share = stored.size() >= 2 && isSlash(stored.at(0)) && isSlash(stored.at(1));
#ifdef Q_OS_WIN
    return drive || share;
#else
    return drive || share || stored.startsWith(u'/');
#endif
}

QString withSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.size() - fileNameOf(QStringView(path)).size());
}

QStringView fileNameOf(QStringView path)
{
    // When neither slash occurs this is -1, so the whole path is the name.
    const qsizetype slash = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(slash + 1);
}

}  // namespace Pictora::Paths
