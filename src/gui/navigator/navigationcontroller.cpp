/*
 * Decides which view the card grid shows and keeps the main actions, top panel, navigation bar,
 * history and session settings in step with it. Requests go through open, which skips a view
 * already on screen, records history and then dispatches to showGame, showCollection, showUserSet
 * or showSet. Each of these builds a ViewContent with ViewBuilder and passes it to showView.
 * showView writes the view's kind and key into the settings, marks the bar's current item, applies
 * the grid look and hands the content to the grid. Since isShown, showCurrentView and the history
 * entries all read the view back from the settings, those fields must stay in step with the grid.
 */
#include "gui/navigator/navigationcontroller.h"

#include "core/catalogue/cardname.h"
#include "core/files/paths.h"
#include "core/session/session.h"
#include "core/session/settingschange.h"
#include "core/session/wincolor.h"
#include "core/views/ownershipfilter.h"
#include "core/views/placeholders.h"
#include "core/views/rarityfilter.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/common/dialogplacement.h"
#include "gui/mainwindow/mainactions.h"
#include "gui/mainwindow/paneltop.h"
#include "gui/navbar/navbar.h"
#include "gui/selectgame/tformselectgame.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

NavigationController::NavigationController(Session &session, const Parts &parts, QObject *parent)
    : QObject(parent), m_session(session), m_parts(parts)
{
    setObjectName(u"NavigationController"_s);
    const MainActions &a = *m_parts.actions;
    connect(a.backward, &QAction::triggered, this, &NavigationController::back);
    connect(a.forward, &QAction::triggered, this, &NavigationController::forward);
    connect(a.selectGame, &QAction::triggered, this, &NavigationController::chooseGame);
    // Both filter actions reset the rarity filter to All.
    for (QAction *all : {a.filter, a.filterAll}) {
        connect(all, &QAction::triggered, this, [this] {
            m_session.settings().Filter = RarityFilter::All;
            showFilter();
        });
    }
    for (int r = 0; r < 3; ++r)
        connect(a.filterRarity[r], &QAction::triggered, this, [this, bit = 1 << r] { filterEntryClicked(bit); });
    for (int o = 0; o < 3; ++o) {
        connect(a.filterOwnership[o], &QAction::triggered, this, [this, o] {
            m_session.settings().OwnershipFilter = o;
            showFilter();
        });
    }
    connect(m_parts.panelTop, &PanelTop::scaleChosen, this, &NavigationController::applyScale);
    connect(m_parts.navBar, &NavBar::setClicked, this, &NavigationController::setClicked);
    connect(m_parts.cardGrid, &CardGrid::loadingFinished, this, &NavigationController::updateTitle);
    connect(m_parts.cardGrid, &CardGrid::slotPressed, this, &NavigationController::slotPressed);
    connect(m_parts.cardGrid, &CardGrid::slotDoubleClicked, this, &NavigationController::cardDoubleClicked);
    applyGridColor();
    m_parts.scrollBox->viewport()->setAutoFillBackground(true);
    // As an application-wide event filter, the controller's eventFilter sees events of every
    // object.
    qApp->installEventFilter(this);
}

void NavigationController::open(const ViewRequest &request)
{
    // The shown-view check comes before recording, so a repeated click on the view on screen adds
    // no history entry. An empty user-set request is likewise dropped before anything is recorded.
    if (!request.force && isShown(request))
        return;
    if (request.kind == ViewUserSet && m_session.userSets().isEmpty())
        return;
    if (request.history == ViewRequest::History::Record)
        recordCurrentView();
    switch (request.kind) {
    case ViewGame:
        showGame(request.key);
        break;
    case ViewCollection:
        showCollection(request.key.toInt(), true);
        break;
    case ViewUserSet:
        showUserSet(request.key.toInt(), true);
        break;
    default:
        showSet(request.key, true);
        break;
    }
}

