#include "common/modalwatcher.h"
#include "core/feeds/feedsource.h"
#include "core/session/inifile.h"
#include "gui/common/controllerparts.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/rss/newscontroller.h"
#include "gui/rss/tformrss.h"

#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The news feeds' controller on its own: the feed menu from the database's channels, the status
// bar's icon following ShowRSS, and the feed window of a chosen channel with the controller's
// network.
class TestNewsController : public QObject
{
    Q_OBJECT

private slots:
    void menuFromChannels();
    void iconFollowsShowRss();
    void noIconWithoutChannels();
    void feedWindow_data();
    void feedWindow();
};

namespace {

// A network that hands every feed the same one-item document and remembers what it was asked.
class FakeSource : public FeedSource
{
public:
    QString proxy;
    QString url;

    bool open(const QString &proxyAddress) override
    {
        proxy = proxyAddress;
        return true;
    }
    qint64 contentLength(const QString &) override { return 0; }
    Body fetch(const QString &address, QObject *receiver) override
    {
        url = address;
        QCoreApplication::postEvent(receiver, new QEvent(FeedDoneEvent));
        QCoreApplication::sendPostedEvents(receiver);
        return {"<rss version=\"2.0\"><channel><title>T</title><item><title>Одна</title></item></channel></rss>",
                false, {}, {}};
    }
    void close() override { }
};

struct News {
    TestSupport::ControllerParts parts;
    std::unique_ptr<NewsController> controller;

    explicit News(bool showRss = true, bool useProxy = false)
        : parts([=](IniFile &ini) {
              ini.writeBool(u"Setup"_s, u"ShowRSS"_s, showRss);
              ini.writeBool(u"Setup"_s, u"UseProxy"_s, useProxy);
              ini.writeString(u"Setup"_s, u"ProxyAddress"_s, u"127.0.0.1:3128"_s);
          },
                false)
    {
        if (parts.ready())
            controller = std::make_unique<NewsController>(
                parts.session, NewsController::Parts{&parts.window, parts.statusBar, parts.statusBar->counts()});
    }
    QMenu *menu() const { return parts.window.findChild<QMenu *>(u"BarPopupMenuRSS"_s); }
    QToolButton *icon() const { return parts.statusBar->findChild<QToolButton *>(u"PanelRSS"_s); }
};

QStringList texts(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names << action->text();
    return names;
}

}  // namespace

// One entry per channel, in the database's order; filled again it holds them once.
void TestNewsController::menuFromChannels()
{
    News news;
    QVERIFY2(news.parts.ready(), qPrintable(news.parts.error()));
    const QStringList captions = news.parts.session.catalogue().rssCaptions;
    QVERIFY(captions.size() >= 2);
    QVERIFY(news.menu());
    QVERIFY(news.menu()->isEmpty());
    news.controller->fillMenu();
    news.controller->fillMenu();
    QCOMPARE(texts(news.menu()), captions);
}

// The icon stands in the status bar exactly while ShowRSS is on, before the counts, which stay.
void TestNewsController::iconFollowsShowRss()
{
    News news(false);
    QVERIFY2(news.parts.ready(), qPrintable(news.parts.error()));
    news.parts.window.show();
    QWidget *counts = news.parts.statusBar->counts();
    for (bool on : {false, true, true, false, true}) {
        news.parts.session.settings().ShowRSS = on;
        news.controller->applyIcon();
        QCOMPARE(news.icon() != nullptr, on);
        QVERIFY(counts->isVisible());
        if (on) {
            QTRY_VERIFY(news.icon()->isVisible());
            QTRY_VERIFY(news.icon()->geometry().right() < counts->geometry().left());
            QCOMPARE(news.parts.statusBar->findChildren<QToolButton *>(u"PanelRSS"_s).size(), 1);
        }
    }
}

// A database without channels has no feeds to offer: no icon, whatever ShowRSS says.
void TestNewsController::noIconWithoutChannels()
{
    News news(true);
    QVERIFY2(news.parts.ready(), qPrintable(news.parts.error()));
    news.parts.session.catalogue().rssChannels.clear();
    news.parts.session.catalogue().rssCaptions.clear();
    news.controller->fillMenu();
    news.controller->applyIcon();
    QVERIFY(!news.icon());
    QVERIFY(news.menu()->isEmpty());
    // Key N on an empty menu shows nothing.
    news.controller->popupMenu();
    QVERIFY(!news.menu()->isVisible());
}

void TestNewsController::feedWindow_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("useProxy");
    QTest::newRow("first, direct") << 0 << false;
    QTest::newRow("second, proxy") << 1 << true;
}

// The chosen entry's channel is loaded in a feed window over the main window, through the network
// the controller was given, by the proxy when the settings ask for one.
void TestNewsController::feedWindow()
{
    QFETCH(int, entry);
    QFETCH(bool, useProxy);
    News news(true, useProxy);
    QVERIFY2(news.parts.ready(), qPrintable(news.parts.error()));
    auto source = std::make_unique<FakeSource>();
    FakeSource *network = source.get();
    news.controller->setFeedSource(std::move(source));
    news.controller->fillMenu();
    const Catalogue &catalogue = news.parts.session.catalogue();
    const QString channel = catalogue.rssChannels.at(entry);
    int items = -1;
    QWidget *parent = nullptr;
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget *modal) {
        if (auto *rss = qobject_cast<TFormRSS *>(modal)) {
            parent = rss->parentWidget();
            rss->loadFeed();
            items = rss->findChild<QListWidget *>(u"ListBoxTitle"_s)->count();
        }
    };
    news.menu()->actions().at(entry)->trigger();
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"RSS - "_s + catalogue.rssCaptions.at(entry));
    QCOMPARE(parent, &news.parts.window);
    QCOMPARE(network->url, channel.section(u'=', 1));
    QCOMPARE(network->proxy, useProxy ? u"127.0.0.1:3128"_s : QString());
    QCOMPARE(items, 1);
}

QTEST_MAIN(TestNewsController)
#include "tst_newscontroller.moc"
