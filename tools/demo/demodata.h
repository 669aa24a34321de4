#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Pictora::Demo {

struct Options {
    // 0: the hand-made demo collection; otherwise a synthetic database of this many sets.
    int sets = 0;
    int cardsPerSet = 100;
    double ownedShare = 0.5;
    // Synthetic: how many games the cards are spread over.
    int games = 50;
    // Letter the cards (needs a QGuiApplication for fonts); plain coloured cards otherwise.
    bool lettered = true;
    // Write the collection folder's card files, not only the database (the folder is made empty
    // otherwise).
    bool writeCollection = true;
    // A new Pictora.ini also sizes the first window for the hand-made demo (demowindow.h): a
    // whole set and the panel's captions in view. Otherwise the window starts at its design size.
    bool sizedWindow = false;
};

// Writes Pictora.zip, the collection folder Cards/, the placeholder pack NoImage.zip and, when
// there is none yet, a Pictora.ini that points at them.
bool write(const QString &dir, const Options &options, QString *error);

struct CardLook {
    QString setCaption;
    QString fileName;
    int number = 0;
    quint8 rarity = 0;
    QString gameName;
    QString mark;  // an extra word across the card, e.g. for a damaged copy
};
QImage drawCard(const CardLook &look, bool lettered);
QByteArray jpeg(const QImage &image);
QByteArray bmp(const QImage &image);

}  // namespace Pictora::Demo
