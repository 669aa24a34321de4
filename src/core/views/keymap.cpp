#include "core/views/keymap.h"

namespace Pictora {

namespace {

// Keys that stand for a character (Qt gives them their Unicode value); the others, such as F9 or
// the browser keys, type nothing.
bool typesText(int key)
{
    return key > 0 && key < Qt::Key_Escape;
}

}  // namespace

KeyAction actionForKey(int key, Qt::KeyboardModifiers modifiers, KeyFocus focus)
{
    if (modifiers & Qt::AltModifier)
        return KeyAction::None;
    // Ctrl with plus or minus zooms as it does elsewhere (on the main or the number block).
    if (modifiers & Qt::ControlModifier) {
        if (key == Qt::Key_Plus || key == Qt::Key_Equal)
            return KeyAction::ZoomIn;
        if (key == Qt::Key_Minus || key == Qt::Key_Underscore)
            return KeyAction::ZoomOut;
        // F of the favourites with Ctrl, also as the Cyrillic letter on the same key.
        if (key == Qt::Key_F || key == 0x0410)
            return KeyAction::Find;
    }
    if (focus == KeyFocus::TextField && typesText(key))
        return KeyAction::None;
    switch (key) {
    case Qt::Key_1:
        return KeyAction::Scale100;
    case Qt::Key_2:
        return KeyAction::Scale200;
    case Qt::Key_3:
        return KeyAction::Scale300;
    case Qt::Key_4:
        return KeyAction::Scale400;
    case Qt::Key_5:
        return KeyAction::Scale50;
    case Qt::Key_F:
    case 0x0410:  // А
    case Qt::Key_F5:
    case Qt::Key_Favorites:
        return KeyAction::Favorites;
    case Qt::Key_G:
    case 0x041F:  // П
        return KeyAction::ChooseGame;
    case Qt::Key_N:
    case 0x0422:  // Т
        return KeyAction::NewsMenu;
    case Qt::Key_R:
    case 0x041A:  // К
    case Qt::Key_F9:
    case Qt::Key_Refresh:
        return KeyAction::Rescan;
    case Qt::Key_S:
    case 0x042B:  // Ы
        return KeyAction::Statistics;
    case Qt::Key_Back:
    case Qt::Key_Comma:
    case Qt::Key_Less:
    case 0x0411:  // Б
        return KeyAction::Back;
    case Qt::Key_Forward:
    case Qt::Key_Period:
    case Qt::Key_Greater:
    case 0x042E:  // Ю
        return KeyAction::Forward;
    default:
        return KeyAction::None;
    }
}

}  // namespace Pictora
