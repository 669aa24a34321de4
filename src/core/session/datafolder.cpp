#include "core/session/datafolder.h"

#include "core/files/paths.h"
#include "core/files/savefailure.h"
#include "core/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr char16_t IniName[] = u"Pictora.ini";
constexpr char16_t CardsFolder[] = u"Cards";

QString shown(const QString &dir)
{
    return QDir::toNativeSeparators(QDir::cleanPath(dir));
}

// The installed default, or the built-in one when the program was not installed with it.
QByteArray defaultIni(const QString &installedDataDir)
{
    QFile installed(installedDataDir + QString::fromUtf16(IniName));
    if (installed.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = installed.readAll();
        if (installed.error() == QFileDevice::NoError)
            return bytes;
    }
    return defaultIniText();
}

// The first start in the per-user folder: the folder, its Pictora.ini and the empty collection
// folder. A later start finds its Pictora.ini and changes nothing.
QString preparePerUserFolder(const DataFolderPlaces &places)
{
    const QString dir = places.perUserDir;
    if (!QDir().mkpath(dir))
        return u"Не удалось создать папку данных \"%1\"."_s.arg(shown(dir));
    const QString ini = dir + QString::fromUtf16(IniName);
    if (QFile::exists(ini))
        return {};
    QString error;
    if (!saveFile(ini, defaultIni(places.installedDataDir), &error))
        return saveFailureText(ini, error);
    if (!QDir().mkpath(dir + QString::fromUtf16(CardsFolder)))
        return u"Не удалось создать папку карт \"%1\"."_s.arg(shown(dir + QString::fromUtf16(CardsFolder)));
    return {};
}

}  // namespace

DataFolder chooseDataFolder(const DataFolderPlaces &places)
{
    DataFolder folder;
    folder.dir = Paths::withSlash(places.programDir);
    const bool programIni = QFile::exists(folder.dir + QString::fromUtf16(IniName));
    const bool installed = QFile::exists(Paths::withSlash(places.installedDataDir) + QString::fromUtf16(IniName));
    if (programIni || (places.programDirWritable && !installed))
        return folder;
    DataFolderPlaces perUser = places;
    perUser.perUserDir = Paths::withSlash(places.perUserDir);
    perUser.installedDataDir = Paths::withSlash(places.installedDataDir);
    folder.error = preparePerUserFolder(perUser);
    if (folder.error.isEmpty()) {
        folder.layout = DataLayout::PerUser;
        folder.dir = perUser.perUserDir;
    }
    return folder;
}

DataFolderPlaces currentDataFolderPlaces()
{
    DataFolderPlaces places;
    places.programDir = Paths::withSlash(QCoreApplication::applicationDirPath());
    places.programDirWritable = isFolderWritable(places.programDir);
    places.installedDataDir = installedDataDir(places.programDir);
    places.perUserDir = Paths::withSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return places;
}

QString installedDataDir(const QString &programDir)
{
    return Paths::withSlash(
        QDir::cleanPath(Paths::withSlash(programDir) + QString::fromUtf16(InstalledDataFromProgram)));
}

QString perUserAboutText(const QString &dataDir, const QString &scanDir)
{
    // One line a path, so that no path is broken.
    return u"Папка данных: %1\nФайлы карт положите в папку %2,\nа базу данных Pictora.zip \u2014 в папку данных."_s.arg(
        shown(dataDir), shown(scanDir));
}

QString perUserStatusText(const QString &dataDir, const QString &scanDir, const QString &home)
{
    // The status line is short: the home folder as "~", the collection folder by its name when
    // it lies in the data folder.
    const QString data = QDir::cleanPath(dataDir);
    const QString cards = QDir::cleanPath(scanDir);
    const QString homeDir = QDir::cleanPath(home);
    QString shortData = data;
    if (!homeDir.isEmpty() && homeDir != u"/"_s && data.startsWith(homeDir + u'/'))
        shortData = u"~"_s + data.mid(homeDir.size());
    if (cards.startsWith(data + u'/'))
        return u"Положите Pictora.zip в папку %1, файлы карт \u2014 в её папку %2"_s.arg(
            QDir::toNativeSeparators(shortData), QDir::toNativeSeparators(cards.mid(data.size() + 1)));
    return u"Положите Pictora.zip в папку %1, файлы карт \u2014 в папку %2"_s.arg(QDir::toNativeSeparators(shortData),
                                                                                  shown(cards));
}

bool isFolderWritable(const QString &dir)
{
    const QFileInfo info(dir);
    if (!info.isDir() || !info.isWritable())
        return false;
    // The permission bits do not tell a read-only mount; a file made and removed does.
    QTemporaryFile probe(Paths::withSlash(dir) + u"Pictora.XXXXXX"_s);
    return probe.open();
}

QByteArray defaultIniText()
{
    // The first window shows a whole set of ten cards at 100 % beside a panel wide enough for
    // long set captions.
    return QByteArrayLiteral("[Setup]\r\nScanDir=Cards\\\r\n"
                             "[Window]\r\nWidth=928\r\nHeight=425\r\n"
                             "[NavBar]\r\nNavBarWidth=220\r\n");
}

}  // namespace Pictora
