#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QSlider;
class QToolButton;

namespace Pictora {

// The main window's tool bar: the command buttons, the rescan and filter drop-down menus, the
// zoom label and track bar with its menu. The main window connects them to its handlers.
class PanelTop : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Height = 33;

    explicit PanelTop(QWidget *parent = nullptr);

    // The button look of the tool bar style: 0 standard, 1 flat, 2 ultra-flat.
    void applyLook(int style);
    // Check marks and the button's glyph for the rarity filter mask.
    void showFilter(int mask);
    void showScale(int step);
    void setHintsShown(bool shown);

    QToolButton *ButtonBackward;
    QToolButton *ButtonForward;
    QToolButton *ButtonRescan;
    QToolButton *ButtonFavorites;
    QToolButton *ButtonFilter;
    QToolButton *ButtonReport;
    QToolButton *ButtonSetup;
    QToolButton *ButtonHelp;
    QToolButton *ButtonAbout;
    QLabel *LabelScale;
    QSlider *TrackBarScale;
    QMenu *BarPopupMenuRefresh;
    QAction *MenuItemRescanFull;
    QAction *MenuItemRescanNew;
    QMenu *BarPopupMenuFilter;
    QAction *NFilterAll;
    QAction *NFilter[3];  // common, rare, unique
    QMenu *BarPopupMenuScale;

signals:
    // A step chosen from the zoom menu.
    void scaleChosen(int step);

private:
    QToolButton *addButton(const QString &name, const QString &hint, const QIcon &icon);
    QList<QPair<QToolButton *, QString>> m_hints;
};

}  // namespace Pictora
