/*
 * Draws the collection's progress in two parts. The left 58% is a line chart of cards owned over
 * the search history, filled underneath and ruled in round steps. The right part has a bar per
 * game giving its owned share. GrowthChart keeps the history and the game list given to its
 * constructor, and sums both up in an accessible description. paintEvent and picture() both draw
 * through paint, so the screen and the saved image look the same.
 */
#include "gui/stats/growthchart.h"

#include "core/catalogue/cardname.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Colours used by both parts; all text is drawn in Ink.
const QColor Paper(0xFF, 0xFF, 0xFF);
const QColor Frame(0x60, 0x60, 0x60);
const QColor Rule(0xD8, 0xD8, 0xD8);
const QColor Ink(0x20, 0x20, 0x20);
const QColor Owned(0x2E, 0x6C, 0xB4);
const QColor Bar(0x4C, 0xA0, 0x50);
const QColor BarEmpty(0xE4, 0xE4, 0xE4);

// The gap inside the frame, also left on each side of the split between the two parts.
constexpr int Margin = 8;

// "33,3%", as the status bar writes a share, without its parentheses.
QString shareText(qint32 owned, qint32 total)
{
    // Trims PercentText's result, then drops its first and last character.
    QString text = PercentText(owned, total).trimmed();
    return text.mid(1, text.size() - 2);
}

// A part's title in bold at its top left; the pen is left for the text, the font as it was.
// Returns the height of a line of that font.
int paintTitle(QPainter &painter, const QRect &area, const QString &title)
{
    // The font is restored, so later text is drawn normally. The returned height lays out the rest
    // of the part.
    const QFont normal = painter.font();
    QFont bold = normal;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Ink);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, title);
    painter.setFont(normal);
    return QFontMetrics(normal).height();
}

}  // namespace

GrowthChart::GrowthChart(const QList<GrowthEntry> &history, const QList<GameCompleteness> &games, QWidget *parent)
    : QWidget(parent), m_history(history), m_games(games)
{
    setObjectName(u"GrowthChart"_s);
    setAccessibleName(u"График роста коллекции"_s);
    // The card count comes from the last history entry and appears only when there is history.
    QString description = u"Записей поиска: %1."_s.arg(m_history.size());
    if (!m_history.isEmpty()) {
        const GrowthEntry &last = m_history.constLast();
        description += u" Карт: %1 из %2."_s.arg(last.owned).arg(last.total);
    }
    description += u" Игр: %1."_s.arg(m_games.size());
    setAccessibleDescription(description);
    setMinimumSize(sizeHint());
}

QImage GrowthChart::picture(QSize size) const
{
    // The image is filled with Paper before painting and drawn in the widget's font, so its text
    // matches the screen.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter painter(&image);
    painter.setFont(font());
    paint(painter, image.rect());
    return image;
}

void GrowthChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect());
}

// Example: an inner width of 400 puts the split 232 px in. The growth part ends 8 px before it and
// the games part starts 8 px after.
void GrowthChart::paint(QPainter &painter, const QRect &area) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Paper);
    painter.setPen(Frame);
    // Shrinking by one keeps the one-pixel frame inside area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const QRect inside = area.adjusted(Margin, Margin, -Margin, -Margin);
    const int split = inside.left() + inside.width() * 58 / 100;
    paintGrowth(painter, QRect(inside.topLeft(), QPoint(split - Margin, inside.bottom())));
    paintGames(painter, QRect(QPoint(split + Margin, inside.top()), inside.bottomRight()));
}

