#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace Pictora {

class Favorites;

// A menu entry that adds to a favourite collection: with one collection the entry itself acts
// on it and names it; with more, the entry opens a submenu with one choice per collection.
// Rebuilt every time its menu opens.
class AddToEntry : public QObject
{
    Q_OBJECT

public:
    enum Mode { OneCard, AllRare, AllUnique };

    AddToEntry(QAction *entry, Mode mode);

    // card: in mode OneCard, the card's file name; a collection holding it cannot be chosen.
    void rebuild(const Favorites &favorites, const QString &card = QString());
    QAction *entry() const { return m_entry; }
    QMenu *submenu() const { return m_submenu; }

signals:
    void chosen(int collection);

private:
    QAction *m_entry;
    QMenu *m_submenu;
    Mode m_mode;
    int m_count = 0;
};

}  // namespace Pictora
