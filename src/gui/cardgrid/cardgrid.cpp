/*
 * Shows one view's card slots as a scrollable grid and drives their picture loading, mouse and
 * keyboard handling and screen-reader events. setView resets every per-slot list to the view's
 * size and starts the PictureLoader with the visible slots first. Decoded images come back under
 * each slot's original id, and m_slotOfId maps that id to the slot's present index, so moves and
 * removals made meanwhile still put each picture in the right slot. relayout turns the look and
 * the slots into a GridLayout, sizes the widget and sets both scroll-bar policies; hit tests,
 * painting and keyboard moves all read the rectangles it produced. The current slot is framed
 * while the grid has focus and is announced to screen readers.
 */
#include "gui/cardgrid/cardgrid.h"

#include "core/files/textcodec.h"
#include "core/views/keymoves.h"
#include "core/views/ownershipfilter.h"
#include "core/views/placeholders.h"
#include "gui/accessibility/accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Hints stay 3 seconds.
constexpr int HintShowMs = 3000;
// The number of pixels scrolled per wheel notch when scrolling by row is off.
constexpr int WheelStep = 40;

}  // namespace

CardGrid::CardGrid(QScrollArea *scrollArea, const Placeholders *placeholders)
    : QWidget(scrollArea)
    , m_scrollArea(scrollArea)
    , m_placeholders(placeholders)
{
    setObjectName(u"CardGrid"_s);
    setMouseTracking(true);
    // The grid takes the keyboard for its scroll area.
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the scroll area is passed on to the grid.
    scrollArea->setFocusProxy(this);
    // Before anything asks for the widget's accessible interface.
    Accessibility::install();
    setAccessibleName(u"Карты"_s);
    scrollArea->setWidget(this);
    // setWidget places the grid inside the viewport, and the viewport's filter catches its resizes
    // and wheel events.
    scrollArea->viewport()->installEventFilter(this);
    connect(&m_loader, &PictureLoader::picturesReady, this, &CardGrid::picturesReady);
    connect(&m_loader, &PictureLoader::finished, this, &CardGrid::finishLoading);
    // Scrolling while pictures load reorders the queue toward the slots now in sight.
    connect(scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &CardGrid::preferVisible);
}

CardGrid::~CardGrid() = default;

void CardGrid::setView(ViewContent view)
{
    // The old view's pictures still being decoded are dropped, not waited for.
    m_loader.cancel();
    m_view = std::move(view);
    m_pixmaps = QList<QPixmap>(m_view.cards.size());
    m_failed = QList<bool>(m_view.cards.size(), false);
    // Ids start as 0..n-1, so id and index agree until a move or removal; with four slots, both
    // m_slotIds and m_slotOfId are {0,1,2,3}.
    m_slotIds.resize(m_view.cards.size());
    std::iota(m_slotIds.begin(), m_slotIds.end(), 0);
    m_slotOfId = m_slotIds;
    m_dragFrom = -1;
    // A drag in progress ends with the old view, and dragEnded tells listeners so.
    if (m_dragging) {
        m_dragging = false;
        unsetCursor();
        emit dragEnded();
    }
    m_loaded = 0;
    m_current = -1;
    // The scroll position is reset before layout and loading, so the top of the new view counts as
    // visible when jobs are ordered.
    m_scrollArea->verticalScrollBar()->setValue(0);
    m_scrollArea->horizontalScrollBar()->setValue(0);
    relayout();
    startLoading();
    // The slots are another view's now.
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    Accessibility::send(reorder);
    // With focus, the keyboard lands on the first shown slot, or on -1 when nothing is shown.
    if (hasFocus())
        setCurrentSlot(shownSlots().value(0, -1));
}

void CardGrid::setLook(const Look &look)
{
    m_look = look;
}

void CardGrid::startLoading()
{
    // Visible slots first, then the rest in view order.
    const QRect visible = visibleContent();
    QList<PictureLoader::Job> first;
    QList<PictureLoader::Job> rest;
    for (int i = 0; i < m_view.cards.size(); ++i) {
        const QString &file = m_view.cards.at(i).file;
        // A slot without a file has nothing to load; paint draws its placeholder instead.
        if (file.isEmpty())
            continue;
        (m_layout.rects.value(i).intersects(visible) ? first : rest).append({i, file});
    }
    first += rest;
    m_loading = true;
    m_loader.start(std::move(first));
}

