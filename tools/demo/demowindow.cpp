/*
 * Sizes the demo's first window. Caption widths set the navigation panel width, clamped to the
 * settings' limits. The grid must fit Columns card slots at the default scale plus the scroll bar
 * allowance, and enough rows for SetCards cards. Tool bar, splitter, frame and status bar are
 * added around it, and the width never drops below DesignWidth. firstWindowLines turns the result
 * into ini lines.
 */
#include "demowindow.h"

#include "core/session/settings.h"
#include "core/views/gridlayout.h"

#include <QFontMetrics>
#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

namespace Pictora::Demo {

namespace {

constexpr int EstimatedCharWidth = 8;

int widestText(const QStringList &texts, bool bold)
{
    // The cast is null when there is no application or only a QCoreApplication, so no font metrics
    // are used.
    const bool fonts = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    int widest = 0;
    for (const QString &text : texts) {
        // This is the fallback estimate: 12 characters give 96 pixels.
        int width = int(text.size()) * EstimatedCharWidth;
        if (fonts) {
            QFont font = QGuiApplication::font();
            font.setBold(bold);
            width = QFontMetrics(font).horizontalAdvance(text);
        }
        widest = qMax(widest, width);
    }
    return widest;
}

}  // namespace

int navBarWidthFor(const QStringList &itemCaptions, const QStringList &groupCaptions)
{
    // Group captions are measured bold.
    const int text = qMax(widestText(itemCaptions, false), widestText(groupCaptions, true));
    // Captions 150 pixels wide give 150 + 68 = 218, then clamped.
    return qBound(int(Settings::NavBarMinWidth), text + FirstWindow::PanelAroundCaption,
                  int(Settings::NavBarMaxWidth));
}

FirstWindow firstWindow(const QStringList &itemCaptions, const QStringList &groupCaptions)
{
    FirstWindow size;
    size.navBarWidth = navBarWidthFor(itemCaptions, groupCaptions);
    // Room for the columns and for the scroll bar the grid keeps aside until it knows the rows fit.
    const QSize card = GridLayout::slotSize(Settings::DefaultScale);
    const int spacing = 8;
    // One spacing sits before the first column and one after each column.
    const int gridWidth = spacing + FirstWindow::Columns * (card.width() + spacing) + GridLayout::ScrollBarAllowance;
    // This is a ceiling division: (10 + 5 - 1) / 5 gives 2 rows.
    const int rows = (FirstWindow::SetCards + FirstWindow::Columns - 1) / FirstWindow::Columns;
    const int gridHeight = spacing + rows * (card.height() + spacing);
    size.window = QSize(qMax(int(Settings::DesignWidth),
                             size.navBarWidth + FirstWindow::SplitterWidth + FirstWindow::GridFrame + gridWidth),
                        FirstWindow::ToolBarHeight + FirstWindow::GridFrame + gridHeight
                            + FirstWindow::StatusBarHeight);
    return size;
}

QStringList firstWindowLines(const FirstWindow &size)
{
    return {u"[Window]"_s,
            u"Width=%1"_s.arg(size.window.width()),
            u"Height=%1"_s.arg(size.window.height()),
            u"[NavBar]"_s,
            u"NavBarWidth=%1"_s.arg(size.navBarWidth)};
}

}  // namespace Pictora::Demo