bool NavigationController::isShown(const ViewRequest &request) const
{
    const Settings &s = m_session.settings();
    // The settings and the grid's own view must both agree on the kind.
    if (s.ViewKind != request.kind || m_parts.cardGrid->view().kind != request.kind)
        return false;
    switch (request.kind) {
    case ViewSet:
        return s.LastCollection == request.key;
    case ViewCollection:
        // Indices are compared after clampIndex, so a request is judged by the index it would
        // really show.
        return s.FavoriteIndex == m_session.favorites().clampIndex(request.key.toInt());
    case ViewUserSet:
        return s.UserSetIndex == m_session.userSets().clampIndex(request.key.toInt());
    // Game views are never reported as shown, so opening one always rebuilds it.
    default:
        return false;
    }
}

void NavigationController::showCurrentView()
{
    const Settings &s = m_session.settings();
    // A user-set view with no user sets left falls back to the set view.
    if (s.ViewKind == ViewGame)
        showGame(s.LastGameIndex);
    else if (s.ViewKind == ViewCollection)
        showCollection(s.FavoriteIndex, true);
    else if (s.ViewKind == ViewUserSet && !m_session.userSets().isEmpty())
        showUserSet(s.UserSetIndex, true);
    else
        showSet(s.LastCollection, true);
}

void NavigationController::rebuildKeepingScroll()
{
    // Rebuilding moves the scroll bar, so its value is saved first and put back afterwards.
    const int scroll = m_parts.scrollBox->verticalScrollBar()->value();
    showCurrentView();
    m_parts.scrollBox->verticalScrollBar()->setValue(scroll);
}

void NavigationController::showSet(const QString &caption, bool force)
{
    if (!force && isShown(ViewRequest::set(caption)))
        return;
    ViewBuilder builder(m_session, m_session.fileResolver());
    showView(builder.setView(caption));
}

void NavigationController::showGame(const QString &gameId)
{
    ViewBuilder builder(m_session, m_session.fileResolver());
    showView(builder.gameView(gameId));
}

void NavigationController::showCollection(int index, bool force)
{
    const Favorites &favorites = m_session.favorites();
    // The clamped index is also stored as the view key, so the settings keep an index that exists.
    index = favorites.clampIndex(index);
    if (!force && isShown(ViewRequest::collection(index)))
        return;
    ViewBuilder builder(m_session, m_session.fileResolver());
    ViewContent view = builder.collectionView(favorites.name(index), favorites.cards(index));
    view.key = QString::number(index);
    showView(std::move(view));
}

void NavigationController::showUserSet(int index, bool force)
{
    UserSets &sets = m_session.userSets();
    // With no user sets, nothing changes, not even the bar's current item.
    if (sets.isEmpty())
        return;
    index = sets.clampIndex(index);
    if (!force && isShown(ViewRequest::userSet(index)))
        return;
    const UserSet &set = sets.sets.at(index);
    ViewBuilder builder(m_session, m_session.fileResolver());
    showView(builder.userSetView(index, set.name, set.paths));
}

void NavigationController::showView(ViewContent view)
{
    Settings &s = m_session.settings();
    // Only the marker matching the view's kind keeps an index, and the other is cleared to -1.
    m_parts.navBar->setCurrentSet(view.kind == ViewSet ? view.setIndex : -1);
    m_parts.navBar->setCurrentUserSet(view.kind == ViewUserSet ? view.key.toInt() : -1);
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
    // Kind and key are copied before the content is moved into the grid.
    const int kind = view.kind;
    const QString key = view.key;
    applyGridLook();  // setView lays the new slots out
    m_parts.cardGrid->setView(std::move(view));
    updateTitle();
    emit viewShown(kind, key);
}

void NavigationController::updateTitle()
{
    const CardGrid *grid = m_parts.cardGrid;
    // A view with a null name and no slots gives an empty title. Because loadingFinished also
    // calls this, the loaded count in the title follows the loading.
    if (m_viewName.isNull() && grid->slotCount() == 0) {
        emit titleChanged(QString());
        return;
    }
    emit titleChanged(ViewBuilder::title(m_viewName, grid->loadedCount(), grid->slotCount()));
}

void NavigationController::relayoutGrid()
{
    applyGridLook();
    m_parts.cardGrid->relayout();
}

