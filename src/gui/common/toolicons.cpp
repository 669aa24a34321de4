/*
 * Supplies the program's toolbar, menu and settings icons. Some are bundled SVG resources, with
 * the desktop theme's icon preferred where one is named; others are painted in code. The painted
 * ones go through drawn(), which runs a drawing lambda on pixmaps at device pixel ratios 1, 2 and
 * 3 and gathers them into one QIcon. star, gear, folder and card are shapes that those lambdas
 * share. logo() instead paints a single pixmap at the caller's size.
 */
#include "gui/common/toolicons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

using namespace Qt::Literals::StringLiterals;

namespace Pictora::ToolIcons {

namespace {

// The logical side of filterGlyph's canvas; the other painted icons pass 16.
constexpr int Size = 24;

// A picture drawn in code at the screen scales 1, 2 and 3, so that it stays sharp on a HiDPI
// screen; draw paints on the size x size canvas.
template<typename Draw>
QIcon drawn(int size, Draw draw)
{
    QIcon icon;
    for (const int scale : {1, 2, 3}) {
        QPixmap pixmap(size * scale, size * scale);
        // The pixmap has scale times the pixels, but with the ratio set the painter still works in
        // size × size logical units, so draw needs no scaling. At scale 2, a 16 canvas is 32×32
        // pixels.
        pixmap.setDevicePixelRatio(scale);
        // A new QPixmap's contents are undefined, so it is cleared to transparent before painting.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void star(QPainter &p, const QPointF &centre, double outer, double inner)
{
    QPainterPath path;
    // Ten points alternate between the outer and inner radius, 36° apart, starting straight up at
    // -90°: even i are the tips, odd i the notches.
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2) ? inner : outer;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    // Larger stars get a slightly thicker outline: 1.2 above an outer radius of 8, otherwise 1.
    // The settings star, at 7.3, gets 1.
    p.setPen(QPen(QColor(0xB07800), outer > 8 ? 1.2 : 1));
    p.setBrush(QColor(0xFFD020));
    p.drawPath(path);
}

// Eight teeth around a ring; scale 1 fills the 24 pixel canvas.
void gear(QPainter &p, const QPointF &centre, double scale)
{
    p.save();
    p.translate(centre);
    // The shape is designed 24 units wide and centred on the origin; the settings icon passes
    // 16/24 to fit 16 pixels.
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x707A88));
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.rotate(i * 45);
        // Each tooth is a 4×6 rectangle running from radius 11 to 5, turned in 45° steps. The
        // 16-wide body drawn next covers the teeth's inner ends.
        p.drawRect(QRectF(-2, -11, 4, 6));
        p.restore();
    }
    p.drawEllipse(QRectF(-8, -8, 16, 16));
    p.setBrush(QColor(0xE8ECF0));
    p.drawEllipse(QRectF(-3.5, -3.5, 7, 7));
    p.restore();
}

// A yellow folder over the rectangle of the 16 pixel canvas it fills.
void folder(QPainter &p)
{
    const QColor edge(0x9A7010);
    QPainterPath back;
    // Half-pixel coordinates put the 1-pixel outline on pixel centres, so it stays crisp.
    back.moveTo(1.5, 2.5);
    back.lineTo(6, 2.5);
    back.lineTo(7.5, 4.5);
    back.lineTo(14.5, 4.5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(0xE0A820));
    p.drawPath(back);
    // The front is a lighter gradient panel over the lower part of the back, which leaves the tab
    // at the top in view.
    QLinearGradient g(0, 6, 0, 14);
    g.setColorAt(0, QColor(0xFFE080));
    g.setColorAt(1, QColor(0xF0C040));
    p.setBrush(g);
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

// A card as the grid's placeholder draws one: a rounded face with a picture window.
void card(QPainter &p, const QRectF &face, const QColor &color)
{
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, color.lighter(150));
    g.setColorAt(1, color.darker(120));
    p.setPen(QPen(color.darker(180), 1));
    p.setBrush(g);
    p.drawRoundedRect(face, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    // The translucent window is inset 1.5 at each side and covers 45% of the face's height from
    // near the top.
    p.drawRect(QRectF(face.left() + 1.5, face.top() + 2.5, face.width() - 3, face.height() * 0.45));
}

}  // namespace

QIcon icon(Kind kind)
{
    // The file of the program's own picture, and the desktop theme's name for the same picture
    // where the theme has a standard one.
    struct Picture {
        const char16_t *file;
        const char16_t *themeName;
    };
    // Indexed directly by kind, so the entries follow Kind's order and kind must fall within these
    // nine. A null theme name means only the bundled SVG is used.
    static constexpr Picture pictures[] = {
        {u"back", u"go-previous"},   {u"forward", u"go-next"},  {u"rescan", u"edit-find"},
        {u"favorites", nullptr},     {u"report", nullptr},      {u"setup", u"preferences-system"},
        {u"help", u"help-contents"}, {u"about", u"help-about"}, {u"app", AppIconName},
    };
    const Picture &picture = pictures[kind];
    QIcon own(u":/icons/"_s + QString::fromUtf16(picture.file) + u".svg"_s);
    if (!picture.themeName)
        return own;
    // fromTheme prefers the desktop theme's icon and falls back to own when the theme has none of
    // that name.
    return QIcon::fromTheme(QString::fromUtf16(picture.themeName), own);
}

