/*
 * Converts between Windows colour values and QColor: a non-negative value holds red in its low
 * byte and blue in its third, and a negative one is a system colour looked up in a fixed table by
 * index.
 */
#include "core/session/wincolor.h"

namespace Pictora::WinColor {

namespace {

// The classic Windows system colours, by index (COLOR_SCROLLBAR = 0 ... COLOR_MENUBAR = 30).
constexpr QRgb SystemColors[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

}  // namespace

QColor toQColor(int value)
{
    if (value < 0) {
        // The low byte is the system colour index, so BtnFace gives 15; an index past the table
        // gives black.
        const unsigned index = unsigned(value) & 0xFF;
        return index < std::size(SystemColors) ? QColor::fromRgb(SystemColors[index]) : QColor(Qt::black);
    }
    const unsigned v = unsigned(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Always yields a non-negative value; a system colour is never given back, and alpha is dropped.
int fromQColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

}  // namespace Pictora::WinColor
