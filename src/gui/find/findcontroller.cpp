/*
 * Connects the tool bar's find field to a drop-down of results. The Ctrl+F action focuses the
 * field, each edit asks the catalogue's index and refills the popup, and an event filter on the
 * field passes arrow, Enter and Escape keys to the popup, so the focus never leaves the field.
 * Choosing an entry, by click or by Enter, hides the popup and requests a view of the game or set;
 * for a card entry it also makes the matching slot of the grid current. The index is built at the
 * first search and dropped by catalogueLoaded, so it always matches the catalogue last read.
 */
#include "gui/find/findcontroller.h"

#include "core/session/session.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/find/findpopup.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

FindController::FindController(Session &session, const Parts &parts, QObject *parent)
    : QObject(parent), m_session(session), m_parts(parts)
{
    setObjectName(u"FindController"_s);
    QLineEdit *field = m_parts.field;
    field->setPlaceholderText(u"Найти (Ctrl+F)"_s);
    field->setToolTip(m_parts.find->toolTip());
    field->setAccessibleName(u"Найти"_s);
    field->setClearButtonEnabled(true);
    // The filter sees the field's keys before the line edit does, which is how fieldKey can take
    // them.
    field->installEventFilter(this);
    // The popup is a child of the window, not of the field, so it can cover the grid below the
    // tool bar; placeUnder maps the field's corner into the window's coordinates.
    m_popup = new FindPopup(m_parts.window);
    connect(m_parts.find, &QAction::triggered, this, &FindController::focusField);
    // Without a card database there is nothing to find.
    connect(m_parts.find, &QAction::changed, field, [this] { m_parts.field->setEnabled(m_parts.find->isEnabled()); });
    connect(field, &QLineEdit::textEdited, this, &FindController::textEdited);
    connect(m_popup, &FindPopup::entryChosen, this, &FindController::choose);
}

void FindController::focusField()
{
    if (!m_parts.field->isEnabled())
        return;
    m_parts.field->setFocus(Qt::ShortcutFocusReason);
    m_parts.field->selectAll();
    // Reopens the list for the text already there, as though it had been typed again.
    if (!m_parts.field->text().trimmed().isEmpty())
        textEdited(m_parts.field->text());
}

void FindController::textEdited(const QString &text)
{
    // Text that gives no words, such as spaces only, closes the list instead of showing "nothing
    // found".
    if (CardFinder::words(text).isEmpty()) {
        hidePopup();
        return;
    }
    // Made at the first search after the catalogue was read, not at every look into the field.
    if (m_finder.isEmpty() && m_session.catalogue().cardCount() > 0)
        m_finder.build(m_session.catalogue());
    const ScanResults &scan = m_session.scanResults();
    // A card counts as owned when the scan results find it (index 0 or more). showResults uses the
    // predicate only while it runs, so capturing scan by reference does not outlive it.
    m_popup->showResults(m_finder.find(text), [&scan](const QString &card) { return scan.FindFoundCard(card) >= 0; });
    m_popup->placeUnder(m_parts.field);
    m_popup->show();
}

void FindController::catalogueLoaded()
{
    // An empty finder makes textEdited build the index again.
    m_finder = CardFinder();
    hidePopup();
}

void FindController::hidePopup()
{
    m_popup->hide();
}

void FindController::choose(const FindEntry &entry)
{
    hidePopup();
    if (entry.kind == FindEntry::Game)
        emit viewRequested(ViewRequest::game(entry.gameId));
    else
        emit viewRequested(ViewRequest::set(m_session.catalogue().setCaption(entry.setIndex)));
    CardGrid *grid = m_parts.cardGrid;
    // Only card entries move within the grid: the first catalogue slot with that card name in the
    // grid's current view becomes current.
    if (entry.kind == FindEntry::Card) {
        const QList<CardSlot> &cards = grid->view().cards;
        for (int i = 0; i < cards.size(); ++i) {
            if (cards.at(i).role == SlotRole::CatalogueCard && cards.at(i).cardName == entry.cardName) {
                grid->setCurrentSlot(i);
                // The filters of the view are the user's: they stay, and the card is named.
                if (grid->slotRect(i).isNull())
                    emit notice(u"Карта %1 скрыта фильтром"_s.arg(entry.cardName));
                break;
            }
        }
    }
    // Taking the focus away from the field also raises its FocusOut, which hides the popup again.
    grid->setFocus(Qt::OtherFocusReason);
}

bool FindController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_parts.field)
        return false;
    switch (event->type()) {
    case QEvent::FocusOut:
        hidePopup();
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys with Ctrl or Alt go on to the line edit and the window, so editing and window
        // shortcuts still work.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return fieldKey(key->key());
        break;
    }
    default:
        break;
    }
    return false;
}

// The keys the field leaves to its drop-down.
bool FindController::fieldKey(int key)
{
    // Read before anything else, because textEdited below may open the popup.
    const bool shown = m_popup->isVisible();
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        // The first arrow or page key only opens the list and does not move in it.
        if (!shown) {
            textEdited(m_parts.field->text());
            return true;
        }
        // A page is one line fewer than the visible rows: with 16 rows shown, Page Down moves 15.
        const int page = FindPopup::MaxRowsShown - 1;
        const int rows = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : key == Qt::Key_PageDown ? page : -page;
        m_popup->moveCurrent(rows);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (!shown)
            textEdited(m_parts.field->text());
        FindEntry entry;
        // Visibility is checked again because textEdited hides the list when the text has no
        // words; Enter is consumed even when nothing is chosen.
        if (m_popup->isVisible() && m_popup->currentEntry(&entry))
            choose(entry);
        return true;
    }
    case Qt::Key_Escape:
        // The first Escape closes the list, the next one goes back to the grid.
        if (shown)
            hidePopup();
        else
            m_parts.cardGrid->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        // Every other key is left to the line edit.
        return false;
    }
}

}  // namespace Pictora
