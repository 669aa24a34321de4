#pragma once

#include "core/catalogue/catalogue.h"
#include "core/files/ziparchive.h"

#include <QString>

namespace Pictora {

// Turns the card database Pictora.zip into a Catalogue. Groups keep their default expanded state;
// the caller applies the stored states and appends the program's own group entries.
class CatalogueLoader
{
public:
    CatalogueLoader();
    ~CatalogueLoader();

    // Fills catalogue from the archive at path. On failure returns false with errorString() set;
    // what was built up to the failure stays in the catalogue.
    bool load(const QString &path, Catalogue &catalogue);
    QString errorString() const { return m_error; }

    // The database version held in the archive comment; 0 when it is missing or not a number.
    static int readDatabaseVersion(const QString &path);
    static int versionFromComment(const QString &comment);

    // Drops comments (from ";"), trims spaces and control characters, removes empty lines.
    static QStringList cleanLines(const QStringList &lines);

private:
    class LineQueue;

    bool loadIcons(Catalogue &catalogue);
    bool loadGroups(Catalogue &catalogue);
    bool loadGroup(LineQueue &lines, Catalogue &catalogue);
    bool loadSet(const QString &setLine, CatalogueGroup &group, Catalogue &catalogue);
    static QStringList readSetup(LineQueue &lines);
    static void applySetup(const QStringList &setup, CatalogueGroup &group, Catalogue &catalogue);
    bool loadGames(Catalogue &catalogue);
    bool loadFeeds(Catalogue &catalogue);

    bool readMember(const QString &name, QStringList &lines);
    bool fail(const QString &error);

    ZipReader m_zip;
    QString m_error;
};

}  // namespace Pictora
