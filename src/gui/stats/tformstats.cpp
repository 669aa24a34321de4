/*
 * Builds the statistics dialog: a fixed-size grid of labels on a silver plate, drawn over a tiled
 * grey background. Once showGrowth is called, a growth chart with a save button sits under the
 * table. The constructor fills the grid from a StatisticsTable and keeps each cell's label in
 * m_cells for cell(). showGrowth adds the chart once and raises the fixed height by GrowthHeight.
 * saveChart encodes the chart into PNG bytes in memory before writing them to the chosen file.
 * paintEvent draws the background everywhere and the plate only behind the table.
 */
#include "gui/stats/tformstats.h"

#include "core/files/savefailure.h"
#include "gui/common/messages.h"
#include "gui/stats/growthchart.h"

#include <QBuffer>
#include <QDate>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// The table sits on a silver plate this far inside the tiled background.
constexpr int PlateMargin = 8;
// The growth section under the table: the chart and the row of its button.
constexpr int GrowthHeight = 320;

// A small tile of two greys, drawn once.
QPixmap backgroundTile()
{
    // The two lighter 8×8 squares sit in opposite corners of the darker 16×16 fill, so repeating
    // the tile gives a checkerboard.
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
    // The window starts at the table's size alone; showGrowth later raises the fixed height for
    // the chart section.
    setFixedSize(ClientWidth, ClientHeight);
    // The tile is made once per dialog and kept, so paintEvent only repeats it.
    m_tile = backgroundTile();
    // Dark text on the silver plate, whatever the desktop's colours.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_table = new QWidget(this);
    m_table->setFixedSize(ClientWidth, ClientHeight);
    outer->addWidget(m_table);
    auto *grid = new QGridLayout(m_table);
    // The extra 8 and 4 pixels keep the labels inside the plate, which paintEvent insets by
    // PlateMargin from m_table's edges.
    grid->setContentsMargins(PlateMargin + 8, PlateMargin + 4, PlateMargin + 8, PlateMargin + 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    const QStringList columns = StatisticsTable::columnTitles();
    const QStringList rows = StatisticsTable::rowTitles();
    // Grid column 0 holds the row titles, so table column c goes to grid column c + 1.
    for (int c = 0; c < StatisticsTable::Columns; ++c)
        grid->addWidget(titleLabel(columns.at(c), this, Qt::AlignHCenter), 0, c + 1);
    // The rule between the rarities and the sums.
    auto *rule = new QFrame(this);
    rule->setObjectName(u"Bevel1"_s);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    for (int r = 0; r < StatisticsTable::Rows; ++r) {
        // Rows 0..2 go to grid rows 1..3. Grid row 4 is left for the rule, so row 3 (the totals)
        // goes to 3 + 2 = 5.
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
    // The rule spans the title column and every data column.
    grid->addWidget(rule, 4, 0, 1, StatisticsTable::Columns + 1);
    // Only the data columns stretch, sharing spare width equally; the title column keeps its
    // labels' width.
    grid->setColumnStretch(0, 0);
    for (int c = 1; c <= StatisticsTable::Columns; ++c)
        grid->setColumnStretch(c, 1);
}

void TFormStats::showGrowth(const QList<GrowthEntry> &history, const QList<GameCompleteness> &games,
                            const QString &saveFolder)
{
    // Only the first call builds anything; later calls change nothing, not even the save folder,
    // so no second section or shortcut is made.
    if (m_chart)
        return;
    m_saveFolder = saveFolder;
    auto *section = new QWidget(this);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(PlateMargin + 4, 0, PlateMargin + 4, PlateMargin + 4);
    m_chart = new GrowthChart(history, games, section);
    column->addWidget(m_chart, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *save = new QPushButton(u"Сохранить рисунок…"_s, section);
    save->setObjectName(u"ButtonSaveChart"_s);
    save->setToolTip(u"Сохранить график в файл PNG (Ctrl+S)"_s);
    // Enter did nothing in this window before the chart, and still does nothing.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TFormStats::saveChart);
    row->addWidget(save);
    column->addLayout(row);
    // layout() is the outer QVBoxLayout from the constructor, so the section lands under m_table.
    layout()->addWidget(section);
    // QKeySequence::Save is Ctrl+S on the desktop; it works anywhere in the dialog, not only with
    // the button focused.
    auto *shortcut = new QShortcut(QKeySequence::Save, this);
    connect(shortcut, &QShortcut::activated, this, &TFormStats::saveChart);
    // The width stays the table's; GrowthHeight must hold both the chart and the button row.
    setFixedSize(ClientWidth, ClientHeight + GrowthHeight);
}

bool TFormStats::saveChart()
{
    // Without showGrowth there is nothing to save, and no dialog is shown.
    if (!m_chart)
        return false;
    QFileDialog dialog(this, u"Сохранение рисунка"_s, m_saveFolder);
    dialog.setObjectName(u"SaveDialogChart"_s);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(u"Рисунки PNG (*.png)"_s);
    dialog.setDefaultSuffix(u"png"_s);
    // The suggested name ends with today's date in yyyy-MM-dd form.
    dialog.selectFile(u"Рост коллекции "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u".png"_s);
    const QString target = Messages::chooseSaveFile(dialog);
    // An empty path means the dialog was cancelled; no message follows.
    if (target.isEmpty())
        return false;
    // Encoding into memory first means a picture the writer cannot encode leaves the target file
    // untouched, and saveFile only ever gets complete bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    QString cause;
    if (!writer.write(m_chart->picture()))
        cause = writer.errorString();
    else if (saveFile(target, bytes, &cause))
        return true;
    // Both failures, encoding and writing, end in the same box with their cause.
    Messages::error(this, saveFailureText(target, cause));
    return false;
}

QLabel *TFormStats::cell(int row, int column) const
{
    // std::array::at throws std::out_of_range for a row or column outside the table's bounds.
    return m_cells.at(size_t(row)).at(size_t(column));
}

QString TFormStats::cellName(int row, int column)
{
    // Row r takes the r-th letter and columns 0..2 become '1'..'3', column 3 'T'. So row 1, column
    // 2 is LabelR3 and row 3, column 3 is LabelTT.
    static const char16_t rowLetters[] = u"CRUT";
    const QChar columnMark = column < 3 ? QChar(u'1' + column) : QChar(u'T');
    return u"Label"_s + QChar(rowLetters[row]) + columnMark;
}

void TFormStats::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawTiledPixmap(rect(), m_tile);
    // The plate is m_table's rectangle inset by PlateMargin on every side; the chart section below
    // stays on the bare tiled background.
    const QRect plate = m_table->geometry().adjusted(PlateMargin, PlateMargin, -PlateMargin, -PlateMargin);
    painter.fillRect(plate, QColor(0xC0, 0xC0, 0xC0));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    // The outline is shrunk by one pixel on the right and bottom because drawRect with a one-pixel
    // pen covers width + 1 pixels.
    painter.drawRect(plate.adjusted(0, 0, -1, -1));
}

}  // namespace Pictora
