#pragma once

#include "gui/common/sidebarmenu.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace Pictora::MenuItems {

// A popup menu of the window, found by its name; its side bar follows the settings.
inline QMenu *makeMenu(QWidget *window, const QString &name)
{
    auto *menu = new SideBarMenu(window);
    menu->setObjectName(name);
    return menu;
}

// A menu entry, found by its name.
inline QAction *addItem(QMenu *menu, const QString &name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

}  // namespace Pictora::MenuItems
