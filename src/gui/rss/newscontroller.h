#pragma once

#include <QObject>
#include <memory>

class QAction;
class QMenu;
class QStatusBar;
class QToolButton;
class QWidget;

namespace Pictora {

class FeedSource;
class Session;

// The news feeds: the feed menu (BarPopupMenuRSS) with the database's channels, the RSS icon of
// the status bar that opens it, and the feed window of the channel chosen.
class NewsController : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget *window = nullptr;  // the menu's and the feed window's parent
        QStatusBar *statusBar = nullptr;
        QWidget *counts = nullptr;  // the counts panel, which the icon stands before
    };

    NewsController(Session &session, const Parts &parts, QObject *parent = nullptr);
    ~NewsController() override;

    // The card database is loaded: one menu entry per channel.
    void fillMenu();
    // The icon follows ShowRSS; there is none without channels.
    void applyIcon();
    // Key N: 100 pixels left of and 80 above the centre of the window's outer frame.
    void popupMenu();
    // The network the feed window downloads through; without one it cannot connect.
    void setFeedSource(std::unique_ptr<FeedSource> source);

private:
    void openFeed(QAction *entry);

    Session &m_session;
    Parts m_parts;
    QMenu *m_menu = nullptr;
    QToolButton *m_icon = nullptr;
    std::unique_ptr<FeedSource> m_feedSource;
};

}  // namespace Pictora
