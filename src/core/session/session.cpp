/*
 * Sets up and saves the state of one run. open reads Pictora.ini into an IniFile kept for the run,
 * turns it into Settings, loads my sets and the favourites, and notes whether the database is
 * there and its version. loadCatalogue then fills the catalogue and takes the stored group states
 * from the same IniFile. The save methods write the favourites, the scan cache, my sets and
 * Pictora.ini, skip the data files when the run is write-protected, and gather the user's text for
 * every failed write instead of stopping at the first.
 */
#include "core/session/session.h"

#include "core/catalogue/catalogueloader.h"
#include "core/files/paths.h"
#include "core/files/recordcontainer.h"
#include "core/files/savefailure.h"
#include "core/scan/cardindex.h"
#include "core/scan/folderwalk.h"
#include "core/scan/fileresolver.h"
#include "core/scan/scancache.h"
#include "core/session/inifile.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// The folder on disk behind a stored one: its name may differ in case, or hold "?" for
// characters that Windows-1251 could not keep. Unchanged when there is none.
QString existingFolder(const QString &folder)
{
    // An empty or existing folder is returned at once; the resolver runs only for a stored folder
    // missing from disk.
    if (folder.isEmpty() || QFileInfo::exists(folder))
        return folder;
    // chopped(1) drops the last character of the withSlash form, so the resolver gets the path
    // without its final separator.
    const QString real = FileResolver().resolve(Paths::withSlash(folder).chopped(1));
    return real.isEmpty() ? folder : Paths::withSlash(real);
}

}  // namespace

Session::Session() = default;
Session::~Session() = default;

CardIndex &Session::cardIndex()
{
    // Built on first use; loadCatalogue resets it, so the next call indexes the newly loaded
    // catalogue.
    if (!m_cardIndex)
        m_cardIndex = std::make_unique<CardIndex>(m_catalogue);
    return *m_cardIndex;
}

QString Session::iniPath() const
{
    return filePath(u"Pictora.ini"_s);
}

QString Session::databasePath() const
{
    return filePath(u"Pictora.zip"_s);
}

void Session::open(const QString &programDir, QSize screen)
{
    m_programDir = Paths::withSlash(programDir);
    // An empty file is made so that saveSettingsFile, which writes only to an existing file, has
    // one at shutdown. If it cannot be made, this run neither reads nor writes settings.
    if (!QFile::exists(iniPath())) {
        QFile file(iniPath());
        file.open(QIODevice::WriteOnly);  // a read-only folder simply leaves the run without one
    }
    // Both are reset so that a second open starts from the defaults and not from the last folder's
    // keys.
    m_settings = Settings();
    m_ini = IniFile();
    if (QFile::exists(iniPath())) {
        m_ini.load(iniPath());
        m_settings.read(m_ini, m_programDir, screen);
        m_settings.ScanDir = existingFolder(m_settings.ScanDir);
    }
    // Write protection is fixed here from SaveRestrict, once per open; later changes to the
    // setting do not alter it.
    m_writeProtected = m_settings.SaveRestrict;
    m_scan = ScanResults();
    m_resolver.clear();
    m_userSets = UserSets();
    m_userSets.load(filePath(QString::fromUtf16(UserSets::FileName)));
    m_databasePresent = QFile::exists(databasePath());
    // Version 0 stands for no database.
    m_databaseVersion = m_databasePresent ? CatalogueLoader::readDatabaseVersion(databasePath()) : 0;
    m_loadCacheAtStart = true;
    m_noCacheWrite = false;
    loadFavorites();
}

void Session::loadFavorites()
{
    m_favorites.load(filePath(QString::fromUtf16(Favorites::FileName)));
}

bool Session::saveFavorites(QString *error)
{
    return m_favorites.save(filePath(QString::fromUtf16(Favorites::FileName)), error);
}

Session::CatalogueResult Session::loadCatalogue()
{
    // The catalogue and its index are cleared first, so a failed or missing load leaves an empty
    // catalogue and never the previous one.
    m_catalogue.clear();
    m_cardIndex.reset();
    m_catalogue.databaseVersion = m_databaseVersion;
    CatalogueResult result;
    if (!QFile::exists(databasePath())) {
        result.status = CatalogueResult::Missing;
        result.error = u"Не найдена база данных (Pictora.zip)."_s;
    } else if (m_databasePresent) {
        CatalogueLoader loader;
        if (!loader.load(databasePath(), m_catalogue)) {
            result.status = CatalogueResult::Failed;
            result.error = loader.errorString();
        } else {
            for (int i = 0; i < m_catalogue.groups.size(); ++i) {
                CatalogueGroup &group = m_catalogue.groups[i];
                group.expanded = Settings::readGroupExpanded(m_ini, i);
                // Names run "GroupStandart0", "GroupStandart1", ... by group index.
                group.componentName = u"GroupStandart%1"_s.arg(i);
            }
        }
    }
    // The program's own groups get their entries whatever happened, so that every group index
    // has a link and a class.
    for (int i = 0; i < 3; ++i) {
        // The three entries go after those of any loaded groups, so they take the indexes just
        // past the database's groups.
        m_catalogue.groupLinks.append(QString());
        m_catalogue.groupClasses.append(GroupClassProgram);
    }
    return result;
}

