#pragma once

#include "core/catalogue/catalogue.h"
#include "core/collections/edithistory.h"
#include "core/collections/favorites.h"
#include "core/collections/usersets.h"
#include "core/exchange/runtimerandom.h"
#include "core/scan/fileresolver.h"
#include "core/scan/scanresults.h"
#include "core/scan/statuscounts.h"
#include "core/session/inifile.h"
#include "core/session/settings.h"
#include "core/version.h"

#include <QSize>
#include <QString>
#include <memory>

namespace Pictora {

class CardIndex;
class FolderWalk;

// The state of one run of the program: the program folder, the settings, the catalogue and the
// scan results. The main window owns one; the command-line tool and the tests make their own.
class Session
{
public:
    // What the main window's creation does: reads Pictora.ini (creating an empty one when it is
    // missing), and notes whether the card database is there and its version. Pictora.ini is read
    // there only: the run keeps what it read, and its saves write the settings into that.
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    void open(const QString &programDir, QSize screen = QSize(1280, 1024));

    struct CatalogueResult {
        enum Status { Loaded, Missing, Failed } status = Loaded;
        QString error;  // the message for the user when not Loaded
    };
    // Loads Pictora.zip into the catalogue and applies the stored expanded states of its groups.
    CatalogueResult loadCatalogue();

    // The shutdown writes: the settings file (and, as they land, the user's data files).
    // groupExpanded lists every navigation group's expanded state in order.
    // Returns the texts of the files that could not be written (each also logged); empty when
    // everything was saved or nothing had to be.
    QStringList saveAll(const QList<bool> &groupExpanded);
    QStringList saveAll();

    QString programDir() const { return m_programDir; }
    QString filePath(const QString &name) const { return m_programDir + name; }
    QString iniPath() const;
    QString databasePath() const;

    Settings &settings() { return m_settings; }
    const Settings &settings() const { return m_settings; }
    Catalogue &catalogue() { return m_catalogue; }
    const Catalogue &catalogue() const { return m_catalogue; }

    bool writeProtected() const { return m_writeProtected; }
    bool databasePresent() const { return m_databasePresent; }
    // True while a scan of the collection folder runs; its results are not whole until it ends.
    bool scanRunning() const { return m_scanRunning; }
    void setScanRunning(bool running) { m_scanRunning = running; }
    int databaseVersion() const { return m_databaseVersion; }
    // "1.6." + the database version, as the About box shows it (read anew from the file).
    QString versionText() const;

    // My sets, loaded from User.dat by open() and written back by saveAll().
    UserSets &userSets() { return m_userSets; }
    const UserSets &userSets() const { return m_userSets; }

    ScanResults &scanResults() { return m_scan; }
    const ScanResults &scanResults() const { return m_scan; }
    const RarityCounts &ownedCounts() const { return m_scan.owned; }
    const RarityCounts &totalCounts() const { return m_scan.total; }
    // How counts are written: with percent values when the settings ask for them.
    CountsStyle countsStyle() const;
    // The status bar's counts of the last scan, in the counts style.
    StatusCounts statusCounts() const;
    QString statusCountsText() const;
    // The catalogue's cards indexed for the scan, made on first use after the catalogue loaded.
    CardIndex &cardIndex();
    // Finds the files behind stored paths for the views, keeping folder listings between them;
    // every scan starts it afresh.
    FileResolver &fileResolver() { return m_resolver; }

    // While the collection folder is watched, the scans keep their folder walk, so that a rescan
    // after changes walks the changed folders alone. Switching it off drops the kept walk.
    void setKeepsWalk(bool keep);
    bool keepsWalk() const { return m_keepsWalk; }
    FolderWalk *keptWalk() const { return m_keptWalk.get(); }
    void keepWalk(std::unique_ptr<FolderWalk> walk);

    // Cards.dat as the shutdown writes it. Not written when this run has no results to keep; an
    // old one is removed when the collection folder changed since the scan, so that its paths
    // are never read against another folder.
    // False, with the user's text in error, when Cards.dat had to be written and could not be.
    bool saveScanCache(QString *error = nullptr);

    // The favourite collections, read from Favorite.dat by open().
    Favorites &favorites() { return m_favorites; }
    const Favorites &favorites() const { return m_favorites; }
    // The message for a Favorite.dat that open() found damaged; empty when it was sound.
    QString favoritesDamage() const { return m_favorites.damageText(!m_writeProtected); }
    // The message for a User.dat that open() found damaged; empty when it was sound.
    QString userSetsDamage() const { return m_userSets.damageText(!m_writeProtected); }
    // Favorite.dat as the shutdown writes it. A damaged one is first kept aside (Favorite.dat.bad,
    // .bad2, ...), so that what it still holds is not lost to the rewrite; error gets the user's text.
    bool saveFavorites(QString *error = nullptr);

    // The edits of the collections and my sets made in this run, for Undo and Redo.
    EditHistory &editHistory() { return m_editHistory; }
    const EditHistory &editHistory() const { return m_editHistory; }

    // The run time's generator the exchange draws from; it starts at 0 with the run.
    RunTimeRandom &random() { return m_random; }

    // The user's collections as the shutdown writes them, and nothing else: Favorite.dat and
    // User.dat, unless the run is write-protected. Saved again soon after every change, so that
    // an abnormal end loses seconds of work. Returns the texts of the files that could not be
    // written, as saveAll() does.
    QStringList saveCollections();
    // Pictora.ini as the shutdown writes it (when the run may write it and it exists); empty, or
    // the text of the failure.
    QStringList saveSettingsFile(const QList<bool> &groupExpanded);

    bool loadCacheAtStart() const { return m_loadCacheAtStart; }
    bool noCacheWrite() const { return m_noCacheWrite; }
    void setNoCacheWrite(bool on) { m_noCacheWrite = on; }

private:
    QList<bool> catalogueExpandedStates() const;
    void loadFavorites();

    QString m_programDir;
    IniFile m_ini;  // Pictora.ini as open() read it, with what the saves wrote into it since
    Settings m_settings;
    Catalogue m_catalogue;
    bool m_writeProtected = false;
    bool m_databasePresent = false;
    bool m_scanRunning = false;
    int m_databaseVersion = 0;
    bool m_loadCacheAtStart = true;
    bool m_noCacheWrite = false;
    ScanResults m_scan;
    FileResolver m_resolver;
    Favorites m_favorites;
    UserSets m_userSets;
    EditHistory m_editHistory;
    std::unique_ptr<CardIndex> m_cardIndex;
    bool m_keepsWalk = false;
    std::unique_ptr<FolderWalk> m_keptWalk;
    RunTimeRandom m_random;
};

}  // namespace Pictora
