/*
 * Tests the ways a run of the main window ends or saves other than a plain close. Each test works
 * on a fresh program folder from folder() and a window from start(). Most tests wait for the start
 * to finish and then change the session's collections or settings. They end the run by a close, by
 * a raised signal passed through StopSignalWatcher to TFormMain::stopRequested, or by
 * commitSession, and then compare the files with the window through savedAsShown. ModalWatcher
 * keeps the modal windows that appeared in seen, and its inspect hook acts inside them, so a close
 * or signal can land while a question or dialog is open.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/collections/favorites.h"
#include "core/collections/usersets.h"
#include "core/session/inifile.h"
#include "demo/demodata.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/stopsignalwatcher.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"
#include "gui/setup/tformsetup.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// How the main window's run ends besides a plain close: a close asked for during a scan, the stop
// signals, the session manager's save, and the collections written soon after every change.
class TestMainStop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closeDuringScan();
    void stopSignal_data();
    void stopSignal();
    void stopSignalDuringScan();
    void stopSignalInDialog();
    void commitSession();
    void changesSavedSoon_data();
    void changesSavedSoon();
    void writeProtectedSavesNothing();

private:
    // A program folder with the demo database and collection and a User.dat of four pictures;
    // the start asks one rename question unless ShowLog is switched off.
    QString folder(const QStringList &switchesOff = {u"ShowSplash"_s});
    // Shows the window and returns while its start-up work is still running, which is why every
    // caller polls starting() before it changes anything.
    std::unique_ptr<TFormMain> start(const QString &dir);
    // The pictures of the collection folder as my sets store them.
    static QStringList pictures(const QString &dir);
    // The files hold what the window holds.
    static bool savedAsShown(TFormMain &form);

    // One temporary root for the whole run; each folder() call adds a numbered subfolder, so no
    // test or data row sees another's files.
    QTemporaryDir m_root;
    // Counts the folders made so far; folder() raises it before use, so the first folder is run1.
    int m_folders = 0;
};

void TestMainStop::initTestCase()
{
    // Every folder is made under m_root, so nothing below can work if it could not be created.
    QVERIFY(m_root.isValid());
}

QString TestMainStop::folder(const QStringList &switchesOff)
{
    // Pre-incrementing gives run1, run2 and so on, so each call, including each data row, starts
    // with nothing yet written.
    const QString dir = m_root.filePath(u"run%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    QString error;
    // A folder that could not be written would make every later check meaningless, so qFatal stops
    // the whole run rather than failing one test.
    if (!TestSupport::writeDemoFolder(dir, options, switchesOff, {}, &error))
        qFatal("%s", qPrintable(error));
    UserSets sets;
    sets.caption = u"Картинки"_s;
    // The one set gets the first three sorted pictures, so the fourth, files.at(3), stays free for
    // the add pictures row of changesSavedSoon.
    sets.sets = {{u"Мой"_s, pictures(dir).mid(0, 3)}};
    sets.save(dir + u"/User.dat"_s);
    return dir;
}

std::unique_ptr<TFormMain> TestMainStop::start(const QString &dir)
{
    auto form = std::make_unique<TFormMain>(dir);
    form->show();
    return form;
}

QStringList TestMainStop::pictures(const QString &dir)
{
    QStringList paths;
    const QString root = dir + u"/Cards/"_s;
    // Walks Cards and all its subfolders for .jpg files in either letter case.
    QDirIterator it(root, {u"*.jpg"_s, u"*.JPG"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next().mid(root.size()).toUpper().replace(u'/', u'\\'));
    // Sorting removes the file system's order, so mid(0, 3) and at(3) pick the same pictures on
    // every run.
    paths.sort();
    return paths;
}

bool TestMainStop::savedAsShown(TFormMain &form)
{
    Favorites favorites;
    UserSets userSets;
    // A missing or unreadable Favorite.dat counts as not saved. The result of loading User.dat is
    // ignored, because folder() writes one before every start.
    if (!favorites.load(form.session().filePath(u"Favorite.dat"_s)))
        return false;
    userSets.load(form.session().filePath(u"User.dat"_s));
    // The line forms are compared, so the files must match the session's lists exactly and in
    // order, not just contain them.
    return favorites.toLines() == form.session().favorites().toLines()
        && userSets.toLines() == form.session().userSets().toLines();
}

// The close is remembered and carried out when the scan has finished.
void TestMainStop::closeDuringScan()
{
    const QString dir = folder();
    ModalWatcher watcher;
    std::unique_ptr<TFormMain> form;
    int questions = 0;
    bool openAfterClose = false;
    // Runs inside the rename question that the start's scan asks, so the close arrives while that
    // scan is still unfinished.
    watcher.inspect = [&](QWidget *modal) {
        if (modal->objectName() != u"TFormRename"_s)
            return;
        ++questions;
        form->close();
        // Read right after close(): the window must still be visible, because the close is held
        // back until the scan ends.
        openAfterClose = form->isVisible();
    };
    form = start(dir);
    // 20 seconds allows for a full scan of the demo folder, here and in the other tests.
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QCOMPARE(questions, 1);
    QVERIFY(openAfterClose);
    // Polled because the held-back close happens in a later turn of the event loop, after the scan
    // has finished.
    QTRY_VERIFY(!form->isVisible());
    // The scan ran to its end: its log was shown and the close wrote its results.
    QCOMPARE(watcher.seen.last().caption, u"Результаты поиска карт"_s);
    QVERIFY(QFile::exists(dir + u"/Cards.dat"_s));
    QVERIFY(QFile::exists(dir + u"/Favorite.dat"_s));
}

void TestMainStop::stopSignal_data()
{
    QTest::addColumn<int>("signalNumber");
    // All three rows must take the same path; only the number raised differs.
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A stop signal ends the run as a close does: the window closes and every file is written.
void TestMainStop::stopSignal()
{
    QFETCH(int, signalNumber);
    // The quiet start shows no question or log window, so watcher.seen must still be empty at the
    // end.
    const QString dir = folder(TestSupport::quietStart);
    ModalWatcher watcher;
    auto form = start(dir);
    StopSignalWatcher stops;
    // The signal is raised below, so the test first makes sure the watcher is in place.
    QVERIFY(stops.isWatching());
    connect(&stops, &StopSignalWatcher::stopRequested, form.get(), &TFormMain::stopRequested);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // Both changes come after the start, so only a save made by the stop can put them on disk;
    // neither file exists yet, as the next two checks confirm.
    form->session().favorites().add(0, u"ADDED_1_0_1.JPG"_s);
    form->session().settings().Scale = 12;
    QVERIFY(!QFile::exists(dir + u"/Favorite.dat"_s));
    QVERIFY(!QFile::exists(dir + u"/Cards.dat"_s));
    ::raise(signalNumber);
    // The stop reaches the window through a signal and the event loop, so the close is polled for
    // rather than checked at once.
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(savedAsShown(*form));
    QVERIFY(QFile::exists(dir + u"/Cards.dat"_s));
    IniFile ini;
    QVERIFY(ini.load(dir + u"/Pictora.ini"_s));
    // The default of -1 makes a missing Scale key fail the comparison instead of matching by
    // chance.
    QCOMPARE(ini.readInt(u"View"_s, u"Scale"_s, -1), 12);
    QVERIFY(watcher.seen.isEmpty());
}

// During a scan the collections and settings are written at once, Cards.dat only from the
// finished scan, which runs on without asking anything; then the window closes.
void TestMainStop::stopSignalDuringScan()
{
    const QString dir = folder();
    ModalWatcher watcher;
    std::unique_ptr<TFormMain> form;
    // The signal is raised from inside the rename question, so it arrives in the middle of the
    // scan.
    watcher.inspect = [&](QWidget *modal) {
        if (modal->objectName() == u"TFormRename"_s) {
            // Changed just before the signal, so the save made at once must include this card.
            form->session().favorites().add(0, u"ADDED_1_0_1.JPG"_s);
            ::raise(SIGTERM);
        }
    };
    form = start(dir);
    StopSignalWatcher stops;
    connect(&stops, &StopSignalWatcher::stopRequested, form.get(), &TFormMain::stopRequested);
    // These three flags start at the opposite of their expected values, so the later checks fail
    // if the handler below never ran.
    bool collectionsAtOnce = false;
    bool cacheAtOnce = true;
    bool openAtOnce = false;
    // Connected after the window: sees the files as the window's handler left them.
    connect(&stops, &StopSignalWatcher::stopRequested, this, [&] {
        collectionsAtOnce = savedAsShown(*form);
        cacheAtOnce = QFile::exists(dir + u"/Cards.dat"_s);
        openAtOnce = form->isVisible();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // The window closes only after the scan has finished, and the polling allows for that.
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(collectionsAtOnce);
    QVERIFY(!cacheAtOnce);
    QVERIFY(openAtOnce);
    // Cards.dat exists now, though not when the handler ran, so it came from the finished scan.
    QVERIFY(QFile::exists(dir + u"/Cards.dat"_s));
    QVERIFY(savedAsShown(*form));
    // The one question was asked before the signal; no log window after it.
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().objectName, u"TFormRename"_s);
    // The scan's log is still written to Log.txt, even though no log window was shown.
    QVERIFY(QFile::exists(dir + u"/Log.txt"_s));
}

// The settings dialog's lists are its own until applied: a signal while it is open writes what the
// window holds.
void TestMainStop::stopSignalInDialog()
{
    const QString dir = folder(TestSupport::quietStart);
    auto form = start(dir);
    StopSignalWatcher stops;
    connect(&stops, &StopSignalWatcher::stopRequested, form.get(), &TFormMain::stopRequested);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // Taken before the dialog opens. The dialog's unapplied addition must not reach the file, so
    // the file must hold exactly these lines.
    const QStringList before = form->session().favorites().toLines();
    ModalWatcher watcher;
    bool closedInDialog = false;
    // All of this runs inside the dialog's modal loop: the click adds to the dialog's own list,
    // the signal is raised, and the close is awaited before the dialog ends.
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFormSetup *>(modal);
        if (!dialog)
            return;
        dialog->showPage(9);
        dialog->findChild<QPushButton *>(u"ButtonFAdd"_s)->click();
        ::raise(SIGTERM);
        // QTRY spins the event loop inside the open dialog, which lets the stop handler run and
        // close the window under it.
        QTRY_VERIFY(!form->isVisible());
        closedInDialog = true;
    };
    // trigger() returns only after the modal dialog has ended, so closedInDialog already holds the
    // lambda's outcome.
    form->findChild<QAction *>(u"ActionSetup"_s)->trigger();
    QVERIFY(closedInDialog);
    Favorites saved;
    QVERIFY(saved.load(dir + u"/Favorite.dat"_s));
    QCOMPARE(saved.toLines(), before);
}

// The session manager's save writes what a close would, and the run goes on.
void TestMainStop::commitSession()
{
    const QString dir = folder(TestSupport::quietStart);
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    form->session().favorites().add(0, u"ADDED_1_0_1.JPG"_s);
    // Called directly, as the session manager would call it.
    form->commitSession();
    QVERIFY(form->isVisible());
    QVERIFY(savedAsShown(*form));
    QVERIFY(QFile::exists(dir + u"/Cards.dat"_s));
    // A change made after the commit must still be written by the close, so the commit must not
    // stop later saves.
    form->session().favorites().add(0, u"LATER_1_0_2.JPG"_s);
    form->close();
    QVERIFY(savedAsShown(*form));
}

void TestMainStop::changesSavedSoon_data()
{
    QTest::addColumn<QString>("change");
    // One row for each way the window can change the favorites, my sets or the settings; each row
    // must start the save timer.
    for (const char *change : {"add card", "remove card", "clear collection", "move card", "add all rare",
                               "add pictures", "remove picture", "clear set", "move picture", "settings applied"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// Every change of the collections or my sets made in the window reaches the files a few seconds
// later, without a close.
void TestMainStop::changesSavedSoon()
{
    QFETCH(QString, change);
    const QString dir = folder(TestSupport::quietStart);
    // Answers Yes to any confirmation, such as one a clearing action may ask for.
    ModalWatcher watcher(QMessageBox::Yes);
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    CardGrid *grid = form->cardGrid();
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    auto *timer = form->findChild<QTimer *>(u"TimerSaveCollections"_s);
    QVERIFY(timer);
    // The interval must equal the class constant, so the 15-second wait at the end only proves the
    // save while that constant stays below it.
    QCOMPARE(timer->interval(), TFormMain::CollectionsSaveDelayMs);

    // A set with owned cards, and a collection of some of them with one the user lacks.
    QString setCaption;
    QStringList owned;
    QString missing;
    const Catalogue &catalogue = form->session().catalogue();
    // Tries the sets in order and keeps the first one with at least four owned cards and one
    // missing card; slot.source >= 0 marks an owned card.
    for (int s = 0; s < catalogue.setLists.size() && (owned.size() < 4 || missing.isEmpty()); ++s) {
        setCaption = catalogue.setCaption(s);
        form->showSet(setCaption, true);
        QTRY_VERIFY(!grid->isLoading());
        owned.clear();
        missing.clear();
        for (const CardSlot &slot : grid->view().cards) {
            if (slot.source >= 0)
                owned.append(slot.cardName);
            else if (missing.isEmpty())
                missing = slot.cardName;
        }
    }
    QVERIFY(owned.size() >= 4 && !missing.isEmpty());
    // The collection becomes owned[0], the missing card, owned[1] and owned[2], which leaves
    // owned[3] out of it for the add card row.
    form->session().favorites().replace({{u"Избранное"_s, {owned.at(0), missing, owned.at(1), owned.at(2)}}});
    const QStringList files = pictures(dir);
    // The replaced collection is not on disk yet, so every row begins with an unsaved difference
    // and the final wait proves a real save.
    QVERIFY(!savedAsShown(*form));

    // Opens the image menu on a slot by right-click and hides it again; the row then triggers the
    // menu's action directly.
    const auto openCardMenu = [&](int slot) {
        const QPoint at = grid->slotRect(slot).center();
        QTest::mousePress(grid, Qt::RightButton, {}, at);
        QTest::mouseRelease(grid, Qt::RightButton, {}, at);
        auto *menu = form->findChild<QMenu *>(u"BarPopupMenuImage"_s);
        // A failing QVERIFY here returns only from the lambda, not from the test.
        QVERIFY(menu && menu->isVisible());
        menu->hide();
    };
    const auto showCollection = [&] {
        form->showCollection(0, true);
        QTRY_VERIFY(!grid->isLoading());
    };
    const auto showUserSet = [&] {
        form->showUserSet(0, true);
        QTRY_VERIFY(!grid->isLoading());
        // Makes sure the grid really shows my set before a row acts on its pictures.
        QCOMPARE(grid->view().kind, int(ViewUserSet));
    };
    // Snapshots taken so the test can show afterwards that the row changed something.
    const QStringList collectionBefore = form->session().favorites().toLines();
    const QStringList userSetsBefore = form->session().userSets().toLines();

    if (change == u"add card"_s) {
        int slot = -1;
        // The grid still shows the set the search loop chose, so owned[3], the card left out of
        // the collection, is looked up there.
        for (int i = 0; i < grid->view().cards.size(); ++i) {
            if (grid->view().cards.at(i).cardName == owned.at(3))
                slot = i;
        }
        openCardMenu(slot);
        form->findChild<QAction *>(u"NFavoriteAdd"_s)->trigger();
    } else if (change == u"remove card"_s) {
        showCollection();
        openCardMenu(0);
        form->findChild<QAction *>(u"NFavoriteRemove"_s)->trigger();
    } else if (change == u"clear collection"_s) {
        showCollection();
        openCardMenu(0);
        form->findChild<QAction *>(u"NFavoriteClear"_s)->trigger();
    } else if (change == u"move card"_s) {
        showCollection();
        const QPoint from = grid->slotRect(0).center();
        const QPoint to = grid->slotRect(3).center();
        QTest::mousePress(grid, Qt::LeftButton, {}, from);
        // A first small move lets the grid see a drag begin before the move to slot 3 and the
        // release.
        QTest::mouseMove(grid, from + QPoint(10, 10));
        QTest::mouseMove(grid, to);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, to);
    } else if (change == u"add all rare"_s) {
        const QPoint header = navBar->headerRect(0).center();
        QTest::mousePress(navBar->viewport(), Qt::RightButton, {}, header);
        QTest::mouseRelease(navBar->viewport(), Qt::RightButton, {}, header);
        auto *menu = navBar->findChild<QMenu *>(u"BarPopupMenuNavBar"_s);
        // The navigation bar's menu is opened and closed first, in the same way as the image menu,
        // before its action is triggered.
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        navBar->findChild<QAction *>(u"NAddAllRare"_s)->trigger();
    } else if (change == u"add pictures"_s) {
        showUserSet();
        // Puts the fourth sorted picture, the one not yet in the set, into the file dialog's name
        // field as a full path.
        watcher.inspect = [&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal))
                dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)
                    ->setText(UserSets::fullPath(form->session().settings().ScanDir, files.at(3)));
        };
        form->findChild<QAction *>(u"NUserAdd"_s)->trigger();
        // The addition finishes through the dialog, so the set's new size of four is polled for.
        QTRY_COMPARE(form->session().userSets().sets.at(0).paths.size(), 4);
    } else if (change == u"remove picture"_s) {
        showUserSet();
        // Selects the first picture so the delete action has a target.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->slotRect(0).center());
        form->findChild<QAction *>(u"NUserDelete"_s)->trigger();
    } else if (change == u"clear set"_s) {
        showUserSet();
        form->findChild<QAction *>(u"NUserClear"_s)->trigger();
    } else if (change == u"move picture"_s) {
        showUserSet();
        QMimeData mime;
        // Synthetic drag-enter and drop events with the grid's own MIME type make the move without
        // a real drag loop.
        mime.setData(u"application/x-pictora-slot"_s, "2");
        const QPoint target = grid->slotRect(0).center();
        QDragEnterEvent enter(target, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid, &enter);
        QDropEvent drop(QPointF(target), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid, &drop);
    } else if (change == u"settings applied"_s) {
        // Unlike stopSignalInDialog, OK is clicked here, so the dialog's addition is applied to
        // the window's favorites.
        watcher.inspect = [&](QWidget *modal) {
            auto *dialog = qobject_cast<TFormSetup *>(modal);
            if (!dialog)
                return;
            dialog->showPage(9);
            dialog->findChild<QPushButton *>(u"ButtonFAdd"_s)->click();
            dialog->findChild<QPushButton *>(u"BitBtnOk"_s)->click();
        };
        form->findChild<QAction *>(u"ActionSetup"_s)->trigger();
    }
    // The change was made, and its save is due.
    QVERIFY(form->session().favorites().toLines() != collectionBefore
            || form->session().userSets().toLines() != userSetsBefore);
    // The save must be pending right after the change, not triggered by anything later.
    QVERIFY(timer->isActive());
    // 15 seconds allows for the timer's delay; the window must still be open, so the files were
    // written without a close.
    QTRY_VERIFY_WITH_TIMEOUT(savedAsShown(*form), 15000);
    QVERIFY(form->isVisible());
}

// Write protection holds for these saves as for the close.
void TestMainStop::writeProtectedSavesNothing()
{
    const QString dir = folder(TestSupport::quietStart);
    // The ini is edited before the window starts, so the restriction is already in force from the
    // start.
    QVERIFY(TestSupport::editIni(dir, [](IniFile &ini) { ini.writeBool(u"Setup"_s, u"SaveRestrict"_s, true); }));
    // The raw bytes are kept so the check at the end can compare the file exactly.
    const QByteArray userDat = TestSupport::readFile(dir + u"/User.dat"_s);
    ModalWatcher watcher(QMessageBox::Yes);
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    form->showUserSet(0, true);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    form->findChild<QAction *>(u"NUserClear"_s)->trigger();
    QVERIFY(form->session().userSets().sets.at(0).paths.isEmpty());
    auto *timer = form->findChild<QTimer *>(u"TimerSaveCollections"_s);
    QVERIFY(timer->isActive());
    // The timer starts and runs out as it does for any change, but the files must stay as they
    // were.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 15000);
    StopSignalWatcher stops;
    // A stop after the timer has run out must not write anything either.
    connect(&stops, &StopSignalWatcher::stopRequested, form.get(), &TFormMain::stopRequested);
    ::raise(SIGTERM);
    QTRY_VERIFY(!form->isVisible());
    QCOMPARE(TestSupport::readFile(dir + u"/User.dat"_s), userDat);
    // With the restriction on, neither of these files is ever created.
    QVERIFY(!QFile::exists(dir + u"/Favorite.dat"_s));
    QVERIFY(!QFile::exists(dir + u"/Cards.dat"_s));
}

QTEST_MAIN(TestMainStop)
#include "tst_mainstop.moc"
