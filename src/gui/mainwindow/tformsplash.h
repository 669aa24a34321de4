#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace Pictora {

// The borderless start-up window: a picture and the program version; closes itself after 3 s.
class TFormSplash : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSplash(QWidget *parent = nullptr);
    void setVersionText(const QString &text);
    static constexpr int CloseDelayMs = 3000;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void TimerCloseTimer();
    void centreOnScreen();

    QLabel *m_label1;
    QTimer *m_timerClose;
};

}  // namespace Pictora
