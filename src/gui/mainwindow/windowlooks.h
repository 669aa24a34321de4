#pragma once

#include "gui/navbar/navbar.h"

class QWidget;

namespace Pictora {

struct Settings;

// The looks the settings give the main window's parts.
namespace WindowLooks {

// The navigation panel's style and colours.
NavBar::Look navBarLook(const Settings &settings);
// The side bar of every popup menu of the window. Menus without pictures of their own keep an
// 8-pixel margin for pictures while the bar is hidden.
void applyMenuBars(QWidget *window, const Settings &settings);

}  // namespace WindowLooks

}  // namespace Pictora
