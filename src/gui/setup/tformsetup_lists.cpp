// TFormSetup: the list pages, favourite collections and my sets.
#include "gui/setup/tformsetup.h"

#include "core/files/typedname.h"
#include "core/session/settings.h"
#include "gui/common/messages.h"
#include "gui/setup/namefield.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

// Builds page 7. One list edits either the collections or my sets, as m_editKind says. m_editList,
// m_editOrigins and the list rows stay index-aligned through every add, remove and move.
void TFormSetup::createListPage()
{
    QWidget *panel = m_panels[7];
    auto *grid = new QGridLayout;
    m_pageLayouts[7]->addLayout(grid, 1);
    m_labelUserSetHeader = new QLabel(u"Заголовок группы:"_s, panel);
    m_editUserSetHeader = new QLineEdit(panel);
    m_editUserSetHeader->setObjectName(u"EditUserSetHeader"_s);
    m_editUserSetHeader->setValidator(new NameValidator(m_editUserSetHeader));
    m_labelUserSetHeader->setBuddy(m_editUserSetHeader);
    grid->addWidget(m_labelUserSetHeader, 0, 0);
    grid->addWidget(m_editUserSetHeader, 0, 1, 1, 2);
    grid->addWidget(new CodePageHint(m_editUserSetHeader, u"LabelUserSetHeaderWarning"_s, panel), 1, 0, 1, 3);
    m_labelUserSetHeader->hide();
    m_editUserSetHeader->hide();
    m_listF = new QListWidget(panel);
    m_listF->setObjectName(u"ListBoxF"_s);
    // The viewport's events go to eventFilter, which moves rows by dragging through listDragEvent.
    m_listF->setAcceptDrops(true);
    m_listF->viewport()->setAcceptDrops(true);
    m_listF->viewport()->installEventFilter(this);
    grid->addWidget(m_listF, 2, 0, 6, 2);
    grid->setRowStretch(7, 1);
    m_editFName = new QLineEdit(panel);
    m_editFName->setObjectName(u"EditFName"_s);
    m_editFName->setValidator(new NameValidator(m_editFName));
    grid->addWidget(m_editFName, 8, 0, 1, 2);
    grid->addWidget(new CodePageHint(m_editFName, u"LabelFNameWarning"_s, panel), 9, 0, 1, 3);
    auto button = [&](const QString &name, const QString &text, const QString &hint, int row) {
        auto *b = new QPushButton(text, panel);
        b->setObjectName(name);
        b->setToolTip(hint);
        grid->addWidget(b, row, 2);
        return b;
    };
    m_buttonFAdd = button(u"ButtonFAdd"_s, u"+"_s, u"Добавить Коллекцию"_s, 2);
    m_buttonFDelete = button(u"ButtonFDelete"_s, u"−"_s, u"Удалить Коллекцию"_s, 3);
    m_buttonFUp = button(u"ButtonFUp"_s, u"↑"_s, u"Переместить вверх"_s, 4);
    m_buttonFDown = button(u"ButtonFDown"_s, u"↓"_s, u"Переместить вниз"_s, 5);
    m_buttonFRename = button(u"ButtonFRename"_s, u"✎"_s, u"Переименовать Коллекцию"_s, 8);

    connect(m_buttonFAdd, &QPushButton::clicked, this, &TFormSetup::ButtonFAddClick);
    connect(m_buttonFDelete, &QPushButton::clicked, this, &TFormSetup::ButtonFDeleteClick);
    connect(m_buttonFRename, &QPushButton::clicked, this, &TFormSetup::ButtonFRenameClick);
    connect(m_buttonFUp, &QPushButton::clicked, this, [this] {
        const int row = m_listF->currentRow();
        // row > 0 keeps both the top row and the no-selection value -1 from moving.
        if (row > 0)
            MoveEntry(row, row - 1);
    });
    connect(m_buttonFDown, &QPushButton::clicked, this, [this] {
        const int row = m_listF->currentRow();
        if (row >= 0 && row < m_listF->count() - 1)
            MoveEntry(row, row + 1);
    });
    // Also connected to itemClicked: a click on the current row emits no currentRowChanged, yet it
    // still puts the row's name back in the field.
    const auto rowChosen = [this] {
        showSelectedName();
        UpdateListButtons();
    };
    connect(m_listF, &QListWidget::currentRowChanged, this, rowChosen);
    // A click on the selected row also drops what was typed in EditFName.
    connect(m_listF, &QListWidget::itemClicked, this, rowChosen);
    // Enter renames at once and returns focus to the list.
    connect(m_editFName, &QLineEdit::returnPressed, this, [this] {
        ButtonFRenameClick();
        m_listF->setFocus();
    });
    // textEdited comes only from typing, never from setText, so emptying the field by hand
    // disables Rename.
    connect(m_editFName, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_buttonFRename->setEnabled(!text.isEmpty()); });
}

