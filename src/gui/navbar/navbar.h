#pragma once

#include "core/session/settings.h"
#include "core/views/keymoves.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QStringList>

class QMenu;
class QPainter;
class QAction;

namespace Pictora {

struct Catalogue;

// The navigation panel: one group per section of the card database with its sets, each set
// item with its completeness icon and hint. Looks 0 to 2 are explorer bars (all groups in one
// scrolling column), looks 3 to 6 side bars (one active group open at a time).
class NavBar : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int MaxWidth = Settings::NavBarMaxWidth;
    static constexpr int MinHeight = 240;
    static constexpr int LookCount = 7;

    struct Look {
        int style = 1;
        QColor background1 = Qt::gray, background2 = Qt::gray;
        QColor header1 = Qt::white, header2 = Qt::white;
        QColor body1 = Qt::white, body2 = Qt::white;
        QColor headerFont = QColor(0, 0, 128);
        QColor itemFont = Qt::black;
        bool showExpandButtons = true;
        bool showLargeIcons = false;
    };

    explicit NavBar(QWidget *parent = nullptr);

    void build(const Catalogue &catalogue);
    void setLook(const Look &look);
    const Look &look() const { return m_look; }
    // Hints and icons of the set items from the catalogue's set states.
    void refreshSetItems(const Catalogue &catalogue);
    // Marks the set's item as the current one (its icon gets the check mark); -1 for none.
    void setCurrentSet(int setIndex);
    int currentSet() const { return m_currentSet; }

    // My sets: the last group, named GroupUser, one item per set; there only while it has items.
    struct UserGroup {
        QString caption;
        QStringList names;
        QStringList hints;
        QImage icon;
        bool expanded = false;
    };
    void setUserGroup(const UserGroup &userGroup);
    // The group's index, or -1 while it is hidden.
    int userGroupIndex() const;
    bool userGroupExpanded() const { return m_userExpanded; }
    void setUserItemHint(int index, const QString &hint);
    // Marks the user set's item as the current one; -1 for none.
    void setCurrentUserSet(int index);
    int currentUserSet() const { return m_currentUserSet; }

    int groupCount() const { return int(m_groups.size()); }
    QString groupCaption(int group) const { return m_groups.value(group).caption; }
    int itemCount(int group) const { return m_groups.value(group).size(); }
    QString itemCaption(int group, int item) const;
    bool isGroupExpanded(int group) const { return m_groups.value(group).expanded; }
    void setGroupExpanded(int group, bool expanded);
    // Every group's state, in order, the group of my sets last when it is there.
    QList<bool> expandedStates() const;
    int activeGroup() const { return m_activeGroup; }
    void setActiveGroup(int group);
    bool isSideBar() const { return m_look.style > 2; }
    int scrollPosition() const;
    void setScrollPosition(int position);

    // Geometry in viewport coordinates, for the mouse and for tests; null when not shown.
    QRect headerRect(int group) const;
    QRect itemRect(int group, int item) const;
    QString itemHint(int group, int item) const;
    int itemIcon(int group, int item) const;

    // The group and item (-1 for the group itself) the panel menu was opened on.
    int menuGroup() const { return m_menuTarget.group; }
    int menuItem() const { return m_menuTarget.item; }

    // One notch of the wheel over the panel: true when it moved something.
    bool wheelNotch(int direction);

    // The keyboard's place: a group header (item -1) or an item; group -1 before any.
    using Place = KeyMoves::PanelPlace;
    Place focusPlace() const { return m_focus; }
    // Moves the keyboard's place there, scrolling it into sight.
    void setFocusPlace(Place place);
    // The place of the current set or user set, when its group shows it.
    Place currentPlace() const;
    bool isCurrentItem(int group, int item) const;
    // What a click does: an item shows its set, a header opens, closes or activates its group.
    void activate(Place place);

signals:
    void setClicked(int setIndex);
    void userSetClicked(int index);
    // The panel menu's two commands for the rare or unique cards of a group or set.
    void addAllRequested(int rarity, int group, int item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Group {
        QString caption;
        QString link;  // "caption=address" or empty
        QImage icon;
        bool expanded = true;
        QList<int> sets;
        bool user = false;  // my sets: the items are userNames, not catalogue sets
        QStringList userNames;
        QStringList userHints;
        int size() const { return int(user ? userNames.size() : sets.size()); }
    };
    struct Hit {
        int group = -1;
        int item = -1;  // -1: the header
        bool expandButton = false;
    };
    struct Metrics {
        int headerHeight;
        int itemHeight;
        int margin;
        int radius;
    };
    Metrics metrics() const;
    int headerHeightOf(const Group &group, const Metrics &m) const;
    void relayout();
    Hit hitAt(const QPoint &pos) const;
    void popupMenu(const Hit &hit, const QPoint &globalPos);
    KeyMoves::PanelShape shape() const;
    void scrollToPlace(Place place);
    void paintFocusFrame(QPainter &p);
    // Tells a screen reader about the place: its focus, the current item, a group's state.
    void announce(Place place, QAccessible::Event type);
    void announceState(Place place, QAccessible::State changed);

    const Catalogue *m_catalogue = nullptr;
    QList<Group> m_groups;
    QList<QRect> m_headerRects;       // in content coordinates
    QList<QList<QRect>> m_itemRects;  // in content coordinates; null when not shown
    int m_contentHeight = 0;
    Look m_look;
    int m_currentSet = -1;
    int m_currentUserSet = -1;
    bool m_userExpanded = false;
    int m_activeGroup = 0;
    int m_firstVisibleItem = 0;  // side bars: the active group's first shown item
    Hit m_hover;
    QMenu *m_menu = nullptr;
    QAction *m_linkAction = nullptr;
    QString m_linkAddress;
    Hit m_menuTarget;
    Place m_focus;
};

}  // namespace Pictora
