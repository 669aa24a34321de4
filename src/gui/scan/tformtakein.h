#pragma once

#include "core/exchange/archiveintake.h"

#include <QDialog>

namespace Pictora {

// What taking in a partner's archive did: the partner's message ("Message.txt", when the archive
// has one) above the cards taken, kept aside, refused and skipped, and an "OK" button.
class TFormTakeIn : public QDialog
{
    Q_OBJECT

public:
    TFormTakeIn(const QString &archivePath, const ArchiveIntake::Result &result, QWidget *parent = nullptr);
};

// The archive chooser: a ZIP file that exists, starting in folder. Empty when cancelled.
QString chooseArchiveToTakeIn(QWidget *parent, const QString &folder);

}  // namespace Pictora
