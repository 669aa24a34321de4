#pragma once

#include "core/scan/scancache.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace Pictora {

class Session;
struct WalkResult;

// What the scan asks of its caller: progress, keeping the window alive, the rename question and
// the messages. The defaults answer "no" and show nothing, as a program without windows would.
class ScanHooks
{
public:
    virtual ~ScanHooks() = default;

    virtual void progressStart(int maximum) { Q_UNUSED(maximum); }
    virtual void progressStep() { }
    virtual void progressEnd() { }
    // Called often during the walk and the passes: process pending window messages.
    virtual void idle() { }

    struct RenameQuestion {
        QString file;        // the real file, to show its picture
        int cardNumber = 0;  // "Это карта №"
        QString setCaption;  // "из сета"
        QString cardName;    // the catalogue's name the file would get
    };
    // True for "Да".
    virtual bool askRename(const RenameQuestion &question)
    {
        Q_UNUSED(question);
        return false;
    }
    // The rename target exists: the message "Файл ... уже существует." is the caller's to show.
    virtual void renameTargetExists(const QString &message) { Q_UNUSED(message); }
    // The scan log window, when the settings ask for it.
    virtual void showLog(const QStringList &log) { Q_UNUSED(log); }
};

enum class CacheUse { Ignore, Load };
enum class ScanMode { Full, NewOnly };

struct ScanOutcome {
    enum Status { Scanned, FromCache, NoDatabase, Failed } status = Scanned;
    QString error;            // Failed: the message for the user
    QStringList log;          // Scanned: the scan log
    QStringList writeErrors;  // files the scan could not write (Log.txt), as texts for the user
    // Scanned: the files the walk found; FromCache: the card files Cards.dat names.
    int filesFound = 0;
    // The collection folder as the scan, or the start from Cards.dat, found it. A scan fails when
    // it is missing or cannot be listed, and changes nothing.
    enum class Folder { Listed, Missing, Unreadable } folder = Folder::Listed;
    // Scanned: the accepted files that the results of the same folder did not hold before the
    // scan; -1 when there were no such results to compare with.
    int newCards = -1;

    bool folderUnavailable() const { return folder != Folder::Listed; }
};

// Finds the card files under the collection folder, recognises them by name and checksum, offers
// to rename files that carry a card's checksum under a wrong name, counts owned cards and sets
// every set's hint and completeness icon. Results go into the session.
class CollectionScanner
{
public:
    CollectionScanner(Session &session, ScanHooks &hooks) : m_session(session), m_hooks(hooks) { }

    // A collection folder that is missing or cannot be listed (an unplugged drive) fails the scan
    // with its name in the message, and leaves the results, the counts and Cards.dat as they were.
    ScanOutcome ScanCollection(CacheUse cache, ScanMode mode);
    // The results of the last run from Cards.dat, for callers that only look at them: nothing is
    // scanned, and a damaged file is reported but left where it is.
    ScanOutcome readCacheOnly();
    // A rescan of new cards only after the watched collection folder changed: when the session
    // kept the walk of the last scan of this folder, the changed folders alone (relative: "" or
    // ending with "/") are walked again, the rest comes from that walk, and the passes run over
    // the whole as a rescan of new cards would; otherwise it is that rescan. A rename is offered
    // only for files new to the kept walk. Nothing when the changed folders hold what they held.
    std::optional<ScanOutcome> rescanChanged(const QStringList &folders);
    // The folders of the collection's tree, to watch (full paths ending with "/"): those of the
    // kept walk, or of a listing of the tree when there is none; empty when the collection folder
    // cannot be listed.
    static QStringList treeFolders(const Session &session);

    struct LogSections {
        QStringList badCrc;
        QStringList renamed;
        QStringList duplicates;
        QStringList errors;  // files that could not be read, folders that could not be listed
    };
    // The scan log: the three header lines and, unless write-protected, the sections.
    static QStringList assembleLog(int filesFound, int accepted, const LogSections &sections, bool writeProtected);

private:
    static void fail(ScanOutcome &outcome, ScanCache::ReadStatus read, const QString &cachePath);
    enum class DamagedCache { SetAside, Leave };
    // The results of the last run from Cards.dat instead of a scan.
    ScanOutcome readFromCache(const QString &cachePath, DamagedCache damaged);
    // Saves the log to Log.txt and shows it, as the settings ask.
    void finishLog(ScanOutcome &outcome);
    // The passes over what the walk found, the log and the counts.
    ScanOutcome scanFiles(WalkResult walk, const QSet<QString> *askAbout);

    Session &m_session;
    ScanHooks &m_hooks;
};

}  // namespace Pictora
