#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace Pictora {

// Saves a byte copy of a card file under a name the user chooses ("Сохранить копию"); asks
// before it replaces a file. A copy that fails is not reported.
void saveCardCopy(QWidget *parent, const QString &cardFile);
// Copies the file byte for byte, replacing the target.
bool copyCardFile(const QString &cardFile, const QString &target);
// Puts the picture on the clipboard at its own size.
void copyPicture(const QImage &picture);
// Opens the game's page on the card site in the browser when it has one.
void openGamePage(const QString &gameId);

}  // namespace Pictora
