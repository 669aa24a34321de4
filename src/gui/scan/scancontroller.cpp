#include "gui/scan/scancontroller.h"

#include "core/scan/folderwatcher.h"
#include "core/scan/scanfindings.h"
#include "core/session/session.h"
#include "core/session/settingschange.h"
#include "gui/common/messages.h"
#include "gui/mainwindow/mainactions.h"
#include "gui/scan/guiscanhooks.h"
#include "gui/scan/tformtakein.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardPaths>
#include <functional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// The watch's rescans show no log window: the log is saved as after any rescan. The window hears
// of the scan when its passes start, so a change that left the card files as they were (a log
// written beside them) leaves the window as it is.
class WatchScanHooks : public GuiScanHooks
{
public:
    using GuiScanHooks::GuiScanHooks;
    std::function<void()> started;

    void progressStart(int maximum) override
    {
        if (started)
            std::exchange(started, {})();
        GuiScanHooks::progressStart(maximum);
    }
    void showLog(const QStringList &log) override { Q_UNUSED(log); }
};

}  // namespace

ScanController::ScanController(Session &session, const Parts &parts, QObject *parent)
    : QObject(parent), m_session(session), m_parts(parts)
{
    setObjectName(u"ScanController"_s);
    const MainActions &a = *m_parts.actions;
    connect(a.rescan, &QAction::triggered, this, [this] { rescan(ScanMode::Full); });
    connect(a.rescanFull, &QAction::triggered, this, [this] { rescan(ScanMode::Full); });
    connect(a.rescanNew, &QAction::triggered, this, [this] { rescan(ScanMode::NewOnly); });
    connect(a.takeIn, &QAction::triggered, this, qOverload<>(&ScanController::takeInArchive));
}

void ScanController::takeInArchive()
{
    if (m_session.scanRunning() || !m_session.databasePresent() || m_shutDown)
        return;
    if (m_archiveFolder.isEmpty())
        m_archiveFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (m_archiveFolder.isEmpty() || !QFileInfo(m_archiveFolder).isDir())
        m_archiveFolder = m_session.programDir();
    const QString path = chooseArchiveToTakeIn(m_parts.window, m_archiveFolder);
    if (!path.isEmpty())
        takeInArchive(path);
}

void ScanController::takeInArchive(const QString &archivePath)
{
    if (m_session.scanRunning() || !m_session.databasePresent() || m_shutDown)
        return;
    m_archiveFolder = QFileInfo(archivePath).absolutePath();
    const ArchiveIntake::Result result = ArchiveIntake::takeIn(archivePath, m_session.settings().ScanDir);
    if (!result.ok) {
        Messages::error(m_parts.window, result.error);
        return;
    }
    // The cards now owned are on screen behind the window that tells what came.
    if (result.anyTaken())
        rescan(ScanMode::NewOnly);
    if (m_shutDown)
        return;
    TFormTakeIn form(archivePath, result, m_parts.window);
    form.exec();
}

void ScanController::rescan(ScanMode mode)
{
    if (m_session.scanRunning() || !m_session.databasePresent())
        return;
    // A failed scan changed nothing: the view stays as it is.
    if (runScan(CacheUse::Ignore, mode).status != ScanOutcome::Failed)
        emit viewOutdated();
}

ScanOutcome ScanController::runScan(CacheUse cache, ScanMode mode)
{
    if (m_shutDown) {
        ScanOutcome ended;
        ended.status = ScanOutcome::Failed;
        return ended;
    }
    // The session says a scan runs before anything hears of it, so a close or a dialog asked for
    // from the first message on waits for the scan.
    m_session.setScanRunning(true);
    emit scanningChanged(true);
    GuiScanHooks hooks(m_parts.window, m_parts.progress);
    m_hooks = &hooks;
    const ScanOutcome outcome = CollectionScanner(m_session, hooks).ScanCollection(cache, mode);
    m_hooks = nullptr;
    m_parts.progress->hide();
    m_note = findingNote(outcome, m_session.settings().ScanDir);
    followTree();
    emit scanningChanged(false);
    emit scanFinished(outcome);
    // A program that is ending asks nothing more; the files that could not be written are logged.
    if (!hooks.stopped())
        tell(outcome);
    return outcome;
}