void NavigationController::applyGridLook()
{
    const Settings &s = m_session.settings();
    CardGrid::Look look;
    look.step = s.Scale;
    look.hSpacing = s.HSpacing;
    look.vSpacing = s.VSpacing;
    look.fitWidth = s.FitWidth;
    // Stored filter values are passed through sanitize before they reach the grid.
    look.filterMask = RarityFilter::sanitize(s.Filter);
    look.ownership = OwnershipFilter::sanitize(s.OwnershipFilter);
    look.showHints = s.ShowCardHint;
    look.scrollByRow = s.ScrollByRow;
    look.placeholderStyle = s.NoImageKind;
    m_parts.cardGrid->setLook(look);
}

void NavigationController::applyGridColor()
{
    QWidget *viewport = m_parts.scrollBox->viewport();
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Window, WinColor::toQColor(m_session.settings().ColorMain));
    viewport->setPalette(palette);
}

void NavigationController::applyScale(int step)
{
    // The clamped step is always shown on the top panel, but the grid is relaid only when the step
    // really changes.
    step = qBound(0, step, Settings::MaxScale);
    m_parts.panelTop->showScale(step);
    if (step == m_session.settings().Scale)
        return;
    m_session.settings().Scale = step;
    relayoutGrid();
}

void NavigationController::showFilter()
{
    m_parts.actions->showFilter(RarityFilter::sanitize(m_session.settings().Filter));
    m_parts.actions->showOwnership(OwnershipFilter::sanitize(m_session.settings().OwnershipFilter));
    relayoutGrid();
}

void NavigationController::filterEntryClicked(int bit)
{
    Settings &s = m_session.settings();
    // Flips one rarity bit of the sanitized mask, then refreshes the actions and the grid.
    s.Filter = RarityFilter::toggle(RarityFilter::sanitize(s.Filter), bit);
    showFilter();
}

THistoryItem NavigationController::currentHistoryItem() const
{
    const Settings &s = m_session.settings();
    THistoryItem item;
    item.viewKind = s.ViewKind;
    // The scroll position and scale are saved with the view key, so going back restores what was
    // on screen, not just which view.
    item.scrollPosition = m_parts.scrollBox->verticalScrollBar()->value();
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

void NavigationController::recordCurrentView()
{
    m_history.record(currentHistoryItem());
    updateHistoryButtons();
}

void NavigationController::updateHistoryButtons()
{
    m_parts.actions->setHistoryEnabled(m_history.canGoBack(), m_history.canGoForward());
}

void NavigationController::back()
{
    // The view being left is handed to m_history.back along with the step.
    if (m_history.canGoBack())
        restore(m_history.back(currentHistoryItem()));
}

void NavigationController::forward()
{
    if (m_history.canGoForward())
        restore(m_history.forward());
}

void NavigationController::restore(const THistoryItem &entry)
{
    updateHistoryButtons();
    // The scale is set before the view is shown, so the view is laid out at the entry's scale.
    m_session.settings().Scale = qBound(0, entry.scaleStep, Settings::MaxScale);
    m_parts.panelTop->showScale(m_session.settings().Scale);
    if (entry.viewKind == ViewGame)
        showGame(entry.key);
    else if (entry.viewKind == ViewCollection)
        showCollection(entry.key.toInt());
    else if (entry.viewKind == ViewUserSet && !m_session.userSets().isEmpty())
        showUserSet(entry.key.toInt());
    else
        showSet(entry.key);
    relayoutGrid();
    // The scroll value is set last, after the relayout has fixed the scroll range.
    m_parts.scrollBox->verticalScrollBar()->setValue(entry.scrollPosition);
}

void NavigationController::setClicked(int setIndex)
{
    // The bar reports catalogue set indices, while views are opened by caption.
    open(ViewRequest::set(m_session.catalogue().setCaption(setIndex)));
}

void NavigationController::chooseGame()
{
    // The game dialog is not offered while a scan runs.
    if (m_session.scanRunning())
        return;
    Settings &s = m_session.settings();
    TFormSelectGame dialog(m_session.catalogue().gameList, m_parts.window);
    dialog.setFilter(s.SelectGameFilter, s.ShowFilter);
    centreOver(&dialog, m_parts.window);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The filter is remembered whatever the user answered.
    s.SelectGameFilter = dialog.filterText();
    s.ShowFilter = dialog.filterShown();
    const QString gameId = chosen ? dialog.chosenGameId() : QString();
    if (!gameId.isEmpty())
        open(ViewRequest::game(gameId));
}

void NavigationController::slotPressed(int, Qt::MouseButton, Qt::KeyboardModifiers modifiers)
{
    // The Ctrl state is remembered from the press so that the following double-click can read it.
    m_ctrlPressed = modifiers & Qt::ControlModifier;
}

// A card of a set view goes to its game, a card of a game view to its set. Ctrl with the
// double-click in a collection removes the card instead (the collections' part), and a card the
// user lacks goes nowhere.
void NavigationController::cardDoubleClicked(int index)
{
    const ViewContent &view = m_parts.cardGrid->view();
    if (view.kind == ViewCollection && m_ctrlPressed)
        return;
    if (!m_session.settings().GoDblClick || index < 0 || index >= m_parts.cardGrid->slotCount())
        return;
    const CardSlot slot = view.cards.at(index);
    // A slot with no source, or holding a user picture, leads nowhere.
    if (slot.source < 0 || slot.role == SlotRole::UserPicture || slot.role == SlotRole::UserSetPicture)
        return;
    // In a game view the target set is named by the hint's first line, the text before the first
    // carriage return. Other views go to the game derived from the card name.
    const ViewRequest target = view.kind == ViewGame ? ViewRequest::set(slot.hint.section(u'\r', 0, 0))
                                                     : ViewRequest::game(GameIdOf(slot.cardName));
    // The jump waits until the double-click has been handled, so the clicked grid outlives it.
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            // The view being left is recorded here, and the reopen skips history and the
            // shown-view check.
            recordCurrentView();
            ViewRequest shown = target;
            shown.history = ViewRequest::History::Skip;
            shown.force = true;
            open(shown);
        },
        Qt::QueuedConnection);
}

