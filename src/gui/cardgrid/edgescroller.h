#pragma once

#include <QObject>

class QScrollArea;
class QTimer;

namespace Pictora {

struct Settings;

// The card grid scrolls by itself while the mouse rests in a band at its top or bottom edge: all
// the time with AutoScroll, and during a drag whatever AutoScroll says. The band is 15 pixels high;
// after four ticks of 50 ms the grid moves 40 pixels a tick.
class EdgeScroller : public QObject
{
    Q_OBJECT

public:
    EdgeScroller(QScrollArea *scrollBox, const Settings &settings, QObject *parent = nullptr);

    // Starts the ticks when AutoScroll is on.
    void start();
    // A window that takes all input is coming up: the grid must not scroll under it.
    void hold();
    // That window is gone: the ticks go on when AutoScroll is on.
    void release();
    void dragStarted();
    void dragEnded();

private:
    void tick();

    QScrollArea *m_scrollBox;
    const Settings &m_settings;
    QTimer *m_timer;
    int m_drags = 0;
    int m_edgeTicks = 0;
};

}  // namespace Pictora
