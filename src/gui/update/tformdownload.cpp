/*
 * Runs the update dialog. A start timer asks a yes/no question, then the dialog either opens the
 * home page or starts the prepared database download and shows its byte count until the done
 * event. finish sets m_closing before done(), so accept, reject and closeEvent can tell an ending
 * the window chose from a user's close. A user's close goes through cancel. Download events reach
 * downloadMessage through customEvent; only tag 1 is counted.
 */
#include "gui/update/tformdownload.h"

#include "core/files/textcodec.h"
#include "core/net/recievethread.h"
#include "core/net/weblink.h"
#include "gui/common/messages.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

QLabel *framedText(QWidget *parent, const QString &name, const QRect &bounds)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TFormDownload::TFormDownload(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"FormDownload"_s);
    setWindowTitle(u"Проверка новой версии"_s);
    // Until the download starts, the progress text lies below the visible area.
    setFixedSize(288, 84);

    auto *label1 = new QLabel(u"Текущая версия"_s, this);
    label1->setObjectName(u"Label1"_s);
    label1->setGeometry(8, 8, 120, 16);
    auto *label2 = new QLabel(u"Версия на сервере"_s, this);
    label2->setObjectName(u"Label2"_s);
    label2->setGeometry(160, 8, 120, 16);
    m_staticTextCurrent = framedText(this, u"StaticTextCurrent"_s, QRect(8, 28, 120, 24));
    m_labelEqual = framedText(this, u"LabelEqual"_s, QRect(132, 28, 24, 24));
    // The "?" stands until setVersions shows "<" between the local and the server's version.
    m_labelEqual->setText(u"?"_s);
    m_staticTextServer = framedText(this, u"StaticTextServer"_s, QRect(160, 28, 120, 24));
    m_staticTextComplete = new QLabel(this);
    m_staticTextComplete->setObjectName(u"StaticTextComplete"_s);
    m_staticTextComplete->setGeometry(8, 84, 272, 18);
    m_staticTextComplete->setAlignment(Qt::AlignCenter);

    // Default opener; UpdateRun replaces it when its host supplies one.
    openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };

    m_timerStart = new QTimer(this);
    m_timerStart->setObjectName(u"TimerStart"_s);
    m_timerStart->setInterval(StartDelayMs);
    connect(m_timerStart, &QTimer::timeout, this, &TFormDownload::TimerStartTimer);
    // The question comes StartDelayMs after construction, from TimerStartTimer.
    m_timerStart->start();
}

void TFormDownload::setVersions(const QString &current, const QString &server)
{
    m_staticTextCurrent->setText(current);
    m_staticTextServer->setText(server);
    m_labelEqual->setText(u"<"_s);
}

bool TFormDownload::askYes(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption, Text::withLineFeeds(text), QMessageBox::Yes | QMessageBox::No,
                    this);
    Messages::russianAnswers(box);
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

void TFormDownload::TimerStartTimer()
{
    // Acts only while the timer is pending, so a direct call after cancel, or a second timeout,
    // does nothing.
    if (!m_timerStart->isActive())
        return;
    m_timerStart->stop();
    // UpdateKind 1 offers the home page; any other value takes the database path.
    if (UpdateKind == 1) {
        // The page opens only after Yes, while the window is not closing, the URL passes isWebLink
        // and an opener is set. The window ends with Cancel in every case.
        if (askYes(u"На сайте появилась новая версия.\rОткрыть домашнюю страницу программы?"_s, u"Новая версия"_s)
            && !m_closing && isWebLink(m_homePage) && openUrl)
            openUrl(m_homePage);
        finish(QMessageBox::Cancel);
        return;
    }
    // A window cancelled while it asked starts nothing.
    if (!askYes(u"На сайте обновился файл Pictora.zip.\rСкачать новую базу данных?"_s, u"Новая база данных"_s)
        || !m_thread || m_closing) {
        finish(QMessageBox::Cancel);
        return;
    }
    // Growing to DownloadHeight reveals the progress line.
    setFixedHeight(DownloadHeight);
    // With nothing received yet this reads 0/ExpectedBytes, e.g. "0/5000000".
    m_staticTextComplete->setText(u"%1/%2"_s.arg(ReceivedBytes).arg(ExpectedBytes));
    m_thread->start();
}

void TFormDownload::downloadMessage(const DownloadEvent &event)
{
    // Only the database download's tag 1 counts; the version file's tag 0 and any other tag are
    // ignored.
    if (event.wParam() != 1)
        return;
    if (event.type() == QEvent::Type(MsgDownloadProgress)) {
        // Each progress event adds its lParam, so two events of 4096 show 8192/ExpectedBytes.
        ReceivedBytes += event.lParam();
        m_staticTextComplete->setText(u"%1/%2"_s.arg(ReceivedBytes).arg(ExpectedBytes));
    } else if (event.type() == QEvent::Type(MsgDownloadDone)) {
        // The done event ends the window with Yes whether or not the transfer failed; UpdateRun
        // decides what follows.
        finish(QMessageBox::Yes);
    }
}

void TFormDownload::customEvent(QEvent *event)
{
    // The dynamic_cast lets other custom events pass without effect.
    if (auto *download = dynamic_cast<DownloadEvent *>(event))
        downloadMessage(*download);
}

void TFormDownload::finish(int result)
{
    // Set before done(), so later close requests, accept and reject go straight to QDialog instead
    // of cancelling again. A question still open also sees the window as closing.
    m_closing = true;
    done(result);
}

void TFormDownload::cancel()
{
    m_timerStart->stop();
    // Only a running thread is cancelled; one never started, because Yes was not given, needs
    // nothing.
    if (m_thread && m_thread->isRunning())
        m_thread->cancel();
    finish(QMessageBox::Cancel);
}

// Enter closes nothing; Escape and every close request cancel.
void TFormDownload::accept()
{
    // Enter reaches accept; while the window is open it is ignored.
    if (m_closing)
        QDialog::accept();
}

void TFormDownload::reject()
{
    // Escape reaches reject: while open it cancels the download and ends with Cancel; once closing
    // it just passes on.
    if (m_closing)
        QDialog::reject();
    else
        cancel();
}

void TFormDownload::closeEvent(QCloseEvent *event)
{
    // The close button and the window manager arrive here; cancel ends with Cancel before the base
    // class handles the event.
    if (!m_closing)
        cancel();
    QDialog::closeEvent(event);
}

}  // namespace Pictora
