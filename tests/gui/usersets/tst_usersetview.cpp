/*
 * Drives the whole main window over real files in temporary program folders. initTestCase writes
 * the demo database once as a template. folder() makes a new numbered folder with that database,
 * an ini, four pictures under Cards and a User.dat of the given sets. start() creates and shows
 * TFormMain. Each test then waits until starting() is false and the grid has finished loading,
 * acts through mouse events, context menus or actions, and checks the session's sets, the panel,
 * the window title, the history and any message boxes caught by ModalWatcher.
 */
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/collections/usersets.h"
#include "core/files/recordcontainer.h"
#include "demo/demodata.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The user set view driven as a user would: the panel's user group, the menus of my sets,
// removing, clearing and reordering pictures, user pictures in a game view.
class TestUserSetView : public QObject
{
    Q_OBJECT

private slots:
    // Writes the demo database once, without a collection. folder() then copies only Pictora.zip
    // from it.
    void initTestCase();
    void userGroupHiddenWhileEmpty();
    void userGroup();
    void userMenu_data();
    void userMenu();
    void fullSetOffersNoAdd();
    void backgroundMenu_data();
    void backgroundMenu();
    void userPictureInGameView_data();
    void userPictureInGameView();
    void ctrlDoubleClickRemoves();
    void clearAsks();
    void dropLastOntoFirst();
    void addThroughFileDialog_data();
    void addThroughFileDialog();
    void damagedUserDat();
    void doubleClickJumps();
    void saveCopy();

private:
    // A program folder with the demo database, a collection folder "Cards" with pictures and
    // a User.dat of the given sets; it starts in the first user set.
    QString folder(const QList<UserSet> &sets, const QStringList &iniLines = {});
    // Only creates and shows the form. Callers must wait for starting() to be false themselves.
    std::unique_ptr<TFormMain> start(const QString &dir);
    // Sends a mouse context-menu event to the grid at pos. It returns the first visible menu among
    // the user, user-game and background menus, or nullptr if none opened.
    QMenu *popUp(TFormMain *form, QPoint pos);

    // Every run folder lives under this directory, which QTemporaryDir removes when the test
    // object is destroyed.
    QTemporaryDir m_root;
    QString m_demoTemplate;
    // Incremented before use, so the first folder() call makes "run1" and later calls never reuse
    // a folder.
    int m_folders = 0;
};

namespace {

// How the sets store the pictures folder() writes: in capitals, relative to Cards, with a
// backslash for Sub. Slot indexes in the tests follow this order.
const QStringList Pictures = {u"MY_5_1_102.JPG"_s, u"PLAIN.JPG"_s, u"X_1_2_NA.JPG"_s, u"SUB\\Z_3_0_0.JPG"_s};

// Texts of the visible, non-separator entries in menu order, each disabled one suffixed " (off)",
// as in "Очистить сет (off)".
QStringList visibleEntries(QMenu *menu)
{
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            entries.append(action->text() + (action->isEnabled() ? QString() : u" (off)"_s));
    }
    return entries;
}

}  // namespace

void TestUserSetView::initTestCase()
{
    m_demoTemplate = m_root.filePath(u"template"_s);
    Demo::Options options;
    options.writeCollection = false;
    QString error;
    QVERIFY2(Demo::write(m_demoTemplate, options, &error), qPrintable(error));
}

