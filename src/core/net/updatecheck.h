#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace Pictora {

// The program's own version, compared with the home server's version file.
inline constexpr int ProgramMajor = 1;
inline constexpr int ProgramMinor = 6;

// The home server's addresses: the version file, the card database and the home page (its root).
struct HomeServer {
    QUrl root;

    // The build's home server (PICTORA_HOME_URL).
    static HomeServer fromBuild();
    QUrl versionFile() const;
    QUrl database() const;
    QUrl homePage() const { return root; }
};

// The first four lines of Version.txt.
struct ServerVersion {
    int major = 0;
    int minor = 0;
    int databaseVersion = 0;
    qint32 databaseSize = 0;
};

// None when the file has fewer than four lines or one of them is not a decimal integer.
std::optional<ServerVersion> parseVersionFile(const QByteArray &data);

// What the server offers: nothing, a newer program, or (only when the program is current) a
// newer card database. The tests run in this order: major above ours, minor above ours (each on
// its own), the database.
enum class UpdateKind { None = 0, Program = 1, Database = 2 };
UpdateKind compareVersions(const ServerVersion &server, int databaseVersion);

QString localVersionText(int databaseVersion);
QString serverVersionText(const ServerVersion &server);

// A finished database download, as the update window leaves it.
struct DatabaseDownload {
    bool failed = false;
    QByteArray data;
    qint64 expectedSize = 0;
    QString error;  // the cause of a failed download for the user (TRecieveThread::errorText)
};

// Installs a downloaded Pictora.zip into programDir: only a download that did not fail and has
// the announced size, written beside the old one under a temporary name, loaded whole by the
// card database loader, and whose version (the archive comment) is newer than the installed
// database's (0 when there is none). Then the old file becomes Pictora.zip.bak (replacing an
// older backup), the new one is renamed into place, and only then is Cards.dat removed. On any
// failure the files are as they were (a working Pictora.zip or, at worst, its backup) and error
// holds the user's text.
bool installDatabase(const QString &programDir, const DatabaseDownload &download, QString *error);

}  // namespace Pictora
