// TFormMain: the views of the card grid, the scale, and the history of views.
#include "gui/mainwindow/unitmain.h"

#include "core/catalogue/cardname.h"
#include "core/views/rarityfilter.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/paneltop.h"
#include "gui/navbar/navbar.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

void TFormMain::showCurrentView()
{
    // A caption that names no set (none stored, too) shows the catalogue's first set, which is
    // the first item of the first group; so does a user set view when there are no user sets.
    const Settings &s = m_session.settings();
    if (s.ViewKind == ViewGame)
        showGame(s.LastGameIndex);
    else if (s.ViewKind == ViewCollection)
        showCollection(s.FavoriteIndex, true);
    else if (s.ViewKind == ViewUserSet && !m_session.userSets().isEmpty())
        showUserSet(s.UserSetIndex, true);
    else
        showSet(s.LastCollection, true);
}

void TFormMain::showSet(const QString &caption, bool force)
{
    if (!force && isSetShown(caption))
        return;
    ViewBuilder builder(m_session, m_session.fileResolver());
    showView(builder.setView(caption));
}

bool TFormMain::isSetShown(const QString &caption) const
{
    const Settings &s = m_session.settings();
    return s.ViewKind == ViewSet && s.LastCollection == caption && m_cardGrid->view().kind == ViewSet;
}

void TFormMain::showGame(const QString &gameId)
{
    ViewBuilder builder(m_session, m_session.fileResolver());
    showView(builder.gameView(gameId));
}

void TFormMain::showView(ViewContent view)
{
    Settings &s = m_session.settings();
    m_navBar->setCurrentSet(view.kind == ViewSet ? view.setIndex : -1);
    m_navBar->setCurrentUserSet(view.kind == ViewUserSet ? view.key.toInt() : -1);
    if (view.kind == ViewUserSet)
        s.UserSetIndex = view.key.toInt();
    s.ViewKind = view.kind;
    if (view.kind == ViewSet)
        s.LastCollection = view.key;
    else if (view.kind == ViewGame)
        s.LastGameIndex = view.key;
    else if (view.kind == ViewCollection)
        s.FavoriteIndex = view.key.toInt();
    m_viewName = view.name;
    applyGridLook();  // setView lays the new slots out
    m_cardGrid->setView(std::move(view));
    updateTitle();
}

void TFormMain::updateTitle()
{
    if (m_viewName.isNull() && m_cardGrid->slotCount() == 0) {
        setWindowTitle(QString::fromUtf16(Caption));
        return;
    }
    setWindowTitle(ViewBuilder::title(m_viewName, m_cardGrid->loadedCount(), m_cardGrid->slotCount()));
}

void TFormMain::relayoutGrid()
{
    applyGridLook();
    m_cardGrid->relayout();
}

void TFormMain::applyGridLook()
{
    const Settings &s = m_session.settings();
    CardGrid::Look look;
    look.step = s.Scale;
    look.hSpacing = s.HSpacing;
    look.vSpacing = s.VSpacing;
    look.fitWidth = s.FitWidth;
    look.filterMask = RarityFilter::sanitize(s.Filter);
    look.showHints = s.ShowCardHint;
    look.scrollByRow = s.ScrollByRow;
    look.placeholderStyle = s.NoImageKind;
    m_cardGrid->setLook(look);
}

void TFormMain::applyScale(int step)
{
    step = qBound(0, step, Settings::MaxScale);
    m_panelTop->showScale(step);
    if (step == m_session.settings().Scale)
        return;
    m_session.settings().Scale = step;
    relayoutGrid();
}

THistoryItem TFormMain::currentHistoryItem() const
{
    const Settings &s = m_session.settings();
    THistoryItem item;
    item.viewKind = s.ViewKind;
    item.scrollPosition = m_scrollBox->verticalScrollBar()->value();
    item.scaleStep = s.Scale;
    switch (s.ViewKind) {
    case ViewGame:
        item.key = s.LastGameIndex;
        break;
    case ViewCollection:
        item.key = QString::number(s.FavoriteIndex);
        break;
    case ViewUserSet:
        item.key = QString::number(s.UserSetIndex);
        break;
    default:
        item.key = s.LastCollection;
        break;
    }
    return item;
}

void TFormMain::recordCurrentView()
{
    m_history.record(currentHistoryItem());
    updateHistoryButtons();
}

void TFormMain::updateHistoryButtons()
{
    m_actions.setHistoryEnabled(m_history.canGoBack(), m_history.canGoForward());
}

void TFormMain::ButtonBackwardClick()
{
    if (m_history.canGoBack())
        restore(m_history.back(currentHistoryItem()));
}

void TFormMain::ButtonForwardClick()
{
    if (m_history.canGoForward())
        restore(m_history.forward());
}

void TFormMain::restore(const THistoryItem &entry)
{
    updateHistoryButtons();
    m_session.settings().Scale = qBound(0, entry.scaleStep, Settings::MaxScale);
    m_panelTop->showScale(m_session.settings().Scale);
    if (entry.viewKind == ViewGame)
        showGame(entry.key);
    else if (entry.viewKind == ViewCollection)
        showCollection(entry.key.toInt());
    else if (entry.viewKind == ViewUserSet && !m_session.userSets().isEmpty())
        showUserSet(entry.key.toInt());
    else
        showSet(entry.key);
    relayoutGrid();
    m_scrollBox->verticalScrollBar()->setValue(entry.scrollPosition);
}

void TFormMain::navBarSetClicked(int setIndex)
{
    const QString caption = m_session.catalogue().setCaption(setIndex);
    if (isSetShown(caption))
        return;
    recordCurrentView();
    showSet(caption);
}

void TFormMain::cardDoubleClicked(int index)
{
    if (collectionCardDoubleClicked(index))
        return;
    if (!m_session.settings().GoDblClick || index < 0 || index >= m_cardGrid->slotCount())
        return;
    const CardSlot slot = m_cardGrid->view().cards.at(index);
    if (slot.source < 0 || slot.role == SlotRole::UserPicture || slot.role == SlotRole::UserSetPicture)
        return;  // a card the user lacks goes nowhere
    const int kind = m_cardGrid->view().kind;
    // The jump waits until the double-click has been handled, so the clicked grid outlives it.
    QMetaObject::invokeMethod(
        this,
        [this, slot, kind] {
            recordCurrentView();
            if (kind == ViewGame)
                showSet(slot.hint.section(u'\r', 0, 0));
            else
                showGame(GameIdOf(slot.cardName));
        },
        Qt::QueuedConnection);
}

}  // namespace Pictora