QList<bool> Session::catalogueExpandedStates() const
{
    QList<bool> states;
    for (const CatalogueGroup &group : m_catalogue.groups)
        states.append(group.expanded);
    return states;
}

QStringList Session::saveAll()
{
    return saveAll(catalogueExpandedStates());
}

void Session::setKeepsWalk(bool keep)
{
    m_keepsWalk = keep;
    if (!keep)
        m_keptWalk.reset();
}

void Session::keepWalk(std::unique_ptr<FolderWalk> walk)
{
    m_keptWalk = std::move(walk);
}

bool Session::saveScanCache(QString *error)
{
    const QString path = filePath(u"Cards.dat"_s);
    // No scan in this run, or cache writes switched off: nothing is written and that counts as
    // success.
    if (m_scan.scanFolder.isEmpty() || m_noCacheWrite)
        return true;
    // The scan ran on a folder the settings no longer name; a failed removal is only logged and
    // still counts as success.
    if (m_scan.scanFolder != m_settings.ScanDir) {
        // The cache names its folder, so one that stays behind is not taken for the new folder.
        if (QFile::exists(path) && !QFile::remove(path))
            qCWarning(lcIo) << "cannot remove" << path;
        return true;
    }
    QString cause;
    if (RecordContainer::save(ScanCache::build(m_scan, m_catalogue, m_scan.scanFolder), path, &cause))
        return true;
    if (error)
        *error = saveFailureText(path, cause);
    return false;
}

QStringList Session::saveAll(const QList<bool> &groupExpanded)
{
    // A failed write leaves the old file whole (it is replaced only once the new one is complete).
    QStringList errors;
    QString error;
    // Each write is tried whatever the earlier ones gave. error is reused, but each failure is
    // appended before the next call can overwrite it.
    if (!m_writeProtected && !saveFavorites(&error))
        errors.append(error);
    if (!m_writeProtected && !saveScanCache(&error))
        errors.append(error);
    if (!m_writeProtected && !m_userSets.save(filePath(QString::fromUtf16(UserSets::FileName)), &error))
        errors.append(error);
    // The settings file is not held back by m_writeProtected here; saveSettingsFile makes that
    // choice itself.
    errors += saveSettingsFile(groupExpanded);
    return errors;
}

QString Session::versionText() const
{
    // Read anew from the file, so it can differ from m_databaseVersion if the database changed
    // since open.
    const int version = QFile::exists(databasePath()) ? CatalogueLoader::readDatabaseVersion(databasePath()) : 0;
    return QString::fromUtf16(ProgramVersion) + u'.' + QString::number(version);
}

CountsStyle Session::countsStyle() const
{
    return m_settings.StatusBarPercent ? CountsStyle::Percent : CountsStyle::Plain;
}

StatusCounts Session::statusCounts() const
{
    return StatusCountsOf(m_scan.owned, m_scan.total, countsStyle());
}

QString Session::statusCountsText() const
{
    return statusCounts().text();
}

QStringList Session::saveCollections()
{
    QStringList errors;
    if (m_writeProtected)
        return errors;
    QString error;
    if (!saveFavorites(&error))
        errors.append(error);
    if (!m_userSets.save(filePath(QString::fromUtf16(UserSets::FileName)), &error))
        errors.append(error);
    return errors;
}

QStringList Session::saveSettingsFile(const QList<bool> &groupExpanded)
{
    // Skipped only when the run is write-protected and SaveRestrict is still set; a user who
    // clears SaveRestrict during the run gets the file written, with SaveRestrict=0. A missing
    // file, such as in a read-only folder, is not made here.
    if ((m_writeProtected && m_settings.SaveRestrict) || !QFile::exists(iniPath()))
        return {};
    // Written into the IniFile read at open, so lines and keys the settings do not know are kept.
    m_settings.write(m_ini, m_programDir, groupExpanded);
    QString cause;
    if (m_ini.save(iniPath(), &cause))
        return {};
    return {saveFailureText(iniPath(), cause)};
}

}  // namespace Pictora
