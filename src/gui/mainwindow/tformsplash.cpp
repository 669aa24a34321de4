/*
 * Shows the start-up splash: a frameless splash-screen dialog with the logo above a version line.
 * Each show starts a timer whose timeout stops it and accepts the dialog, so the window closes
 * itself after CloseDelayMs; a show made by the program also moves it to the middle of its screen.
 * setVersionText only changes the line under the logo and works before or after the window is
 * shown.
 */
#include "gui/mainwindow/tformsplash.h"

#include "gui/common/toolicons.h"

#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

TFormSplash::TFormSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_label1(new QLabel(this))
    , m_timerClose(new QTimer(this))
{
    setObjectName(u"TFormSplash"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *picture = new QLabel(this);
    picture->setObjectName(u"Image1"_s);
    picture->setPixmap(ToolIcons::logo(QSize(360, 200)));
    layout->addWidget(picture);
    m_label1->setObjectName(u"Label1"_s);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setStyleSheet(u"QLabel { background: #1B2A4A; color: white; padding: 4px; }"_s);
    layout->addWidget(m_label1);
    m_timerClose->setObjectName(u"TimerClose"_s);
    // Not single-shot, so the timeout handler stops it itself.
    m_timerClose->setInterval(CloseDelayMs);
    connect(m_timerClose, &QTimer::timeout, this, &TFormSplash::TimerCloseTimer);
}

void TFormSplash::setVersionText(const QString &text)
{
    m_label1->setText(text);
}

void TFormSplash::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog places itself over its owner with a guessed frame offset; the owner is still
    // hidden at start-up, so the splash window goes to the middle of the desktop instead.
    if (!event->spontaneous())
        centreOnScreen();
    // Started on every show, spontaneous ones too, which restarts the delay.
    m_timerClose->start();
}

void TFormSplash::centreOnScreen()
{
    const QScreen *shownOn = screen();
    // A window with no screen stays where it was placed.
    if (!shownOn)
        return;
    QRect frame = frameGeometry();
    // The outer frame is centred on the screen's available area, which excludes task bars.
    frame.moveCenter(shownOn->availableGeometry().center());
    move(frame.topLeft());
}

void TFormSplash::TimerCloseTimer()
{
    // Stopped first so that the repeating timer cannot call accept again.
    m_timerClose->stop();
    accept();
}

}  // namespace Pictora
