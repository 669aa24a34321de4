/*
 * Draws and drives the navigation panel of set groups. build() copies the catalogue's groups, and
 * setUserGroup() keeps the user's sets as one extra group that always comes last. relayout() turns
 * the groups into header and item rectangles, either as one scrolled list or, in side-bar mode, as
 * stacked headers with only the active group's items between them. Painting, hit testing, hover,
 * tooltips and menus all read those rectangles through headerRect() and itemRect(), which shift
 * them by the scroll bar in list mode. Captions, hints and icons come from the catalogue for
 * catalogue groups and from the stored lists for the user group. Any change to the groups, look,
 * size or font ends in relayout().
 */
#include "gui/navbar/navbar.h"

#include "core/catalogue/catalogue.h"
#include "core/files/textcodec.h"
#include "core/net/weblink.h"
#include "gui/accessibility/accessibility.h"
#include "gui/common/menuitems.h"
#include "gui/common/toolicons.h"

#include <QDesktopServices>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Hints stay 3 seconds.
constexpr int HintShowMs = 3000;
// The pixels moved by one wheel notch in list mode, which is also the scroll bar's single step.
constexpr int WheelPixels = 20;

QRect shifted(const QRect &rect, int dy)
{
    // An empty rectangle, which is an item that is not laid out, is returned as it is; any other
    // moves up by the scroll offset dy.
    return rect.isNull() ? rect : rect.translated(0, -dy);
}

}  // namespace

