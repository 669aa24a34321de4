/*
 * Resolves a path whose names may differ in case or hold "?" to the file on disk. resolve walks
 * the path one part at a time, and only a part missing as written is looked up by findIn in that
 * folder's cached listing; a listing that names an entry gone from the disk is read again once.
 */
#include "core/scan/fileresolver.h"

#include "core/files/textcodec.h"

#include <QDir>
#include <QFileInfo>

namespace Pictora {

const FileResolver::Listing &FileResolver::listing(const QString &folder)
{
    auto it = m_listings.find(folder);
    if (it != m_listings.end())
        return *it;
    Listing found;
    found.names
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &entry : std::as_const(found.names))
        found.byUpper.insert(Text::upper(entry), entry);  // of names equal but for case, any one will do
    return *m_listings.insert(folder, found);
}

bool FileResolver::fits(QStringView stored, QStringView name)
{
    qsizetype i = 0;
    qsizetype j = 0;
    // "?" takes one code point of name, a surrogate pair counting as one: "CAF?.JPG" fits
    // "café.jpg". Both must end together, so a shorter or longer name fails.
    for (; i < stored.size() && j < name.size(); ++i, ++j) {
        if (stored.at(i) == u'?') {
            if (name.at(j).isHighSurrogate() && j + 1 < name.size() && name.at(j + 1).isLowSurrogate())
                ++j;
            continue;
        }
        if (Text::upperChar(stored.at(i)) != Text::upperChar(name.at(j)))
            return false;
    }
    return i == stored.size() && j == name.size();
}

// The real name of a part of a path in a folder, or empty.
QString FileResolver::findIn(const QString &folder, const QString &part)
{
    const Listing &names = listing(folder);
    const QString real = names.byUpper.value(Text::upper(part));
    // The exact name without regard to case wins; the slower scan in listing order runs only when
    // that fails and the part holds "?".
    if (!real.isEmpty() || !part.contains(u'?'))
        return real;
    for (const QString &name : names.names) {
        if (fits(part, name))
            return name;
    }
    return {};
}

QString FileResolver::resolve(const QString &path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path))
        return path;
    const QStringList parts = path.split(u'/');
    QString current = parts.first();  // "" for an absolute path, or a drive
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // Empty parts come from doubled or trailing slashes and are skipped.
        if (part.isEmpty())
            continue;
        const QString folder = current.isEmpty() ? QStringLiteral("/") : current;
        QString next = current + u'/' + part;
        // Example: "/data/SUB/A.JPG" on disk as "/data/Sub/a.jpg": "/data" exists as written,
        // "SUB" is found as "Sub" by listing "/data", then "A.JPG" as "a.jpg" by listing
        // "/data/Sub".
        if (!QFileInfo::exists(next)) {
            QString real = findIn(folder, part);
            if (!real.isEmpty() && !QFileInfo::exists(current + u'/' + real)) {
                // The listing is older than the folder: the name it gave has gone since.
                m_listings.remove(folder);
                real = findIn(folder, part);
            }
            if (real.isEmpty())
                return {};
            next = current + u'/' + real;
        }
        current = next;
    }
    return QFileInfo::exists(current) ? current : QString();
}

}  // namespace Pictora
