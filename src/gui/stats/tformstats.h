#pragma once

#include "core/collections/statistics.h"

#include <QDialog>
#include <QPixmap>

class QLabel;

namespace Pictora {

// "Статистика": owned of total cards by rarity for the card site's sets, the other sets of the
// card database, the user's own sets and all of them, as one table of labels (LabelC1 .. LabelTT).
class TFormStats : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 579;
    static constexpr int ClientHeight = 138;

    explicit TFormStats(const StatisticsTable &table, QWidget *parent = nullptr);

    // The label of a cell: row 0..3 (common, rare, unique, all), column 0..3 (ZP, other, mine, all).
    QLabel *cell(int row, int column) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QString cellName(int row, int column);

    QPixmap m_tile;
    std::array<std::array<QLabel *, StatisticsTable::Columns>, StatisticsTable::Rows> m_cells{};
};

}  // namespace Pictora