QString TestUserSetView::folder(const QList<UserSet> &sets, const QStringList &iniLines)
{
    const QString dir = m_root.filePath(u"run%1"_s.arg(++m_folders));
    // Creates both Cards and Cards/Sub, so the picture in Sub can be saved.
    QDir().mkpath(dir + u"/Cards/Sub"_s);
    QFile::copy(m_demoTemplate + u"/Pictora.zip"_s, dir + u"/Pictora.zip"_s);
    QStringList ini
        = {u"[Setup]"_s, u"ShowSplash=0"_s, u"ScanDir=Cards\\"_s, u"GoDblClick=1"_s, u"ShowLog=0"_s, u"SaveLog=0"_s};
    // Extra lines go after the [Setup] keys and before [View], so they land in [Setup].
    ini += iniLines;
    ini += {u"[View]"_s, u"ViewKind=4"_s, u"UserSetIndex=0"_s, u"UserSetExpanded=1"_s};
    TestSupport::writeFile(dir + u"/Pictora.ini"_s, TestSupport::text(ini));
    // Save results are not checked here. addThroughFileDialog checks its own extra picture.
    for (const QString &name : {u"My_5_1_102.jpg"_s, u"Plain.jpg"_s, u"X_1_2_NA.jpg"_s, u"Sub/Z_3_0_0.jpg"_s}) {
        QImage image(126, 168, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        image.save(dir + u"/Cards/"_s + name, "JPG");
    }
    UserSets userSets;
    userSets.caption = u"Картинки"_s;
    userSets.sets = sets;
    // User.dat is written even when sets is empty, so the form always finds the file.
    userSets.save(dir + u"/User.dat"_s);
    return dir;
}

std::unique_ptr<TFormMain> TestUserSetView::start(const QString &dir)
{
    auto form = std::make_unique<TFormMain>(dir);
    form->show();
    return form;
}

QMenu *TestUserSetView::popUp(TFormMain *form, QPoint pos)
{
    CardGrid *grid = form->cardGrid();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, grid->mapToGlobal(pos));
    QCoreApplication::sendEvent(grid, &event);
    // The names are tried in this order, and the first visible menu wins.
    for (const char16_t *name : {u"BarPopupMenuUser", u"BarPopupMenuUserGame", u"BarPopupMenuBackground"}) {
        auto *menu = form->findChild<QMenu *>(QString::fromUtf16(name));
        if (menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

void TestUserSetView::userGroupHiddenWhileEmpty()
{
    // With no answer set, the watcher only records. Starting with no sets must show no box.
    ModalWatcher watcher;
    auto form = start(folder({}));
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    // -1 means there is no user group; the group count then equals the catalogue's groups alone.
    QCOMPARE(navBar->userGroupIndex(), -1);
    QCOMPARE(navBar->groupCount(), form->session().catalogue().groups.size());
    // No user set to show: the stored user set view falls back to the first set.
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Лесные духи"_s));
    QVERIFY(watcher.seen.isEmpty());
}

// The last group, with one item per set, their presence hints, and the current one marked.
void TestUserSetView::userGroup()
{
    auto form = start(folder({{u"Первый"_s, Pictures}, {u"Второй"_s, {u"GONE_1_1_5.JPG"_s}}}));
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    const int group = navBar->userGroupIndex();
    // The user group comes after all catalogue groups.
    QCOMPARE(group, navBar->groupCount() - 1);
    QCOMPARE(navBar->groupCaption(group), u"Картинки"_s);
    QCOMPARE(navBar->itemCount(group), 2);
    QCOMPARE(navBar->itemCaption(group, 1), u"Второй"_s);
    QCOMPARE(navBar->itemHint(group, 0), u"Обычные: 2/2\rРедкие: 2/2\rУникальные: 0/0"_s);
    QCOMPARE(navBar->itemHint(group, 1), u"Обычные: 0/0\rРедкие: 0/1\rУникальные: 0/0"_s);
    QCOMPARE(navBar->itemIcon(group, 0), 12);
    QCOMPARE(navBar->itemIcon(group, 1), 9);
    QCOMPARE(form->windowTitle(), u"ZP Pictora Viewer - Первый (4/4)"_s);
    QCOMPARE(form->cardGrid()->view().cards.at(1).hint, u"# 2"_s);

    // A click on the other item shows it and records the first.
    QTest::mouseClick(navBar->viewport(), Qt::LeftButton, {}, navBar->itemRect(group, 1).center());
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Второй"_s));
    QCOMPARE(navBar->itemIcon(group, 1), 12);
    // Switching sets recorded the earlier set view as the single history entry.
    QCOMPARE(form->history().entries().size(), 1);
    QCOMPARE(form->history().entries().first().viewKind, int(ViewUserSet));
}

void TestUserSetView::userMenu_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QStringList>("entries");
    // Disabled in every row, since the picture is already shown in its own set.
    const QString goToSet = u"Перейти к сету (off)"_s;
    const QStringList rest
        = {u"Добавить..."_s,    u"Удалить"_s,      u"Очистить сет"_s, u"Сохранить копию"_s,
           u"Копировать"_s,     u"Выбрать игру"_s, u"Новый сет…"_s};
    // Each row's slot indexes into Pictures. Slot 1, PLAIN.JPG, has no card-like name, so both
    // game entries are off.
    QTest::newRow("card of game 102")
        << 0 << QStringList({u"Все карты из этой игры"_s, goToSet, u"Открыть страничку игры на ZP"_s}) + rest;
    QTest::newRow("not a card name") << 1
                                     << QStringList({u"Все карты из этой игры (off)"_s, goToSet,
                                                     u"Открыть страничку игры на ZP (off)"_s})
            + rest;
    QTest::newRow("game NA")
        << 2 << QStringList({u"Все карты из этой игры"_s, goToSet, u"Открыть страничку игры на ZP (off)"_s}) + rest;
    QTest::newRow("game 0")
        << 3 << QStringList({u"Все карты из этой игры"_s, goToSet, u"Открыть страничку игры на ZP (off)"_s}) + rest;
}

void TestUserSetView::userMenu()
{
    QFETCH(int, slot);
    QFETCH(QStringList, entries);
    // Undo and Redo end the menu; nothing was edited in this run yet.
    entries << u"Отменить (off)"_s << u"Повторить (off)"_s;
    auto form = start(folder({{u"Первый"_s, Pictures}}));
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    // Opened at the slot's centre, so the user menu applies to that picture.
    QMenu *menu = popUp(form.get(), form->cardGrid()->slotRect(slot).center());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), u"BarPopupMenuUser"_s);
    QCOMPARE(visibleEntries(menu), entries);
    menu->close();
}

