/*
 * Checks the home server for newer versions and installs a downloaded card database. HomeServer
 * turns the built-in root address into the URLs of the version file and the database.
 * parseVersionFile reads four numbers from the version file, and compareVersions decides between a
 * program update, a database update and none. installDatabase checks the download and writes it
 * beside the working database. It then loads the new file in full and swaps it in, keeping the old
 * one as a backup.
 */
#include "core/net/updatecheck.h"

#include "core/catalogue/catalogueloader.h"
#include "core/files/savefailure.h"
#include "core/files/textcodec.h"
#include "core/version.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

const QString DatabaseName = u"Pictora.zip"_s;
const QString BackupName = u"Pictora.zip.bak"_s;
const QString DownloadName = u"Pictora.zip.new"_s;
const QString CacheName = u"Cards.dat"_s;

QUrl withPath(QUrl url, const QString &path)
{
    // Trailing slashes of the root's path are dropped so the joined path has exactly one: a root
    // path of "/site/" gives "/site/Version.txt".
    QString base = url.path();
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

}  // namespace

HomeServer HomeServer::fromBuild()
{
    return HomeServer{QUrl(QString::fromUtf16(HomeServerUrl))};
}

QUrl HomeServer::versionFile() const
{
    return withPath(root, u"/Version.txt"_s);
}

QUrl HomeServer::database() const
{
    return withPath(root, u"/Files/Pictora.zip"_s);
}

std::optional<ServerVersion> parseVersionFile(const QByteArray &data)
{
    const QStringList lines = Text::splitLines(Text::decode(data));
    // Lines past the fourth are ignored; each of the first four must be a whole decimal number
    // once spaces are trimmed, or the file is rejected.
    if (lines.size() < 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = lines.at(i).trimmed().toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    return ServerVersion{values[0], values[1], values[2], values[3]};
}

UpdateKind compareVersions(const ServerVersion &server, int databaseVersion)
{
    // A newer program takes precedence: the database version is compared only when neither the
    // server's major nor its minor number is above the program's.
    if (server.major > ProgramMajor || server.minor > ProgramMinor)
        return UpdateKind::Program;
    if (databaseVersion < server.databaseVersion)
        return UpdateKind::Database;
    return UpdateKind::None;
}

QString localVersionText(int databaseVersion)
{
    return u"%1.%2.%3"_s.arg(ProgramMajor).arg(ProgramMinor).arg(databaseVersion);
}

QString serverVersionText(const ServerVersion &server)
{
    return u"%1.%2.%3"_s.arg(server.major).arg(server.minor).arg(server.databaseVersion);
}

bool installDatabase(const QString &programDir, const DatabaseDownload &download, QString *error)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString notInstalled = u"Файл Pictora.zip не обновлён."_s;
    // The checks run from the download's own error, to an empty body, to a size other than the
    // expected one; every message ends with the same closing sentence, with lines separated by a
    // carriage return.
    if (download.failed && !download.error.isEmpty())
        return fail(u"Ошибка: "_s + download.error + u".\r"_s + notInstalled);
    if (download.failed || download.data.isEmpty())
        return fail(u"Ошибка соединения.\r"_s + notInstalled);
    if (download.data.size() != download.expectedSize)
        return fail(u"Файл Pictora.zip загружен не полностью.\r"_s + notInstalled);

    // programDir is joined without a separator, so it must already end with one.
    const QString target = programDir + DatabaseName;
    const QString backup = programDir + BackupName;
    const QString temporary = programDir + DownloadName;
    QString cause;
    if (!saveFile(temporary, download.data, &cause)) {
        qCWarning(lcIo) << "cannot write" << temporary << cause;
        return fail(u"Невозможно записать файл "_s + temporary + u".\r"_s + notInstalled);
    }
    // The new database must load as the program will load it at its next start, every member
    // read and checked, or the working one stays.
    {
        CatalogueLoader loader;
        Catalogue catalogue;
        if (!loader.load(temporary, catalogue)) {
            QFile::remove(temporary);
            return fail(u"Загруженный файл Pictora.zip повреждён.\r"_s + loader.cause() + u"\r"_s + notInstalled);
        }
        const int installed = QFile::exists(target) ? CatalogueLoader::readDatabaseVersion(target) : 0;
        // The download must be strictly newer than the installed database, which counts as version
        // 0 when the file does not exist.
        if (catalogue.databaseVersion <= installed) {
            QFile::remove(temporary);
            const QString older = u"Версия загруженной базы данных (%1) не новее установленной (%2).\r"_s;
            return fail(older.arg(catalogue.databaseVersion).arg(installed) + notInstalled);
        }
    }
    // The old database becomes the .bak file, replacing any earlier backup, and it is renamed back
    // if the new file cannot take its place.
    const bool hadDatabase = QFile::exists(target);
    if (hadDatabase) {
        if (QFile::exists(backup) && !QFile::remove(backup)) {
            QFile::remove(temporary);
            return fail(u"Невозможно удалить файл "_s + backup + u".\r"_s + notInstalled);
        }
        if (!QFile::rename(target, backup)) {
            QFile::remove(temporary);
            return fail(u"Невозможно переименовать файл "_s + target + u".\r"_s + notInstalled);
        }
    }
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        if (hadDatabase)
            QFile::rename(backup, target);
        return fail(u"Невозможно записать файл "_s + target + u".\r"_s + notInstalled);
    }
    const QString cache = programDir + CacheName;
    // A cache file that cannot be removed is only logged, and the install still reports success.
    if (QFile::exists(cache) && !QFile::remove(cache))
        qCWarning(lcIo) << "cannot remove" << cache;
    return true;
}

}  // namespace Pictora
