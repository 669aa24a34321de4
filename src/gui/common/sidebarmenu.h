#pragma once

#include <QColor>
#include <QMenu>

namespace Pictora {

// A popup menu with an optional gradient bar along its left edge, like a start menu's banner.
// The width its items leave at the left for pictures follows the menu's image list: none, an
// empty one 8 pixels wide (items set off a little from the frame), or the menu's own pictures.
class SideBarMenu : public QMenu
{
    Q_OBJECT

public:
    enum ImageList { NoImages, DummyImages, OwnImages };
    static constexpr int BarWidth = 20;
    static constexpr int DummyImageWidth = 8;

    explicit SideBarMenu(QWidget *parent = nullptr);

    // The bar rises from start at the bottom to end at the top.
    void setSideBar(bool shown, const QColor &start, const QColor &end);
    bool sideBarShown() const { return m_barShown; }
    QColor gradientStart() const { return m_start; }
    QColor gradientEnd() const { return m_end; }
    void setImageList(ImageList list);
    ImageList imageList() const { return m_imageList; }
    // Where the bar is drawn, in the menu's coordinates; empty while it is hidden.
    QRect sideBarRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateMargins();

    bool m_barShown = false;
    QColor m_start;
    QColor m_end;
    ImageList m_imageList = NoImages;
};

}  // namespace Pictora