QRect CardGrid::visibleContent() const
{
    // The viewport in content coordinates: the scroll values give the offset of its top-left
    // corner.
    return QRect(m_scrollArea->horizontalScrollBar()->value(), m_scrollArea->verticalScrollBar()->value(),
                 m_scrollArea->viewport()->width(), m_scrollArea->viewport()->height());
}

void CardGrid::preferVisible()
{
    if (!m_loading)
        return;
    const QRect visible = visibleContent();
    QList<int> ids;
    for (int i = 0; i < m_layout.rects.size() && i < m_pixmaps.size(); ++i) {
        // Only slots still waiting for a picture (no pixmap and not failed) that are in sight are
        // preferred. They are passed by id, since the loader knows its jobs by id.
        if (m_pixmaps.at(i).isNull() && !m_failed.at(i) && m_layout.rects.at(i).intersects(visible))
            ids.append(m_slotIds.at(i));
    }
    m_loader.prefer(ids);
}

void CardGrid::finishLoading()
{
    m_loading = false;
    emit loadingFinished();
}

void CardGrid::picturesReady(const QList<PictureLoader::Picture> &pictures)
{
    const QRect visible = visibleContent();
    QRegion dirty;
    for (const PictureLoader::Picture &picture : pictures) {
        // The id is turned back into the present index; the picture of a removed slot maps to -1
        // and is dropped.
        const int index = m_slotOfId.value(picture.id, -1);
        if (index < 0 || index >= m_pixmaps.size())
            continue;
        if (picture.image.isNull()) {
            // A null image marks the slot as failed, so it paints its failure placeholder.
            m_failed[index] = true;
        } else {
            m_pixmaps[index] = QPixmap::fromImage(picture.image);
            // A game view counts the catalogue's cards only; my sets' pictures come on top.
            if (m_view.cards.at(index).role != SlotRole::UserPicture)
                ++m_loaded;
        }
        const QRect rect = m_layout.rects.value(index);
        // Only the slots in sight are repainted now; the others are drawn when they are scrolled
        // to.
        if (rect.intersects(visible))
            dirty += rect;
    }
    if (!dirty.isEmpty())
        update(dirty);
    emit picturesArrived();
}

void CardGrid::indexSlotIds()
{
    // Rebuilds the reverse map after a move or removal. m_slotOfId keeps its size, so ids of
    // removed slots stay -1: with ids {0,1,2,3}, removing index 1 leaves ids {0,2,3} and the map
    // {0,-1,1,2}.
    m_slotOfId.fill(-1);
    for (int i = 0; i < m_slotIds.size(); ++i)
        m_slotOfId[m_slotIds.at(i)] = i;
}

void CardGrid::setSlotHint(int index, const QString &hint, int source)
{
    if (index < 0 || index >= m_view.cards.size())
        return;
    m_view.cards[index].hint = hint;
    m_view.cards[index].source = source;
}

qint64 CardGrid::pictureBytes() const
{
    qint64 bytes = 0;
    for (const QPixmap &pixmap : m_pixmaps) {
        if (!pixmap.isNull())
            bytes += qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
    }
    return bytes;
}

