#pragma once

#include "core/views/gridlayout.h"
#include "core/views/viewbuilder.h"
#include "gui/cardgrid/pictureloader.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QScrollArea;

namespace Pictora {

class Placeholders;

// The card grid's content: the slots of one view, painted at the current scale and filter.
// Pictures are read and decoded on worker threads, visible slots first (also after a scroll while
// loading), and reach their slots in small batches; the pixmaps are made here on the
// user-interface thread and kept until the next view, so a relayout never decodes.
class CardGrid : public QWidget
{
    Q_OBJECT

public:
    struct Look {
        int step = 5;
        int hSpacing = 8;
        int vSpacing = 8;
        bool fitWidth = false;
        int filterMask = 7;
        int ownership = 0;  // OwnershipFilter::Choice
        bool showHints = true;
        bool scrollByRow = false;
        int placeholderStyle = 0;
    };

    CardGrid(QScrollArea *scrollArea, const Placeholders *placeholders);
    ~CardGrid() override;

    // Clears the grid and shows the view's slots; their pictures follow as they are decoded.
    void setView(ViewContent view);
    const ViewContent &view() const { return m_view; }
    void setLook(const Look &look);
    const Look &look() const { return m_look; }
    void relayout();
    // From the end of the start-up on, a resized grid lays itself out again.
    void setRelayoutOnResize(bool on) { m_relayoutOnResize = on; }

    int slotCount() const { return int(m_view.cards.size()); }
    int loadedCount() const { return m_loaded; }
    bool isLoading() const { return m_loading; }
    int slotAt(const QPoint &pos) const;
    QRect slotRect(int index) const { return m_layout.rects.value(index); }
    bool slotLoaded(int index) const { return !m_pixmaps.value(index).isNull(); }
    QPixmap pixmap(int index) const { return m_pixmaps.value(index); }
    void setSlotHint(int index, const QString &hint, int source);
    const GridLayoutResult &layoutResult() const { return m_layout; }
    // Memory held by the decoded pictures.
    qint64 pictureBytes() const;

    void scrollByNotches(int notches);

    // The slot's picture at its own size: the loaded picture, or the placeholder it shows.
    QImage slotPicture(int index) const;
    // Reordering and removal in a collection or user set view without reading again: the
    // pictures go with the slots, also while the view is still loading.
    void moveSlot(int from, int to);
    void removeSlot(int index);
    // A slot is being dragged in a collection view.
    bool isDragging() const { return m_dragging; }
    // The keyboard's slot (-1 for none): the arrows, Page Up/Down, Home and End move it, Enter is
    // its double-click, Shift+F10 and the Menu key its context menu.
    int currentSlot() const { return m_current; }
    // Makes the slot current and scrolls it into sight; -1 for none.
    void setCurrentSlot(int index);
    // The context menu of the slot, as the right button would open it.
    void openSlotMenu(int index);
    // The picture loader, for tests that set its batch limit or thread count.
    PictureLoader &pictureLoader() { return m_loader; }

signals:
    // All pictures of the view are read; loadedCount() is exact.
    void loadingFinished();
    // Some more pictures are in their slots.
    void picturesArrived();
    void slotDoubleClicked(int index);
    // Any mouse button going down over the grid; index -1 on the background.
    void slotPressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void slotMenuRequested(int index, const QPoint &globalPos);
    void dragStarted();
    void dragEnded();
    void slotDropped(int from, int to);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The slots shown, in view order, and how many rows fill the grid's height.
    QList<int> shownSlots() const;
    int rowsPerPage() const;
    void announceCurrent();
    void startLoading();
    void finishLoading();
    void picturesReady(const QList<PictureLoader::Picture> &pictures);
    // The loading slots now in sight go first.
    void preferVisible();
    QRect visibleContent() const;
    void indexSlotIds();
    QImage placeholderOf(int index) const;
    // Where the rightmost shown slot ends, in content coordinates.
    int rightEdge() const;
    int verticalBarWidth() const;

    QScrollArea *m_scrollArea;
    const Placeholders *m_placeholders;
    ViewContent m_view;
    Look m_look;
    GridLayoutResult m_layout;
    QList<QPixmap> m_pixmaps;
    QList<bool> m_failed;
    // Each slot's position in the view as it was built: decoded pictures find their slot by it
    // even after slots were moved or removed.
    QList<int> m_slotIds;
    // The other way round: the slot of each position in the view as built, -1 once removed.
    QList<int> m_slotOfId;
    int m_loaded = 0;
    PictureLoader m_loader;
    bool m_loading = false;
    bool m_relayoutOnResize = false;
    bool m_inRelayout = false;
    int m_dragFrom = -1;
    QPoint m_dragOrigin;
    bool m_dragging = false;
    int m_current = -1;
};

}  // namespace Pictora
