#pragma once

#include <Qt>

namespace Pictora {

// The main window's keyboard shortcuts. Letter keys act on the physical key whatever the
// keyboard layout, so the Cyrillic letters on the same keys do the same.
enum class KeyAction {
    None,
    Scale100,
    Scale200,
    Scale300,
    Scale400,
    Scale50,
    Favorites,
    ChooseGame,
    NewsMenu,
    Rescan,
    Statistics,
    Back,
    Forward,
    ZoomIn,   // Ctrl with plus: one step of the scale up
    ZoomOut,  // Ctrl with minus: one step down
};

KeyAction actionForKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace Pictora
