/*
 * Scrolls the card grid's vertical bar while the cursor rests near the top or bottom of its
 * viewport, driven by a timer. start, hold and release run or stop the timer according to
 * AutoScroll. The drag calls keep it running while any drag is on. Each tick works out which edge
 * band the cursor is in, if any.
 */
#include "gui/cardgrid/edgescroller.h"

#include "core/session/settings.h"

#include <QCursor>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int TickMs = 50;
constexpr int BandHeight = 15;
constexpr int TicksBeforeScrolling = 4;
constexpr int PixelsPerTick = 40;

}  // namespace

EdgeScroller::EdgeScroller(QScrollArea *scrollBox, const Settings &settings, QObject *parent)
    : QObject(parent), m_scrollBox(scrollBox), m_settings(settings), m_timer(new QTimer(this))
{
    m_timer->setObjectName(u"TimerBounds"_s);
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &EdgeScroller::tick);
}

void EdgeScroller::start()
{
    if (m_settings.AutoScroll)
        m_timer->start();
}

void EdgeScroller::hold()
{
    m_timer->stop();
}

void EdgeScroller::release()
{
    start();
}

void EdgeScroller::dragStarted()
{
    ++m_drags;
    m_edgeTicks = 0;
    m_timer->start();
}

void EdgeScroller::dragEnded()
{
    // qMax keeps the count at zero if dragEnded arrives without a matching dragStarted.
    m_drags = qMax(0, m_drags - 1);
    m_edgeTicks = 0;
    if (m_drags == 0 && !m_settings.AutoScroll)
        m_timer->stop();
}

void EdgeScroller::tick()
{
    // The timer keeps running while the window is inactive, but the count restarts, so scrolling
    // waits for fresh ticks once the window is active again.
    if ((!m_settings.AutoScroll && m_drags == 0) || !m_scrollBox->window()->isActiveWindow()) {
        m_edgeTicks = 0;
        return;
    }
    QWidget *viewport = m_scrollBox->viewport();
    const QPoint pos = viewport->mapFromGlobal(QCursor::pos());
    // A 3-pixel margin at the left and right keeps the cursor from counting when it sits on the
    // viewport's side edges.
    const bool inColumns = pos.x() >= 3 && pos.x() <= viewport->width() - 3;
    const int band = pos.y() >= 0 && pos.y() <= BandHeight
        ? -1
        : (pos.y() >= viewport->height() - BandHeight && pos.y() <= viewport->height() ? 1 : 0);
    if (!inColumns || band == 0) {
        m_edgeTicks = 0;
        return;
    }
    // The count reaches 4 on the fourth in-band tick, 150 ms after the first. From then on, each
    // tick moves the bar by -40 or +40, and QScrollBar clamps the value to its range.
    if (++m_edgeTicks >= TicksBeforeScrolling)
        m_scrollBox->verticalScrollBar()->setValue(m_scrollBox->verticalScrollBar()->value() + band * PixelsPerTick);
}

}  // namespace Pictora
