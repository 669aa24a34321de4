#include "gui/collections/cardcopy.h"

#include "core/views/cardcommands.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

bool copyCardFile(const QString &cardFile, const QString &target)
{
    if (QFileInfo(cardFile).canonicalFilePath() == QFileInfo(target).canonicalFilePath() && QFile::exists(target))
        return true;
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(cardFile, target);
}

void saveCardCopy(QWidget *parent, const QString &cardFile)
{
    QFileDialog dialog(parent, u"Сохранить"_s);
    dialog.setObjectName(u"SaveDialog"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(u"Рисунки JPEG (*.jpg)"_s);
    dialog.setDefaultSuffix(u"jpg"_s);
    // The question below is the program's own, in its language.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QFileInfo(cardFile).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString target = dialog.selectedFiles().constFirst();
    if (QFile::exists(target)) {
        QMessageBox box(QMessageBox::Question, u"Сохранить"_s,
                        QFileInfo(target).fileName() + u" уже существует.\nЗаменить его?"_s,
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setObjectName(u"ReplaceQuestion"_s);
        box.setWindowModality(Qt::ApplicationModal);
        if (box.exec() != QMessageBox::Yes)
            return;
    }
    copyCardFile(cardFile, target);
}

void copyPicture(const QImage &picture)
{
    if (!picture.isNull())
        QApplication::clipboard()->setImage(picture);
}

void openGamePage(const QString &gameId)
{
    const QUrl url = gamePageUrl(gameId);
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

}  // namespace Pictora