NavBar::NavBar(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(u"NavBar"_s);
    // Before anything asks for the widget's accessible interface.
    Accessibility::install();
    setAccessibleName(u"Сеты"_s);
    setMaximumWidth(MaxWidth);
    setMinimumWidth(80);
    setMinimumHeight(MinHeight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    // The object name lets WindowLooks::applyMenuBars() find this menu among the window's
    // children.
    m_menu = MenuItems::makeMenu(this, u"BarPopupMenuNavBar"_s);
    // The text and address of this action are filled in by popupMenu() each time the menu opens.
    m_linkAction = m_menu->addAction(QString(), this, [this] {
        // Addresses from the card database open in the browser only when they are web addresses.
        const QUrl url(m_linkAddress);
        if (isWebLink(url))
            QDesktopServices::openUrl(url);
    });
    m_linkAction->setObjectName(u"NNavBarLink"_s);
    m_menu->addSeparator();
    // The first argument tells rare (1) from unique (2); the group and item are the ones under the
    // pointer when the menu opened.
    QAction *rare = m_menu->addAction(u"Добавить все редкие в ..."_s, this,
                                      [this] { emit addAllRequested(1, m_menuTarget.group, m_menuTarget.item); });
    rare->setObjectName(u"NAddAllRare"_s);
    QAction *unique = m_menu->addAction(u"Добавить все уникальные в ..."_s, this,
                                        [this] { emit addAllRequested(2, m_menuTarget.group, m_menuTarget.item); });
    unique->setObjectName(u"NAddAllUnique"_s);
}

NavBar::Metrics NavBar::metrics() const
{
    static const Metrics table[LookCount] = {
        {25, 20, 10, 6}, {24, 19, 8, 0}, {22, 19, 6, 3}, {24, 20, 0, 0}, {22, 19, 0, 0}, {26, 20, 0, 4}, {22, 18, 0, 0},
    };
    // Each look has its own row of metrics, and the style is clamped so that the row index stays
    // in range.
    Metrics m = table[qBound(0, m_look.style, LookCount - 1)];
    // Large text (the application's font) makes the rows as high as it needs.
    QFont bold = font();
    bold.setBold(true);
    // For example, a font 20 pixels high makes rows at least 24 high and bold headers at least 26
    // high, whatever the table says.
    m.itemHeight = qMax(m.itemHeight, fontMetrics().height() + 4);
    m.headerHeight = qMax(m.headerHeight, QFontMetrics(bold).height() + 6);
    return m;
}

int NavBar::headerHeightOf(const Group &group, const Metrics &m) const
{
    // A large icon needs two pixels above and below it.
    if (m_look.showLargeIcons && !group.icon.isNull())
        return qMax(m.headerHeight, group.icon.height() + 4);
    return m.headerHeight;
}

void NavBar::build(const Catalogue &catalogue)
{
    m_catalogue = &catalogue;
    m_groups.clear();
    for (int g = 0; g < catalogue.groups.size(); ++g) {
        const CatalogueGroup &source = catalogue.groups.at(g);
        Group group;
        group.caption = source.caption;
        group.link = catalogue.groupLinks.value(g);
        group.icon = catalogue.groupIcons.value(source.iconIndex);  // none for -1
        group.expanded = source.expanded;
        group.sets = source.setIndexes;
        m_groups.append(group);
    }
    // A rebuild drops the current set, the keyboard's place and the side bar's item scroll; the
    // active group is kept if it is still in range, and with no groups it is 0.
    m_currentSet = -1;
    m_focus = Place();
    m_firstVisibleItem = 0;
    m_activeGroup = qBound(0, m_activeGroup, qMax(0, int(m_groups.size()) - 1));
    relayout();
}

void NavBar::setUserGroup(const UserGroup &userGroup)
{
    // The user group is always the last one, so the old one is removed before the new one is
    // appended; an empty list of names leaves no user group at all.
    if (userGroupIndex() >= 0)
        m_groups.removeLast();
    m_userExpanded = userGroup.expanded;
    // A current user set beyond the new list is cleared, so it can never point past the names.
    if (m_currentUserSet >= userGroup.names.size())
        m_currentUserSet = -1;
    if (!userGroup.names.isEmpty()) {
        Group group;
        group.caption = userGroup.caption;
        group.icon = userGroup.icon;
        group.expanded = userGroup.expanded;
        group.user = true;
        group.userNames = userGroup.names;
        group.userHints = userGroup.hints;
        m_groups.append(group);
    }
    m_activeGroup = qBound(0, m_activeGroup, qMax(0, int(m_groups.size()) - 1));
    relayout();
}

int NavBar::userGroupIndex() const
{
    return !m_groups.isEmpty() && m_groups.last().user ? int(m_groups.size()) - 1 : -1;
}

void NavBar::setUserItemHint(int index, const QString &hint)
{
    const int group = userGroupIndex();
    // Out-of-range indexes are ignored, and no repaint is asked for here.
    if (group >= 0 && index >= 0 && index < m_groups.at(group).userHints.size())
        m_groups[group].userHints[index] = hint;
}

void NavBar::setCurrentUserSet(int index)
{
    m_currentUserSet = index;
    viewport()->update();
    if (index >= 0)
        announce(currentPlace(), QAccessible::Selection);
}

void NavBar::setLook(const Look &look)
{
    m_look = look;
    // In side-bar mode there is no scroll bar; wheelNotch() scrolls by whole items instead.
    setVerticalScrollBarPolicy(isSideBar() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    relayout();
}

void NavBar::refreshSetItems(const Catalogue &catalogue)
{
    m_catalogue = &catalogue;
    viewport()->update();
}

void NavBar::setCurrentSet(int setIndex)
{
    m_currentSet = setIndex;
    viewport()->update();
    announce(currentPlace(), QAccessible::Selection);
}

QString NavBar::itemCaption(int group, int item) const
{
    // The user group reads its own list of names, and an item out of range gives an empty caption.
    if (group >= 0 && group < m_groups.size() && m_groups.at(group).user)
        return m_groups.at(group).userNames.value(item);
    if (!m_catalogue || group < 0 || group >= m_groups.size())
        return {};
    return m_catalogue->setCaption(m_groups.at(group).sets.value(item, -1));
}

QString NavBar::itemHint(int group, int item) const
{
    if (group >= 0 && group < m_groups.size() && m_groups.at(group).user)
        return m_groups.at(group).userHints.value(item);
    if (!m_catalogue || group < 0 || group >= m_groups.size())
        return {};
    return m_catalogue->setItems.value(m_groups.at(group).sets.value(item, -1)).hint;
}

int NavBar::itemIcon(int group, int item) const
{
    if (group >= 0 && group < m_groups.size() && m_groups.at(group).user)
        return item == m_currentUserSet ? 12 : 9;
    if (!m_catalogue || group < 0 || group >= m_groups.size())
        return 0;
    const int setIndex = m_groups.at(group).sets.value(item, -1);
    const int state = m_catalogue->setItems.value(setIndex).imageIndex;
    // Catalogue states 1 to 3 move up by 3 for the set that is shown, so state 2 becomes 5; any
    // other state is drawn as it is.
    return setIndex == m_currentSet && state >= 1 && state <= 3 ? state + 3 : state;
}

void NavBar::setGroupExpanded(int group, bool expanded)
{
    if (group < 0 || group >= m_groups.size())
        return;
    m_groups[group].expanded = expanded;
    // The keyboard's place leaves the items that close.
    if (!expanded && m_focus.group == group && m_focus.item >= 0)
        m_focus.item = -1;
    if (m_groups.at(group).user)
        m_userExpanded = expanded;
    relayout();
    // Both flags are set because the group's state flips one way or the other.
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    announceState({group, -1}, changed);
}

QList<bool> NavBar::expandedStates() const
{
    QList<bool> states;
    for (const Group &group : m_groups)
        states.append(group.expanded);
    return states;
}

void NavBar::setActiveGroup(int group)
{
    m_activeGroup = qBound(0, group, qMax(0, int(m_groups.size()) - 1));
    // The side bar's item scroll belongs to the active group, so it starts at the first item; a
    // keyboard place on an item of another group drops back to that group's header.
    m_firstVisibleItem = 0;
    if (m_focus.group != m_activeGroup && m_focus.item >= 0)
        m_focus.item = -1;
    relayout();
}

int NavBar::scrollPosition() const
{
    return verticalScrollBar()->value();
}

void NavBar::setScrollPosition(int position)
{
    verticalScrollBar()->setValue(position);
}

void NavBar::relayout()
{
    const Metrics m = metrics();
    const int width = viewport()->width();
    m_headerRects.clear();
    m_itemRects.clear();
    if (!isSideBar()) {
        // In list mode each group has a margin below it and 4 pixels above and below its items.
        // For example, with a margin of 6, a header of 25 and three items of 20, the header starts
        // at 6, the items at 35, 55 and 75, and the next group at 105.
        int y = m.margin;
        const int w = width - 2 * m.margin;
        for (const Group &group : std::as_const(m_groups)) {
            const int headerHeight = headerHeightOf(group, m);
            m_headerRects.append(QRect(m.margin, y, w, headerHeight));
            y += headerHeight;
            QList<QRect> items;
            if (group.expanded) {
                y += 4;
                for (int i = 0; i < group.size(); ++i) {
                    items.append(QRect(m.margin, y, w, m.itemHeight));
                    y += m.itemHeight;
                }
                y += 4;
            } else {
                // A collapsed group still gets one empty rectangle per item, so every item list
                // has group.size() entries for hit testing and painting.
                items = QList<QRect>(group.size());
            }
            m_itemRects.append(items);
            y += m.margin;
        }
        m_contentHeight = y;
        // The scroll range covers the content beyond one viewport, and is 0 when everything fits.
        verticalScrollBar()->setRange(0, qMax(0, m_contentHeight - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(WheelPixels);
    } else {
        // Headers up to the active group at the top, the rest at the bottom, the active group's
        // items in between.
        const int n = int(m_groups.size());
        const int height = viewport()->height();
        // Each header is as high as its own large icon needs, so the stacks add up group by group.
        int above = 0;  // the headers up to the active group
        int below = 0;  // the headers after it
        for (int g = 0; g < n; ++g)
            (g <= m_activeGroup ? above : below) += headerHeightOf(m_groups.at(g), m);
        int top = 0;
        int bottomTop = height - below;
        for (int g = 0; g < n; ++g) {
            const int headerHeight = headerHeightOf(m_groups.at(g), m);
            // For example, with four groups and group 1 active, headers 0 and 1 stack from the top
            // and headers 2 and 3 end at the bottom edge.
            int &y = g <= m_activeGroup ? top : bottomTop;
            m_headerRects.append(QRect(0, y, width, headerHeight));
            y += headerHeight;
        }
        for (int g = 0; g < n; ++g) {
            QList<QRect> items(m_groups.at(g).size());
            if (g == m_activeGroup) {
                const int bottom = height - below;
                int y = above + 4;
                // Items are laid out from m_firstVisibleItem on, 4 pixels below the top stack, as
                // long as a whole item fits above the bottom stack; the rest keep empty
                // rectangles.
                for (int i = m_firstVisibleItem; i < items.size() && y + m.itemHeight <= bottom; ++i) {
                    items[i] = QRect(0, y, width, m.itemHeight);
                    y += m.itemHeight;
                }
            }
            m_itemRects.append(items);
        }
        m_contentHeight = height;
        // A zero range keeps the scroll offset at 0, which headerRect() and itemRect() ignore in
        // this mode anyway.
        verticalScrollBar()->setRange(0, 0);
    }
    viewport()->update();
}

QRect NavBar::headerRect(int group) const
{
    return shifted(m_headerRects.value(group), isSideBar() ? 0 : verticalScrollBar()->value());
}

QRect NavBar::itemRect(int group, int item) const
{
    return shifted(m_itemRects.value(group).value(item), isSideBar() ? 0 : verticalScrollBar()->value());
}

NavBar::Hit NavBar::hitAt(const QPoint &pos) const
{
    Hit hit;
    for (int g = 0; g < m_groups.size(); ++g) {
        const QRect header = headerRect(g);
        if (header.contains(pos)) {
            hit.group = g;
            // In list mode, with expand buttons shown, a press on the header's last 24 pixels is a
            // press on the button.
            hit.expandButton = !isSideBar() && m_look.showExpandButtons && pos.x() >= header.right() - 24;
            return hit;
        }
        // A group's items are tested after its header; empty rectangles contain no point, so
        // hidden items are never hit.
        const QList<QRect> &items = m_itemRects.at(g);
        for (int i = 0; i < items.size(); ++i) {
            if (itemRect(g, i).contains(pos))
                return {g, i, false};
        }
    }
    return hit;
}

void NavBar::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = viewport()->rect();
    QLinearGradient background(0, 0, 0, area.height());
    background.setColorAt(0, m_look.background1);
    background.setColorAt(1, m_look.background2);
    p.fillRect(area, background);
    const Metrics m = metrics();
    QFont itemFont = font();
    QFont headerFont = font();
    headerFont.setBold(true);

    for (int g = 0; g < m_groups.size(); ++g) {
        const Group &group = m_groups.at(g);
        const QRect header = headerRect(g);
        const QList<QRect> &items = m_itemRects.at(g);
        // The body behind the items.
        QRect body;
        for (int i = 0; i < items.size(); ++i)
            body = body.united(itemRect(g, i));
        // The body reaches 4 pixels past the first and last visible items; in side-bar mode it
        // runs down to the next header or to the panel's bottom.
        if (!body.isNull()) {
            body.adjust(0, -4, 0, 4);
            if (isSideBar())
                body.setBottom(g + 1 < m_groups.size() ? headerRect(g + 1).top() - 1 : area.bottom());
            QLinearGradient bodyFill(0, body.top(), 0, body.bottom());
            bodyFill.setColorAt(0, m_look.body1);
            bodyFill.setColorAt(1, m_look.body2);
            p.setPen(QPen(m_look.header2.darker(125), 1));
            p.setBrush(bodyFill);
            p.drawRect(QRectF(body).adjusted(0.5, 0, -0.5, -0.5));
        }

        // The header: a gradient, its own look's corners and border.
        QLinearGradient headerFill(header.topLeft(), m_look.style == 5 ? header.bottomLeft() : header.topRight());
        headerFill.setColorAt(0, m_look.header1);
        headerFill.setColorAt(1, m_look.header2);
        QPainterPath path;
        const QRectF hr = QRectF(header).adjusted(0.5, 0.5, -0.5, -0.5);
        // In list mode only the top corners are rounded, and the bottom edge stays square where
        // the items join; in side-bar mode every corner is rounded.
        if (m.radius > 0 && !isSideBar()) {
            path.moveTo(hr.bottomLeft());
            path.lineTo(hr.left(), hr.top() + m.radius);
            path.quadTo(hr.topLeft(), QPointF(hr.left() + m.radius, hr.top()));
            path.lineTo(hr.right() - m.radius, hr.top());
            path.quadTo(hr.topRight(), QPointF(hr.right(), hr.top() + m.radius));
            path.lineTo(hr.bottomRight());
            path.closeSubpath();
        } else if (m.radius > 0) {
            path.addRoundedRect(hr, m.radius, m.radius);
        } else {
            path.addRect(hr);
        }
        p.setPen(
            QPen(m_look.style == 3 || m_look.style == 6 ? m_look.header2.darker(160) : m_look.header2.darker(125), 1));
        p.setBrush(headerFill);
        p.drawPath(path);
        // Looks 2 and 6 also underline the header with a 2-pixel line in the header's font colour.
        if (m_look.style == 2 || m_look.style == 6) {
            p.setPen(QPen(m_look.headerFont, 2));
            p.drawLine(header.bottomLeft() + QPoint(2, 0), header.bottomRight() - QPoint(2, 0));
        }
        int textLeft = header.left() + 8;
        if (m_look.showLargeIcons && !group.icon.isNull()) {
            p.drawImage(QPoint(header.left() + 4, header.top() + (header.height() - group.icon.height()) / 2),
                        group.icon);
            textLeft = header.left() + group.icon.width() + 8;
        }
        int textRight = header.right() - 6;
        if (!isSideBar() && m_look.showExpandButtons) {
            // The expand button: a circle with a chevron pointing where the group will go.
            const QRectF button(header.right() - 22, header.center().y() - 8, 16, 16);
            p.setPen(QPen(m_look.headerFont, 1));
            p.setBrush(Qt::white);
            p.drawEllipse(button);
            const QPointF c = button.center();
            // The sign of d flips the chevron: an expanded group's chevron points up and a
            // collapsed group's points down.
            const double d = group.expanded ? -1.5 : 1.5;
            p.setPen(QPen(m_look.headerFont, 1.6));
            p.drawPolyline(
                QPolygonF({c + QPointF(-4, -d), c + QPointF(0, d + (d > 0 ? 1 : -1) * 1.5), c + QPointF(4, -d)}));
            // The caption then stops short of the button.
            textRight = header.right() - 26;
        }
        p.setFont(headerFont);
        p.setPen(m_look.headerFont);
        const QRect textRect(textLeft, header.top(), textRight - textLeft, header.height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(headerFont).elidedText(group.caption, Qt::ElideRight, textRect.width()));

        for (int i = 0; i < items.size(); ++i) {
            const QRect rect = itemRect(g, i);
            // Empty and off-screen item rectangles are not painted.
            if (rect.isNull() || !rect.intersects(area))
                continue;
            ToolIcons::setItemIcon(itemIcon(g, i)).paint(&p, QRect(rect.left() + 8, rect.center().y() - 7, 16, 16));
            QFont f = itemFont;
            f.setUnderline(m_hover.group == g && m_hover.item == i);
            p.setFont(f);
            p.setPen(m_look.itemFont);
            const QRect text(rect.left() + 30, rect.top(), rect.width() - 34, rect.height());
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(f).elidedText(itemCaption(g, i), Qt::ElideRight, text.width()));
        }
    }
    // The focus frame is painted last, so it lies on top of the header and items.
    paintFocusFrame(p);
}

void NavBar::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void NavBar::mouseMoveEvent(QMouseEvent *event)
{
    const Hit hit = hitAt(event->position().toPoint());
    const Hit previous = m_hover;
    // Only items count as hovered; a header still gets the hand cursor but no underline.
    m_hover = hit.item >= 0 ? hit : Hit();
    viewport()->setCursor(hit.group >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The panel is repainted only when the hovered item changes, not on every move.
    if (previous.group != m_hover.group || previous.item != m_hover.item)
        viewport()->update();
}

void NavBar::leaveEvent(QEvent *event)
{
    m_hover = Hit();
    viewport()->update();
    QAbstractScrollArea::leaveEvent(event);
}

void NavBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Hit hit = hitAt(event->position().toPoint());
    if (hit.group < 0)
        return;
    // The group or item is activated first, and the keyboard's place then follows the click.
    activate({hit.group, hit.item});
    setFocusPlace({hit.group, hit.item});
}

void NavBar::mouseReleaseEvent(QMouseEvent *event)
{
    // The context menu opens on the right button's release; presses of any button other than the
    // left are ignored.
    if (event->button() == Qt::RightButton)
        popupMenu(hitAt(event->position().toPoint()), event->globalPosition().toPoint());
}

void NavBar::popupMenu(const Hit &hit, const QPoint &globalPos)
{
    if (hit.group < 0)
        return;
    const QString link = m_groups.at(hit.group).link;
    // A group without a link gets no menu at all, so the add-all items are offered only there.
    if (link.isEmpty())
        return;
    m_menuTarget = hit;
    // The link item is shown only for a header; on an item only the add-all actions appear.
    m_linkAction->setVisible(hit.item < 0);
    m_linkAction->setText(Text::nameOf(link));
    // The one link string gives both the item's text and the address opened in the browser.
    m_linkAddress = Text::valueOf(link);
    m_menu->popup(globalPos);
}

bool NavBar::wheelNotch(int direction)
{
    if (!isSideBar()) {
        QScrollBar *bar = verticalScrollBar();
        const int before = bar->value();
        // Scrolling up never goes below 0; for example, from 12 it goes to 0. The return value
        // says whether the position moved.
        bar->setValue(direction > 0 ? before + WheelPixels : before - qMin(before, WheelPixels));
        return bar->value() != before;
    }
    const int count = itemCount(m_activeGroup);
    // In side-bar mode one notch moves the first visible item by one, kept between 0 and the
    // active group's last item.
    const int next = qBound(0, m_firstVisibleItem + (direction > 0 ? 1 : -1), qMax(0, count - 1));
    if (next == m_firstVisibleItem)
        return false;
    m_firstVisibleItem = next;
    relayout();
    return true;
}

void NavBar::wheelEvent(QWheelEvent *event)
{
    // A notch is 120 units of angle, so smaller deltas count as no notch; a positive delta,
    // turning away from the user, scrolls up.
    const int notches = event->angleDelta().y() / 120;
    for (int i = 0; i < qAbs(notches); ++i)
        wheelNotch(notches > 0 ? -1 : 1);
    // A notch over the panel never reaches the card grid.
    event->accept();
}

void NavBar::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        relayout();
}

bool NavBar::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Hit hit = hitAt(help->pos());
        const QString hint = hit.item >= 0 ? itemHint(hit.group, hit.item) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), Text::withLineFeeds(hint), viewport(), itemRect(hit.group, hit.item),
                               HintShowMs);
        // The tooltip stays while the pointer is within the item's rectangle and for at most
        // HintShowMs; an empty hint hides any tooltip shown.
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        // Wheel events over the viewport go to wheelEvent(), which always accepts them.
        wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace Pictora
