#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace Pictora {

// Finds the real file behind a path whose case may differ from the disk's (names in the scan
// cache are upper-cased; folders may come from a run on a system that ignores case), and whose
// names may hold "?" for characters that Windows-1251 could not keep. The exact path is tried
// first; otherwise each folder is listed once and looked up without regard to case, "?" standing
// for any one character (the first name in listing order that fits). A listing is kept until
// clear(), or until a name it gave is gone from the disk; a file added to a folder already listed
// is found after the next clear().
class FileResolver
{
public:
    // The real path, or empty when no file matches.
    QString resolve(const QString &path);
    void clear() { m_listings.clear(); }

    // Whether a name fits a stored one, without regard to case, "?" fitting one code point.
    static bool fits(QStringView stored, QStringView name);

private:
    struct Listing {
        QStringList names;                // in listing order
        QHash<QString, QString> byUpper;  // upper-cased name -> real name
    };
    const Listing &listing(const QString &folder);
    QString findIn(const QString &folder, const QString &part);

    QHash<QString, Listing> m_listings;
};

}  // namespace Pictora
