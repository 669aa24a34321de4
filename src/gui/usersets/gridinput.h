#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

namespace Pictora {

class CardGrid;

// The mouse on the card grid for my sets: presses and context menus by slot (-1 for the
// background), and the drag that reorders a user set. Watches the grid from outside, so the
// grid keeps to painting.
class GridInput : public QObject
{
    Q_OBJECT

public:
    static constexpr char MimeType[] = "application/x-pictora-slot";

    explicit GridInput(CardGrid *grid);

    bool dragging() const { return m_dragging; }

signals:
    void pressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Consumed; the receiver pops a menu up. Not sent for slots it does not own (see ownsMenu).
    void menuRequested(int index, const QPoint &globalPos);
    void dropped(int from, int to);
    void dragStarted();
    void dragEnded();

public:
    // Which slots' context menus are this object's: the window decides by the view.
    std::function<bool(int index)> ownsMenu;
    // Whether left-button drags reorder the slots of the view on screen.
    std::function<bool()> dragAllowed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool dragEvent(QEvent *event);
    void startDrag();

    CardGrid *m_grid;
    bool m_dragging = false;
    int m_pressIndex = -1;
    QPoint m_pressPos;
};

}  // namespace Pictora
