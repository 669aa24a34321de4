#pragma once

namespace Pictora {

// How long a hint of the main window stays on screen, like the hints of the grid and the panel.
inline constexpr int HintShowMs = 3000;

}  // namespace Pictora
