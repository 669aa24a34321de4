// The news feeds of the main window: the RSS icon of the status bar, the feed menu and the feed
// window it opens.
#include "gui/mainwindow/unitmain.h"

#include "core/feeds/feedsource.h"
#include "core/files/textcodec.h"
#include "core/net/netfeedsource.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/rss/tformrss.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int RssIconSide = 16;

// The feed symbol: a dot and two quarter rings, white on orange.
QIcon rssIcon()
{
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

void TFormMain::setFeedSource(std::unique_ptr<FeedSource> source)
{
    m_feedSource = std::move(source);
}

void TFormMain::connectRss()
{
    m_feedSource = std::make_unique<NetFeedSource>();
    connect(m_menuRss, &QMenu::triggered, this, &TFormMain::NRSSClick);
}

// The icon panel stands before the counts while it is shown, so the counts are the status bar's
// third panel then and its second otherwise.
void TFormMain::applyRssIcon()
{
    if (m_session.catalogue().rssChannels.isEmpty())
        return;
    const bool show = m_session.settings().ShowRSS;
    if (show && !m_rssIcon) {
        m_rssIcon = new QToolButton(statusBar());
        m_rssIcon->setObjectName(u"PanelRSS"_s);
        m_rssIcon->setAutoRaise(true);
        m_rssIcon->setIcon(rssIcon());
        m_rssIcon->setIconSize(QSize(RssIconSide, RssIconSide));
        m_rssIcon->setMinimumWidth(RssIconSide);
        m_rssIcon->setFixedSize(RssIconSide, RssIconSide);
        m_rssIcon->setFocusPolicy(Qt::NoFocus);
        connect(m_rssIcon, &QToolButton::clicked, this, [this] { m_menuRss->popup(QCursor::pos()); });
        statusBar()->insertWidget(1, m_rssIcon);
        m_rssIcon->show();
    } else if (!show && m_rssIcon) {
        m_rssIcon->hide();
        // QStatusBar::removeWidget of this Qt hides the panel that moves into the removed one's
        // place instead of the removed one; the counts keep their state.
        const bool countsHidden = m_statusText->isHidden();
        statusBar()->removeWidget(m_rssIcon);
        m_statusText->setHidden(countsHidden);
        delete m_rssIcon;
        m_rssIcon = nullptr;
    }
}

// Key N: 100 pixels left of and 80 above the centre of the window's outer frame.
void TFormMain::popupRssMenu()
{
    if (m_menuRss->isEmpty())
        return;
    const QRect frame = frameGeometry();
    m_menuRss->popup(QPoint(frame.left() + frame.width() / 2 - 100, frame.top() + frame.height() / 2 - 80));
}

void TFormMain::NRSSClick(QAction *entry)
{
    const Catalogue &catalogue = m_session.catalogue();
    const int index = entry->data().toInt();
    if (index < 0 || index >= catalogue.rssChannels.size())
        return;
    // An entry is the pane flag, "=", and the address.
    const QString &channel = catalogue.rssChannels.at(index);
    const Settings &s = m_session.settings();
    TFormRSS form(this);
    form.setFeed(catalogue.rssCaptions.value(index), Text::valueOf(channel), Text::nameOf(channel) == u"1"_s,
                 s.UseProxy ? s.ProxyAddress : QString());
    form.setFeedSource(m_feedSource.get());
    centreOverWindow(&form);
    form.exec();
}

}  // namespace Pictora
