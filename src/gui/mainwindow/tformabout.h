#pragma once

#include <QDialog>

namespace Pictora {

// "О программе...": the title, a picture, the version with the database version, contacts.
class TFormAbout : public QDialog
{
    Q_OBJECT

public:
    TFormAbout(const QString &versionText, QWidget *parent = nullptr);
};

}  // namespace Pictora
