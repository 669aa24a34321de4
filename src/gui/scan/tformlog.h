#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace Pictora {

// The scan log window: the log in a fixed-pitch read-only memo and a "Готово" button.
class TFormLog : public QDialog
{
    Q_OBJECT

public:
    TFormLog(const QStringList &log, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace Pictora
