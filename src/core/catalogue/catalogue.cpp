/*
 * The catalogue's small queries: resetting it, counting its cards and looking up set captions and
 * game names, all read straight from the line lists filled by the loader.
 */
#include "core/catalogue/catalogue.h"

#include "core/files/textcodec.h"

namespace Pictora {

// Assigning a fresh Catalogue resets every field, including the version and icon index, to its
// default.
void Catalogue::clear()
{
    *this = Catalogue();
}

int Catalogue::cardCount() const
{
    int n = 0;
    for (const QStringList &set : setLists)
        n += qMax<qsizetype>(0, set.size() - 1);
    return n;
}

QString Catalogue::setCaption(int setIndex) const
{
    return setIndex >= 0 && setIndex < setLists.size() && !setLists.at(setIndex).isEmpty()
        ? setLists.at(setIndex).first()
        : QString();
}

QString Catalogue::gameName(const QString &gameId, bool *listed) const
{
    for (const QString &line : gameList) {
        // The game list is searched in order, and the first line whose name equals the id wins.
        if (Text::nameOf(line) == gameId) {
            if (listed)
                *listed = true;
            return Text::valueOf(line);
        }
    }
    if (listed)
        *listed = false;
    return {};
}

}  // namespace Pictora
