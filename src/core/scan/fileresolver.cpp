#include "core/scan/fileresolver.h"

#include "core/files/textcodec.h"

#include <QDir>
#include <QFileInfo>

namespace Pictora {

const QHash<QString, QString> &FileResolver::listing(const QString &folder)
{
    auto it = m_listings.find(folder);
    if (it != m_listings.end())
        return *it;
    QHash<QString, QString> names;
    const QStringList entries
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &entry : entries)
        names.insert(Text::upper(entry), entry);  // of names equal but for case, any one will do
    return *m_listings.insert(folder, names);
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
        if (part.isEmpty())
            continue;
        const QString folder = current.isEmpty() ? QStringLiteral("/") : current;
        QString next = current + u'/' + part;
        if (!QFileInfo::exists(next)) {
            const QString real = listing(folder).value(Text::upper(part));
            if (real.isEmpty())
                return {};
            next = current + u'/' + real;
        }
        current = next;
    }
    return QFileInfo::exists(current) ? current : QString();
}

}  // namespace Pictora
