/*
 * Turns the catalogue's set lists, the scan results and the user's own sets into the card slots of
 * each kind of view. catalogueSlot is shared by set, game and collection views and links a card to
 * its found file, resolving and storing the real path the first time it is needed; user pictures
 * are resolved straight from the scan folder. Every slot gets its rarity bit, placeholders and a
 * CR-separated hint, with the file name appended when the setting asks for it.
 */
#include "core/views/viewbuilder.h"

#include "core/catalogue/cardname.h"
#include "core/files/filecrc.h"
#include "core/files/paths.h"
#include "core/files/textcodec.h"
#include "core/scan/fileresolver.h"
#include "core/session/session.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Rarities other than the three known ones show the error placeholder.
int placeholderFor(quint8 rarity)
{
    switch (rarity) {
    case RarityCommon:
        return PlaceholderCommon;
    case RarityRare:
        return PlaceholderRare;
    case RarityUnique:
        return PlaceholderUnique;
    default:
        return PlaceholderError;
    }
}

int bitFor(quint8 rarity)
{
    // A name without a marker counts as common.
    return rarity <= RarityUnique ? rarityBit(rarity) : 1;
}

}  // namespace

// Example: viewName "Set A" with 3 of 10 loaded ends in "Set A (3/10)" after the fixed prefix.
QString ViewBuilder::title(const QString &viewName, int loaded, int total)
{
    return u"ZP Pictora Viewer - "_s + viewName + u" ("_s + QString::number(loaded) + u'/' + QString::number(total)
        + u')';
}

QString ViewBuilder::gameName(const QString &gameId) const
{
    if (gameId == u"NA"_s)
        return gameId;
    // The returned name is used only when the catalogue reports the id as listed.
    bool listed = false;
    const QString name = m_session.catalogue().gameName(gameId, &listed);
    return listed ? name : u"Неизвестная игра"_s;
}

QString ViewBuilder::withFileName(const QString &hint, const QString &name) const
{
    // CR is the hint's line separator, so the file name becomes the hint's last line.
    return m_session.settings().AddFileNameToHint ? hint + u'\r' + name : hint;
}

CardSlot ViewBuilder::catalogueSlot(const QString &line, bool checksumPlaceholder)
{
    CardSlot slot;
    slot.cardName = Text::nameOf(line);
    const quint8 rarity = RarityOf(slot.cardName);
    slot.rarityBit = bitFor(rarity);
    ScanResults &results = m_session.scanResults();
    // A negative index means the scan has no such card, which leaves file empty and the slot
    // counted as missing.
    slot.source = results.FindFoundCard(slot.cardName);
    if (slot.source >= 0) {
        QString file = results.foundFiles().at(slot.source);
        if (file.isEmpty()) {
            // Read from the scan cache: find the real file once.
            file = m_resolver.resolve(results.foundCards().at(slot.source));
            results.setFoundFile(slot.source, file);
        }
        // When resolving gives nothing, the path recorded by the scan is used as it is.
        slot.file = file.isEmpty() ? results.foundCards().at(slot.source) : file;
    }
    // Only when asked for, a line whose value is UnknownCrc gets the checksum placeholder instead
    // of the rarity's.
    slot.placeholder = checksumPlaceholder && Text::valueOf(line) == QString::fromUtf16(UnknownCrc)
        ? PlaceholderChecksum
        : placeholderFor(rarity);
    slot.failurePlaceholder = PlaceholderError;
    return slot;
}

ViewContent ViewBuilder::setView(const QString &caption, bool *found)
{
    const Catalogue &catalogue = m_session.catalogue();
    ViewContent view;
    view.kind = ViewSet;
    int index = -1;
    for (int s = 0; s < catalogue.setLists.size(); ++s) {
        if (catalogue.setCaption(s) == caption) {
            index = s;
            break;
        }
    }
    // found reflects the caption search alone, before the fallback to the first set.
    if (found)
        *found = index >= 0;
    if (index < 0 && !catalogue.setLists.isEmpty())
        index = 0;
    // No sets at all gives an empty view with setIndex -1 and no key.
    if (index < 0)
        return view;
    view.setIndex = index;
    view.key = catalogue.setCaption(index);
    view.name = view.key;
    const QStringList &set = catalogue.setLists.at(index);
    // Entry 0 of a set list is not a card: the game and collection views put it in their hints as
    // the first line, and cards are numbered by their list index from 1.
    for (int i = 1; i < set.size(); ++i) {
        CardSlot slot = catalogueSlot(set.at(i), true);
        slot.hint = withFileName(u"# "_s + QString::number(i), slot.cardName);
        view.cards.append(slot);
    }
    return view;
}

