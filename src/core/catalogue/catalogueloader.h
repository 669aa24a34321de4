#pragma once

#include "core/catalogue/catalogue.h"

#include <QString>

namespace Pictora {

// Turns the card database Pictora.zip into a Catalogue. Groups keep their default expanded state;
// the caller applies the stored states and appends the program's own group entries.
class CatalogueLoader
{
public:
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
    bool fail(const QString &error);
    QString m_error;
};

}  // namespace Pictora
