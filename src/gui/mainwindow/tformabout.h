#pragma once

#include <QDialog>

namespace Pictora {

// "О программе...": the title, a picture, the version with the database version, contacts and,
// when the data live in the user's data folder, where that folder is (dataFolderText).
class TFormAbout : public QDialog
{
    Q_OBJECT

public:
    TFormAbout(const QString &versionText, const QString &dataFolderText = QString(), QWidget *parent = nullptr);
};

}  // namespace Pictora