QIcon filterGlyph(int mask)
{
    static const QColor colors[3] = {QColor(0x008080), QColor(0x1F4FD0), QColor(0xD02020)};
    return drawn(Size, [&](QPainter &p) {
        // Counts the set bits among the low three, so mask 5 (bits 0 and 2) gives 2. Higher bits
        // are ignored, and mask 0 draws nothing.
        int shown = 0;
        for (int bit = 0; bit < 3; ++bit)
            shown += (mask >> bit) & 1;
        // Centres the bars: each is 6 wide with a 1-pixel gap, so n bars span 7n - 1. For 2 bars,
        // x starts at (24 - 13) / 2 = 5.
        int x = (Size - (shown * 7 - 1)) / 2;
        for (int bit = 0; bit < 3; ++bit) {
            if (!((mask >> bit) & 1))
                continue;
            p.setPen(colors[bit].darker(150));
            p.setBrush(colors[bit]);
            p.drawRect(x, 8, 6, 8);
            x += 7;
        }
    });
}

QIcon setItemIcon(int index)
{
    // 0 plain, 1 red, 2 orange, 3 green; 4-6 the same with a check mark; 9 blue (a user set),
    // 12 blue with a check mark; 7, 8, 10 and 11 are spare plain pages.
    static const QColor fills[5]
        = {QColor(0xF4F4F4), QColor(0xE8524A), QColor(0xF0A030), QColor(0x4CAF50), QColor(0x4A7FD8)};
    // Index 5 is checked and takes fill 5 - 3 = 2, the orange one. Index 12 is checked and blue.
    // Indices 7, 8, 10 and 11, and any index outside 0–12, use fill 0.
    const bool checked = (index >= 4 && index <= 6) || index == 12;
    int fillIndex = 0;
    if (index >= 1 && index <= 3)
        fillIndex = index;
    else if (index >= 4 && index <= 6)
        fillIndex = index - 3;
    else if (index == 9 || index == 12)
        fillIndex = 4;
    const QColor fill = fills[fillIndex];
    return drawn(16, [&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath page;
        // The page outline, with its top-right corner cut diagonally from (10.5, 1.5) to (13.5,
        // 4.5).
        page.moveTo(3.5, 1.5);
        page.lineTo(10.5, 1.5);
        page.lineTo(13.5, 4.5);
        page.lineTo(13.5, 14.5);
        page.lineTo(3.5, 14.5);
        page.closeSubpath();
        p.setPen(QPen(fill.darker(170), 1));
        p.setBrush(fill);
        p.drawPath(page);
        p.setPen(QPen(fill.darker(130), 1));
        for (int y = 6; y <= 12; y += 2)
            p.drawLine(5, y, 11, y);
        if (checked) {
            p.setPen(QPen(QColor(0x103010), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(8, 12), QPointF(14, 3)}));
        }
    });
}

