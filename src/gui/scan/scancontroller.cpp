#include "gui/scan/scancontroller.h"

#include "core/scan/scanfindings.h"
#include "core/session/session.h"
#include "gui/common/messages.h"
#include "gui/mainwindow/mainactions.h"
#include "gui/scan/guiscanhooks.h"
#include "gui/scan/tformtakein.h"

#include <QAction>
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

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

void ScanController::stopQuietly()
{
    if (m_hooks)
        m_hooks->stop();
}

}  // namespace Pictora
