/*
 * Fills a menu with the catalogue's rssCaptions, each action storing its index into the parallel
 * rssChannels list; choosing an action opens a modal TFormRSS for that channel through the
 * controller's feed source. applyIcon adds or removes a status bar button according to the ShowRSS
 * setting, and that button pops up the same menu at the cursor. fillMenu has to be called again
 * whenever the catalogue changes, since the menu keeps the old captions and indices otherwise.
 */
#include "gui/rss/newscontroller.h"

#include "core/feeds/feedsource.h"
#include "core/files/textcodec.h"
#include "core/net/netfeedsource.h"
#include "core/session/session.h"
#include "gui/common/dialogplacement.h"
#include "gui/common/menuitems.h"
#include "gui/rss/tformrss.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int RssIconSide = 16;

// The feed symbol: a dot and two quarter rings, white on orange.
QIcon rssIcon()
{
    // Both arcs share the dot's centre (4.5, 11.5), with radii 7 and 12; angles are in sixteenths
    // of a degree, so 0 to 90 * 16 draws the upper right quarter.
    QPixmap pixmap(RssIconSide, RssIconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF2, 0x8C, 0x1E));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(4.5, 11.5), 1.6, 1.6);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(QRectF(-2.5, 4.5, 14, 14), 0, 90 * 16);
    painter.drawArc(QRectF(-7.5, -0.5, 24, 24), 0, 90 * 16);
    return QIcon(pixmap);
}

}  // namespace

NewsController::NewsController(Session &session, const Parts &parts, QObject *parent)
    : QObject(parent), m_session(session), m_parts(parts), m_feedSource(std::make_unique<NetFeedSource>())
{
    setObjectName(u"NewsController"_s);
    m_menu = MenuItems::makeMenu(m_parts.window, u"BarPopupMenuRSS"_s);
    connect(m_menu, &QMenu::triggered, this, &NewsController::openFeed);
}

NewsController::~NewsController() = default;

void NewsController::setFeedSource(std::unique_ptr<FeedSource> source)
{
    m_feedSource = std::move(source);
}

void NewsController::fillMenu()
{
    // Clearing first keeps a reload from adding the entries twice; the stored index links an
    // action to its channel.
    m_menu->clear();
    const QStringList &captions = m_session.catalogue().rssCaptions;
    for (int i = 0; i < captions.size(); ++i) {
        QAction *action = m_menu->addAction(captions.at(i));
        action->setData(i);
    }
}

// The icon panel stands before the counts while it is shown, so the counts are the status bar's
// third panel then and its second otherwise.
void NewsController::applyIcon()
{
    // Without channels the icon is neither added nor removed, whatever ShowRSS says.
    if (m_session.catalogue().rssChannels.isEmpty())
        return;
    const bool show = m_session.settings().ShowRSS;
    QStatusBar *bar = m_parts.statusBar;
    if (show && !m_icon) {
        m_icon = new QToolButton(bar);
        m_icon->setObjectName(u"PanelRSS"_s);
        m_icon->setAccessibleName(u"Новости"_s);
        m_icon->setAutoRaise(true);
        m_icon->setIcon(rssIcon());
        m_icon->setIconSize(QSize(RssIconSide, RssIconSide));
        m_icon->setMinimumWidth(RssIconSide);
        m_icon->setFixedSize(RssIconSide, RssIconSide);
        m_icon->setFocusPolicy(Qt::NoFocus);
        connect(m_icon, &QToolButton::clicked, this, [this] { m_menu->popup(QCursor::pos()); });
        bar->insertWidget(1, m_icon);
        m_icon->show();
    } else if (!show && m_icon) {
        m_icon->hide();
        // QStatusBar::removeWidget of this Qt hides the panel that moves into the removed one's
        // place instead of the removed one; the counts keep their state.
        const bool countsHidden = m_parts.counts->isHidden();
        bar->removeWidget(m_icon);
        m_parts.counts->setHidden(countsHidden);
        // The button is deleted only after removeWidget, so the bar keeps no pointer to it.
        delete m_icon;
        m_icon = nullptr;
    }
}

void NewsController::popupMenu()
{
    // An empty menu, as before fillMenu or without channels, is not shown.
    if (m_menu->isEmpty())
        return;
    const QRect frame = m_parts.window->frameGeometry();
    m_menu->popup(QPoint(frame.left() + frame.width() / 2 - 100, frame.top() + frame.height() / 2 - 80));
}

void NewsController::openFeed(QAction *entry)
{
    const Catalogue &catalogue = m_session.catalogue();
    const int index = entry->data().toInt();
    // Stale or foreign action data is ignored.
    if (index < 0 || index >= catalogue.rssChannels.size())
        return;
    // An entry is the pane flag, "=", and the address.
    const QString &channel = catalogue.rssChannels.at(index);
    const Settings &s = m_session.settings();
    TFormRSS form(m_parts.window);
    form.setFeed(catalogue.rssCaptions.value(index), Text::valueOf(channel), Text::nameOf(channel) == u"1"_s,
                 s.UseProxy ? s.ProxyAddress : QString());
    // The controller owns the source and outlives the modal form that borrows it.
    form.setFeedSource(m_feedSource.get());
    centreOver(&form, m_parts.window);
    form.exec();
}

}  // namespace Pictora
