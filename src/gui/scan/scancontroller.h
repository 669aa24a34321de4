#pragma once

#include "core/scan/scanner.h"
#include "core/scan/watchdebounce.h"

#include <QObject>
#include <QPointer>

class QProgressBar;
class QWidget;

namespace Pictora {

class FolderWatcher;
class GuiScanHooks;
class MainActions;
class Session;
class SettingsChange;

// The scan of the collection folder: the rescan commands, the progress bar in the status bar and
// the messages of a scan. While a scan runs, the window's controls that could start something
// else are disabled (scanningChanged).
class ScanController : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget *window = nullptr;  // the questions' and messages' parent
        MainActions *actions = nullptr;
        QProgressBar *progress = nullptr;
    };

    ScanController(Session &session, const Parts &parts, QObject *parent = nullptr);

    // Runs the scan; an error is shown before it returns, unless the program is ending.
    ScanOutcome runScan(CacheUse cache, ScanMode mode);
    // A full scan or one of new files only, and the view on screen rebuilt when it succeeded.
    void rescan(ScanMode mode);
    // "Принять архив…": the archive chosen is taken into the collection folder, a rescan of new
    // cards shows what came, then the window with the partner's message and what was taken.
    void takeInArchive();
    // The same for a given archive, without the chooser.
    void takeInArchive(const QString &archivePath);
    // The program is ending: the scan runs to its end without a question or a window.
    void stopQuietly();
    // No scan starts any more.
    void shutDown();
    // Watches the collection folder while the settings ask for it ("Следить за папкой коллекции"),
    // or stops watching. The window calls it once its start-up scan is done.
    void updateWatch();
    // Settings that change what is watched.
    void applySettings(const SettingsChange &change);
    // Takes in what changed in the watched folder: a rescan of new cards, of the changed folders
    // alone where it can, with no window unless a rename is to be asked; the counts and the view
    // follow as after any rescan.
    void takeChanges(const Pictora::WatchDebounce::Batch &batch);
    // The watcher, while the folder is watched.
    FolderWatcher *watcher() const { return m_watcher; }
    // What the last scan found besides the counts, for the status line: the collection folder
    // missing or without card files, nothing new or how many new cards; empty when the counts
    // say it all.
    QString statusNote() const { return m_note; }

signals:
    void scanningChanged(bool scanning);
    // A scan has ended, before its messages; the counts and the panel's set items follow.
    void scanFinished(const ScanOutcome &outcome);
    // A rescan succeeded: the view on screen is built again at the same scroll position.
    void viewOutdated();
    // The user asked, in a scan's message, to choose the collection folder.
    void folderChoiceRequested();

private:
    // The messages of the scan about the collection folder, and the others it has.
    void tell(const ScanOutcome &outcome);
    // The watcher follows the tree the last scan walked.
    void followTree();
    bool readyForChanges() const;

    Session &m_session;
    Parts m_parts;
    GuiScanHooks *m_hooks = nullptr;  // while a scan runs
    bool m_shutDown = false;
    QString m_note;
    FolderWatcher *m_watcher = nullptr;
    QString m_archiveFolder;  // where the last archive taken in was
};

}  // namespace Pictora
