/*
 * Checks the main window's news feeds: the status-bar icon, the feed menu and key N. start()
 * writes a demo folder without a collection, with ShowRSS, UseProxy and a proxy address in its
 * ini, and shows the window. iconPanel changes the setting through the session and applyRssIcon.
 * menuOpensFeedWindow triggers a menu entry and reads the feed window through the watcher's
 * inspect hook. keyOpensMenu checks where N places the menu.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "core/session/inifile.h"
#include "demo/demodata.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/rss/tformrss.h"

#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The news feeds of the main window: the RSS icon of the status bar, the feed menu and key N.
class TestMainRss : public QObject
{
    Q_OBJECT

private slots:
    void iconPanel_data();
    void iconPanel();
    void menuOpensFeedWindow_data();
    void menuOpensFeedWindow();
    void keyOpensMenu();

private:
    // A failed folder write ends the whole run, unlike a warning.
    std::unique_ptr<TFormMain> start(bool showRss, bool useProxy = false);

    QTemporaryDir m_root;
    int m_folders = 0;
};

std::unique_ptr<TFormMain> TestMainRss::start(bool showRss, bool useProxy)
{
    const QString dir = m_root.filePath(u"collection%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    options.writeCollection = false;
    const auto edit = [&](IniFile &ini) {
        ini.writeBool(u"Setup"_s, u"ShowRSS"_s, showRss);
        ini.writeBool(u"Setup"_s, u"UseProxy"_s, useProxy);
        // The address is written in every case, so only UseProxy decides whether the feed window
        // gets it.
        ini.writeString(u"Setup"_s, u"ProxyAddress"_s, u"127.0.0.1:3128"_s);
    };
    QString error;
    if (!TestSupport::writeDemoFolder(dir, options, TestSupport::quietStart, edit, &error))
        qFatal("%s", qPrintable(error));
    auto form = std::make_unique<TFormMain>(dir);
    form->show();
    return form;
}

void TestMainRss::iconPanel_data()
{
    QTest::addColumn<bool>("showRss");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

// The icon stands before the counts while ShowRSS is on, and goes when it is switched off.
void TestMainRss::iconPanel()
{
    QFETCH(bool, showRss);
    auto form = start(showRss);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    auto *counts = form->findChild<StatusCountsLabel *>(u"StatusBarText"_s);
    QVERIFY(counts);
    // On, off, on again (or the reverse) checks both a button made anew and one removed.
    for (bool on : {showRss, !showRss, showRss}) {
        form->session().settings().ShowRSS = on;
        form->applyRssIcon();
        // Looked up on every pass because the button exists only while ShowRSS is on.
        auto *icon = form->findChild<QToolButton *>(u"PanelRSS"_s);
        QCOMPARE(icon != nullptr, on);
        QVERIFY(counts->isVisible());
        if (on) {
            QCOMPARE(icon->minimumWidth(), 16);
            QCOMPARE(icon->parentWidget(), form->statusBar());
            QTRY_VERIFY(icon->isVisible());
            // The icon ends left of where the counts begin.
            QTRY_VERIFY(icon->geometry().right() < counts->geometry().left());
            QVERIFY(form->statusBar()->rect().contains(counts->geometry()));
        }
    }
}

void TestMainRss::menuOpensFeedWindow_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("useProxy");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("openPane");
    QTest::addColumn<QString>("proxy");
    QTest::newRow("news, pane") << 0 << false << u"RSS - Новости Zenith Play"_s
                                << u"https://zenithplay.example/news.rss"_s << true << QString();
    QTest::newRow("forum, proxy") << 1 << true << u"RSS - Форум: обмен картами"_s
                                  << u"https://zenithplay.example/forum.rss"_s << false << u"127.0.0.1:3128"_s;
}

void TestMainRss::menuOpensFeedWindow()
{
    QFETCH(int, entry);
    QFETCH(bool, useProxy);
    QFETCH(QString, caption);
    QFETCH(QString, url);
    QFETCH(bool, openPane);
    QFETCH(QString, proxy);
    auto form = start(true, useProxy);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // Made after start-up, so seen holds only what the menu entry opens.
    ModalWatcher watcher;
    QString seenUrl, seenProxy;
    // Starts opposite to the expected value, so the check fails if no feed window was seen.
    bool seenPane = !openPane;
    watcher.inspect = [&](QWidget *modal) {
        if (auto *rss = qobject_cast<TFormRSS *>(modal)) {
            seenUrl = rss->feedUrl();
            seenProxy = rss->feedProxy();
            seenPane = rss->opensDescriptionPane();
        }
    };
    auto *menu = form->findChild<QMenu *>(u"BarPopupMenuRSS"_s);
    // The entry index picks the feed: 0 the news, 1 the forum.
    menu->actions().at(entry)->trigger();
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().objectName, u"TFormRSS"_s);
    QCOMPARE(watcher.seen.first().caption, caption);
    QCOMPARE(seenUrl, url);
    QCOMPARE(seenPane, openPane);
    // An empty proxy is expected when UseProxy is off.
    QCOMPARE(seenProxy, proxy);
}

void TestMainRss::keyOpensMenu()
{
    auto form = start(true);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    auto *menu = form->findChild<QMenu *>(u"BarPopupMenuRSS"_s);
    QTest::keyClick(form.get(), Qt::Key_N);
    QTRY_VERIFY(menu->isVisible());
    const QRect frame = form->frameGeometry();
    // Frame centre less 100 and 80, e.g. a frame at (0, 0) sized 800×600 gives (300, 220).
    const QPoint expected(frame.left() + frame.width() / 2 - 100, frame.top() + frame.height() / 2 - 80);
    // The menu fits on the screen unless the window is near its edge.
    if (form->screen()->availableGeometry().contains(QRect(expected, menu->size())))
        QCOMPARE(menu->pos(), expected);
    // Hidden so the popup does not outlive the test.
    menu->hide();
}

QTEST_MAIN(TestMainRss)
#include "tst_mainrss.moc"
