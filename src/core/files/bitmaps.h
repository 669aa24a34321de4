#pragma once

#include <QImage>

namespace Pictora {

// Bitmaps of the program use magenta (FF00FF) as their transparent colour.
QImage withMagentaTransparent(const QImage &bitmap);

}  // namespace Pictora
