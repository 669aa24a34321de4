#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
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
        if (!modal || modal == m_last)
            return;
        m_last = modal;
        Seen s{modal->objectName(), modal->windowTitle(), {}, QMessageBox::NoIcon};
        if (inspect)
            inspect(modal);
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            s.text = box->text();
            s.icon = box->icon();
            seen.append(s);
            QAbstractButton *button = box->button(m_answer);
            if (!button)
                button = box->buttons().value(0);
            button->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            seen.append(s);
            dialog->accept();
        }
        m_last = nullptr;
    }

    QTimer m_timer;
    QWidget *m_last = nullptr;
    QMessageBox::StandardButton m_answer;
};
