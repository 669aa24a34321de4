/*
 * Makes every pure magenta pixel of a bitmap transparent, after converting it to ARGB.
 */
#include "core/files/bitmaps.h"

namespace Pictora {

QImage withMagentaTransparent(const QImage &bitmap)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only the colour bits are compared, whatever the alpha; 0 is transparent black.
            if ((line[x] & 0xFFFFFF) == 0xFF00FF)
                line[x] = 0;
        }
    }
    return image;
}

}  // namespace Pictora
