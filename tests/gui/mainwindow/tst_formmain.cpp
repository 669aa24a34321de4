/*
 * Drives TFormMain on folders inside one temporary root, as a user would: start-up, the tool bar,
 * navigation, dialogs and shutdown. initTestCase writes one demo template without a collection.
 * demoFolder copies that template's database into a fresh numbered folder with the given settings
 * lines, and collectionFolder writes a full demo folder with its cards. start creates the window
 * and shows it only when showAtStart allows. Most tests create a ModalWatcher before start so that
 * start-up dialogs are counted, wait until starting() is false, then act and check widgets,
 * settings or the written settings file.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/collections/usersets.h"
#include "core/session/inifile.h"
#include "demo/demodata.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/common/helpwindow.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QToolTip>
#include <QPointer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The main window frame driven as a user would: start-up, tool bar, messages, shutdown.
class TestFormMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frame();
    void controls_data();
    void controls();
    void aboutBox();
    void missingDatabase();
    void damagedDatabase_data();
    void damagedDatabase();
    void filterMenu();
    void help();
    void splash();
    void shutdownWritesSettings();
    void shutdownWriteFailures();
    void scanAtStartup();
    void rescanKeys();
    void keysBesideMenuEntries();
    void fitsTheScreen();
    void damagedCacheAtStartup();
    void navigateSets();
    void scaleKeysAndFilter();
    void gameViewAndDoubleClick();
    void sideBarLook();
    void navBarMenu();
    void buttonHints_data();
    void buttonHints();
    void buttonFocusVisible_data();
    void buttonFocusVisible();
    void statusCountsWhole();
    void windowBoundsRoundTrip_data();
    void windowBoundsRoundTrip();

private:
    // A program folder with the demo database and a settings file without the splash window.
    QString demoFolder(const QStringList &iniLines = {u"[Setup]"_s, u"ShowSplash=0"_s});
    // Creates the window on the folder and shows it only when showAtStart returns true. With the
    // splash on, the window stays hidden and start-up itself shows it later, as the splash test
    // checks.
    std::unique_ptr<TFormMain> start(const QString &dir);

    // The demo database with its collection folder.
    QString collectionFolder();

    // Holds every folder the run writes. It is deleted together with the test object at the end of
    // the run.
    QTemporaryDir m_root;
    // Path of the template written once in initTestCase. demoFolder copies its database, and
    // damagedDatabase_data reads its archive.
    QString m_demoTemplate;
    // One counter shared by demoFolder and collectionFolder, so no two folders get the same
    // number: run1, collection2, run3 and so on.
    int m_folders = 0;
};

void TestFormMain::initTestCase()
{
    // The template is written without a collection (writeCollection is false), so a window started
    // from it loads no card; this is why frame expects 0/10 in the title.
    m_demoTemplate = m_root.filePath(u"template"_s);
    Demo::Options options;
    options.writeCollection = false;
    QString error;
    QVERIFY2(Demo::write(m_demoTemplate, options, &error), qPrintable(error));
}

QString TestFormMain::demoFolder(const QStringList &iniLines)
{
    const QString dir = m_root.filePath(u"run%1"_s.arg(++m_folders));
    TestSupport::copyDemoDatabase(m_demoTemplate, dir, iniLines);
    return dir;
}

std::unique_ptr<TFormMain> TestFormMain::start(const QString &dir)
{
    auto form = std::make_unique<TFormMain>(dir);
    if (form->showAtStart())
        form->show();
    return form;
}

void TestFormMain::frame()
{
    ModalWatcher watcher;
    // The watcher is created before the window, so any dialog shown during start-up would be
    // counted.
    auto form = start(demoFolder());
    QTRY_VERIFY(!form->starting());
    QVERIFY(watcher.seen.isEmpty());
    // The first set of the first group, without a collection folder: no card loaded.
    QTRY_COMPARE(form->windowTitle(), u"ZP Pictora Viewer - Лесные духи (0/10)"_s);
    // The default size equals the minimum width and is taller than the minimum height.
    QCOMPARE(form->minimumSize(), QSize(734, 300));
    QCOMPARE(form->size(), QSize(734, 555));

    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    QVERIFY(navBar);
    QCOMPARE(navBar->groupCount(), 3);
    QCOMPARE(navBar->groupCaption(0), u"Игры Zenith Play"_s);
    QCOMPARE(navBar->itemCount(0), 4);
    QCOMPARE(navBar->itemCaption(0, 0), u"Лесные духи"_s);
    // The panel may never grow wider than 230 pixels.
    QVERIFY(navBar->maximumWidth() <= 230);

    auto *rss = form->findChild<QMenu *>(u"BarPopupMenuRSS"_s);
    QCOMPARE(rss->actions().size(), 2);
    QCOMPARE(rss->actions().first()->text(), u"Новости Zenith Play"_s);

    // The tab order goes from the tool bar to the panel and on to the grid.
    const QStringList order{u"ButtonBackward"_s, u"ButtonForward"_s, u"ButtonRescan"_s, u"ButtonFavorites"_s,
                            u"ButtonFilter"_s,   u"ButtonReport"_s,  u"ButtonSetup"_s,  u"ButtonHelp"_s,
                            u"ButtonAbout"_s,    u"TrackBarScale"_s, u"NavBar"_s,       u"CardGrid"_s};
    // Walks the focus chain from the first button. Widgets without tab focus, unnamed widgets and
    // Qt's own "qt_" children are skipped, so each name in the list must be the very next tab stop
    // after the one before it.
    QWidget *w = form->findChild<QWidget *>(order.first());
    for (int i = 1; i < order.size(); ++i) {
        w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"_s))
            w = w->nextInFocusChain();
        QCOMPARE(w->objectName(), order.at(i));
    }
}

void TestFormMain::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::newRow("back") << u"ButtonBackward"_s << u"Назад"_s;
    QTest::newRow("forward") << u"ButtonForward"_s << u"Вперед"_s;
    QTest::newRow("rescan") << u"ButtonRescan"_s << u"Поиск карт"_s;
    QTest::newRow("favorites") << u"ButtonFavorites"_s << u"Избранное"_s;
    QTest::newRow("filter") << u"ButtonFilter"_s << u"Фильтр"_s;
    QTest::newRow("report") << u"ButtonReport"_s << u"Отчет"_s;
    QTest::newRow("setup") << u"ButtonSetup"_s << u"Настройка"_s;
    QTest::newRow("help") << u"ButtonHelp"_s << u"Справка"_s;
    QTest::newRow("about") << u"ButtonAbout"_s << u"О программе..."_s;
}

void TestFormMain::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    // Static, so one window serves every data row and start-up runs once. The "about" row is the
    // last in controls_data, and it releases the window so that later tests do not find it still
    // open.
    static std::unique_ptr<TFormMain> form;
    if (!form) {
        form = start(demoFolder());
        QTRY_VERIFY(!form->starting());
    }
    auto *button = form->findChild<QToolButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->toolTip(), hint);
    // Hints stay 3 seconds, as everywhere in the program.
    QCOMPARE(button->toolTipDuration(), 3000);
    QCOMPARE(form->findChild<QSlider *>(u"TrackBarScale"_s)->toolTipDuration(), 3000);
    QVERIFY(button->isVisible());
    QCOMPARE(button->parentWidget()->objectName(), u"PanelTop"_s);
    // The buttons sit on the tool bar panel, which must be exactly 33 pixels high.
    QCOMPARE(button->parentWidget()->height(), 33);
    // Each of these objects must exist by name, whether it is shown or not.
    for (const char16_t *other :
         {u"SplitterMain", u"ScrollBox", u"StatusBar", u"ProgressBarScan", u"TimerStart", u"TimerBounds",
          u"ButtonOpenFromTxt", u"LabelScale", u"TrackBarScale", u"BarPopupMenuRefresh", u"MenuItemRescanNew",
          u"NFilterCommon", u"NFilterRare", u"NFilterUnique"})
        QVERIFY2(form->findChild<QObject *>(QString::fromUtf16(other)), qPrintable(QString::fromUtf16(other)));
    // These two exist but stay hidden while no scan runs.
    QVERIFY(!form->findChild<QWidget *>(u"ButtonOpenFromTxt"_s)->isVisible());
    QVERIFY(!form->findChild<QWidget *>(u"ProgressBarScan"_s)->isVisible());
    QCOMPARE(form->findChild<QSplitter *>(u"SplitterMain"_s)->handleWidth(), 8);
    QCOMPARE(form->findChild<QLabel *>(u"LabelScale"_s)->text(), u"100%"_s);
    // The rescan button's menu offers a full scan first and a scan for new cards second.
    auto *menu = form->findChild<QToolButton *>(u"ButtonRescan"_s)->menu();
    QCOMPARE(menu->actions().at(0)->text(), u"Полностью"_s);
    QCOMPARE(menu->actions().at(1)->text(), u"Только новые карты"_s);
    QCOMPARE(menu->actions().at(1)->objectName(), u"MenuItemRescanNew"_s);
    QCOMPARE(menu->objectName(), u"BarPopupMenuRefresh"_s);
    QCOMPARE(form->findChild<QToolButton *>(u"ButtonFilter"_s)->menu()->objectName(), u"BarPopupMenuFilter"_s);
    QVERIFY(form->findChild<QMenu *>(u"BarPopupMenuScale"_s));
    // The same hint is also set on the action behind the button.
    QCOMPARE(button->defaultAction()->toolTip(), hint);
    if (QByteArray(QTest::currentDataTag()) == "about")
        form.reset();
}

void TestFormMain::aboutBox()
{
    auto form = start(demoFolder());
    QTRY_VERIFY(!form->starting());
    ModalWatcher watcher;
    QString version;
    // The hook gets each modal dialog the watcher sees, so the version label is read from the
    // About box itself.
    watcher.inspect = [&](QWidget *modal) {
        if (auto *label = modal->findChild<QLabel *>(u"LabelVersion"_s))
            version = label->text();
    };
    form->findChild<QToolButton *>(u"ButtonAbout"_s)->click();
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"О программе..."_s);
    QCOMPARE(version, u"Версия 1.6.12"_s);
}

void TestFormMain::missingDatabase()
{
    // This folder holds only a settings file and no database archive.
    const QString dir = m_root.filePath(u"empty"_s);
    QDir().mkpath(dir);
    TestSupport::writeFile(dir + u"/Pictora.ini"_s, TestSupport::text({u"[Setup]"_s, u"ShowSplash=0"_s}));
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().text, u"Не найдена база данных (Pictora.zip)."_s);
    QCOMPARE(watcher.seen.first().caption, u"Ошибка"_s);
    QCOMPARE(watcher.seen.first().icon, QMessageBox::Critical);
    // Buttons that need the database are disabled, together with their actions. Setup, Help and
    // About stay usable.
    for (const char16_t *name : {u"ButtonRescan", u"ButtonFavorites", u"ButtonFilter", u"ButtonReport"})
        QVERIFY(!form->findChild<QToolButton *>(QString::fromUtf16(name))->isEnabled());
    // The buttons follow their commands.
    for (const char16_t *name : {u"ActionRescan", u"ActionFavorites", u"ActionFilter", u"ActionReport"})
        QVERIFY(!form->findChild<QAction *>(QString::fromUtf16(name))->isEnabled());
    QVERIFY(form->findChild<QAction *>(u"ActionSetup"_s)->isEnabled());
    for (const char16_t *name : {u"ButtonSetup", u"ButtonHelp", u"ButtonAbout"})
        QVERIFY(form->findChild<QToolButton *>(QString::fromUtf16(name))->isEnabled());
}

void TestFormMain::damagedDatabase_data()
{
    QTest::addColumn<QByteArray>("archive");
    // Three broken archives are made from the good one: plain text, the first two thirds of the
    // bytes (integer division, so 1000 bytes would keep 666), and a full copy whose member S02.txt
    // has a corrupted CRC.
    const QByteArray good = TestSupport::readFile(m_demoTemplate + u"/Pictora.zip"_s);
    QTest::newRow("not a zip") << QByteArray("plain text, no archive");
    QTest::newRow("truncated") << good.left(good.size() * 2 / 3);
    QByteArray crc = good;
    QVERIFY(TestSupport::corruptCrc(crc, u"S02.txt"_s));
    QTest::newRow("damaged member") << crc;
}

void TestFormMain::damagedDatabase()
{
    QFETCH(QByteArray, archive);
    // The folder is copied from the template first, and its good archive is then overwritten by
    // the broken one for this row.
    const QString dir = demoFolder();
    QVERIFY(TestSupport::writeFile(dir + u"/Pictora.zip"_s, archive));
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    // Exactly one error message must appear, and its text must begin with the load-failure
    // sentence.
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Ошибка"_s);
    QVERIFY2(watcher.seen.first().text.startsWith(u"Ошибка загрузки базы данных Pictora.zip."_s),
             qPrintable(watcher.seen.first().text));
    // The program keeps running: the window is there and answers.
    QVERIFY(form->isVisible());
    form->findChild<QToolButton *>(u"ButtonAbout"_s)->click();
    // The second dialog is the About box, which proves the window still handles clicks after the
    // error.
    QCOMPARE(watcher.seen.size(), 2);
}

void TestFormMain::filterMenu()
{
    // Filter is a bit set, and the checked states show what each bit means: 6 leaves Common
    // unchecked, so Common is 1, Rare is 2 and Unique is 4. Unchecking Rare turns 6 into 4. Unique
    // cannot be unchecked while it is the only bit left. The Filter button itself sets all three
    // bits, giving 7.
    auto form = start(demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s, u"Filter=6"_s}));
    QTRY_VERIFY(!form->starting());
    auto *common = form->findChild<QAction *>(u"NFilterCommon"_s);
    auto *rare = form->findChild<QAction *>(u"NFilterRare"_s);
    auto *unique = form->findChild<QAction *>(u"NFilterUnique"_s);
    QCOMPARE(common->isChecked(), false);
    QCOMPARE(rare->isChecked(), true);
    QCOMPARE(unique->isChecked(), true);
    rare->trigger();
    QCOMPARE(form->session().settings().Filter, 4);
    unique->trigger();  // the last one stays
    QCOMPARE(form->session().settings().Filter, 4);
    QVERIFY(unique->isChecked());
    form->findChild<QToolButton *>(u"ButtonFilter"_s)->click();
    QCOMPARE(form->session().settings().Filter, 7);
    QVERIFY(common->isChecked() && rare->isChecked() && unique->isChecked());
}

void TestFormMain::help()
{
    // Help is tried twice: first with no help file, which gives a warning, then after a
    // Help/Main.html page is written, which opens a HelpWindow inside the same running window.
    const QString dir = demoFolder();
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    {
        ModalWatcher watcher;
        form->findChild<QToolButton *>(u"ButtonHelp"_s)->click();
        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen.first().text, u"Отсутствует файл справки Pictora.chm"_s);
        QCOMPARE(watcher.seen.first().caption, u"Справка"_s);
        QCOMPARE(watcher.seen.first().icon, QMessageBox::Warning);
    }
    // The page is written while the window runs, so the second click sees it.
    QDir().mkpath(dir + u"/Help"_s);
    TestSupport::writeFile(dir + u"/Help/Main.html"_s, "<html><body><h1>Main topic</h1></body></html>");
    form->findChild<QToolButton *>(u"ButtonHelp"_s)->click();
    auto *window = form->findChild<HelpWindow *>(u"HelpWindow"_s);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->findChild<QTextBrowser *>()->toPlainText().contains(u"Main topic"_s));
    // F1 in the window opens the same topic.
    const QPointer<HelpWindow> first = window;
    window->close();
    QTRY_VERIFY(first.isNull());
    // F1 is sent to the form, so the form must be the active window again after the help window is
    // gone.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F1);
    QTRY_VERIFY(form->findChild<HelpWindow *>(u"HelpWindow"_s) != nullptr);
    QVERIFY(form->findChild<HelpWindow *>(u"HelpWindow"_s)->isVisible());
}

void TestFormMain::splash()
{
    ModalWatcher watcher;
    QString label;
    watcher.inspect = [&](QWidget *modal) {
        if (auto *l = modal->findChild<QLabel *>(u"Label1"_s))
            label = l->text();
    };
    // The settings file gets no lines at all, so ShowSplash is not turned off. The splash then
    // runs: the window stays hidden at first and becomes visible when start-up ends.
    auto form = start(demoFolder({}));
    QVERIFY(!form->showAtStart());
    QVERIFY(!form->isVisible());
    QTRY_VERIFY(!form->starting());
    QCOMPARE(watcher.seen.size(), 1);
    // The single dialog seen is the splash, and its Label1 gives the version.
    QCOMPARE(watcher.seen.first().objectName, u"TFormSplash"_s);
    QCOMPARE(label, u"Версия 1.6"_s);
    QVERIFY(form->isVisible());
}

// Files that cannot be written at shutdown are told in one message, naming each of them.
void TestFormMain::shutdownWriteFailures()
{
    const QString dir = collectionFolder();
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    const qsizetype before = watcher.seen.size();
    // Each file is replaced by a directory of the same name, so writing it at shutdown must fail.
    for (const QString &name : {u"Cards.dat"_s, u"Pictora.ini"_s}) {
        QFile::remove(dir + u'/' + name);
        QVERIFY(QDir().mkdir(dir + u'/' + name));  // not writable, even for root
    }
    form->close();
    // Both failures are reported in a single message, which names each full path.
    QCOMPARE(watcher.seen.size(), before + 1);
    const ModalWatcher::Seen &message = watcher.seen.last();
    QCOMPARE(message.caption, u"Ошибка"_s);
    QVERIFY2(message.text.contains(u"Не удалось сохранить файл \""_s + dir + u"/Cards.dat\""_s),
             qPrintable(message.text));
    QVERIFY(message.text.contains(u"Не удалось сохранить файл \""_s + dir + u"/Pictora.ini\""_s));
    // Destroying the window after close adds no second message; the files are written once, at
    // close.
    form.reset();
    QCOMPARE(watcher.seen.size(), before + 1);
}

void TestFormMain::shutdownWritesSettings()
{
    // The unknown [Other] section must survive the rewrite of the settings file at shutdown, which
    // is checked later by reading Kept.
    const QString dir = demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s, u"[Other]"_s, u"Kept=yes"_s});
    // One user set in User.dat gives the panel a group of the user's sets after the catalogue's
    // groups, and its index is read below.
    UserSets userSets;
    userSets.sets = {{u"Один"_s, {}}};
    QVERIFY(userSets.save(dir + u"/User.dat"_s));
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    auto *trackBar = form->findChild<QSlider *>(u"TrackBarScale"_s);
    // Slider value 15 shows as 200% at once, while the setting stays at 5, the value behind the
    // 100% seen elsewhere, until Return is pressed on the slider.
    trackBar->setValue(15);
    QCOMPARE(form->findChild<QLabel *>(u"LabelScale"_s)->text(), u"200%"_s);
    QCOMPARE(form->session().settings().Scale, 5);  // only the label follows until Enter
    QTest::keyClick(trackBar, Qt::Key_Return);
    QCOMPARE(form->session().settings().Scale, 15);
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    // Group 1 is collapsed and the user group is expanded, so the saved NavBar flags can be told
    // apart from their defaults.
    navBar->setGroupExpanded(1, false);
    // The group of my sets is written under its own number as well, after the catalogue's.
    const int userGroup = navBar->userGroupIndex();
    QVERIFY(userGroup >= 2);
    navBar->setGroupExpanded(userGroup, true);
    // Unchecking Unique removes bit 4 from the filter, and the file later holds 3 (7 − 4).
    form->findChild<QAction *>(u"NFilterUnique"_s)->trigger();
    // The splitter closes the panel on a double click, and opens it 160 pixels wide on the next.
    auto *splitter = form->findChild<QSplitter *>(u"SplitterMain"_s);
    // The first double click closes the panel to 0, the second opens it to 160 pixels, and the
    // third closes it again. The saved SplitterState is therefore false, and the next start shows
    // a width of 0.
    QTest::mouseDClick(splitter->handle(1), Qt::LeftButton);
    QCOMPARE(splitter->sizes().first(), 0);
    QTest::mouseDClick(splitter->handle(1), Qt::LeftButton);
    QCOMPARE(splitter->sizes().first(), 160);
    QTest::mouseDClick(splitter->handle(1), Qt::LeftButton);
    // The settings are written at close. The form is destroyed before the file is read back.
    form->close();
    form.reset();

    IniFile ini;
    QVERIFY(ini.load(dir + u"/Pictora.ini"_s));
    QCOMPARE(ini.readInt(u"View"_s, u"Scale"_s, -1), 15);
    QCOMPARE(ini.readBool(u"NavBar"_s, u"SplitterState"_s, true), false);
    QCOMPARE(ini.readBool(u"NavBar"_s, u"NavBar0"_s, false), true);
    QCOMPARE(ini.readBool(u"NavBar"_s, u"NavBar1"_s, true), false);
    QCOMPARE(ini.readBool(u"NavBar"_s, u"NavBar%1"_s.arg(userGroup), false), true);
    QCOMPARE(ini.readBool(u"View"_s, u"UserSetExpanded"_s, false), true);
    QCOMPARE(ini.readInt(u"Setup"_s, u"Filter"_s, -1), 3);
    QCOMPARE(ini.readString(u"Other"_s, u"Kept"_s, {}), u"yes"_s);
    // No resize happened, so the width stays at the default 734.
    QCOMPARE(ini.readInt(u"Window"_s, u"Width"_s, -1), 734);

    // The next start reads them back.
    ModalWatcher watcher;
    // The second start must restore the scale, the collapsed group and the closed panel from the
    // file written above.
    auto again = start(dir);
    QTRY_VERIFY(!again->starting());
    QCOMPARE(again->findChild<QSlider *>(u"TrackBarScale"_s)->value(), 15);
    QCOMPARE(again->findChild<NavBar *>(u"NavBar"_s)->isGroupExpanded(1), false);
    QCOMPARE(again->findChild<QSplitter *>(u"SplitterMain"_s)->sizes().first(), 0);
}

QString TestFormMain::collectionFolder()
{
    // Shares the counter with demoFolder. The folder holds the full demo with its cards, written
    // unlettered, with ShowSplash as the listed key.
    const QString dir = m_root.filePath(u"collection%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    TestSupport::writeDemoFolder(dir, options, {u"ShowSplash"_s});
    return dir;
}

void TestFormMain::scanAtStartup()
{
    const QString dir = collectionFolder();
    ModalWatcher watcher;
    QStringList renameLabels;
    QString log;
    // Collects the rename dialog's number, set and file-name labels, and the text of any dialog
    // with a log memo.
    watcher.inspect = [&](QWidget *modal) {
        if (modal->objectName() == u"TFormRename"_s) {
            renameLabels << modal->findChild<QLabel *>(u"LabelN"_s)->text()
                         << modal->findChild<QLabel *>(u"LabelC"_s)->text()
                         << modal->findChild<QLabel *>(u"LabelNames"_s)->text();
            // The rename dialog's picture must be 126 pixels wide, the slot width at the default
            // scale.
            QVERIFY(modal->findChild<QLabel *>(u"Image"_s)->pixmap().width() == 126);
        }
        if (auto *memo = modal->findChild<QPlainTextEdit *>(u"MemoLog"_s))
            log = memo->toPlainText();
    };
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // A start that scans shows exactly two dialogs: first the rename question, then the scan
    // results.
    QCOMPARE(watcher.seen.size(), 2);
    QCOMPARE(watcher.seen.at(0).caption, u"Переименование"_s);
    // The misnamed scan file is offered under the set's card number 3. The log then records one
    // rename and names the duplicate file found in the Дубли folder.
    QCOMPARE(renameLabels, (QStringList{u"3"_s, u"Драконы севера"_s, u"Скан0001.jpg → DRAGON_3_0_NA.JPG"_s}));
    QCOMPARE(watcher.seen.at(1).caption, u"Результаты поиска карт"_s);
    QVERIFY(log.contains(u"-=- Переименование (1) -=-"_s));
    QVERIFY(log.contains(u"Дубли\\FOREST_1_0_101.JPG (FOREST_1_0_101.JPG)"_s));
    // The renamed file now exists in Cards under its new name.
    QVERIFY(QFile::exists(dir + u"/Cards/DRAGON_3_0_NA.JPG"_s));

    // The status bar label shows exactly the session's counts text. The panel is enabled and its
    // item hints carry counts too.
    QCOMPARE(form->findChild<QLabel *>(u"StatusBarText"_s)->text(), form->session().statusCountsText());
    QVERIFY(form->session().statusCountsText().startsWith(u"Обычные: "_s));
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    QVERIFY(navBar->isEnabled());
    QVERIFY(navBar->itemHint(0, 0).startsWith(u"Обычные: "_s));
    QVERIFY(!form->findChild<QProgressBar *>(u"ProgressBarScan"_s)->isVisible());

    // The next start reads the cache instead of scanning.
    form->close();
    form.reset();
    QVERIFY(QFile::exists(dir + u"/Cards.dat"_s));
    ModalWatcher quiet;
    auto again = start(dir);
    QTRY_VERIFY(!again->starting());
    QVERIFY(quiet.seen.isEmpty());
    QCOMPARE(again->findChild<QLabel *>(u"StatusBarText"_s)->text(), again->session().statusCountsText());
}

void TestFormMain::rescanKeys()
{
    const QString dir = collectionFolder();
    ModalWatcher watcher(QMessageBox::Ok);
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // F9, R and the Refresh key each start a full rescan, and each must show the results dialog
    // again.
    for (const int key : {int(Qt::Key_F9), int(Qt::Key_R), int(Qt::Key_Refresh)}) {
        // The log window of the previous scan took the focus; the main window has it again.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const qsizetype before = watcher.seen.size();
        QTest::keyClick(form.get(), Qt::Key(key));
        // A full rescan shows the log again: the misnamed card is renamed now, the rest remains.
        QTRY_VERIFY(watcher.seen.size() > before);
        QCOMPARE(watcher.seen.last().caption, u"Результаты поиска карт"_s);
        // The tool bar panel is enabled again once the results dialog is shown.
        QVERIFY(form->findChild<QWidget *>(u"PanelTop"_s)->isEnabled());
    }
    // The scan for new cards leaves the panel enabled as well.
    form->findChild<QAction *>(u"MenuItemRescanNew"_s)->trigger();
    QVERIFY(form->findChild<QWidget *>(u"NavBar"_s)->isEnabled());
}

// The menu entries a key stands for show it; the key still does its work once; Ctrl+Q quits.
void TestFormMain::keysBesideMenuEntries()
{
    ModalWatcher watcher;
    auto form = start(demoFolder());
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    const auto keyOf = [&](const QString &name) { return form->findChild<QAction *>(name)->shortcut(); };
    QCOMPARE(keyOf(u"MenuItemRescanFull"_s), QKeySequence(u"R"_s));
    QCOMPARE(keyOf(u"ActionSelectGame"_s), QKeySequence(u"G"_s));
    QCOMPARE(keyOf(u"ActionQuit"_s), QKeySequence(u"Ctrl+Q"_s));
    QStringList scaleKeys;
    for (QAction *entry : form->findChild<QMenu *>(u"BarPopupMenuScale"_s)->actions())
        scaleKeys.append(entry->shortcut().toString());
    // The four scale menu entries carry the shortcuts 1 to 4, in menu order.
    QCOMPARE(scaleKeys, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // G opens the game choice exactly once. A single dialog proves the key is not handled both by
    // the menu entry and by the window.
    QTest::keyClick(form.get(), Qt::Key_G);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Выбор игры"_s);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Ctrl+Alt+Q must not close the window; only plain Ctrl+Q does.
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::AltModifier | Qt::ControlModifier);
    QVERIFY(form->isVisible());
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!form->isVisible());
}

// The window lies wholly on the screen, at the first start and at the next, also where the
// screen is smaller than the window's design size (a doubled scale: its own test run).
void TestFormMain::fitsTheScreen()
{
    // The second run starts on the same folder, so it reads the bounds the first run wrote when
    // its window closed.
    const QString dir = demoFolder();
    for (int run = 0; run < 2; ++run) {
        ModalWatcher watcher;
        auto form = start(dir);
        QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QRect screen = form->screen()->availableGeometry();
        // Waits until the window manager has placed the frame. The plain check that follows
        // reports the sizes if the frame still falls outside the screen.
        QTRY_VERIFY(screen.contains(form->frameGeometry()));
        const QRect frame = form->frameGeometry();
        QVERIFY2(screen.contains(frame),
                 qPrintable(u"run %1: window %2x%3 at %4,%5 on %6x%7 at %8,%9"_s.arg(run)
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(screen.width())
                                .arg(screen.height())
                                .arg(screen.x())
                                .arg(screen.y())));
        form->close();
    }
}

void TestFormMain::damagedCacheAtStartup()
{
    const QString dir = collectionFolder();
    // Eleven bytes: four header bytes, then seven letters. The explicit length keeps the embedded
    // zero bytes, which the char-pointer constructor would stop at.
    TestSupport::writeFile(dir + u"/Cards.dat"_s, QByteArray("\x40\x00\x00\x00" "damaged", 11));
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    // A damaged cache gives one error naming Cards.dat, and the panel and tool bar stay enabled
    // afterwards.
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Ошибка"_s);
    QVERIFY(watcher.seen.first().text.contains(u"Cards.dat"_s));
    QVERIFY(form->findChild<QWidget *>(u"NavBar"_s)->isEnabled());
    QVERIFY(form->findChild<QWidget *>(u"PanelTop"_s)->isEnabled());
}

void TestFormMain::navigateSets()
{
    const QString dir = collectionFolder();
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    auto *back = form->findChild<QToolButton *>(u"ButtonBackward"_s);
    auto *forward = form->findChild<QToolButton *>(u"ButtonForward"_s);
    // Both history buttons start disabled, and the first set of the first group is current.
    QVERIFY(!back->isEnabled() && !forward->isEnabled());
    QCOMPARE(navBar->currentSet(), 0);

    // Clicks the centre of a panel item, as a mouse would.
    auto click = [&](int group, int item) {
        QTest::mouseClick(navBar->viewport(), Qt::LeftButton, {}, navBar->itemRect(group, item).center());
    };
    click(0, 1);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    // The title shows the set name and the count of loaded cards out of 12.
    QCOMPARE(form->windowTitle(), u"ZP Pictora Viewer - Драконы севера (%1/12)"_s.arg(form->cardGrid()->loadedCount()));
    QVERIFY(form->cardGrid()->loadedCount() > 0);
    QCOMPARE(navBar->currentSet(), 1);
    const int state = form->session().catalogue().setItems.at(1).imageIndex;
    // The current item's icon index is its set state plus 3; for example, a set whose imageIndex
    // is 1 shows icon 4. Items that are not current keep their plain index.
    QCOMPARE(navBar->itemIcon(0, 1), state + 3);  // the current item carries the check mark
    QCOMPARE(navBar->itemIcon(0, 0), form->session().catalogue().setItems.at(0).imageIndex);
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    // The Back button is driven by ActionBackward, so the button and its action are enabled
    // together.
    QCOMPARE(back->defaultAction(), form->findChild<QAction *>(u"ActionBackward"_s));
    QVERIFY(back->defaultAction()->isEnabled());

    // The set already shown: nothing recorded.
    click(0, 1);
    // Clicking the set already shown adds no second history entry.
    QCOMPARE(form->history().entries().size(), 1);

    click(1, 1);
    // Going to group 1, item 1 adds a second entry, so the history now holds the three views used
    // below.
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Замки (8/8)"_s));
    back->click();
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Драконы севера"_s));
    QVERIFY(forward->isEnabled());
    // Two Backs reach the first set, which disables Back. Two Forwards return to the last set,
    // which disables Forward.
    back->click();
    QVERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Лесные духи"_s));
    QVERIFY(!back->isEnabled());
    forward->click();
    forward->click();
    QVERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Замки"_s));
    QVERIFY(!forward->isEnabled());

    // Keys: comma goes back, period forward, whichever control has the focus.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The keys are sent to the panel, so the shortcuts must work while a control other than the
    // grid has focus.
    QTest::keyClick(navBar, Qt::Key_Comma);
    QVERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Драконы севера"_s));
    QTest::keyClick(navBar, Qt::Key_Period);
    QVERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Замки"_s));
}

void TestFormMain::scaleKeysAndFilter()
{
    const QString dir = collectionFolder();
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    CardGrid *grid = form->cardGrid();
    // At the default scale a slot is 126 × 168.
    QCOMPARE(grid->slotRect(0).size(), QSize(126, 168));
    // Keys map to scale steps: 2 gives 15, 5 gives 0, 4 gives 35, 3 gives 25 and 1 gives 5. Each
    // must set the setting, the slider and the slot size from GridLayout::slotSize. The last key
    // brings the scale back to 5, the size the position check below relies on.
    const QList<QPair<int, int>> keys{
        {Qt::Key_2, 15}, {Qt::Key_5, 0}, {Qt::Key_4, 35}, {Qt::Key_3, 25}, {Qt::Key_1, 5}};
    for (const auto &[key, step] : keys) {
        QTest::keyClick(form.get(), Qt::Key(key));
        QCOMPARE(form->session().settings().Scale, step);
        QCOMPARE(form->findChild<QSlider *>(u"TrackBarScale"_s)->value(), step);
        QCOMPARE(grid->slotRect(0).size(), GridLayout::slotSize(step));
    }
    // Filtering hides the common cards; the rest close up.
    form->findChild<QAction *>(u"NFilterCommon"_s)->trigger();
    int shown = 0;
    for (int i = 0; i < grid->slotCount(); ++i) {
        const bool visible = !grid->slotRect(i).isNull();
        // After Common is unchecked, a slot has a rectangle exactly when its card's rarity bit is
        // not 1.
        QCOMPARE(visible, grid->view().cards.at(i).rarityBit != 1);
        shown += visible;
    }
    QVERIFY(shown > 0);
    // Slot 3 takes the first position, 8 pixels in from each edge, once the three common cards
    // before it are hidden.
    QCOMPARE(grid->slotRect(3).topLeft(), QPoint(8, 8));  // the first rare card of the set, now first
}

void TestFormMain::gameViewAndDoubleClick()
{
    const QString dir = collectionFolder();
    // ViewKind 1 with game "999" starts in a game view of an id the catalogue does not know. The
    // title then shows a fallback name with 0 of 1 cards, and no set is current. GoDblClick is
    // turned on for the double clicks below.
    QVERIFY(TestSupport::editIni(dir, [](IniFile &ini) {
        ini.writeInt(u"View"_s, u"ViewKind"_s, 1);
        ini.writeString(u"View"_s, u"LastGameIndex"_s, u"999"_s);
        ini.writeBool(u"Setup"_s, u"GoDblClick"_s, true);
    }));
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    QCOMPARE(form->windowTitle(), u"ZP Pictora Viewer - Неизвестная игра (0/1)"_s);
    QCOMPARE(form->findChild<NavBar *>(u"NavBar"_s)->currentSet(), -1);

    // A double click on an owned card of a game view goes to its set, after the click is done.
    form->showGame(u"102"_s);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    CardGrid *grid = form->cardGrid();
    // A card hint in a game view gives the set name, a carriage return, then "# " and the card
    // number.
    QCOMPARE(grid->view().cards.first().hint, u"Драконы севера\r# 1"_s);
    QVERIFY(grid->slotLoaded(0));
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->slotRect(0).center());
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Драконы севера"_s));
    // The jump from the game view to the set is recorded as one history entry.
    QCOMPARE(form->history().entries().size(), 1);

    // In a set view it goes to the card's game; a missing card goes nowhere.
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    // Finds the first slot without a loaded card; the double click on that slot must lead nowhere.
    int missing = 0;
    while (form->cardGrid()->slotLoaded(missing))
        ++missing;
    QTest::mouseDClick(form->cardGrid(), Qt::LeftButton, {}, form->cardGrid()->slotRect(missing).center());
    // Waits 50 ms before checking that the title has not changed.
    QTest::qWait(50);
    QVERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Драконы севера"_s));
    QTest::mouseDClick(form->cardGrid(), Qt::LeftButton, {}, form->cardGrid()->slotRect(0).center());
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Северный дракон"_s));
}

void TestFormMain::sideBarLook()
{
    const QString dir = collectionFolder();
    QVERIFY(TestSupport::editIni(dir, [](IniFile &ini) {
        // Style 4 gives the side-bar look, with group 1 active at start.
        ini.writeInt(u"NavBar"_s, u"Style"_s, 4);
        ini.writeInt(u"NavBar"_s, u"ActiveGroupIndex"_s, 1);
    }));
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    QVERIFY(navBar->isSideBar());
    QCOMPARE(navBar->activeGroup(), 1);
    // Only the active group shows its items; the others' headers sit above and below.
    QVERIFY(navBar->itemRect(0, 0).isNull());
    QVERIFY(!navBar->itemRect(1, 0).isNull());
    // Group 2's header lies below item 2 of the active group 1.
    QVERIFY(navBar->headerRect(2).top() > navBar->itemRect(1, 2).bottom());
    QTest::mouseClick(navBar->viewport(), Qt::LeftButton, {}, navBar->headerRect(2).center());
    QCOMPARE(navBar->activeGroup(), 2);
    QVERIFY(!navBar->itemRect(2, 0).isNull());
    // The wheel moves the active group's items by one and never reaches the grid.
    const int top = navBar->itemRect(2, 1).top();
    // wheelNotch returns true when the panel consumed the step, and the item's top then moves up.
    QVERIFY(navBar->wheelNotch(1));
    QCOMPARE(navBar->itemRect(2, 1).top() < top, true);
    form->close();
    form.reset();
    IniFile saved;
    saved.load(dir + u"/Pictora.ini"_s);
    // Clicking header 2 made group 2 active, and it is saved as such.
    QCOMPARE(saved.readInt(u"NavBar"_s, u"ActiveGroupIndex"_s, -1), 2);
}

void TestFormMain::navBarMenu()
{
    auto form = start(demoFolder());
    QTRY_VERIFY(!form->starting());
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    auto *menu = navBar->findChild<QMenu *>(u"BarPopupMenuNavBar"_s);
    auto *link = menu->findChild<QAction *>(u"NNavBarLink"_s);
    // A group with a link: the menu with the link command captioned by the database.
    QTest::mouseClick(navBar->viewport(), Qt::RightButton, {}, navBar->headerRect(0).center());
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(link->isVisible());
    QCOMPARE(link->text(), u"Сайт Zenith Play"_s);
    menu->hide();
    // On one of its sets: the menu without the link command.
    QTest::mouseClick(navBar->viewport(), Qt::RightButton, {}, navBar->itemRect(0, 0).center());
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!link->isVisible());
    // With the one default collection the commands name it.
    QCOMPARE(menu->actions().at(2)->text(), u"Добавить все редкие в Избранное"_s);
    QCOMPARE(menu->actions().at(3)->text(), u"Добавить все уникальные в Избранное"_s);
    menu->hide();
    // A group without a link shows no menu.
    QTest::mouseClick(navBar->viewport(), Qt::RightButton, {}, navBar->headerRect(1).center());
    // Waits 20 ms so that a menu, if any, would have appeared before the check.
    QTest::qWait(20);
    QVERIFY(!menu->isVisible());
}

void TestFormMain::buttonHints_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

void TestFormMain::buttonHints()
{
    QFETCH(bool, shown);
    // ShowButtonHint is written as 1 or 0 from the row's flag.
    auto form = start(demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s, u"ShowButtonHint=%1"_s.arg(int(shown))}));
    QTRY_VERIFY(!form->starting());
    auto *help = form->findChild<QToolButton *>(u"ButtonHelp"_s);
    QToolTip::hideText();
    // A ToolTip help event is sent straight to the button instead of hovering. Hiding any earlier
    // tooltip first ensures the check sees only this one.
    QHelpEvent event(QEvent::ToolTip, help->rect().center(), help->mapToGlobal(help->rect().center()));
    QApplication::sendEvent(help, &event);
    QCOMPARE(QToolTip::isVisible(), shown);
    if (shown)
        QCOMPARE(QToolTip::text(), u"Справка"_s);
    QToolTip::hideText();
}

void TestFormMain::buttonFocusVisible_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("standard") << 0;
    QTest::newRow("flat") << 1;
    QTest::newRow("ultra-flat") << 2;
}

void TestFormMain::buttonFocusVisible()
{
    QFETCH(int, style);
    // StyleToolBar takes the values 0, 1 and 2, one per row.
    auto form = start(demoFolder({u"[Setup]"_s, u"ShowSplash=0"_s, u"[View]"_s, u"StyleToolBar=%1"_s.arg(style)}));
    QTRY_VERIFY(!form->starting());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *rescan = form->findChild<QToolButton *>(u"ButtonRescan"_s);
    auto *favorites = form->findChild<QToolButton *>(u"ButtonFavorites"_s);
    rescan->setFocus(Qt::OtherFocusReason);
    // The Favorites button is grabbed before it has focus. After Tab its image must differ, so the
    // focus is drawn in every toolbar style.
    const QImage plain = favorites->grab().toImage();
    // Tab goes from rescan to favourites.
    QTest::keyClick(rescan, Qt::Key_Tab);
    QVERIFY(favorites->hasFocus());
    QVERIFY(favorites->grab().toImage() != plain);
}

void TestFormMain::statusCountsWhole()
{
    // 2,400 cards, most of them owned, with percentages: the longest counts the window shows.
    const QString dir = m_root.filePath(u"large"_s);
    Demo::Options options;
    // 24 sets give 2,400 cards. With 0.9 owned, 2,160 are owned, which is why the totals read
    // 2160/2400.
    options.sets = 24;
    options.ownedShare = 0.9;
    options.lettered = false;
    const auto edit = [](IniFile &ini) {
        ini.writeBool(u"Setup"_s, u"StatusBarPercent"_s, true);
        // Without the RSS icon the counts are the only panel.
        ini.writeBool(u"Setup"_s, u"ShowRSS"_s, false);
    };
    QString error;
    QVERIFY2(TestSupport::writeDemoFolder(dir, options, {u"ShowSplash"_s, u"ShowLog"_s}, edit, &error),
             qPrintable(error));
    ModalWatcher watcher;
    auto form = start(dir);
    // Start-up gets 60 seconds here, since the cards of this larger folder are written and scanned
    // first.
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 60000);
    QCOMPARE(form->size(), QSize(734, 555));
    const QString counts = form->session().statusCountsText();
    QVERIFY2(counts.contains(u"Всего: 2160/2400"_s), qPrintable(counts));
    auto *label = form->findChild<QLabel *>(u"StatusBarText"_s);
    // The progress panel takes no room while no scan runs.
    QVERIFY(!form->findChild<QProgressBar *>(u"ProgressBarScan"_s)->parentWidget()->isVisible());
    // The counts label stretches to within 40 pixels of the window width.
    QTRY_VERIFY(label->width() > form->width() - 40);
    // What the panel shows fits it, the totals whole; the hint holds all when something is cut.
    QVERIFY(form->statusBar()->rect().contains(label->geometry()));
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
             qPrintable(label->text()));
    // The totals are the text from the last "Всего" to the end, and the shown text must keep them
    // whole at its end.
    const QString totals = counts.mid(counts.lastIndexOf(u"Всего"_s));
    QVERIFY2(label->text().endsWith(totals), qPrintable(label->text()));
    // Either the label shows all the counts, or its tooltip does.
    QVERIFY(label->text() == counts || label->toolTip() == counts);
    QCOMPARE(label->toolTipDuration(), 3000);
}

void TestFormMain::windowBoundsRoundTrip_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("restored");
    QTest::newRow("normal") << false << false;
    QTest::newRow("maximised throughout") << true << false;
    QTest::newRow("restored and moved") << true << true;
}

void TestFormMain::windowBoundsRoundTrip()
{
    // Bounds that fit the offscreen screen (800 × 600), which the settings keep windows within.
    QFETCH(bool, maximized);
    QFETCH(bool, restored);
    // The stored bounds 18, 35, 760 × 480 fit inside the 800 × 600 offscreen screen.
    const QString dir = demoFolder({u"[Window]"_s, u"Maximized=%1"_s.arg(int(maximized)), u"Left=18"_s, u"Top=35"_s,
                                    u"Width=760"_s, u"Height=480"_s, u"[Setup]"_s, u"ShowSplash=0"_s});
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    QCOMPARE(form->isMaximized(), maximized);
    // A window maximised throughout keeps the normal bounds it was given.
    QRect expected(18, 35, 760, 480);
    // On restore, the frame's top-left corner plus the client size must equal the stored
    // rectangle; Left/Top are frame positions and Width/Height client sizes. After the move, the
    // new position is what must be saved.
    if (restored) {
        form->showNormal();
        // Restoring brings the window to its stored bounds.
        QTRY_COMPARE(QRect(form->frameGeometry().topLeft(), form->size()), QRect(18, 35, 760, 480));
        form->move(200, 120);
        QTRY_COMPARE(form->pos(), QPoint(200, 120));
        expected = QRect(form->pos(), form->size());
    }
    form->close();
    form.reset();
    IniFile ini;
    QVERIFY(ini.load(dir + u"/Pictora.ini"_s));
    // Maximized is saved only for the window still maximised at close. The row maximised
    // throughout saves its untouched normal bounds.
    QCOMPARE(ini.readBool(u"Window"_s, u"Maximized"_s, true), maximized && !restored);
    QCOMPARE(ini.readInt(u"Window"_s, u"Left"_s, -1), expected.x());
    QCOMPARE(ini.readInt(u"Window"_s, u"Top"_s, -1), expected.y());
    QCOMPARE(ini.readInt(u"Window"_s, u"Width"_s, -1), expected.width());
    QCOMPARE(ini.readInt(u"Window"_s, u"Height"_s, -1), expected.height());
}

QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
