#pragma once

#include <QDialog>

namespace Pictora {

// The rename question of the scan: the file's picture, its card number and set, its name now and
// the name it would get; "Да" or "Нет".
class TFormRename : public QDialog
{
    Q_OBJECT

public:
    TFormRename(const QString &file, int cardNumber, const QString &setCaption, const QString &newName,
                QWidget *parent = nullptr);
};

}  // namespace Pictora
