#pragma once

#include <QString>
#include <QUrl>

class QPixmap;
class QWidget;

namespace Pictora {

// The file commands on a picture that the card menu and the menus of my sets share.
namespace PictureCommands {

// "Сохранить копию": asks where, preset with the file's name, and copies the file byte for byte,
// replacing an existing one (the dialog asked before). A failed copy is not reported.
void saveCopy(QWidget *parent, const QString &source);
// "Копировать": the picture at its own size onto the clipboard.
void copyPicture(const QPixmap &picture);
// Whether a game has a page on the card site: digits only, and not "0".
bool hasGamePage(const QString &gameId);
// The game's page on the card site.
QUrl gamePageUrl(const QString &gameId);
// Opens the game's page in the browser when it has one.
void openGamePage(const QString &gameId);

}  // namespace PictureCommands
}  // namespace Pictora
