#pragma once

#include "core/collections/growthhistory.h"
#include "core/collections/statistics.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace Pictora {

class GrowthChart;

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

    // Adds the growth chart under the table, with its button that saves it as a PNG picture
    // (ButtonSaveChart, Ctrl+S; the save dialog opens in saveFolder). The window grows by its height.
    void showGrowth(const QList<GrowthEntry> &history, const QList<GameCompleteness> &games,
                    const QString &saveFolder);
    GrowthChart *growthChart() const { return m_chart; }

    // Asks where and writes the chart there; false when cancelled or not written (said in a box).
    bool saveChart();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QString cellName(int row, int column);

    QWidget *m_table = nullptr;
    GrowthChart *m_chart = nullptr;
    QString m_saveFolder;
    QPixmap m_tile;
    std::array<std::array<QLabel *, StatisticsTable::Columns>, StatisticsTable::Rows> m_cells{};
};

}  // namespace Pictora
