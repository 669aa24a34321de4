/*
 * Implements the scan hooks in the GUI. Progress goes to the given progress bar, idle lets queued
 * events run at most once every 15 ms, and rename questions and the log open as modal dialogs.
 * stop marks the hooks stopped and rejects the dialog on screen, after which no dialog or warning
 * appears.
 */
#include "gui/scan/guiscanhooks.h"

#include "gui/common/messages.h"
#include "gui/scan/tformlog.h"
#include "gui/scan/tformrename.h"

#include <QApplication>
#include <QProgressBar>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

GuiScanHooks::GuiScanHooks(QWidget *window, QProgressBar *progress) : m_window(window), m_progress(progress)
{
    m_sinceEvents.start();
}

void GuiScanHooks::progressStart(int maximum)
{
    // The maximum is at least 1, so a scan of zero items gets a range of 0..1 rather than an empty
    // one.
    m_progress->setRange(0, qMax(1, maximum));
    m_progress->setValue(0);
    m_progress->show();
}

void GuiScanHooks::progressStep()
{
    m_progress->setValue(m_progress->value() + 1);
}

void GuiScanHooks::progressEnd()
{
    m_progress->hide();
}

void GuiScanHooks::idle()
{
    if (m_sinceEvents.elapsed() < 15)
        return;
    QApplication::processEvents();
    m_sinceEvents.restart();
}

bool GuiScanHooks::askRename(const RenameQuestion &question)
{
    if (m_stopped)
        return false;
    TFormRename dialog(question.file, question.cardNumber, question.setCaption, question.cardName, m_window);
    // m_open is a QPointer, so it becomes null once the dialog goes out of scope, and a later stop
    // has nothing to reject.
    m_open = &dialog;
    // A dialog that stop rejects returns false, and once the hooks are stopped even an accept
    // counts as false.
    return dialog.exec() == QDialog::Accepted && !m_stopped;
}

void GuiScanHooks::renameTargetExists(const QString &message)
{
    if (!m_stopped)
        Messages::warning(m_window, message, u"Ошибка"_s);
}

void GuiScanHooks::showLog(const QStringList &log)
{
    if (m_stopped)
        return;
    TFormLog dialog(log, m_window);
    m_open = &dialog;
    dialog.exec();
}

void GuiScanHooks::stop()
{
    m_stopped = true;
    if (m_open)
        m_open->reject();
}

}  // namespace Pictora
