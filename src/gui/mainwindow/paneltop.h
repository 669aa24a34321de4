#pragma once

#include <QWidget>

class QLabel;
class QMenu;
class QSlider;
class QToolButton;

namespace Pictora {

class MainActions;

// The main window's tool bar: a button for each of the window's commands (the rescan and filter
// buttons with their drop-down menus), the zoom label (a drop-down of the zoom menu, never typed
// into) and the track bar with its menu.
class PanelTop : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Height = 33;

    PanelTop(const MainActions &actions, QWidget *parent = nullptr);

    // The button look of the tool bar style: 0 standard, 1 flat, 2 ultra-flat.
    void applyLook(int style);
    void showScale(int step);
    void setHintsShown(bool shown);
    // The controls in tab order, from the first button to the track bar.
    QList<QWidget *> tabOrder() const;

signals:
    // A step chosen on the track bar (mouse button released, Enter) or from the zoom menu.
    void scaleChosen(int step);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addButtons(const MainActions &actions);
    void addScaleControls(const MainActions &actions);

    QList<QToolButton *> m_buttons;
    QLabel *m_labelScale = nullptr;
    QSlider *m_trackBarScale = nullptr;
    QMenu *m_menuScale = nullptr;
    bool m_hintsShown = true;
};

}  // namespace Pictora
