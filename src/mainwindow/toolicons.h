#pragma once

#include <QIcon>
#include <QPixmap>

namespace Pictora {

// The program's own pictures, drawn in code so that they look the same on every platform.
namespace ToolIcons {

enum Kind { Back, Forward, Rescan, Favorites, Report, Setup, Help, About, App };

QIcon icon(Kind kind);
// Glyph for the rarity filter mask 1..7: one coloured square per bit (teal, blue, red).
QIcon filterGlyph(int mask);
// The picture of the splash window and the About box.
QPixmap logo(const QSize &size);

}  // namespace ToolIcons
}  // namespace Pictora
