#pragma once

#include "core/collections/growthhistory.h"

#include <QImage>
#include <QWidget>

namespace Pictora {

// The statistics window's picture of the collection: owned cards over time from History.txt on
// the left, each game's completeness as a bar on the right. Painted with QPainter, on screen and
// into a picture for saving.
class GrowthChart : public QWidget
{
    Q_OBJECT

public:
    // The size of a saved picture, in pixels.
    static constexpr QSize PictureSize{900, 420};

    GrowthChart(const QList<GrowthEntry> &history, const QList<GameCompleteness> &games, QWidget *parent = nullptr);

    // The chart as a picture of the given size, for a forum post.
    QImage picture(QSize size = PictureSize) const;

    QSize sizeHint() const override { return {560, 260}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paint(QPainter &painter, const QRect &area) const;
    void paintGrowth(QPainter &painter, const QRect &area) const;
    void paintGames(QPainter &painter, const QRect &area) const;

    QList<GrowthEntry> m_history;
    QList<GameCompleteness> m_games;
};

}  // namespace Pictora
