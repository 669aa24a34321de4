/*
 * Shows a FindResults as a list: bold game and set lines, indented card lines that are greyed when
 * the user lacks the card, and closing notice lines that cannot be chosen. Each line stores the
 * index of its entry in m_results under EntryRole, or -1 for a notice line. entryAt, currentEntry
 * and moveCurrent all go by that number, so showResults refills the list and m_results together. A
 * click emits entryChosen; keyboard moves come from the find field, because the widget never takes
 * the focus.
 */
#include "gui/find/findpopup.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// The role that holds a line's entry index.
constexpr int EntryRole = Qt::UserRole;
// The drop-down is at least this wide even under a narrower field; placeUnder caps it at the
// window's width.
constexpr int MinimumWidth = 360;

}  // namespace

FindPopup::FindPopup(QWidget *window) : QListWidget(window)
{
    setObjectName(u"ListFind"_s);
    setAccessibleName(u"Найдено"_s);
    // Without focus, typing stays in the field and clicks still reach the list.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideMiddle);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    hide();
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        FindEntry entry;
        if (entryAt(row(item), &entry))
            emit entryChosen(entry);
    });
}

void FindPopup::addLine(const QString &text, int entryIndex, bool strong, bool greyed, int indent)
{
    // The indent is spaces added before the text; the tool tip keeps the text without them.
    auto *item = new QListWidgetItem(QString(indent, u' ') + text, this);
    item->setData(EntryRole, entryIndex);
    item->setToolTip(text);
    // A notice line can only be enabled, not selected, and its -1 index makes entryAt refuse it.
    if (entryIndex < 0) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        return;
    }
    if (strong) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    if (greyed) {
        item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        item->setToolTip(text + u" — нет в коллекции"_s);
    }
}

void FindPopup::showResults(const FindResults &results, const std::function<bool(const QString &)> &owned)
{
    // The copy lets entryAt return an entry after the caller's results are gone.
    m_results = results;
    clear();
    for (int i = 0; i < m_results.entries.size(); ++i) {
        const FindEntry &e = m_results.entries.at(i);
        switch (e.kind) {
        case FindEntry::Game:
            addLine(u"Игра: "_s + e.text, i, true, false, 0);
            break;
        case FindEntry::Set:
            addLine(e.gameName.isEmpty() ? e.text : e.text + u" — "_s + e.gameName, i, true, false, 0);
            break;
        case FindEntry::Card:
            // When owned is empty, no card line is greyed.
            addLine(e.text, i, false, owned && !owned(e.cardName), 4);
            break;
        }
    }
    // Notice lines always come after the entry lines, so row i holds entry i for every entry.
    if (m_results.entries.isEmpty())
        addLine(u"Ничего не найдено"_s, -1, false, false, 0);
    else if (m_results.cut)
        addLine(u"Показаны не все: найдено карт %1"_s.arg(m_results.cards), -1, false, false, 0);
    // A query that names cards is most often after a card: the first one is current, else the
    // first line.
    setCurrentRow(-1);
    for (int i = 0; i < m_results.entries.size(); ++i) {
        if (m_results.entries.at(i).kind == FindEntry::Card) {
            setCurrentRow(i);
            return;
        }
    }
    moveCurrent(1);
}

bool FindPopup::entryAt(int row, FindEntry *entry) const
{
    const QListWidgetItem *line = item(row);
    // A row that does not exist, such as -1, gives index -1.
    const int index = line ? line->data(EntryRole).toInt() : -1;
    if (index < 0 || index >= m_results.entries.size())
        return false;
    *entry = m_results.entries.at(index);
    return true;
}

bool FindPopup::currentEntry(FindEntry *entry) const
{
    return entryAt(currentRow(), entry);
}

void FindPopup::moveCurrent(int rows)
{
    if (count() == 0 || rows == 0)
        return;
    const int step = rows > 0 ? 1 : -1;
    auto choosable = [this](int r) { return item(r)->data(EntryRole).toInt() >= 0; };
    // Aim rows further, then to the nearest line that can be chosen, going on in the same direction
    // and back when there is none.
    int target = qBound(0, currentRow() < 0 ? (step > 0 ? rows - 1 : count() + rows) : currentRow() + rows, count() - 1);
    int found = -1;
    // First search from the target onward in the direction of the move.
    for (int r = target; r >= 0 && r < count(); r += step) {
        if (choosable(r)) {
            found = r;
            break;
        }
    }
    // Then search back toward the other end; the found < 0 test ends the loop at the first hit.
    for (int r = target; found < 0 && r >= 0 && r < count(); r -= step) {
        if (choosable(r))
            found = r;
    }
    // When every line is a notice, the current line stays as it is.
    if (found < 0)
        return;
    setCurrentRow(found);
    scrollToItem(item(found));
}

void FindPopup::placeUnder(const QWidget *field)
{
    QWidget *window = parentWidget();
    // At least one row tall, at most MaxRowsShown; any further lines scroll.
    const int rows = qBound(1, count(), MaxRowsShown);
    // The font's height is the minimum, in case row 0 hints a smaller size.
    const int rowHeight = qMax(sizeHintForRow(0), fontMetrics().height());
    int height = rows * rowHeight + 2 * frameWidth();
    const int width = qMin(qMax(MinimumWidth, field->width()), window->width());
    // The field's bottom-right corner in the window's coordinates.
    const QPoint corner = field->mapTo(window, QPoint(field->width(), field->height()));
    // Clipped to the room between the field and the window's bottom.
    height = qMin(height, window->height() - corner.y());
    // Right-aligned with the field: with the corner at x 900 and width 360, the left edge is 540,
    // and never less than 0.
    setGeometry(qMax(0, corner.x() - width), corner.y(), width, height);
    // As a child widget it must be lifted above the window's other children to be seen.
    raise();
}

}  // namespace Pictora
