#pragma once

#include <QHash>
#include <QString>

namespace Pictora {

// Finds the real file behind a path whose case may differ from the disk's (names in the scan
// cache are upper-cased; folders may come from a run on a system that ignores case). The exact
// path is tried first; otherwise each folder is listed once and looked up without regard to case.
class FileResolver
{
public:
    // The real path, or empty when no file matches.
    QString resolve(const QString &path);
    void clear() { m_listings.clear(); }

private:
    const QHash<QString, QString> &listing(const QString &folder);
    QHash<QString, QHash<QString, QString>> m_listings;  // folder -> upper-cased name -> real name
};

}  // namespace Pictora