// Loads both lists with cleaned names and returns to collections (kind 0). It then resets the
// origins, shows the caption and refills the list.
void TFormSetup::setLists(const QList<ListEntry> &collections, const QList<ListEntry> &userSets,
                          const QString &userCaption)
{
    // Names from a file written elsewhere lose their control characters here, as typed ones do.
    const auto cleaned = [](QList<ListEntry> list) {
        for (ListEntry &entry : list)
            entry.name = Text::cleanTypedName(entry.name);
        return list;
    };
    m_editKind = 0;
    m_editList = cleaned(collections);
    m_otherList = cleaned(userSets);
    listsApplied();
    showName(m_editUserSetHeader, userCaption);
    fillList();
}

// Each entry's origin is its position at load: three entries give {0, 1, 2}. Moves carry the
// origins along, and added entries carry -1.
void TFormSetup::listsApplied()
{
    const auto identity = [](qsizetype count) {
        QList<int> indexes(count);
        std::iota(indexes.begin(), indexes.end(), 0);
        return indexes;
    };
    m_editOrigins = identity(m_editList.size());
    m_otherOrigins = identity(m_otherList.size());
}

QString TFormSetup::userCaption() const
{
    return m_editUserSetHeader->text();
}

void TFormSetup::fillList()
{
    // Signals are blocked so clear and setCurrentRow do not run rowChosen midway; the name and
    // buttons are updated once at the end.
    const QSignalBlocker blocker(m_listF);
    m_listF->clear();
    for (const ListEntry &entry : std::as_const(m_editList))
        m_listF->addItem(entry.name);
    if (!m_editList.isEmpty())
        m_listF->setCurrentRow(qBound(0, m_savedIndex[m_editKind], m_listF->count() - 1));
    showSelectedName();
    UpdateListButtons();
}

void TFormSetup::showSelectedName()
{
    const int row = m_listF->currentRow();
    // value() gives an empty entry for a row past m_editList, so the field then shows an empty
    // name.
    showName(m_editFName, row >= 0 ? m_editList.value(row).name : QString());
}

void TFormSetup::UpdateListButtons()
{
    const int count = m_listF->count();
    const int row = m_listF->currentRow();
    // The last collection stays; the last of my sets may go.
    m_buttonFDelete->setEnabled(count > 1 || (m_editKind == 1 && count > 0));
    m_buttonFAdd->setEnabled(count < Settings::MaxListEntries);
    m_buttonFUp->setEnabled(row > 0);
    m_buttonFDown->setEnabled(row >= 0 && row < count - 1);
    m_buttonFRename->setEnabled(count > 0);
    m_editFName->setEnabled(count > 0);
}

void TFormSetup::ButtonFAddClick()
{
    if (m_editList.size() >= Settings::MaxListEntries)
        return;
    // A new entry has no cards, and origin -1 marks it as not loaded.
    m_editList.append({m_editKind == 0 ? u"Новая коллекция"_s : u"Новый сет"_s, {}});
    m_editOrigins.append(-1);
    m_listF->addItem(m_editList.last().name);
    m_listF->setCurrentRow(m_listF->count() - 1);
    showSelectedName();
    UpdateListButtons();
}

// Asks first when the entry holds cards, naming their count. Checking the button repeats its rule,
// so the last collection cannot be removed.
void TFormSetup::ButtonFDeleteClick()
{
    const int row = m_listF->currentRow();
    if (row < 0 || !m_buttonFDelete->isEnabled())
        return;
    // The reference is used only before removeAt.
    const ListEntry &entry = m_editList[row];
    if (!entry.cards.isEmpty()) {
        const QString text = (m_editKind == 0 ? u"Коллекция"_s : u"Сет"_s) + u" \""_s + entry.name
            + u"\" содержит карты ("_s + QString::number(entry.cards.size()) + u")\rДействительно удалить?"_s;
        if (!Messages::askToRemove(this, text, u"Внимание"_s))
            return;
    }
    // The entry, its origin and its row are removed together to keep the three aligned.
    m_editList.removeAt(row);
    m_editOrigins.removeAt(row);
    {
        const QSignalBlocker blocker(m_listF);
        delete m_listF->takeItem(row);
        if (m_listF->count() > 0)
            m_listF->setCurrentRow(qMin(row, m_listF->count() - 1));
    }
    showSelectedName();
    UpdateListButtons();
}