void ScanController::tell(const ScanOutcome &outcome)
{
    if (!outcome.writeErrors.isEmpty())
        Messages::error(m_parts.window, outcome.writeErrors.join(u"\r\r"_s));
    Settings &settings = m_session.settings();
    const QString folder = settings.ScanDir;
    const QString choice = u"Настройки…"_s;
    bool chosen = false;
    if (outcome.folderUnavailable()) {
        chosen = Messages::showWithChoice(m_parts.window, findingMessage(outcome, folder), u"Ошибка"_s,
                                          QMessageBox::Critical, choice);
    } else if (outcome.status == ScanOutcome::Failed) {
        Messages::error(m_parts.window, outcome.error);
    } else if (findingOf(outcome) == ScanFinding::NoCardFiles && settings.ShowNoCardsHint) {
        // Said once; the status line keeps saying it.
        settings.ShowNoCardsHint = false;
        chosen = Messages::showWithChoice(m_parts.window, findingMessage(outcome, folder), u"Поиск карт"_s,
                                          QMessageBox::Information, choice);
    }
    if (chosen)
        emit folderChoiceRequested();
}

void ScanController::shutDown()
{
    m_shutDown = true;
    delete m_watcher;
    m_watcher = nullptr;
}

void ScanController::updateWatch()
{
    const bool on = m_session.settings().WatchFolder && m_session.databasePresent() && !m_shutDown;
    m_session.setKeepsWalk(on);
    if (!on) {
        delete m_watcher;
        m_watcher = nullptr;
        return;
    }
    if (!m_watcher) {
        m_watcher = new FolderWatcher({}, this);
        m_watcher->setReady([this] { return readyForChanges(); });
        connect(m_watcher, &FolderWatcher::changesDue, this, &ScanController::takeChanges);
    }
    followTree();
}

void ScanController::applySettings(const SettingsChange &change)
{
    if (change.hasAny(&Settings::WatchFolder, &Settings::ScanDir, &Settings::ExcludeFolders))
        updateWatch();
}

void ScanController::followTree()
{
    if (m_watcher)
        m_watcher->watch(m_session.settings().ScanDir, CollectionScanner::treeFolders(m_session));
}

// A scan, a dialog or an open menu holds the window: the changes wait for it.
bool ScanController::readyForChanges() const
{
    return !m_shutDown && !m_session.scanRunning() && !QApplication::activeModalWidget()
        && !QApplication::activePopupWidget();
}

void ScanController::takeChanges(const WatchDebounce::Batch &batch)
{
    if (!readyForChanges() || !m_session.databasePresent())
        return;
    WatchScanHooks hooks(m_parts.window, m_parts.progress);
    bool told = false;
    hooks.started = [this, &told] {
        told = true;
        emit scanningChanged(true);
    };
    m_hooks = &hooks;
    CollectionScanner scanner(m_session, hooks);
    std::optional<ScanOutcome> outcome = batch.wholeTree
        ? std::optional<ScanOutcome>(scanner.ScanCollection(CacheUse::Ignore, ScanMode::NewOnly))
        : scanner.rescanChanged(batch.folders);
    m_hooks = nullptr;
    m_parts.progress->hide();
    m_session.setScanRunning(false);
    if (outcome)
        m_note = findingNote(*outcome, m_session.settings().ScanDir);
    followTree();
    if (told)
        emit scanningChanged(false);
    // Nothing changed in the folders: the results stand, and a close that waited goes on.
    ScanOutcome unchanged;
    unchanged.status = ScanOutcome::FromCache;
    unchanged.filesFound = m_session.scanResults().size();
    emit scanFinished(outcome.value_or(unchanged));
    if (outcome && outcome->status != ScanOutcome::Failed)
        emit viewOutdated();
}

void ScanController::stopQuietly()
{
    if (m_hooks)
        m_hooks->stop();
}

}  // namespace Pictora
