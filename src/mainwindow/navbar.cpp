/*
 * A tree of catalogue groups whose children are sets, each child carrying its set index in
 * SetIndexRole. build replaces the whole tree from a catalogue and keeps a pointer to it.
 * refreshSetItems then reapplies tooltips, icons and the selection; setCurrentSet calls it after
 * changing the current set. Clicks on a child emit setClicked with its index, while headers carry
 * no index and emit nothing.
 */
#include "navbar.h"

#include "catalogue/catalogue.h"
#include "toolicons.h"

#include <QHeaderView>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

NavBar::NavBar(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(u"NavBar"_s);
    setHeaderHidden(true);
    setColumnCount(1);
    setMaximumWidth(MaxWidth);
    setMinimumWidth(80);
    setMinimumHeight(MinHeight);
    setRootIsDecorated(true);
    setMouseTracking(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // Header items have no SetIndexRole data, so the variant is invalid for them.
        const QVariant index = item->data(0, SetIndexRole);
        if (index.isValid())
            emit setClicked(index.toInt());
    });
}

void NavBar::build(const Catalogue &catalogue)
{
    clear();
    // Only a pointer is kept, which setCurrentSet later uses to refresh; the catalogue must stay
    // alive until the next build.
    m_catalogue = &catalogue;
    m_currentSet = -1;
    for (const CatalogueGroup &group : catalogue.groups) {
        auto *header = new QTreeWidgetItem(this, {group.caption});
        QFont font = header->font(0);
        font.setBold(true);
        header->setFont(0, font);
        header->setFlags(Qt::ItemIsEnabled);
        // A group whose icon index falls outside groupIcons gets no icon.
        if (group.iconIndex >= 0 && group.iconIndex < catalogue.groupIcons.size())
            header->setIcon(0, QIcon(QPixmap::fromImage(catalogue.groupIcons.at(group.iconIndex))));
        for (int setIndex : group.setIndexes) {
            auto *item = new QTreeWidgetItem(header, {catalogue.setCaption(setIndex)});
            item->setData(0, SetIndexRole, setIndex);
        }
        header->setExpanded(group.expanded);
    }
    refreshSetItems(catalogue);
}

void NavBar::refreshSetItems(const Catalogue &catalogue)
{
    for (int g = 0; g < topLevelItemCount(); ++g) {
        QTreeWidgetItem *header = topLevelItem(g);
        for (int i = 0; i < header->childCount(); ++i) {
            QTreeWidgetItem *item = header->child(i);
            const int setIndex = item->data(0, SetIndexRole).toInt();
            if (setIndex >= 0 && setIndex < catalogue.setItems.size()) {
                const SetItemState &state = catalogue.setItems.at(setIndex);
                // The hint separates lines with "\r"; the tooltip needs "\n".
                item->setToolTip(0, QString(state.hint).replace(u'\r', u'\n'));
                // The current set shows its icon shifted by 3 when its image index is 1 to 3:
                // index 2 becomes 5. Other indexes keep their icon.
                const bool current = setIndex == m_currentSet && state.imageIndex >= 1 && state.imageIndex <= 3;
                item->setIcon(0, ToolIcons::setItemIcon(state.imageIndex + (current ? 3 : 0)));
                if (setIndex == m_currentSet)
                    setCurrentItem(item);
            }
        }
    }
}

void NavBar::setCurrentSet(int setIndex)
{
    m_currentSet = setIndex;
    // No set index is negative, so the refresh below selects nothing in this case.
    if (setIndex < 0)
        setCurrentItem(nullptr);
    // Before the first build, the current set is only stored.
    if (m_catalogue)
        refreshSetItems(*m_catalogue);
}

QList<bool> NavBar::expandedStates() const
{
    QList<bool> states;
    for (int g = 0; g < topLevelItemCount(); ++g)
        states.append(topLevelItem(g)->isExpanded());
    return states;
}

}  // namespace Pictora