void TestUserSetView::fullSetOffersNoAdd()
{
    QStringList paths = Pictures;
    // Missing names are added until the set holds MaxPictures entries. The four real pictures stay
    // first, and "GONE4.JPG" and onwards fill the rest.
    while (paths.size() < UserSets::MaxPictures)
        paths.append(u"GONE%1.JPG"_s.arg(paths.size()));
    auto form = start(folder({{u"Полный"_s, paths}}));
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // A longer wait, because a full set has many more slots to load.
    QTRY_VERIFY_WITH_TIMEOUT(!form->cardGrid()->isLoading(), 20000);
    QMenu *menu = popUp(form.get(), form->cardGrid()->slotRect(0).center());
    QVERIFY(menu);
    QCOMPARE(menu->findChild<QAction *>(u"NUserAdd"_s)->isEnabled(), false);
    menu->close();
}

void TestUserSetView::backgroundMenu_data()
{
    QTest::addColumn<QStringList>("sets");  // the pictures of the one set
    QTest::addColumn<int>("press");         // slot pressed before; -1 the background
    QTest::addColumn<int>("at");            // slot of the right-click; -1 the background
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("background") << Pictures << -1 << -1
                                << QStringList({u"Добавить..."_s, u"Очистить сет"_s, u"Выбрать игру"_s, u"Новый сет…"_s});
    // The missing picture sits at slot 0. Pressing and right-clicking it gives the background
    // menu, but with Delete available.
    QTest::newRow("missing picture") << (QStringList({u"GONE_1_1_5.JPG"_s}) + Pictures) << 0 << 0
                                     << QStringList(
                                            {u"Добавить..."_s, u"Удалить"_s, u"Очистить сет"_s, u"Выбрать игру"_s,
                                             u"Новый сет…"_s});
    QTest::newRow("empty set") << QStringList() << -1 << -1
                               << QStringList({u"Добавить..."_s, u"Очистить сет (off)"_s, u"Выбрать игру"_s,
                                               u"Новый сет…"_s});
}

