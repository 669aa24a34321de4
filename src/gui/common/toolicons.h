#pragma once

#include <QIcon>
#include <QPixmap>

namespace Pictora {

// The program's pictures. The tool bar's and the program's icon are vector files in the
// resource ":/icons" (sharp at every scale); the small glyphs and the logo are drawn in code.
namespace ToolIcons {

enum Kind { Back, Forward, Rescan, Favorites, Report, Setup, Help, About, App };

// The name of the program's icon in the desktop's icon themes, as installed (hicolor) and as the
// desktop entry names it.
inline constexpr char16_t AppIconName[] = u"example.zenithplay.Pictora";

// The desktop theme's picture where a standard one says the same (go-previous, help-about, ...),
// the program's own otherwise.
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
