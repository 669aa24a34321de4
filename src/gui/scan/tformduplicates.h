#pragma once

#include "core/scan/duplicatetidy.h"

#include <QDialog>

namespace Pictora {

// The list of the extra copies of duplicate cards before they are moved: each copy, where it
// goes and the card it repeats, then the copies that stay and why. "Перенести" accepts.
class TFormDuplicates : public QDialog
{
    Q_OBJECT

public:
    TFormDuplicates(const DuplicatePlan &plan, const QString &collectionFolder, QWidget *parent = nullptr);
};

}  // namespace Pictora
