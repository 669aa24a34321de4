#include "gui/stats/tformstats.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// The table sits on a silver plate this far inside the tiled background.
constexpr int PlateMargin = 8;

// A small tile of two greys, drawn once.
QPixmap backgroundTile()
{
    QPixmap tile(16, 16);
    tile.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&tile);
    painter.fillRect(0, 0, 8, 8, QColor(0x90, 0x90, 0x90));
    painter.fillRect(8, 8, 8, 8, QColor(0x90, 0x90, 0x90));
    return tile;
}

QLabel *titleLabel(const QString &text, QWidget *parent, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

}  // namespace

TFormStats::TFormStats(const StatisticsTable &table, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TFormStats"_s);
    setWindowTitle(u"Статистика"_s);
    // A fixed border: no sizing, no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ClientWidth, ClientHeight);
    m_tile = backgroundTile();
    // Dark text on the silver plate, whatever the desktop's colours.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(PlateMargin + 8, PlateMargin + 4, PlateMargin + 8, PlateMargin + 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    const QStringList columns = StatisticsTable::columnTitles();
    const QStringList rows = StatisticsTable::rowTitles();
    for (int c = 0; c < StatisticsTable::Columns; ++c)
        grid->addWidget(titleLabel(columns.at(c), this, Qt::AlignHCenter), 0, c + 1);
    // The rule between the rarities and the sums.
    auto *rule = new QFrame(this);
    rule->setObjectName(u"Bevel1"_s);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    for (int r = 0; r < StatisticsTable::Rows; ++r) {
        const int gridRow = r < 3 ? r + 1 : r + 2;
        grid->addWidget(titleLabel(rows.at(r), this, Qt::AlignLeft), gridRow, 0);
        for (int c = 0; c < StatisticsTable::Columns; ++c) {
            auto *label = new QLabel(table.cells[size_t(r)][size_t(c)], this);
            label->setObjectName(cellName(r, c));
            label->setAlignment(Qt::AlignCenter);
            grid->addWidget(label, gridRow, c + 1);
            m_cells[size_t(r)][size_t(c)] = label;
        }
    }
    grid->addWidget(rule, 4, 0, 1, StatisticsTable::Columns + 1);
    grid->setColumnStretch(0, 0);
    for (int c = 1; c <= StatisticsTable::Columns; ++c)
        grid->setColumnStretch(c, 1);
}

QLabel *TFormStats::cell(int row, int column) const
{
    return m_cells.at(size_t(row)).at(size_t(column));
}

QString TFormStats::cellName(int row, int column)
{
    static const char16_t rowLetters[] = u"CRUT";
    const QChar columnMark = column < 3 ? QChar(u'1' + column) : QChar(u'T');
    return u"Label"_s + QChar(rowLetters[row]) + columnMark;
}

void TFormStats::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), m_tile);
    const QRect plate = rect().adjusted(PlateMargin, PlateMargin, -PlateMargin, -PlateMargin);
    painter.fillRect(plate, QColor(0xC0, 0xC0, 0xC0));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawRect(plate.adjusted(0, 0, -1, -1));
}

}  // namespace Pictora
