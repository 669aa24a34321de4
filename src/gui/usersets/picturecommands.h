#pragma once

#include <QString>
#include <QUrl>

class QPixmap;
class QWidget;

namespace Pictora {

// The file commands on a picture as the menus of my sets use them: the card menu's save and copy
// (gui/collections/cardcopy.h) and the core's game page rule (core/views/cardcommands.h).
namespace PictureCommands {

// "Сохранить копию": asks where, preset with the file's name, asks before replacing a file, and
// copies the file byte for byte. A failed copy is not reported.
void saveCopy(QWidget *parent, const QString &source);
// "Копировать": the picture at its own size onto the clipboard.
void copyPicture(const QPixmap &picture);
// Whether a game has a page on the card site: digits only, not "0", and an http(s) site.
bool hasGamePage(const QString &gameId);
// The game's page on the card site.
QUrl gamePageUrl(const QString &gameId);
// Opens the game's page in the browser when it has one.
void openGamePage(const QString &gameId);

}  // namespace PictureCommands
}  // namespace Pictora