void TFormSetup::ButtonFRenameClick()
{
    const int row = m_listF->currentRow();
    if (row < 0)
        return;
    // The entry keeps its cards and origin; only the name changes, in the entry and in the row.
    m_editList[row].name = m_editFName->text();
    m_listF->item(row)->setText(m_editFName->text());
}

void TFormSetup::MoveEntry(int from, int to)
{
    // Equal or out-of-range indexes are ignored.
    if (from == to || from < 0 || to < 0 || from >= m_editList.size() || to >= m_editList.size())
        return;
    // All three lists move in step: moving 0 to 2 in [A, B, C] gives [B, C, A].
    m_editList.move(from, to);
    m_editOrigins.move(from, to);
    const QSignalBlocker blocker(m_listF);
    m_listF->insertItem(to, m_listF->takeItem(from));
    m_listF->setCurrentRow(to);
    showSelectedName();
    UpdateListButtons();
}

// Turns a viewport y into a row, taking every row as tall as row 0: rows 18 high, first visible
// row 5 and y 40 give 40 / 18 + 5 = 7, clamped to the last row. The qMax(1, …) avoids dividing by
// zero when the list is empty.
int TFormSetup::dropRow(int y) const
{
    const int rowHeight = qMax(1, m_listF->sizeHintForRow(0));
    const QModelIndex top = m_listF->indexAt(QPoint(0, 0));
    const int row = y / rowHeight + (top.isValid() ? top.row() : 0);
    return qBound(0, row, qMax(0, m_listF->count() - 1));
}

bool TFormSetup::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a placeholder sample chooses its style, as one on the radio button above it.
    const int style = m_noImageSamples.indexOf(qobject_cast<QLabel *>(watched));
    // Only a left-button release on a sample counts, and the event is consumed.
    if (style >= 0 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_noImageKinds[style]->click();
        return true;
    }
    if (m_listF && watched == m_listF->viewport() && listDragEvent(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Rows are moved by dragging them within the list; drops from elsewhere are refused.
bool TFormSetup::listDragEvent(QEvent *event)
{
    // Press records the row, a move past the drag distance starts the drag, and a drop moves the
    // row through MoveEntry. Only drags from this list in this format are accepted.
    static const QString RowMime = u"application/x-pictora-setup-row"_s;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressPos = mouse->position().toPoint();
        m_dragFrom = m_listF->indexAt(m_pressPos).row();
        // A drag can start only with the left button on a real row; a press below the rows gives
        // -1.
        m_pressed = mouse->button() == Qt::LeftButton && m_dragFrom >= 0;
        // Returning false lets the list still handle the press and select the row.
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // The rows are low: the selection must not follow the pointer before the drag starts,
        // or the neighbour would be the row dragged.
        if ((mouse->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return true;
        // Disarmed before exec, so moves during the drag loop do not start another drag.
        m_pressed = false;
        auto *drag = new QDrag(m_listF);
        auto *data = new QMimeData;
        data->setData(RowMime, QByteArray::number(m_dragFrom));
        drag->setMimeData(data);
        // exec returns only when the drag ends, after the drop has already moved the row.
        drag->exec(Qt::MoveAction);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->source() == m_listF && drag->mimeData()->hasFormat(RowMime))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Consumed either way, so the list never handles these drags itself.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // A foreign drop is consumed without being accepted.
        if (drop->source() != m_listF || !drop->mimeData()->hasFormat(RowMime))
            return true;
        drop->acceptProposedAction();
        const int row = dropRow(drop->position().toPoint().y());
        // Dropping on the same row moves nothing, but the name field is still refreshed.
        if (row != m_dragFrom)
            MoveEntry(m_dragFrom, row);
        showSelectedName();
        return true;
    }
    default:
        return false;
    }
}

}  // namespace Pictora
