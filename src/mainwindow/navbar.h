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

signals:
    void setClicked(int setIndex);
};

}  // namespace Pictora
