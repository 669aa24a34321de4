#pragma once

#include <QColor>

namespace Pictora {

// Colours in the settings file are Windows colour values: 0x00BBGGRR, or a system colour
// (0x80000000 + index) that is stored as a negative number.
namespace WinColor {

constexpr int BtnFace = int(0x8000000F);
constexpr int Gray = 0x808080;
constexpr int White = 0xFFFFFF;
constexpr int Black = 0x000000;
constexpr int Navy = 0x800000;

QColor toQColor(int value);
int fromQColor(const QColor &color);

}  // namespace WinColor
}  // namespace Pictora
