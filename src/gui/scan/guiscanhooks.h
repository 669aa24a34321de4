#pragma once

#include "core/scan/scanner.h"

#include <QElapsedTimer>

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

private:
    QWidget *m_window;
    QProgressBar *m_progress;
    QElapsedTimer m_sinceEvents;
};

}  // namespace Pictora
