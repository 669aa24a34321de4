/*
 * Thin wrappers that send the picture menus' save, clipboard and game-page commands to the card
 * menu's save and copy helpers and to the core's game page URL. An empty URL means the game has no
 * page.
 */
#include "gui/usersets/picturecommands.h"

#include "core/views/cardcommands.h"
#include "gui/collections/cardcopy.h"

#include <QDesktopServices>
#include <QPixmap>

namespace Pictora::PictureCommands {

void saveCopy(QWidget *parent, const QString &source)
{
    saveCardCopy(parent, source);
}

void copyPicture(const QPixmap &picture)
{
    Pictora::copyPicture(picture.toImage());
}

bool hasGamePage(const QString &gameId)
{
    return !Pictora::gamePageUrl(gameId).isEmpty();
}

QUrl gamePageUrl(const QString &gameId)
{
    return Pictora::gamePageUrl(gameId);
}

void openGamePage(const QString &gameId)
{
    const QUrl url = gamePageUrl(gameId);
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

}  // namespace Pictora::PictureCommands