void NavigationController::applySettings(const SettingsChange &change)
{
    const Settings &s = m_session.settings();
    if (change.has(&Settings::ColorMain))
        applyGridColor();
    // An emptied field leaves the own style with no pictures, not the previous pack's.
    if (change.hasAny(&Settings::NoImageKind, &Settings::NoImage) && s.NoImageKind == 3)
        m_parts.placeholders->loadPack(s.NoImage.isEmpty() ? QString()
                                                            : m_session.filePath(Paths::fromDisk(s.NoImage)));
    const bool byGameChanged = change.has(&Settings::ShowUserCardByGame);
    const bool fileNameChanged = change.has(&Settings::AddFileNameToHint);
    // The lists were replaced: the collection or user set on screen is followed through renames
    // and moves; deleted, the one that took its name is shown, else the first.
    auto follow = [this](const QList<int> &origins, int shown, const QStringList &names) {
        const int moved = int(origins.indexOf(shown));
        return moved >= 0 ? moved : qMax(0, int(names.indexOf(m_viewName)));
    };
    if (s.ViewKind == ViewCollection && change.listsReplaced) {
        QStringList names;
        for (const FavoriteCollection &c : m_session.favorites().collections())
            names.append(c.name);
        showCollection(follow(change.collectionOrigins, s.FavoriteIndex, names), true);
    } else if (s.ViewKind == ViewUserSet && change.listsReplaced && !m_session.userSets().isEmpty()) {
        QStringList names;
        for (const UserSet &set : std::as_const(m_session.userSets().sets))
            names.append(set.name);
        showUserSet(follow(change.userSetOrigins, s.UserSetIndex, names), true);
    } else if (s.ViewKind == ViewUserSet && change.listsReplaced) {
        // Nothing of my sets is left to show: the catalogue's first set when the first group has
        // sets, else the first collection.
        if (m_parts.navBar->groupCount() >= 2 && m_parts.navBar->itemCount(0) > 0)
            showSet(QString(), true);
        else
            showCollection(0, true);
    } else if (s.ViewKind == ViewGame && (byGameChanged || fileNameChanged)) {
        showGame(s.LastGameIndex);
    } else if (s.ViewKind == ViewSet && fileNameChanged) {
        // A set view only needs its hints rebuilt, and keeps its scroll position.
        rebuildKeepingScroll();
    } else {
        // Any other change only needs the grid look reapplied and a relayout.
        relayoutGrid();
    }
}

}  // namespace Pictora
