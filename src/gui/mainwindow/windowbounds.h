#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace Pictora {

struct Settings;

// The main window's bounds in the settings: applied at start, remembered while the window is
// neither maximised nor minimised (frame position, client size), stored at the shutdown.
class WindowBounds : public QObject
{
    Q_OBJECT

public:
    WindowBounds(QWidget *window, Settings &settings);

    void apply();
    // A maximised or minimised window stores the bounds it had when it was last normal.
    void store();
    // The window is going away: what it does from now on is not the user's choice.
    void freeze() { m_frozen = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void remember();
    // Once shown, the window with its frame lies wholly within the screen's free area.
    void fitToScreen();

    QWidget *m_window;
    Settings &m_settings;
    QRect m_normal;
    bool m_frozen = false;
};

}  // namespace Pictora