QIcon setupPageIcon(int page)
{
    // Pages outside 1–11 get a null icon.
    if (page < 1 || page > 11)
        return {};
    return drawn(16, [&](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink(0x404850);
        switch (page) {
        case 1:  // Основные: the collection folder
            folder(p);
            break;
        case 2: {  // Разное: three sliders
            const double knobs[3] = {5, 11, 7};
            const QColor colors[3] = {QColor(0xD04030), QColor(0x2F6FD0), QColor(0x2F9F6F)};
            for (int i = 0; i < 3; ++i) {
                // The tracks sit 4.5 apart, at y 3.5, 8 and 12.5; knobs gives each knob's x along
                // its track.
                const double y = 3.5 + i * 4.5;
                p.setPen(QPen(QColor(0x808890), 1.5, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
                p.setPen(QPen(colors[i].darker(150), 1));
                p.setBrush(colors[i]);
                p.drawRoundedRect(QRectF(knobs[i] - 2, y - 2.5, 4, 5), 1, 1);
            }
            break;
        }
        case 3:  // Интерфейс: a window with its caption
            p.setPen(QPen(ink, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x3A6EA5));
            p.drawRect(QRectF(2, 3, 12, 3));
            p.setBrush(QColor(0xC8D8EC));
            p.drawRect(QRectF(3, 7.5, 3, 5));
            break;
        case 4: {  // Цвета: a painter's palette
            QPainterPath board;
            board.addEllipse(QRectF(1, 2, 14, 12));
            QPainterPath hole;
            hole.addEllipse(QRectF(4, 9, 3.4, 3.4));
            p.setPen(QPen(QColor(0x8A6A3A), 1));
            p.setBrush(QColor(0xF0D8A8));
            // The thumb hole is cut out of the board with subtracted(), so whatever is behind
            // shows through it.
            p.drawPath(board.subtracted(hole));
            const std::pair<QPointF, QColor> dots[] = {{{4.5, 6}, QColor(0xE02020)},
                                                       {{8, 4.5}, QColor(0xF0C000)},
                                                       {{11.5, 6}, QColor(0x20A040)},
                                                       {{11, 10}, QColor(0x2050E0)}};
            p.setPen(Qt::NoPen);
            for (const auto &[at, color] : dots) {
                p.setBrush(color);
                p.drawEllipse(at, 1.7, 1.7);
            }
            break;
        }
        case 5: {  // Меню: a pop-up menu with its side bar
            p.setPen(QPen(ink, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5, 1.5, 11, 13));
            QLinearGradient g(0, 2, 0, 14);
            g.setColorAt(0, QColor(0x80B0F0));
            g.setColorAt(1, QColor(0x1F3F90));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRect(QRectF(3, 2, 3, 12));
            p.setPen(QPen(QColor(0x707070), 1));
            for (int y = 4; y <= 13; y += 3)
                p.drawLine(QPointF(7.5, y + 0.5), QPointF(12, y + 0.5));
            break;
        }
        case 6:  // Карты: one card
            card(p, QRectF(3.5, 1.5, 9, 13), QColor(32, 150, 140));
            break;
        case 7: {  // Интернет: a globe
            const QRectF ball(1.5, 1.5, 13, 13);
            // With its centre at (6, 5), up and to the left of the ball's centre, the radial
            // gradient lights one side of the globe.
            QRadialGradient g(6, 5, 10);
            g.setColorAt(0, QColor(0x9AD0FF));
            g.setColorAt(1, QColor(0x2A70C0));
            p.setPen(QPen(QColor(0x1A4A80), 1));
            p.setBrush(g);
            p.drawEllipse(ball);
            p.setPen(QPen(QColor(255, 255, 255, 200), 0.9));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(5, 1.5, 6, 13));
            p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
            p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
            p.drawLine(QPointF(3, 4.8), QPointF(13, 4.8));
            p.drawLine(QPointF(3, 11.2), QPointF(13, 11.2));
            break;
        }
        case 8:  // Избранное: the favourites' star
            star(p, QPointF(8, 8.5), 7.3, 3.2);
            break;
        case 9:  // Мои сеты: a stack of cards in the colour of my sets
            // Each card steps 2.5 right and 1 down. The back card is darkest at darker(130), and
            // the front one keeps the plain blue at darker(100).
            for (int i = 0; i < 3; ++i)
                card(p, QRectF(1.5 + i * 2.5, 1.5 + i * 1, 8, 12), QColor(0x4A7FD8).darker(100 + (2 - i) * 15));
            break;
        case 10:  // Настройка: a gear
            gear(p, QPointF(8, 8), 16.0 / 24);
            break;
        case 11: {  // Исключения: a folder crossed out
            folder(p);
            // A wide white stroke drawn under the red cross sets it apart from the folder.
            p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9, 8), QPointF(14, 13));
            p.drawLine(QPointF(14, 8), QPointF(9, 13));
            p.setPen(QPen(QColor(0xD02020), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9, 8), QPointF(14, 13));
            p.drawLine(QPointF(14, 8), QPointF(9, 13));
            break;
        }
        }
    });
}

QPixmap logo(const QSize &size)
{
    // A single pixmap with no device pixel ratio set. The gradient covers all of it, so no
    // transparent fill is needed.
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x1B2A4A));
    g.setColorAt(1, QColor(0x3B5B9A));
    p.fillRect(pixmap.rect(), g);
    // A fan of three cards.
    const QSizeF card(size.height() * 0.45, size.height() * 0.6);
    const QColor faces[3] = {QColor(0x2A9D8F), QColor(0x3A6FD8), QColor(0xD84A4A)};
    for (int i = 0; i < 3; ++i) {
        p.save();
        // All three cards pivot on one point, at 20% of the width and 82% of the height, with
        // their bottom centre there, and are turned -18°, 0° and 18°.
        p.translate(size.width() * 0.2, size.height() * 0.82);
        p.rotate(-18 + i * 18);
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(faces[i]);
        p.drawRoundedRect(QRectF(-card.width() / 2, -card.height(), card.width(), card.height()), 5, 5);
        p.restore();
    }
    QFont font = p.font();
    font.setBold(true);
    // The text is a seventh of the logo's height but never below 12 pixels: 12 at 70 pixels high,
    // 20 at 140.
    font.setPixelSize(qMax(12, size.height() / 7));
    p.setFont(font);
    p.setPen(Qt::white);
    // The text box starts at 46% of the width, to the right of the card fan, spans 52%, and is
    // centred vertically.
    p.drawText(QRect(int(size.width() * 0.46), 0, int(size.width() * 0.52), size.height()),
               Qt::AlignVCenter | Qt::AlignLeft, u"ZP Pictora\nViewer"_s);
    return pixmap;
}

}  // namespace Pictora::ToolIcons
