#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSet>
#include <QTimer>

// Answers the modal windows that a test provokes: records each one's caption and text and closes
// it, so that a message box or dialog never blocks the test.
class ModalWatcher : public QObject
{
public:
    struct Seen {
        QString objectName;
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;  // a message box's buttons, as they read
    };

    explicit ModalWatcher(QMessageBox::StandardButton answer = QMessageBox::Ok) : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
        m_timer.start(10);
    }

    QList<Seen> seen;
    // Called with each modal window before it is closed.
    std::function<void(QWidget *)> inspect;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_handled.contains(modal)) {
            // A modal window that has not become active yet (offscreen, nothing activates it),
            // or one shown while the window answered before is still on the modal stack.
            modal = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->isModal() && !m_handled.contains(w))
                    modal = w;
            }
        }
        if (!modal)
            return;
        m_handled.insert(modal);
        connect(modal, &QObject::destroyed, this, [this, modal] { m_handled.remove(modal); });
        Seen s{modal->objectName(), modal->windowTitle(), {}, QMessageBox::NoIcon, {}};
        if (inspect)
            inspect(modal);
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            s.text = box->text();
            s.icon = box->icon();
            for (QAbstractButton *b : box->buttons())
                s.buttons.append(b->text());
            seen.append(s);
            QAbstractButton *button = box->button(m_answer);
            if (!button)
                button = box->buttons().value(0);
            // Queued, so that the answer reaches the window's own event loop even when the window
            // is found while it is still being shown.
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            seen.append(s);
            QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
        }
    }

    QTimer m_timer;
    QSet<QObject *> m_handled;
    QMessageBox::StandardButton m_answer;
};
