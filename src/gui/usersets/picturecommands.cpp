#include "gui/usersets/picturecommands.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

#ifndef PICTORA_CARD_SITE
#define PICTORA_CARD_SITE "https://zenithplay.example"
#endif

namespace Pictora::PictureCommands {

void saveCopy(QWidget *parent, const QString &source)
{
    QFileDialog dialog(parent, u"Сохранить"_s);
    dialog.setObjectName(u"SaveDialogCopy"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(u"Рисунки JPEG (*.jpg)"_s);
    dialog.setDefaultSuffix(u"jpg"_s);
    dialog.selectFile(QFileInfo(source).fileName());
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString target = dialog.selectedFiles().first();
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return;
    if (QFile::exists(target))
        QFile::remove(target);
    QFile::copy(source, target);
}

void copyPicture(const QPixmap &picture)
{
    if (!picture.isNull())
        QGuiApplication::clipboard()->setImage(picture.toImage());
}

bool hasGamePage(const QString &gameId)
{
    if (gameId.isEmpty() || gameId == u"0"_s)
        return false;
    for (QChar c : gameId) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QUrl gamePageUrl(const QString &gameId)
{
    return QUrl(QString::fromLatin1(PICTORA_CARD_SITE) + u"/games/"_s + gameId);
}

void openGamePage(const QString &gameId)
{
    const QUrl url = gamePageUrl(gameId);
    if (hasGamePage(gameId) && (url.scheme() == u"http"_s || url.scheme() == u"https"_s))
        QDesktopServices::openUrl(url);
}

}  // namespace Pictora::PictureCommands