void GrowthChart::paintGrowth(QPainter &painter, const QRect &area) const
{
    const QFontMetrics metrics(painter.font());
    const int line = paintTitle(painter, area, u"Рост коллекции"_s);
    // Without history only the message is drawn, with no axes.
    if (m_history.isEmpty()) {
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, u"Появится после поиска карт"_s);
        return;
    }

    // The scale: 0 up to the most cards owned, in round steps.
    qint32 most = 0;
    for (const GrowthEntry &entry : m_history)
        most = std::max(most, entry.owned);
    // Asks for as many steps as gaps of two lines fit below the title and date lines, at least 2:
    // height 200 with 16 px lines gives (200 − 48) / 32 = 4.
    const qint64 step = scaleStep(most, std::max(2, (area.height() - 3 * line) / (2 * line)));
    // Rounds the most owned up to a whole step, and to at least one step, so top is never 0: 137
    // with step 20 gives 140.
    const qint64 top = std::max<qint64>(step, (most + step - 1) / step * step);
    // The widest label is top's, so its width sets the label column.
    const int labelWidth = metrics.horizontalAdvance(QString::number(top)) + 6;
    // The plot leaves room for labels at left, the title above, dates below, and half a date's
    // width at right.
    const QRect plot(QPoint(area.left() + labelWidth, area.top() + line + line / 2),
                     QPoint(area.right() - metrics.horizontalAdvance(u"00.00.0000"_s) / 2, area.bottom() - line - 4));
    for (qint64 value = 0; value <= top; value += step) {
        const int y = plot.bottom() - int(double(value) / double(top) * plot.height());
        painter.setPen(Rule);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(Ink);
        painter.drawText(QRect(area.left(), y - line / 2, labelWidth - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(value));
    }

    // The time: the first scan at the left, the last at the right.
    const qint64 first = m_history.constFirst().when.toSecsSinceEpoch();
    const qint64 last = m_history.constLast().when.toSecsSinceEpoch();
    // span is at least 1, so equal timestamps cannot divide by zero. A single entry is placed at
    // the centre.
    const qint64 span = std::max<qint64>(1, last - first);
    QPolygonF points;
    for (const GrowthEntry &entry : m_history) {
        const double x = m_history.size() == 1
                             ? plot.center().x()
                             : plot.left() + double(entry.when.toSecsSinceEpoch() - first) / double(span) * plot.width();
        const double y = plot.bottom() - double(entry.owned) / double(top) * plot.height();
        // An entry dated before the first or after the last would fall outside the plot; the clamp
        // keeps it inside.
        points.append(QPointF(std::clamp(x, double(plot.left()), double(plot.right())), y));
    }
    // Closes the area from the baseline under the first point, along the line and down again,
    // filled with Owned at alpha 48 of 255.
    QPainterPath under;
    under.moveTo(points.constFirst().x(), plot.bottom());
    for (const QPointF &point : std::as_const(points))
        under.lineTo(point);
    under.lineTo(points.constLast().x(), plot.bottom());
    QColor fill = Owned;
    fill.setAlpha(48);
    painter.fillPath(under, fill);
    painter.setPen(QPen(Owned, 2));
    painter.drawPolyline(points);
    // Markers are drawn only for 60 points or fewer; longer histories show the line alone.
    if (points.size() <= 60) {
        painter.setBrush(Owned);
        for (const QPointF &point : std::as_const(points))
            painter.drawEllipse(point, 2.5, 2.5);
        painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(Frame);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    painter.setPen(Ink);
    const QString from = m_history.constFirst().when.toString(u"dd.MM.yyyy"_s);
    const QString to = m_history.constLast().when.toString(u"dd.MM.yyyy"_s);
    const QRect dates(plot.left(), plot.bottom() + 4, plot.width(), line);
    painter.drawText(dates, Qt::AlignLeft | Qt::AlignTop, from);
    // A history within one day shows a single date.
    if (to != from)
        painter.drawText(dates, Qt::AlignRight | Qt::AlignTop, to);
    const GrowthEntry &now = m_history.constLast();
    // The latest count goes at the right of the title line.
    painter.drawText(QRect(plot.left(), area.top(), area.right() - plot.left(), line), Qt::AlignRight | Qt::AlignTop,
                     u"%1 из %2"_s.arg(now.owned).arg(now.total));
}

void GrowthChart::paintGames(QPainter &painter, const QRect &area) const
{
    const QFontMetrics metrics(painter.font());
    const int line = paintTitle(painter, area, u"Полнота по играм"_s);
    if (m_games.isEmpty()) {
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, u"Нет карт игр"_s);
        return;
    }
    const int rowHeight = line + 4;
    // Rows that fit below the title, at least 1.
    const int rows = std::max(1, (area.height() - line - 4) / rowHeight);
    // When not every game fits, the last row says how many are left out.
    const int shown = int(m_games.size()) <= rows ? int(m_games.size()) : rows - 1;
    const int nameWidth = area.width() * 38 / 100;
    // The share column fits the widest share text; the bar takes the width between it and the name
    // column.
    const int shareWidth = metrics.horizontalAdvance(u"100,0%"_s) + 4;
    int y = area.top() + line + 4;
    for (int i = 0; i < shown; ++i, y += rowHeight) {
        const GameCompleteness &game = m_games.at(i);
        painter.setPen(Ink);
        painter.drawText(QRect(area.left(), y, nameWidth - 4, line), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(game.name, Qt::ElideRight, nameWidth - 4));
        const QRect bar(area.left() + nameWidth, y + 2, area.width() - nameWidth - shareWidth, line - 4);
        painter.fillRect(bar, BarEmpty);
        // The fill is capped at the full bar, even when ratio() is above 1.
        painter.fillRect(QRect(bar.topLeft(), QSize(int(bar.width() * std::min(1.0, game.ratio())), bar.height())),
                         Bar);
        painter.drawText(QRect(bar.right() + 4, y, shareWidth - 4, line), Qt::AlignRight | Qt::AlignVCenter,
                         shareText(game.owned, game.total));
    }
    // y now points at the row after the last bar.
    if (shown < m_games.size()) {
        painter.setPen(Ink);
        painter.drawText(QRect(area.left(), y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                         u"Ещё игр: %1"_s.arg(m_games.size() - shown));
    }
}

}  // namespace Pictora