void TestUserSetView::backgroundMenu()
{
    QFETCH(QStringList, sets);
    QFETCH(int, press);
    QFETCH(int, at);
    QFETCH(QStringList, entries);
    // Undo and Redo end the menu; nothing was edited in this run yet.
    entries << u"Отменить (off)"_s << u"Повторить (off)"_s;
    auto form = start(folder({{u"Первый"_s, sets}}));
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    CardGrid *grid = form->cardGrid();
    // Two pixels in from the grid's bottom-right corner, where no slot is placed in these small
    // sets.
    const QPoint background(grid->width() - 2, grid->height() - 2);
    // The press before the menu decides which slot counts as pressed last.
    QTest::mousePress(grid, Qt::RightButton, {}, press < 0 ? background : grid->slotRect(press).center());
    QTest::mouseRelease(grid, Qt::RightButton, {}, press < 0 ? background : grid->slotRect(press).center());
    QMenu *menu = popUp(form.get(), at < 0 ? background : grid->slotRect(at).center());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), u"BarPopupMenuBackground"_s);
    QCOMPARE(visibleEntries(menu), entries);
    menu->close();
}

void TestUserSetView::userPictureInGameView_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

// A picture named like a card of game 102 comes after the catalogue's cards, with its own menu.
void TestUserSetView::userPictureInGameView()
{
    QFETCH(bool, shown);
    auto form
        = start(folder({{u"Первый"_s, Pictures}}, {shown ? u"ShowUserCardByGame=1"_s : u"ShowUserCardByGame=0"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    form->showGame(u"102"_s);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    const ViewContent &view = form->cardGrid()->view();
    QCOMPARE(view.cards.last().role == SlotRole::UserPicture, shown);
    if (!shown)
        return;
    // In a game view the hint names the set and the picture's position in it.
    QCOMPARE(view.cards.last().hint, u"Первый\r# 1"_s);
    // The catalogue's cards alone count as loaded.
    QVERIFY(form->windowTitle().endsWith(u"(0/%1)"_s.arg(view.cards.size())));
    const QPoint at = form->cardGrid()->slotRect(int(view.cards.size()) - 1).center();
    // Pressed before the menu opens, so the go-to-set entry acts on this picture.
    QTest::mousePress(form->cardGrid(), Qt::RightButton, {}, at);
    QMenu *menu = popUp(form.get(), at);
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), u"BarPopupMenuUserGame"_s);
    QCOMPARE(visibleEntries(menu),
             QStringList({u"Все карты из этой игры (off)"_s, u"Перейти к сету"_s, u"Открыть страничку игры на ZP"_s,
                          u"Сохранить копию"_s, u"Копировать"_s, u"Выбрать игру"_s}));
    // The jump waits until the menu has closed, so the title is awaited with QTRY after close().
    menu->findChild<QAction *>(u"NUserGameGoToSet"_s)->trigger();
    menu->close();
    QTRY_COMPARE(form->windowTitle(), u"ZP Pictora Viewer - Первый (4/4)"_s);
}

void TestUserSetView::ctrlDoubleClickRemoves()
{
    auto form = start(folder({{u"Первый"_s, Pictures}}));
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    CardGrid *grid = form->cardGrid();
    // The Ctrl state counts as it was when the button went down.
    QTest::mousePress(grid, Qt::LeftButton, Qt::ControlModifier, grid->slotRect(1).center());
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::ControlModifier, grid->slotRect(1).center());
    QTest::mouseDClick(grid, Qt::LeftButton, Qt::ControlModifier, grid->slotRect(1).center());
    // Four slots become three once the Ctrl double-click on PLAIN.JPG is handled.
    QTRY_COMPARE(grid->slotCount(), 3);
    QCOMPARE(form->session().userSets().sets.at(0).paths,
             QStringList({u"MY_5_1_102.JPG"_s, u"X_1_2_NA.JPG"_s, u"SUB\\Z_3_0_0.JPG"_s}));
    // The slots are renumbered, so the picture now at slot 1 gets "# 2".
    QCOMPARE(grid->view().cards.at(1).hint, u"# 2"_s);
    QCOMPARE(grid->view().cards.at(1).cardName, u"X_1_2_NA.JPG"_s);
    QCOMPARE(form->windowTitle(), u"ZP Pictora Viewer - Первый (3/3)"_s);
}

