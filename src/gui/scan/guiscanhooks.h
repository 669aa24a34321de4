#pragma once

#include "core/scan/scanner.h"

#include <QElapsedTimer>
#include <QPointer>

class QDialog;
class QProgressBar;
class QWidget;

namespace Pictora {

// The scan's questions and progress in windows: the status bar's progress bar, the rename
// dialog, the messages and the log window. Pending window messages are processed every few
// milliseconds so the window keeps painting.
class GuiScanHooks : public ScanHooks
{
public:
    GuiScanHooks(QWidget *window, QProgressBar *progress);

    void progressStart(int maximum) override;
    void progressStep() override;
    void progressEnd() override;
    void idle() override;
    bool askRename(const RenameQuestion &question) override;
    void renameTargetExists(const QString &message) override;
    void showLog(const QStringList &log) override;

    // The program is ending: the scan runs to its end without a question or a window. An open
    // rename question is answered "Нет" (the file stays as it is), the log is only saved.
    void stop();
    bool stopped() const { return m_stopped; }

private:
    QWidget *m_window;
    QProgressBar *m_progress;
    QElapsedTimer m_sinceEvents;
    QPointer<QDialog> m_open;  // the question or log window on screen
    bool m_stopped = false;
};

}  // namespace Pictora