ViewContent ViewBuilder::gameView(const QString &gameId)
{
    const Catalogue &catalogue = m_session.catalogue();
    ViewContent view;
    view.kind = ViewGame;
    view.key = gameId;
    view.name = gameName(gameId);
    // Example: id AB matches every line containing "_AB.", taken from all sets in set order.
    const QString pattern = u'_' + gameId + u'.';
    for (int s = 0; s < catalogue.setLists.size(); ++s) {
        const QStringList &set = catalogue.setLists.at(s);
        for (int i = 1; i < set.size(); ++i) {
            if (!set.at(i).contains(pattern))
                continue;
            CardSlot slot = catalogueSlot(set.at(i), true);
            slot.hint = withFileName(set.first() + u"\r# "_s + QString::number(i), slot.cardName);
            view.cards.append(slot);
        }
    }
    if (m_session.settings().ShowUserCardByGame)
        appendUserPictures(view, gameId);
    return view;
}

void ViewBuilder::appendUserPictures(ViewContent &view, const QString &gameId)
{
    const QString root = m_session.settings().ScanDir;
    const QList<UserSet> &sets = m_session.userSets().sets;
    for (int i = 0; i < sets.size(); ++i) {
        const QStringList &paths = sets.at(i).paths;
        for (int j = 0; j < paths.size(); ++j) {
            const QString fileName = Paths::fileNameOf(paths.at(j));
            // Only card-named files whose game id equals gameId are added.
            if (!IsCardFileName(fileName) || GameIdOf(fileName) != gameId)
                continue;
            CardSlot slot;
            const quint8 rarity = RarityOf(fileName);
            slot.rarityBit = bitFor(rarity);
            slot.cardName = fileName;
            const QString relative = Paths::fromDisk(paths.at(j));
            // Paths are relative to the scan folder; an unresolved path is kept as root plus
            // relative.
            const QString file = m_resolver.resolve(root + relative);
            slot.file = file.isEmpty() ? root + relative : file;
            // Unlike userSetView, an unknown rarity here gives the error placeholder for both
            // cases.
            slot.placeholder = slot.failurePlaceholder = placeholderFor(rarity);
            slot.role = SlotRole::UserPicture;
            slot.source = i;
            slot.hint = withFileName(sets.at(i).name + u"\r# "_s + QString::number(j + 1), fileName);
            view.cards.append(slot);
        }
    }
}

ViewContent ViewBuilder::collectionView(const QString &name, const QStringList &cards)
{
    const Catalogue &catalogue = m_session.catalogue();
    ViewContent view;
    view.kind = ViewCollection;
    view.name = name;
    for (const QString &card : cards) {
        // Collections never ask for the checksum placeholder.
        CardSlot slot = catalogueSlot(card, false);
        slot.role = SlotRole::CollectionCard;
        QString where;
        // The first set listing the card supplies the hint; with none, where stays empty and the
        // hint is at most the file name.
        for (int s = 0; s < catalogue.setLists.size() && where.isEmpty(); ++s) {
            const QStringList &set = catalogue.setLists.at(s);
            for (int i = 1; i < set.size(); ++i) {
                if (Text::nameOf(set.at(i)) == card) {
                    where = set.first() + u"\r# "_s + QString::number(i);
                    break;
                }
            }
        }
        slot.hint = withFileName(where, slot.cardName);
        view.cards.append(slot);
    }
    return view;
}

ViewContent ViewBuilder::userSetView(int index, const QString &name, const QStringList &pictures)
{
    ViewContent view;
    view.kind = ViewUserSet;
    // The key is the user set's index as text, the same form ViewRequest::userSet produces.
    view.key = QString::number(index);
    view.name = name;
    const QString root = m_session.settings().ScanDir;
    for (int i = 0; i < pictures.size(); ++i) {
        const QString relative = Paths::fromDisk(pictures.at(i));
        // With no slash, lastIndexOf gives -1 and the whole path becomes the file name.
        const QString fileName = relative.mid(relative.lastIndexOf(u'/') + 1);
        CardSlot slot;
        // The name is upper-cased only for the rarity lookup; cardName keeps the original case.
        const quint8 rarity = RarityOf(Text::upper(fileName));
        slot.rarityBit = bitFor(rarity);
        slot.cardName = fileName;
        const QString file = m_resolver.resolve(root + relative);
        slot.file = file.isEmpty() ? root + relative : file;
        // A picture that cannot be read shows the placeholder of its rarity.
        slot.placeholder = slot.failurePlaceholder
            = rarity <= RarityUnique ? placeholderFor(rarity) : PlaceholderCommon;
        slot.role = SlotRole::UserSetPicture;
        slot.source = i;
        slot.hint = withFileName(u"# "_s + QString::number(i + 1), fileName);
        view.cards.append(slot);
    }
    return view;
}

}  // namespace Pictora
