#pragma once

// Drives a modal dialog a test provokes: once the dialog of that name is shown, act runs on it
// (fill it in, check it, close it). Header only.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace TestSupport {

// Types text into a widget a character at a time, as the keyboard would (QTest's key clicks
// know Latin letters only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class DialogDriver : public QObject
{
public:
    DialogDriver(const QString &objectName, const std::function<void(QDialog *)> &act)
        : m_name(objectName), m_act(act)
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogDriver::poll);
        m_timer.start(10);
    }

    int runs = 0;  // how many times a dialog of that name was found and driven

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(w);
            if (!dialog || !dialog->isVisible() || dialog->objectName() != m_name || m_done.contains(dialog))
                continue;
            m_done.append(dialog);
            ++runs;
            m_act(dialog);
        }
    }

    QString m_name;
    std::function<void(QDialog *)> m_act;
    QList<QPointer<QDialog>> m_done;
    QTimer m_timer;
};

}  // namespace TestSupport
