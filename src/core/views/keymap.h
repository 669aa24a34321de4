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
    Find,     // Ctrl+F: the find field
};

// Where the key goes when the window does not take it.
enum class KeyFocus {
    Other,
    // A field that takes typing: the letters, digits and signs are its own, with or without
    // Ctrl, so typing a word never runs a command; keys that type nothing still work.
    TextField,
};

KeyAction actionForKey(int key, Qt::KeyboardModifiers modifiers, KeyFocus focus = KeyFocus::Other);

}  // namespace Pictora
