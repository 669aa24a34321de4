#pragma once

#include "core/catalogue/catalogue.h"
#include "core/files/ziparchive.h"

#include <QHash>
#include <QString>
#include <optional>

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
    // What went wrong, without the heading errorString() puts before it.
    QString cause() const { return m_cause; }

    // The database version held in the archive comment; 0 when it is missing or not a number.
    static int readDatabaseVersion(const QString &path);
    static int versionFromComment(const QString &comment);

    // Drops comments (from ";"), trims spaces and control characters, removes empty lines.
    static QStringList cleanLines(const QStringList &lines);

    // What one load may build, all members together: inflated bytes and lines of text. Every use
    // of a member counts, so a member that many sets name counts once for each of them.
    static constexpr qint64 MaxDatabaseBytes = 256 * 1024 * 1024;
    static constexpr qint64 MaxDatabaseLines = 2 * 1024 * 1024;

private:
    class LineQueue;

    bool loadIcons(Catalogue &catalogue);
    bool loadGroups(Catalogue &catalogue);
    bool loadGroup(LineQueue &lines, Catalogue &catalogue);
    bool loadSet(const QString &setLine, CatalogueGroup &group, Catalogue &catalogue);
    bool setCards(const QString &name, const QString &caption, QStringList &cards);
    static QStringList readSetup(LineQueue &lines);
    static void applySetup(const QStringList &setup, CatalogueGroup &group, Catalogue &catalogue);
    bool loadGames(Catalogue &catalogue);
    bool loadFeeds(Catalogue &catalogue);

    // A set member's card lines, read once however many sets name it (after the caption of the
    // first set).
    struct SetMember {
        QStringList cards;
        qint64 bytes = 0;
    };

    int memberIndex(const QString &name);
    std::optional<QByteArray> readBytes(int index);
    bool readText(int index, QString &text);
    bool readMember(int index, QStringList &lines);
    bool readMember(const QString &name, QStringList &lines);
    bool charge(qint64 bytes, qint64 lines);
    bool failTooLarge();
    bool fail(const QString &error);

    ZipReader m_zip;
    QString m_error;
    QString m_cause;
    qint64 m_bytesLeft = MaxDatabaseBytes;
    qint64 m_linesLeft = MaxDatabaseLines;
    QHash<int, SetMember> m_setMembers;
    QStringList m_cardLines;  // a member's card lines as they are read; its room is kept
};

}  // namespace Pictora
