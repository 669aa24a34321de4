/*
 * Draws a popup menu with an optional gradient bar down its left side. The bar and the image-list
 * setting both claim width through the left contents margin. paintEvent lets QMenu draw the items
 * first and then paints the bar over that margin.
 */
#include "gui/common/sidebarmenu.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

namespace Pictora {

SideBarMenu::SideBarMenu(QWidget *parent) : QMenu(parent)
{ }

void SideBarMenu::setSideBar(bool shown, const QColor &start, const QColor &end)
{
    m_start = start;
    m_end = end;
    // Only a change in visibility alters the margins; new colours need just the repaint below.
    if (m_barShown != shown) {
        m_barShown = shown;
        updateMargins();
    }
    update();
}

void SideBarMenu::setImageList(ImageList list)
{
    if (m_imageList == list)
        return;
    m_imageList = list;
    updateMargins();
}

QRect SideBarMenu::sideBarRect() const
{
    if (!m_barShown)
        return {};
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    return QRect(frame, frame, BarWidth, height() - 2 * frame);
}

void SideBarMenu::updateMargins()
{
    // With the bar and DummyImages the margin is 20 + 8 = 28 pixels; with neither it is 0.
    const int left = (m_barShown ? BarWidth : 0) + (m_imageList == DummyImages ? DummyImageWidth : 0);
    setContentsMargins(left, 0, 0, 0);
    // The menu lays its items out again only after a style change.
    QEvent restyle(QEvent::StyleChange);
    QMenu::changeEvent(&restyle);
    if (isVisible())
        adjustSize();
}

void SideBarMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    if (!m_barShown)
        return;
    const QRect bar = sideBarRect();
    QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    QPainter painter(this);
    painter.fillRect(bar, gradient);
}

}  // namespace Pictora
