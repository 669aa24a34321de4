#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

// A group of sets as the navigation panel shows it.
struct CatalogueGroup {
    QString caption;
    QString componentName;  // "GroupStandart" + index for the database groups
    int iconIndex = -1;     // into Catalogue::groupIcons
    bool expanded = true;
    QList<int> setIndexes;  // indexes into Catalogue::setLists, in display order
};

// What the scan tells about one set: the hint with its counts and the completeness icon.
struct SetItemState {
    QString hint;
    int imageIndex = 0;
};

// Group classes: 0 the card site's own groups, 1 other database groups, 2 groups the program adds.
enum GroupClass { GroupClassZP = 0, GroupClassOther = 1, GroupClassProgram = 2 };

// The card database in memory: groups, sets with their cards and checksums, games, icons, feeds.
struct Catalogue {
    int databaseVersion = 0;
    QList<QImage> groupIcons;  // magenta made transparent
    QStringList iconNames;
    int userIconIndex = -1;
    QList<CatalogueGroup> groups;
    QStringList groupLinks;        // "caption=url" or empty, one per group (+3 program groups)
    QList<int> groupClasses;       // one per group (+3 program groups)
    QList<QStringList> setLists;   // line 0 the caption, lines 1..n "NAME=CRC"
    QList<SetItemState> setItems;  // parallel to setLists
    QStringList gameList;          // "id=name"
    QStringList rssChannels;       // "opensplitter=link"
    QStringList rssCaptions;       // the CHANNEL values, parallel to rssChannels

    void clear();
    int cardCount() const;
    // The caption of a set, or empty when the index is out of range.
    QString setCaption(int setIndex) const;
    // The game's display name from the game list, or empty when it is not listed.
    QString gameName(const QString &gameId, bool *listed = nullptr) const;
};

}  // namespace Pictora
