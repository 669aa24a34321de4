/*
 * Draws the built-in placeholder pictures for each kind in three styles and reads a fourth, Own
 * style, from a ZIP pack. The constructor fills the three drawn styles and then calls loadPack
 * with an empty path, so Own starts as blank transparent pictures until a real pack is loaded.
 * picture() is the only read access and clamps both indices into the table.
 */
#include "core/views/placeholders.h"

#include "core/files/bitmaps.h"
#include "core/files/ziparchive.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Every placeholder is drawn at this size, and the blank Own pictures use it too.
constexpr int W = 126;
constexpr int H = 168;

// Member base names in kind order; loadPack looks each one up as name.jpg, then as name.bmp.
const char16_t *const MemberNames[Placeholders::KindCount] = {u"Error", u"Common", u"Rare", u"Unique", u"CRC"};

// Kinds 0 to 3 each get their own colour; kind 4 and anything outside 0..4 get grey.
QColor kindColor(int kind)
{
    switch (kind) {
    case 0:
        return QColor(84, 147, 76);  // green
    case 1:
        return QColor(32, 150, 140);  // teal
    case 2:
        return QColor(39, 109, 171);  // blue
    case 3:
        return QColor(237, 95, 85);  // red
    default:
        return QColor(128, 128, 128);  // grey
    }
}

QFont font(int pixels, bool bold)
{
    QFont f(u"DejaVu Sans"_s);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QImage original(int kind)
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = kindColor(kind);
    // A vertical gradient runs from a lighter tint of the base colour at the top to a darker one
    // at the bottom.
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, color.lighter(150));
    g.setColorAt(1, color.darker(130));
    p.setPen(QPen(color.darker(180), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, W - 2, H - 2), 8, 8);
    p.setBrush(QColor(255, 255, 255, 60));
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    // A translucent white panel, inset 9 pixels from each side, holds the wrapped message.
    p.drawRoundedRect(QRectF(9, 24, W - 18, 96), 4, 4);
    p.setPen(Qt::white);
    p.setFont(font(11, true));
    p.drawText(QRect(0, 4, W, 18), Qt::AlignCenter, u"collectible card"_s);
    p.setFont(font(12, true));
    p.drawText(QRect(12, 26, W - 24, 92), Qt::AlignCenter | Qt::TextWordWrap, u"No picture available"_s);
    p.setFont(font(12, false));
    p.drawText(QRect(8, H - 26, 50, 20), Qt::AlignLeft | Qt::AlignVCenter, u"S..."_s);
    p.drawText(QRect(W - 58, H - 26, 50, 20), Qt::AlignRight | Qt::AlignVCenter, u"#..."_s);
    return image;
}

QImage simple(int kind)
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    p.setBrush(QColor(64, 64, 64));
    p.drawRoundedRect(QRectF(1, 1, W - 2, H - 2), 8, 8);
    p.setPen(QColor(210, 210, 210));
    p.setFont(font(11, true));
    p.drawText(QRect(0, 4, W, 18), Qt::AlignCenter, u"collectible card"_s);
    QPainterPath mark;
    QFont big = font(96, true);
    const QRectF box(0, 24, W, H - 30);
    // The text is added at the origin and then moved so its bounding box is centred in box, since
    // addText places text by its baseline rather than by its bounds.
    mark.addText(0, 0, big, u"?"_s);
    const QRectF bounds = mark.boundingRect();
    mark.translate(box.center() - bounds.center());
    p.setPen(QPen(kindColor(kind).lighter(130), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    return image;
}

QImage transparent(int kind)
{
    // An opaque image is filled with magenta and only a 1-pixel frame is drawn on it;
    // withMagentaTransparent then makes the magenta background see-through.
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(QColor(0xFF00FF));
    QColor frame = Qt::black;
    // Kinds 1 and 4 keep the black frame.
    if (kind == 0)
        frame = QColor(84, 147, 76);
    else if (kind == 2)
        frame = QColor(39, 109, 171);
    else if (kind == 3)
        frame = QColor(237, 95, 85);
    QPainter p(&image);
    p.setPen(frame);
    p.drawRect(0, 0, W - 1, H - 1);
    // The painter is ended before the image is handed on, so all painting has reached it.
    p.end();
    return withMagentaTransparent(image);
}

}  // namespace

Placeholders::Placeholders()
{
    for (int kind = 0; kind < KindCount; ++kind) {
        m_pictures[Original][kind] = original(kind);
        m_pictures[Simple][kind] = simple(kind);
        m_pictures[Transparent][kind] = transparent(kind);
    }
    loadPack(QString());
}

void Placeholders::loadPack(const QString &packPath)
{
    ZipReader zip;
    // An empty path, a missing file or a ZIP that fails to open all lead to the blank branch
    // below.
    const bool open = !packPath.isEmpty() && QFile::exists(packPath) && zip.open(packPath);
    for (int kind = 0; kind < KindCount; ++kind) {
        QImage picture;
        if (!open) {
            picture = QImage(W, H, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
        } else {
            const QString name = QString::fromUtf16(MemberNames[kind]);
            int index = zip.indexOf(name + u".jpg"_s);
            const char *format = "JPG";
            // The JPEG member wins when both exist; format records which one was found so the data
            // is decoded the same way.
            if (index < 0) {
                index = zip.indexOf(name + u".bmp"_s);
                format = "BMP";
            }
            const auto data = index >= 0 ? zip.read(index) : std::nullopt;
            // Missing or undecodable data falls back to the Transparent picture of kind 1; only
            // BMP members have their magenta made transparent.
            if (!data || !picture.loadFromData(*data, format))
                picture = m_pictures[Transparent][1];
            else if (qstrcmp(format, "BMP") == 0)
                picture = withMagentaTransparent(picture);
        }
        m_pictures[Own][kind] = picture;
    }
}

QImage Placeholders::picture(int kind, int style) const
{
    // Out-of-range values clamp to the nearest end: style 7 gives Own, kind -2 gives kind 0.
    return m_pictures[qBound(0, style, 3)][qBound(0, kind, KindCount - 1)];
}

}  // namespace Pictora
