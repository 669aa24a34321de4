#pragma once

#include <QString>
#include <QStringList>

namespace Pictora {

// The entries of the game selection, made from the card database's game list ("id=name"):
// "< NA >", then "< " + the name of game "0" + " >", then every other game's name, sorted
// without regard to case in the user's locale. Each entry stands for the game it names.
class GameChoices
{
public:
    static constexpr char16_t NoGameEntry[] = u"< NA >";

    explicit GameChoices(const QStringList &gameList);

    // Every entry in display order, before any filter.
    const QStringList &entries() const { return m_entries; }
    // The entries whose upper-cased text holds the upper-cased filter, in display order; all of
    // them when the filter is empty.
    QStringList filtered(const QString &filter) const;
    // The game id an entry stands for: "NA", "0", or the id of the first game of the list with
    // exactly this name (so of two games with one name, the first is chosen). Empty when none.
    QString gameIdOf(const QString &entry) const;

private:
    QStringList m_gameList;
    QString m_zeroEntry;
    QStringList m_entries;
};

}  // namespace Pictora
