/*
 * Collects every .jpg under DIR/Cards as an upper-cased path relative to Cards, sorts the list,
 * and refuses when there are fewer than eight. It then draws a card-sized gradient picture with a
 * circle and saves it under Cards. Finally it picks eight cards and writes two sets to
 * DIR/User.dat: the first holds five picks, the picture and a name with no file behind it, and the
 * second holds three picks.
 */
#include "demo/demousersets.h"

#include "core/collections/usersets.h"
#include "core/files/paths.h"
#include "core/files/textcodec.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace Pictora::Demo {

bool writeUserSets(const QString &dir, QString *error)
{
    const QString root = dir + u"/Cards/"_s;
    QStringList cards;
    QDirIterator it(root, {u"*.jpg"_s, u"*.JPG"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        cards.append(Paths::toDisk(Text::upper(it.next().mid(root.size()))));
    cards.sort();
    if (cards.size() < 8) {
        if (error)
            *error = u"В папке коллекции мало карт для моих сетов."_s;
        return false;
    }
    // A picture of the user's own, card-sized but named like no card.
    QImage own(126, 168, QImage::Format_RGB32);
    QPainter p(&own);
    QLinearGradient fill(0, 0, 0, 168);
    fill.setColorAt(0, QColor(0x3060C0));
    fill.setColorAt(1, QColor(0xE0E8FF));
    p.fillRect(own.rect(), fill);
    p.setPen(Qt::white);
    p.drawEllipse(QRect(33, 54, 60, 60));
    p.end();
    // The mkpath result goes unchecked; a failure shows up as a failed save below.
    QDir().mkpath(root + u"Свои"_s);
    if (!own.save(root + u"Свои/Рисунок.jpg"_s, "JPG")) {
        if (error)
            *error = u"Не удалось записать картинку в папку коллекции."_s;
        return false;
    }
    // Spread over the whole collection, so the sets mix sets, games and rarities.
    QStringList picked;
    for (qsizetype i = 0; i < 8; ++i)
        picked.append(cards.at(i * cards.size() / 8));
    UserSets sets;
    sets.sets.append({u"Любимые"_s, picked.mid(0, 5) + QStringList{u"СВОИ\\РИСУНОК.JPG"_s, u"ПОТЕРЯН_1_1_102.JPG"_s}});
    sets.sets.append({u"Разные"_s, picked.mid(5, 3)});
    return sets.save(dir + u"/User.dat"_s, error);
}

}  // namespace Pictora::Demo
