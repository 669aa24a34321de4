#pragma once

#include <QList>
#include <QString>

namespace Pictora {

// What the card grid shows: 1 a game, 2 a set, 3 a favourite collection, 4 one of my sets.
enum ViewKind { ViewGame = 1, ViewSet = 2, ViewCollection = 3, ViewUserSet = 4 };

// One remembered view with its scroll position and scale.
struct THistoryItem {
    qint32 viewKind = ViewSet;
    qint32 scrollPosition = 0;
    qint32 scaleStep = 5;
    QString key;  // the set caption, the game id, or the collection or user set index

    bool operator==(const THistoryItem &) const = default;
};

// Back and forward through the views, like a web browser, with at most 16 entries.
class ViewHistory
{
public:
    static constexpr int MaxEntries = 16;

    // Before switching to another view: remembers the one on screen and forgets the forward part.
    void record(const THistoryItem &current);
    // The view to show for Back; current is the view on screen (recorded first when it is the
    // newest, so that Forward can return to it).
    THistoryItem back(const THistoryItem &current);
    THistoryItem forward();

    bool canGoBack() const { return m_position >= 0; }
    bool canGoForward() const { return m_position < m_entries.size() - 2; }
    const QList<THistoryItem> &entries() const { return m_entries; }
    int position() const { return m_position; }

private:
    QList<THistoryItem> m_entries;
    int m_position = -1;
};

}  // namespace Pictora
