#pragma once

#include <QSize>
#include <QStringList>

namespace Pictora::Demo {

// The size of the demo's first window: a whole set of SetCards cards at 100 % in Columns columns
// beside a navigation panel wide enough for the captions of its sets and groups.
struct FirstWindow {
    static constexpr int SetCards = 10;
    static constexpr int Columns = 5;
    // What the window puts around the grid and the panel: the tool bar above the grid, the
    // splitter between them, the grid's frame and the status bar (with a little to spare).
    static constexpr int ToolBarHeight = 33;
    static constexpr int SplitterWidth = 8;
    static constexpr int GridFrame = 4;
    static constexpr int StatusBarHeight = 28;
    // The panel around a caption: margins, the item's icon or the group's expand button, and a
    // scroll bar when the groups are taller than the panel.
    static constexpr int PanelAroundCaption = 50 + 18;

    QSize window;
    int navBarWidth = 0;
};

// The panel's width for these captions in the default font (bold for the groups'), within the
// panel's limits; without a QGuiApplication the text is estimated.
int navBarWidthFor(const QStringList &itemCaptions, const QStringList &groupCaptions);
FirstWindow firstWindow(const QStringList &itemCaptions, const QStringList &groupCaptions);
// The [Window] and [NavBar] lines of Pictora.ini for it.
QStringList firstWindowLines(const FirstWindow &size);

}  // namespace Pictora::Demo