void TestUserSetView::clearAsks()
{
    // Answers the confirmation with Yes, so the clear goes ahead.
    ModalWatcher watcher(QMessageBox::Yes);
    auto form = start(folder({{u"Первый"_s, Pictures}}));
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    form->findChild<QAction *>(u"NUserClear"_s)->trigger();
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Удаление"_s);
    QCOMPARE(watcher.seen.first().text, u"Действительно очистить сет 'Первый'?"_s);
    QCOMPARE(watcher.seen.first().icon, QMessageBox::Question);
    QVERIFY(form->session().userSets().sets.at(0).paths.isEmpty());
    QTRY_COMPARE(form->windowTitle(), u"ZP Pictora Viewer - Первый (0/0)"_s);
}

// A drop of the last picture onto the first makes it the first and numbers the hints anew.
void TestUserSetView::dropLastOntoFirst()
{
    auto form = start(folder({{u"Первый"_s, Pictures}}));
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    CardGrid *grid = form->cardGrid();
    QMimeData mime;
    // The drag payload is the source slot index as text: slot 3, the picture in Sub.
    mime.setData(u"application/x-pictora-slot"_s, "3");
    const QPoint target = grid->slotRect(0).center();
    QDragEnterEvent enter(target, Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid, &enter);
    // The grid must accept the enter event, or the drop that follows would not be taken as a drop
    // onto the grid.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(target), Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grid, &drop);
    // The moved picture keeps its stored path with the subfolder, and only its place changes.
    QCOMPARE(form->session().userSets().sets.at(0).paths.first(), u"SUB\\Z_3_0_0.JPG"_s);
    QStringList hints;
    QStringList names;
    for (const CardSlot &slot : grid->view().cards) {
        hints.append(slot.hint);
        names.append(slot.cardName);
    }
    QCOMPARE(hints, QStringList({u"# 1"_s, u"# 2"_s, u"# 3"_s, u"# 4"_s}));
    // The grid shows the file name alone, without "SUB\".
    QCOMPARE(names, QStringList({u"Z_3_0_0.JPG"_s, u"MY_5_1_102.JPG"_s, u"PLAIN.JPG"_s, u"X_1_2_NA.JPG"_s}));
}

void TestUserSetView::addThroughFileDialog_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("ConfirmUserAdd on") << true;
    QTest::newRow("ConfirmUserAdd off") << false;
}

// The dialog starts in the collection folder; the box tells what happened, unless switched off.
void TestUserSetView::addThroughFileDialog()
{
    QFETCH(bool, confirm);
    const QString dir
        = folder({{u"Первый"_s, {u"PLAIN.JPG"_s}}}, {confirm ? u"ConfirmUserAdd=1"_s : u"ConfirmUserAdd=0"_s});
    QImage image(126, 168, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // A picture not yet in the set is written before start, inside Sub.
    QVERIFY(image.save(dir + u"/Cards/Sub/New_4_2_101.jpg"_s, "JPG"));
    ModalWatcher watcher;
    QString startFolder;
    // Runs for each modal window. Only the file dialog is filled in; message boxes are left to the
    // watcher's default answer.
    watcher.inspect = [&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            startFolder = dialog->directory().absolutePath();
            // Typed as a user would: selecting a file of another folder completes only later.
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(dir + u"/Cards/Sub/New_4_2_101.jpg"_s);
        }
    };
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    form->findChild<QAction *>(u"NUserAdd"_s)->trigger();
    // The added file is stored relative to Cards, in capitals, with a backslash, after the
    // existing PLAIN.JPG.
    QTRY_COMPARE(form->session().userSets().sets.at(0).paths, QStringList({u"PLAIN.JPG"_s, u"SUB\\NEW_4_2_101.JPG"_s}));
    QCOMPARE(startFolder, dir + u"/Cards"_s);
    QCOMPARE(watcher.seen.first().caption, u"Добавить картинки"_s);
    // One modal for the file dialog; a second one, the report box, only when ConfirmUserAdd is on.
    QCOMPARE(watcher.seen.size(), confirm ? 2 : 1);
    if (confirm) {
        QCOMPARE(watcher.seen.last().caption, u"Добавление картинок"_s);
        QCOMPARE(watcher.seen.last().text, u"Выбрано картинок: 1\nДобавлено картинок: 1"_s);
        QCOMPARE(watcher.seen.last().icon, QMessageBox::NoIcon);
    }
    QTRY_COMPARE(form->windowTitle(), u"ZP Pictora Viewer - Первый (2/2)"_s);
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    // The hint of set 0 is refreshed after the add.
    QCOMPARE(navBar->itemHint(navBar->userGroupIndex(), 0), u"Обычные: 1/1\rРедкие: 0/0\rУникальные: 1/1"_s);
}

