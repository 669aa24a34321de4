/*
 * Free functions behind card menu commands. They save a byte copy of a card file through a save
 * dialog, put a picture on the clipboard, and open a game's page in the browser.
 */
#include "gui/collections/cardcopy.h"

#include "core/views/cardcommands.h"
#include "gui/common/messages.h"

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
    // canonicalFilePath is empty for a missing file, so the exists check keeps two missing paths
    // from matching. When both paths name the same file, removing the target would delete the card
    // itself.
    if (QFileInfo(cardFile).canonicalFilePath() == QFileInfo(target).canonicalFilePath() && QFile::exists(target))
        return true;
    // QFile::copy does not overwrite, so an existing target goes first; if it cannot be removed,
    // the copy fails.
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(cardFile, target);
}

void saveCardCopy(QWidget *parent, const QString &cardFile)
{
    QFileDialog dialog(parent, u"Сохранить"_s);
    dialog.setObjectName(u"SaveDialog"_s);
    dialog.setNameFilter(u"Рисунки JPEG (*.jpg)"_s);
    dialog.setDefaultSuffix(u"jpg"_s);
    dialog.selectFile(QFileInfo(cardFile).fileName());
    const QString target = Messages::chooseSaveFile(dialog);
    // An empty name means the dialog was cancelled.
    if (!target.isEmpty())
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
    // An empty URL means the game has no page.
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

}  // namespace Pictora