void CardGrid::relayout()
{
    // Changing the scroll-bar policies and resizing can resize the viewport, whose filter would
    // call this again; the flag stops that re-entry.
    if (m_inRelayout)
        return;
    m_inRelayout = true;
    GridLayoutInput in;
    const int frame = m_scrollArea->frameWidth() * 2;
    in.width = m_scrollArea->width() - frame;
    in.clientHeight = m_scrollArea->height() - frame;
    in.hSpacing = m_look.hSpacing;
    in.vSpacing = m_look.vSpacing;
    in.step = m_look.step;
    in.fitWidth = m_look.fitWidth;
    in.filterMask = m_look.filterMask;
    in.rarityBits.reserve(m_view.cards.size());
    for (const CardSlot &slot : m_view.cards)
        in.rarityBits.append(slot.rarityBit);
    in.ownership = m_look.ownership;
    // Ownership per slot is worked out only when the filter uses it.
    if (in.ownership != OwnershipFilter::All) {
        in.owned.reserve(m_view.cards.size());
        for (const CardSlot &slot : m_view.cards)
            in.owned.append(OwnershipFilter::owned(slot));
    }
    m_layout = GridLayout::compute(in);
    // A slot wider than the grid (a large scale beside a wide panel) is reached by scrolling
    // sideways; that scroll bar takes its height from the rows, which may then need the vertical one.
    const int right = rightEdge();
    // The horizontal bar is needed when the rightmost slot passes the width left beside the
    // vertical bar: with a width of 800, a 16-pixel bar and a right edge of 790, 790 > 784.
    const bool horizontal = right > in.width - verticalBarWidth();
    if (horizontal) {
        in.clientHeight -= m_scrollArea->horizontalScrollBar()->sizeHint().height();
        m_layout = GridLayout::compute(in);
    }
    // The scroll bars show exactly when the layout made room for them.
    m_scrollArea->setVerticalScrollBarPolicy(m_layout.scrollBarAllowance ? Qt::ScrollBarAlwaysOn
                                                                         : Qt::ScrollBarAlwaysOff);
    m_scrollArea->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int viewportWidth = qMax(1, m_scrollArea->viewport()->width());
    // When scrolling sideways, the width reaches the right edge plus one spacing. The height is at
    // least the viewport's, so the widget always fills the visible area.
    resize(horizontal ? qMax(viewportWidth, right + m_look.hSpacing) : viewportWidth,
           qMax(m_layout.contentHeight, m_scrollArea->viewport()->height()));
    // One step of the scroll bar's arrows moves one row.
    m_scrollArea->verticalScrollBar()->setSingleStep(m_layout.slotSize.height() + m_look.vSpacing);
    update();
    // The new layout can bring other slots into sight.
    preferVisible();
    m_inRelayout = false;
}

int CardGrid::rightEdge() const
{
    int right = 0;
    for (const QRect &rect : m_layout.rects) {
        // QRect::right is inclusive, hence the +1.
        if (!rect.isNull())
            right = qMax(right, rect.right() + 1);
    }
    return right;
}

int CardGrid::verticalBarWidth() const
{
    // This is zero when the layout made no room for a vertical bar.
    return m_layout.scrollBarAllowance ? m_scrollArea->verticalScrollBar()->sizeHint().width() : 0;
}

int CardGrid::slotAt(const QPoint &pos) const
{
    // The search is a linear scan in view order; hidden slots have null rects and never match.
    for (int i = 0; i < m_layout.rects.size(); ++i) {
        if (m_layout.rects.at(i).contains(pos))
            return i;
    }
    return -1;
}

QImage CardGrid::placeholderOf(int index) const
{
    const CardSlot &slot = m_view.cards.at(index);
    // A failed slot shows its failure placeholder, and any other slot its normal one.
    const int kind = m_failed.value(index) ? slot.failurePlaceholder : slot.placeholder;
    return m_placeholders->picture(kind, m_look.placeholderStyle);
}

void CardGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < m_layout.rects.size(); ++i) {
        const QRect &rect = m_layout.rects.at(i);
        if (rect.isNull() || !rect.intersects(event->rect()))
            continue;
        const QPixmap &pixmap = m_pixmaps.at(i);
        // A slot that has a file but is still loading draws nothing until its picture arrives.
        if (!pixmap.isNull())
            p.drawPixmap(rect, pixmap);
        else if (m_view.cards.at(i).file.isEmpty() || m_failed.at(i))
            p.drawImage(rect, placeholderOf(i));
    }
    // The keyboard's slot: a frame in the highlight colour just outside the picture.
    const QRect current = m_layout.rects.value(m_current);
    if (hasFocus() && !current.isNull()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Highlight), 3));
        p.drawRect(current.adjusted(-2, -2, 1, 1));
        // An outer line of the opposite colour keeps it visible on any grid colour.
        p.setPen(QPen(palette().color(QPalette::HighlightedText), 1));
        p.drawRect(current.adjusted(-4, -4, 3, 3));
    }
}

bool CardGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = slotAt(help->pos());
        // Tooltip events are always consumed, so with hints off, or over the background, any shown
        // tip is hidden.
        if (m_look.showHints && index >= 0)
            QToolTip::showText(help->globalPos(), Text::withLineFeeds(m_view.cards.at(index).hint), this,
                               m_layout.rects.at(index), HintShowMs);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void CardGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = slotAt(event->position().toPoint());
    if (index >= 0)
        emit slotDoubleClicked(index);
}

