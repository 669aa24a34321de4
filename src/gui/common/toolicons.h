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
// Small icon of a navigation item by its image index: 0 plain, 1 red, 2 orange, 3 green page;
// 4 to 6 the same as 1 to 3 with a check mark (the current item); 9 blue (a user set) and 12
// blue with a check mark.
QIcon setItemIcon(int index);
// Small icon of a settings page 1..11 (the settings dialog's page tree); any other page gives a
// null icon.
QIcon setupPageIcon(int page);
// The picture of the splash window and the About box.
QPixmap logo(const QSize &size);

}  // namespace ToolIcons
}  // namespace Pictora
