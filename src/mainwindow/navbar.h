#pragma once

#include <QTreeWidget>

namespace Pictora {

struct Catalogue;

// The navigation panel: the groups of the card database with their sets, each set with its
// completeness hint. A set item's data holds its index in the catalogue's set lists.
class NavBar : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr int MaxWidth = 230;
    static constexpr int MinHeight = 240;
    static constexpr int SetIndexRole = Qt::UserRole + 1;

    explicit NavBar(QWidget *parent = nullptr);

    void build(const Catalogue &catalogue);
    // Hints and icons of the set items from the catalogue's set states.
    void refreshSetItems(const Catalogue &catalogue);
    QList<bool> expandedStates() const;
    // Marks the set's item as the current one (its icon gets the check mark); -1 for none.
    void setCurrentSet(int setIndex);
    int currentSet() const { return m_currentSet; }

signals:
    void setClicked(int setIndex);

private:
    const Catalogue *m_catalogue = nullptr;
    int m_currentSet = -1;
};

}  // namespace Pictora
