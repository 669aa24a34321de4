/*
 * Handles the command that tidies duplicate cards. tidy builds a DuplicatePlan under a wait cursor
 * and shows it in TFormDuplicates. Only after the user accepts a plan with moves does it add the
 * duplicates folder to the scan exclusions, move the files, report the outcome and start a full
 * rescan. Nothing runs while a scan is going or when no database is present.
 */
#include "gui/scan/duplicatescontroller.h"

#include "core/scan/duplicatetidy.h"
#include "core/session/session.h"
#include "gui/common/messages.h"
#include "gui/scan/scancontroller.h"
#include "gui/scan/tformduplicates.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

const QString Caption = u"Лишние копии карт"_s;

// What the moves did, for the message after them.
QString resultText(const QList<DuplicateMoveResult> &results)
{
    QStringList failures;
    // Each failed move adds its error text; the moved count is the total minus the failures, so 5
    // results with 1 failure read "4 из 5".
    for (const DuplicateMoveResult &result : results) {
        if (!result.moved)
            failures.append(result.error);
    }
    QString text = u"Перенесено файлов: %1 из %2 в папку \"%3\"."_s.arg(results.size() - failures.size())
                       .arg(results.size())
                       .arg(QString::fromUtf16(DuplicateTidy::FolderName));
    if (!failures.isEmpty())
        text += u"\rНе перенесены (остались на месте):\r"_s + failures.join(u'\r');
    return text;
}

}  // namespace

DuplicatesController::DuplicatesController(Session &session, const Parts &parts, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_parts(parts)
{
    connect(m_parts.command, &QAction::triggered, this, &DuplicatesController::tidy);
}

void DuplicatesController::tidy()
{
    if (m_session.scanRunning() || !m_session.databasePresent())
        return;
    DuplicatePlan plan;
    {
        // Every card file is read, as a full scan does.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor when the block ends, even if plan throws.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        plan = DuplicateTidy::plan(m_session);
    }
    if (!plan.error.isEmpty()) {
        Messages::error(m_parts.window, plan.error);
        return;
    }
    const QString root = m_session.settings().ScanDir;
    TFormDuplicates form(plan, root, m_parts.window);
    if (form.exec() != QDialog::Accepted || plan.moves.isEmpty())
        return;
    // The scan skips the folder from now on; the settings are saved with the others.
    DuplicateTidy::addExclusion(m_session.settings().ExcludeFolders);
    const QList<DuplicateMoveResult> results = DuplicateTidy::apply(plan.moves, root);
    const bool failed = std::any_of(results.cbegin(), results.cend(),
                                    [](const DuplicateMoveResult &r) { return !r.moved; });
    Messages::show(m_parts.window, resultText(results), Caption,
                   failed ? QMessageBox::Warning : QMessageBox::Information);
    // Without a scan controller the moves are reported but no rescan follows.
    if (m_parts.scan)
        m_parts.scan->rescan(ScanMode::Full);
}

}  // namespace Pictora