QImage CardGrid::slotPicture(int index) const
{
    if (index < 0 || index >= m_view.cards.size())
        return {};
    // A slot without a pixmap (still loading, failed or without a file) gives its placeholder.
    if (!m_pixmaps.at(index).isNull())
        return m_pixmaps.at(index).toImage();
    return placeholderOf(index);
}

void CardGrid::moveSlot(int from, int to)
{
    const int n = int(m_view.cards.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    // All per-slot lists are moved alike, which keeps them aligned by index.
    m_view.cards.move(from, to);
    // The current slot follows the move. From 2 to 5 with current 4, current becomes 3; from 5 to
    // 2 with current 3, it becomes 4.
    if (m_current == from)
        m_current = to;
    else if (m_current >= qMin(from, to) && m_current <= qMax(from, to))
        m_current += from < to ? -1 : 1;
    m_pixmaps.move(from, to);
    m_failed.move(from, to);
    m_slotIds.move(from, to);
    // The reverse map is rebuilt so that pending pictures find their new index.
    indexSlotIds();
    relayout();
}

void CardGrid::removeSlot(int index)
{
    if (index < 0 || index >= m_view.cards.size())
        return;
    // User pictures never count as loaded cards.
    if (!m_pixmaps.at(index).isNull() && m_view.cards.at(index).role != SlotRole::UserPicture)
        --m_loaded;
    m_view.cards.removeAt(index);
    // A current slot after the removed one shifts down. With three slots and current 2, removing
    // slot 2 leaves current 1; removing slot 1 instead keeps current 1, which is then the next
    // slot.
    if (m_current > index || m_current >= m_view.cards.size())
        --m_current;
    m_pixmaps.removeAt(index);
    m_failed.removeAt(index);
    m_slotIds.removeAt(index);
    indexSlotIds();
    relayout();
}

void CardGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int index = slotAt(pos);
    // The slot is made current before slotPressed, so handlers see it as current.
    if (index >= 0)
        setCurrentSlot(index);
    emit slotPressed(index, event->button(), event->modifiers());
    // Collection cards are reordered by dragging them onto another card.
    if (event->button() == Qt::LeftButton && index >= 0 && m_view.cards.at(index).role == SlotRole::CollectionCard) {
        m_dragFrom = index;
        m_dragOrigin = pos;
    }
}

void CardGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragFrom < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    if (!m_dragging) {
        // The drag begins only after the pointer moves startDragDistance in Manhattan length.
        if ((pos - m_dragOrigin).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        emit dragStarted();
    }
    const int target = slotAt(pos);
    // The cursor shows whether a drop here would land on another card.
    setCursor(target >= 0 && target != m_dragFrom ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void CardGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        const int index = slotAt(pos);
        // The menu opens on the right button's release; its press was already emitted.
        if (index >= 0)
            emit slotMenuRequested(index, event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const int from = m_dragFrom;
    const bool dropped = m_dragging;
    // Every left release disarms the drag; a press without enough movement emits nothing more.
    m_dragFrom = -1;
    if (!dropped)
        return;
    m_dragging = false;
    unsetCursor();
    emit dragEnded();
    const int target = slotAt(pos);
    // A drop on the background or on the same slot emits nothing; the grid moves no slot here
    // itself.
    if (target >= 0 && target != from)
        emit slotDropped(from, target);
}

void CardGrid::scrollByNotches(int notches)
{
    if (m_view.cards.isEmpty())
        return;
    // With scrollByRow, one notch moves one row, otherwise WheelStep pixels; positive notches
    // (wheel up) scroll toward the top.
    const int step = m_look.scrollByRow ? m_layout.slotSize.height() + m_look.vSpacing : WheelStep;
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    bar->setValue(bar->value() - notches * step);
}

bool CardGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Resize && m_relayoutOnResize) {
        // Relayout on resize waits for setRelayoutOnResize(true). The event is not consumed, so
        // the viewport still handles it.
        relayout();
        return false;
    }
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // One notch is 120 units, so deltas below that give 0 and do nothing. Wheel events are
        // always consumed, so the scroll area's own wheel scrolling never runs.
        const int notches = wheel->angleDelta().y() / 120;
        if (notches != 0)
            scrollByNotches(notches);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QList<int> CardGrid::shownSlots() const
{
    QList<int> shown;
    for (int i = 0; i < m_layout.rects.size(); ++i) {
        if (!m_layout.rects.at(i).isNull())
            shown.append(i);
    }
    return shown;
}

int CardGrid::rowsPerPage() const
{
    const int row = m_layout.slotSize.height() + m_look.vSpacing;
    // Example: a 600-pixel viewport with 280-pixel slots and spacing 8 gives 2 rows. The result is
    // at least 1, also for a zero row height.
    return row > 0 ? qMax(1, m_scrollArea->viewport()->height() / row) : 1;
}

void CardGrid::setCurrentSlot(int index)
{
    // Indices out of range are ignored; -1 clears the current slot.
    if (index < -1 || index >= m_view.cards.size())
        return;
    const QRect rect = m_layout.rects.value(index);
    if (!rect.isNull()) {
        // The whole slot with its frame, or its top when it is higher than the grid.
        const int margin = qMin(qMax(m_look.vSpacing, 4), 16);
        m_scrollArea->ensureVisible(rect.center().x(), rect.bottom(), rect.width() / 2 + margin, margin);
        // The top is ensured last, so for a slot taller than the viewport the second call wins and
        // its top stays in sight.
        m_scrollArea->ensureVisible(rect.center().x(), rect.top(), rect.width() / 2 + margin, margin);
    }
    // A repeated index still scrolls, but repaints and announces nothing.
    if (index == m_current)
        return;
    const QRect previous = m_layout.rects.value(m_current);
    m_current = index;
    update(previous.adjusted(-5, -5, 5, 5));
    update(rect.adjusted(-5, -5, 5, 5));
    announceCurrent();
}

// A screen reader follows the current slot: selected always, focused while the grid has the keys.
void CardGrid::announceCurrent()
{
    if (m_current < 0)
        return;
    // The child index is the slot's index in the view, which is how the grid's accessible
    // interface numbers its children.
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(m_current);
    Accessibility::send(selection);
    if (!hasFocus())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(m_current);
    Accessibility::send(focus);
}

void CardGrid::openSlotMenu(int index)
{
    const QRect rect = m_layout.rects.value(index);
    if (rect.isNull())
        return;
    const QPoint pos = rect.center();
    // The menu from the keyboard goes the mouse's way: a press, then the menu; my sets' slots
    // have their menus through the context menu event.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, pos, mapToGlobal(pos));
    QCoreApplication::sendEvent(this, &menu);
}

void CardGrid::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    const int index = slotAt(event->pos());
    if (index < 0)
        return;
    emit slotPressed(index, Qt::RightButton, event->modifiers());
    emit slotMenuRequested(index, event->globalPos());
}

void CardGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad modifier is dropped, so keypad keys act as the main ones.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Move keys with Alt or Shift go on to the base class. KeyMoves::gridKey gets the shown slots,
    // the column count and the rows per page.
    if (KeyMoves::isGridMove(key) && !(modifiers & (Qt::AltModifier | Qt::ShiftModifier))) {
        setCurrentSlot(KeyMoves::gridKey({shownSlots(), m_layout.columns, rowsPerPage()}, m_current, key));
        return;
    }
    // True only when the current slot exists and is shown.
    const bool current = !m_layout.rects.value(m_current).isNull();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current && !(modifiers & Qt::AltModifier)) {
        // What a double-click does, Ctrl as when it was held for the click.
        emit slotPressed(m_current, Qt::LeftButton, modifiers);
        emit slotDoubleClicked(m_current);
        return;
    }
    // The bare Menu key and Shift+F10 are consumed even when there is no current slot.
    if ((key == Qt::Key_Menu && modifiers == Qt::NoModifier) || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        if (current)
            openSlotMenu(m_current);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CardGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The keyboard starts at the first slot in sight.
    if (m_layout.rects.value(m_current).isNull()) {
        const QRect visible = visibleContent();
        int first = -1;
        for (int i : shownSlots()) {
            if (m_layout.rects.at(i).intersects(visible)) {
                first = i;
                break;
            }
        }
        setCurrentSlot(first >= 0 ? first : shownSlots().value(0, -1));
    } else {
        // An unchanged current slot is announced again, so screen readers get the focus event.
        announceCurrent();
    }
    // The frame is drawn only while the grid has focus, so gaining focus repaints it.
    update(m_layout.rects.value(m_current).adjusted(-5, -5, 5, 5));
}

void CardGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Losing focus repaints the area so the frame disappears.
    update(m_layout.rects.value(m_current).adjusted(-5, -5, 5, 5));
}

}  // namespace Pictora
