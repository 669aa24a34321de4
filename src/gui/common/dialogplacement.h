#pragma once

#include <QWidget>

namespace Pictora {

// A dialog in the middle of the window it belongs to.
inline void centreOver(QWidget *dialog, const QWidget *window)
{
    const QRect area = window->geometry();
    dialog->move(area.left() + (area.width() - dialog->width()) / 2,
                 area.top() + (area.height() - dialog->height()) / 2);
}

}  // namespace Pictora