// Told once at the start; the sets that could be read are there; the file is kept aside at exit.
void TestUserSetView::damagedUserDat()
{
    const QString dir = folder({});
    // These records, encoded with RecordContainer, replace the User.dat that folder() wrote.
    const QByteArray damaged
        = RecordContainer::encode({u"Картинки"_s, u"2"_s, u"Первый"_s, u"Второй"_s, u"1"_s, u"PLAIN.JPG"_s, u"9"_s});
    QVERIFY(TestSupport::writeFile(dir + u"/User.dat"_s, damaged));
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Ошибка"_s);
    QVERIFY(watcher.seen.first().text.startsWith(u"Файл User.dat поврежден"_s));
    // The title shows "Первый" with one picture, so the form still shows the set it could read.
    QCOMPARE(form->windowTitle(), u"ZP Pictora Viewer - Первый (1/1)"_s);
    // Closing must not show a second box. It keeps the damaged bytes as User.dat.bad, and the
    // records of the User.dat left in place are compared.
    form->close();
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(TestSupport::readFile(dir + u"/User.dat.bad"_s), damaged);
    QCOMPARE(RecordContainer::load(dir + u"/User.dat"_s).lines,
             QStringList({u"Картинки"_s, u"2"_s, u"Первый"_s, u"Второй"_s, u"1"_s, u"PLAIN.JPG"_s, u"0"_s}));
}

// With GoDblClick on, a card-named picture goes to its game, and there a user picture back to its
// set, each jump recorded.
void TestUserSetView::doubleClickJumps()
{
    auto form = start(folder({{u"Первый"_s, Pictures}}));
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    CardGrid *grid = form->cardGrid();
    // PLAIN.JPG has no game. The short wait lets any deferred jump happen before the history is
    // checked to be empty.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->slotRect(1).center());  // PLAIN.JPG: no game
    QTest::qWait(20);
    QCOMPARE(form->history().entries().size(), 0);
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->slotRect(0).center());
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Северный дракон"_s));
    QTRY_VERIFY(!grid->isLoading());
    const int last = grid->slotCount() - 1;
    QCOMPARE(grid->view().cards.at(last).role, SlotRole::UserPicture);
    // Double-clicking the user picture that ends the game view jumps back to the set. Both jumps
    // are recorded, so the history holds 2 entries.
    QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->slotRect(last).center());
    QTRY_COMPARE(form->windowTitle(), u"ZP Pictora Viewer - Первый (4/4)"_s);
    QCOMPARE(form->history().entries().size(), 2);
}

// The copy is the file's own bytes, under the name the dialog was preset with.
void TestUserSetView::saveCopy()
{
    const QString dir = folder({{u"Первый"_s, Pictures}});
    const QString target = dir + u"/Copy.jpg"_s;
    ModalWatcher watcher;
    QString preset;
    watcher.inspect = [&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            // The dialog's preset name is recorded before the target path is typed over it.
            preset = dialog->selectedFiles().value(0);
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(target);
        }
    };
    auto form = start(dir);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QTRY_VERIFY(!form->cardGrid()->isLoading());
    CardGrid *grid = form->cardGrid();
    // The right press picks slot 3, the picture in Sub, as the one the save-copy action uses.
    QTest::mousePress(grid, Qt::RightButton, {}, grid->slotRect(3).center());
    form->findChild<QAction *>(u"NUserSaveCopy"_s)->trigger();
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Сохранить"_s);
    QVERIFY2(preset.endsWith(u"/Z_3_0_0.jpg"_s), qPrintable(preset));
    // The copy must match the source file byte for byte.
    QCOMPARE(TestSupport::readFile(target), TestSupport::readFile(dir + u"/Cards/Sub/Z_3_0_0.jpg"_s));
}

QTEST_MAIN(TestUserSetView)
#include "tst_usersetview.moc"
