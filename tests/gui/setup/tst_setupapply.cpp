/*
 * Drives the settings dialog from the main window's setup action and checks that every kind of
 * change reaches the running window: spacing and hints, collection and user-set edits, the entry
 * on screen, pasted names saved to disk, the card grid, the panel and tool bar looks, the
 * placeholder pack, closing after a download, and the popup menus' side bar. Each test builds a
 * fresh demo folder through start and waits until the window is no longer starting. Most tests
 * then open the dialog through runDialog, whose callback edits the dialog before its OK button is
 * clicked. To check an apply while the dialog is still open, a test flushes the window's posted
 * MsgApplySettings events before it reads the settings.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "core/collections/favorites.h"
#include "core/collections/usersets.h"
#include "core/session/inifile.h"
#include "core/session/wincolor.h"
#include "demo/demodata.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/common/sidebarmenu.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"
#include "gui/setup/tformsetup.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The main window opening the settings dialog from its setup action and taking its values over.
class TestSetupApply : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowApplies();
    void applyOnUserSetsThenOk();
    void renamedCollectionStaysShown();
    void entryOnScreenFollowed_data();
    void entryOnScreenFollowed();
    void lastUserSetDeletedWhileShown();
    void pastedNamesSaved();
    void setShownAgain_data();
    void setShownAgain();
    void looksApplied();
    void clearedPackLeavesNoPictures();
    void closeAfterDownload();
    void menuBarsAtStart();
    void menuBarsApplied();

private:
    // Writes a new demo folder under m_root and returns its main window, already shown. withCards
    // also writes a collection. extraIni is a ';'-separated list of Section.Key=value entries
    // written into the folder's ini file.
    std::unique_ptr<TFormMain> start(bool withCards = false, const QString &extraIni = {});
    // Opens the dialog from the main window, lets edit change it and closes it with "Готово".
    static void runDialog(TFormMain &form, const std::function<void(TFormSetup &)> &edit);

    // Holds every demo folder of the run; each start call takes its own numbered subfolder, so no
    // two windows share files.
    QTemporaryDir m_root;
    // Folder counter. It is pre-incremented, so the first folder is collection1 and the second
    // collection2.
    int m_folders = 0;
};

namespace {
// Finds a dialog button by object name; like findChild, it yields null when no button has that
// name.
QPushButton *button(const TFormSetup &dialog, const QString &name)
{
    return dialog.findChild<QPushButton *>(name);
}
}  // namespace

std::unique_ptr<TFormMain> TestSetupApply::start(bool withCards, const QString &extraIni)
{
    const QString dir = m_root.filePath(u"collection%1"_s.arg(++m_folders));
    Demo::Options options;
    // Turned off for every window these tests build; withCards alone decides whether a collection
    // is written too.
    options.lettered = false;
    options.writeCollection = withCards;
    // For "Setup.NoImage=NoImage.zip" the text before the first '.' gives section Setup, the rest
    // of the left side gives key NoImage, and the right side gives the value. An empty extraIni
    // writes nothing because empty parts are skipped.
    const auto edit = [&](IniFile &ini) {
        for (const QString &line : extraIni.split(u';', Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(u'=');  // Section.Key=value
            ini.writeString(parts.at(0).section(u'.', 0, 0), parts.at(0).section(u'.', 1), parts.at(1));
        }
    };
    QString error;
    // A failed write aborts the whole run with the error text, since no window could start on a
    // broken folder.
    if (!TestSupport::writeDemoFolder(dir, options, TestSupport::quietStart, edit, &error))
        qFatal("%s", qPrintable(error));
    auto form = std::make_unique<TFormMain>(dir);
    // Shown so that grabs, widget geometry and the later isVisible check act on a real on-screen
    // window.
    form->show();
    return form;
}

// The main window opens the dialog from its setup action; "Применить" takes the values at once,
// "Готово" again.
void TestSetupApply::mainWindowApplies()
{
    auto form = start();
    // Spins the event loop for up to 20 s until startup has finished; the settings are not touched
    // before that.
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // Recorded because clicking the check box toggles the value, so the test expects the opposite
    // at the end.
    const bool wasHints = form->session().settings().ShowButtonHint;
    bool appliedEarly = false;
    ModalWatcher watcher;
    // The watcher calls this with each modal window while it is open, so the dialog is edited
    // inside the trigger call below.
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFormSetup *>(modal);
        if (!dialog)
            return;
        dialog->findChild<QSpinBox *>(u"SpinEditH"_s)->setValue(17);
        dialog->findChild<QCheckBox *>(u"CheckBoxButtonHints"_s)->click();
        // Page 9 is the user sets page; after the apply the dialog must still report edit kind 1
        // there.
        dialog->showPage(9);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"BitBtnApply"_s), Qt::LeftButton);
        // The apply reaches the window as a posted MsgApplySettings event. Flushing that event
        // here lets HSpacing be read while the dialog is still open.
        QCoreApplication::sendPostedEvents(form.get(), MsgApplySettings);
        appliedEarly = form->session().settings().HSpacing == 17 && dialog->editKind() == 1;
        // Changed after the apply, so 31 can only reach the window when the dialog closes.
        dialog->findChild<QSpinBox *>(u"SpinEditV"_s)->setValue(31);
    };
    form->findChild<QAction *>(u"ActionSetup"_s)->trigger();
    QVERIFY(appliedEarly);
    // Only the settings dialog may appear; an extra message box would raise the count.
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Настройки"_s);
    const Settings &s = form->session().settings();
    QCOMPARE(s.HSpacing, 17);
    // Shows that an edit made after "Применить" still arrives with the final close.
    QCOMPARE(s.VSpacing, 31);
    QCOMPARE(s.ShowButtonHint, !wasHints);
}

// "Применить" on page 9 leaves the dialog on my sets; later edits reach the main window with "Готово".
void TestSetupApply::applyOnUserSetsThenOk()
{
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    const int before = form->session().userSets().count();
    runDialog(*form, [&](TFormSetup &dialog) {
        dialog.showPage(9);
        // The first set is added before the apply and the second after it; both must survive,
        // hence before + 2.
        button(dialog, u"ButtonFAdd"_s)->click();
        button(dialog, u"BitBtnApply"_s)->click();
        QCoreApplication::sendPostedEvents(form.get(), MsgApplySettings);
        // The apply must leave the dialog on the user sets, not on another page.
        QCOMPARE(dialog.editKind(), 1);
        button(dialog, u"ButtonFAdd"_s)->click();
        auto *name = dialog.findChild<QLineEdit *>(u"EditFName"_s);
        name->setText(u"Второй"_s);
        // Renames the current entry, the second new set, so it becomes the last set under that
        // name.
        button(dialog, u"ButtonFRename"_s)->click();
    });
    QCOMPARE(form->session().userSets().count(), before + 2);
    QCOMPARE(form->session().userSets().sets.last().name, u"Второй"_s);
    QCOMPARE(form->session().favorites().count() >= 1, true);
}

// The collection on screen, renamed and moved, is still the one shown.
void TestSetupApply::renamedCollectionStaysShown()
{
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    Favorites &favorites = form->session().favorites();
    // Two collections, with B on screen; the view is set through the settings alone, without
    // showing the collection.
    favorites.replace({{u"A"_s, {}}, {u"B"_s, {}}});
    form->session().settings().ViewKind = ViewCollection;
    form->session().settings().FavoriteIndex = 1;
    runDialog(*form, [](TFormSetup &dialog) {
        dialog.showPage(8);
        dialog.findChild<QListWidget *>(u"ListBoxF"_s)->setCurrentRow(1);
        dialog.findChild<QLineEdit *>(u"EditFName"_s)->setText(u"Б"_s);
        button(dialog, u"ButtonFRename"_s)->click();
        // Moves the renamed entry to the top, so FavoriteIndex must follow it from 1 to 0.
        dialog.MoveEntry(1, 0);
    });
    QCOMPARE(favorites.name(0), u"Б"_s);
    QCOMPARE(form->session().settings().ViewKind, int(ViewCollection));
    QCOMPARE(form->session().settings().FavoriteIndex, 0);
}

void TestSetupApply::entryOnScreenFollowed_data()
{
    QTest::addColumn<int>("page");  // 8 collections, 9 my sets
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("shown");  // the index shown after "Готово"
    QTest::addColumn<QString>("title");
    const QString collection = u"ZP Pictora Viewer - %1 (0/0)"_s;
    for (int page : {8, 9}) {
        // Both pages get the same seven cases; the prefix keeps the row names unique.
        const QString kind = page == 8 ? u"collection: "_s : u"user set: "_s;
        QTest::newRow(qPrintable(kind + u"renamed"_s)) << page << QStringList{u"rename 1 Бэ"_s} << 1 << u"Бэ"_s;
        QTest::newRow(qPrintable(kind + u"renamed, then moved up"_s))
            << page << QStringList{u"rename 1 Бэ"_s, u"move 1 0"_s} << 0 << u"Бэ"_s;
        QTest::newRow(qPrintable(kind + u"another moved below it"_s))
            << page << QStringList{u"move 0 2"_s} << 0 << u"B"_s;
        QTest::newRow(qPrintable(kind + u"another deleted before it"_s))
            << page << QStringList{u"delete 0"_s} << 0 << u"B"_s;
        QTest::newRow(qPrintable(kind + u"renamed, applied, renamed again"_s))
            << page << QStringList{u"rename 1 Бэ"_s, u"apply"_s, u"move 1 2"_s, u"rename 2 Вэ"_s} << 2 << u"Вэ"_s;
        QTest::newRow(qPrintable(kind + u"deleted: the first instead"_s))
            << page << QStringList{u"delete 1"_s} << 0 << u"A"_s;
        QTest::newRow(qPrintable(kind + u"deleted, another given its name"_s))
            << page << QStringList{u"delete 1"_s, u"rename 1 B"_s} << 1 << u"B"_s;
    }
}

// The collection or user set on screen is followed through the dialog's renames and moves: it is
// shown again under its new name at its new place; deleted, the first one is shown instead,
// or the one that took its name.
void TestSetupApply::entryOnScreenFollowed()
{
    QFETCH(int, page);
    QFETCH(QStringList, edits);
    QFETCH(int, shown);
    QFETCH(QString, title);
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // Both lists get the same three names, so the expected titles do not depend on the page.
    form->session().favorites().replace({{u"A"_s, {}}, {u"B"_s, {}}, {u"C"_s, {}}});
    form->session().userSets().sets = {{u"A"_s, {}}, {u"B"_s, {}}, {u"C"_s, {}}};
    // Index 1, named B, is put on screen before the dialog opens, as the title check confirms.
    if (page == 8)
        form->showCollection(1, true);
    else
        form->showUserSet(1, true);
    QVERIFY(form->windowTitle().contains(u" - B "_s));
    runDialog(*form, [&](TFormSetup &dialog) {
        dialog.showPage(page);
        auto *list = dialog.findChild<QListWidget *>(u"ListBoxF"_s);
        for (const QString &edit : std::as_const(edits)) {
            // Each edit is a word list: "rename row name", "move from to" or "delete row"; any
            // other word applies at once.
            const QStringList words = edit.split(u' ');
            if (words.at(0) == u"rename"_s) {
                list->setCurrentRow(words.at(1).toInt());
                dialog.findChild<QLineEdit *>(u"EditFName"_s)->setText(words.at(2));
                button(dialog, u"ButtonFRename"_s)->click();
            } else if (words.at(0) == u"move"_s) {
                dialog.MoveEntry(words.at(1).toInt(), words.at(2).toInt());
            } else if (words.at(0) == u"delete"_s) {
                list->setCurrentRow(words.at(1).toInt());
                button(dialog, u"ButtonFDelete"_s)->click();
            } else {
                button(dialog, u"BitBtnApply"_s)->click();
                // Delivers the apply to the window right away, so later edits are made against
                // already applied lists.
                QCoreApplication::sendPostedEvents(form.get(), MsgApplySettings);
            }
        }
    });
    const Settings &s = form->session().settings();
    QCOMPARE(s.ViewKind, int(page == 8 ? ViewCollection : ViewUserSet));
    // The index is read from the field for the page's kind, FavoriteIndex for collections and
    // UserSetIndex for user sets.
    QCOMPARE(page == 8 ? s.FavoriteIndex : s.UserSetIndex, shown);
    // Retried because the title may change after the dialog has closed; on failure the message
    // shows the actual title.
    QTRY_VERIFY2(form->windowTitle().startsWith(u"ZP Pictora Viewer - "_s + title + u" ("_s),
                 qPrintable(form->windowTitle()));
}

// Deleting every user set while one is shown shows the first set of the first group instead.
void TestSetupApply::lastUserSetDeletedWhileShown()
{
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    UserSets &sets = form->session().userSets();
    // A single set is on screen, so deleting it empties the list.
    sets.sets = {{u"Один"_s, {}}};
    form->showUserSet(0, true);
    QCOMPARE(form->session().settings().ViewKind, int(ViewUserSet));
    runDialog(*form, [](TFormSetup &dialog) {
        dialog.showPage(9);
        // No row is picked, so the delete acts on the list's current entry, the only set.
        button(dialog, u"ButtonFDelete"_s)->click();
    });
    QVERIFY(sets.isEmpty());
    // With no user set left, the view falls back to a plain set.
    QCOMPARE(form->session().settings().ViewKind, int(ViewSet));
}

// Two-line names pasted into the three name fields are applied and saved on one line each, so
// Favorite.dat and User.dat read back with every entry in its place.
void TestSetupApply::pastedNamesSaved()
{
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // Each set holds one file, so the check after reloading shows that renaming leaves the paths
    // in place.
    form->session().userSets().sets = {{u"Один"_s, {u"A.JPG"_s}}, {u"Два"_s, {u"B.JPG"_s}}};
    // Collection names before the edits; only the first should change.
    const QStringList collectionsBefore = [&] {
        QStringList names;
        for (const FavoriteCollection &c : form->session().favorites().collections())
            names.append(c.name);
        return names;
    }();
    // Selects the old text so the paste replaces it, then pastes with Ctrl+V so the field's own
    // paste handling gets the multi-line text.
    const auto paste = [](QLineEdit *edit, const QString &text) {
        edit->setFocus();
        edit->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    };
    runDialog(*form, [&](TFormSetup &dialog) {
        auto *name = dialog.findChild<QLineEdit *>(u"EditFName"_s);
        dialog.showPage(8);
        dialog.findChild<QListWidget *>(u"ListBoxF"_s)->setCurrentRow(0);
        paste(name, u"Обмен\r\nс Петей"_s);
        // Return confirms the rename here, while the user set below uses the rename button, so
        // both ways are covered.
        QTest::keyClick(name, Qt::Key_Return);
        dialog.showPage(9);
        dialog.findChild<QListWidget *>(u"ListBoxF"_s)->setCurrentRow(0);
        // A bare "\n" break with a trailing newline is expected back as "Мой сет": the break
        // becomes a space and the trailing one is gone.
        paste(name, u"Мой\nсет\n"_s);
        button(dialog, u"ButtonFRename"_s)->click();
        // The header field holds the caption of the user sets list, checked as sets.caption after
        // reloading.
        paste(dialog.findChild<QLineEdit *>(u"EditUserSetHeader"_s), u"Свои\r\nкарты"_s);
    });
    // saveAll must return an empty result; any entry in it fails the test.
    QVERIFY(form->session().saveAll().isEmpty());

    // New objects read the files straight from disk, independent of the session's copies in
    // memory.
    Favorites favorites;
    QVERIFY(favorites.load(form->session().filePath(u"Favorite.dat"_s)));
    QStringList expected = collectionsBefore;
    expected[0] = u"Обмен с Петей"_s;
    QStringList names;
    for (const FavoriteCollection &c : favorites.collections())
        names.append(c.name);
    QCOMPARE(names, expected);
    UserSets sets;
    sets.load(form->session().filePath(u"User.dat"_s));
    // Would be set if a name spread over two lines had shifted the following entries in User.dat.
    QVERIFY(!sets.damaged());
    QCOMPARE(sets.caption, u"Свои карты"_s);
    QCOMPARE(sets.count(), 2);
    QCOMPARE(sets.sets.at(0).name, u"Мой сет"_s);
    QCOMPARE(sets.sets.at(0).paths, QStringList{u"A.JPG"_s});
    QCOMPARE(sets.sets.at(1).name, u"Два"_s);
    QCOMPARE(sets.sets.at(1).paths, QStringList{u"B.JPG"_s});
}

// The edit runs inside the watcher callback while the dialog is modal, and OK is clicked only
// after it returns. Exactly one modal window must appear, so a stray message box fails the calling
// test.
void TestSetupApply::runDialog(TFormMain &form, const std::function<void(TFormSetup &)> &edit)
{
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFormSetup *>(modal);
        if (!dialog)
            return;
        edit(*dialog);
        button(*dialog, u"BitBtnOk"_s)->click();
    };
    form.findChild<QAction *>(u"ActionSetup"_s)->trigger();
    QCOMPARE(watcher.seen.size(), 1);
}

// A set on screen is read again only when its hints change, and keeps its scroll position; other
// changes lay the grid out again around the pictures it has.
void TestSetupApply::setShownAgain_data()
{
    QTest::addColumn<QString>("game");  // empty: the set shown at start
    QTest::addColumn<QString>("check");
    QTest::addColumn<bool>("reloaded");
    // reloaded is true when the change must read the card pictures again, false when only the
    // layout is redone.
    QTest::newRow("set, file names in hints") << QString() << u"CheckBoxAddFileNameToHint"_s << true;
    QTest::newRow("set, card hints") << QString() << u"CheckBoxShowHints"_s << false;
    QTest::newRow("set, row scrolling") << QString() << u"CheckBoxScrollRow"_s << false;
    QTest::newRow("game, file names in hints") << u"101"_s << u"CheckBoxAddFileNameToHint"_s << true;
    QTest::newRow("game, user pictures") << u"101"_s << u"CheckBoxUserCardByGames"_s << true;
    QTest::newRow("game, card hints") << u"101"_s << u"CheckBoxShowHints"_s << false;
}

void TestSetupApply::setShownAgain()
{
    QFETCH(QString, game);
    QFETCH(QString, check);
    QFETCH(bool, reloaded);
    // Cards are written so the grid holds cards with picture files to reload.
    auto form = start(true);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    CardGrid *grid = form->cardGrid();
    // A non-empty game switches the screen from the start-up set to that game.
    if (!game.isEmpty())
        form->showGame(game);
    const Settings &s = form->session().settings();
    QCOMPARE(s.ViewKind, int(game.isEmpty() ? ViewSet : ViewGame));
    // Changes the scale and waits for loading to end; the maximum check below then requires the
    // grid to scroll.
    form->applyScale(35);
    QTRY_VERIFY_WITH_TIMEOUT(!grid->isLoading(), 20000);
    QScrollBar *bar = form->findChild<QScrollArea *>(u"ScrollBox"_s)->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Scrolls halfway so a kept position can be told apart from a reset to the top.
    bar->setValue(bar->maximum() / 2);
    const int scroll = bar->value();
    QVERIFY(scroll > 0);
    // The view key must stay the same; the same set or game remains on screen.
    const QString key = grid->view().key;
    const ViewContent before = grid->view();
    int owned = -1;
    // Finds the first card that has a file; only such a card has a picture that can be read again.
    for (int i = 0; i < int(before.cards.size()) && owned < 0; ++i) {
        if (!before.cards.at(i).file.isEmpty())
            owned = i;
    }
    QVERIFY(owned >= 0);

    runDialog(*form, [&](TFormSetup &dialog) { dialog.findChild<QCheckBox *>(check)->click(); });

    QCOMPARE(grid->view().key, key);
    // A reload shows as loading still in progress or the owned slot no longer loaded; either must
    // match the expected column.
    QCOMPARE(grid->isLoading() || !grid->slotLoaded(owned), reloaded);
    if (check == u"CheckBoxAddFileNameToHint"_s)
        QVERIFY(grid->view().cards.at(owned).hint != before.cards.at(owned).hint);
    // A set keeps its place when it is read again.
    if (game.isEmpty() || !reloaded) {
        // Checked at once and again after loading ends, so the position survives the reload as
        // well. Game views that reload are not checked.
        QCOMPARE(bar->value(), scroll);
        QTRY_VERIFY_WITH_TIMEOUT(!grid->isLoading(), 20000);
        QCOMPARE(bar->value(), scroll);
    }
}

// The looks chosen in the dialog reach the panel, the tool bar, the grid and the status bar at once.
void TestSetupApply::looksApplied()
{
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // Present at first; unchecking CheckBoxRSS must remove it.
    QVERIFY(form->findChild<QToolButton *>(u"PanelRSS"_s));
    const NavBar::Look before = form->findChild<NavBar *>()->look();
    // The starting tool bar style; index 0 in the dialog switches to standard buttons.
    QCOMPARE(form->session().settings().StyleToolBar, 2);
    QVERIFY(form->findChild<QToolButton *>(u"ButtonRescan"_s)->autoRaise());
    auto *trackBar = form->findChild<QWidget *>(u"TrackBarScale"_s);
    // Grabbed in the old style, so the repaint with the platform's track bar can be detected as a
    // different image.
    const QImage ultraFlat = trackBar->grab().toImage();
    runDialog(*form, [](TFormSetup &dialog) {
        // Style 4 also replaces the panel colours that still held the old style's defaults.
        dialog.findChild<QComboBox *>(u"ComboBoxStyleLeftPanel"_s)->setCurrentIndex(4);
        dialog.findChild<QComboBox *>(u"ComboBoxStyleToolbar"_s)->setCurrentIndex(0);
        dialog.findChild<QCheckBox *>(u"CheckBoxGroupIcons"_s)->click();
        dialog.findChild<QCheckBox *>(u"CheckBoxGroupExpandIcons"_s)->click();
        dialog.findChild<QCheckBox *>(u"CheckBoxRSS"_s)->click();
        dialog.findChild<ColorField *>(u"ColorBackground"_s)->setColor(WinColor::fromQColor(Qt::yellow));
    });
    const NavBar::Look look = form->findChild<NavBar *>()->look();
    QCOMPARE(look.style, 4);
    // The colours left at the old look's defaults took the new look's.
    const std::array<int, 8> flat = panelLookDefaults(4);
    // Entries 0, 2 and 7 of the defaults feed background1, header1 and itemFont.
    QCOMPARE(look.background1, WinColor::toQColor(flat[0]));
    QCOMPARE(look.header1, WinColor::toQColor(flat[2]));
    QCOMPARE(look.itemFont, WinColor::toQColor(flat[7]));
    QCOMPARE(look.showLargeIcons, !before.showLargeIcons);
    QCOMPARE(look.showExpandButtons, !before.showExpandButtons);
    // Standard buttons: raised, the zoom label without a frame, the platform's track bar.
    QVERIFY(!form->findChild<QToolButton *>(u"ButtonRescan"_s)->autoRaise());
    QCOMPARE(form->findChild<QLabel *>(u"LabelScale"_s)->frameStyle(), int(QFrame::NoFrame));
    QVERIFY(trackBar->grab().toImage() != ultraFlat);
    QVERIFY(!form->findChild<QToolButton *>(u"PanelRSS"_s));
    // The background colour chosen in the dialog paints the grid's scroll area at once.
    QCOMPARE(form->findChild<QScrollArea *>(u"ScrollBox"_s)->viewport()->palette().color(QPalette::Window),
             QColor(Qt::yellow));
}

// Clearing the own placeholder pack takes its pictures off the grid at once.
void TestSetupApply::clearedPackLeavesNoPictures()
{
    // Sets the placeholder kind and pack file in the Setup section, so cards without a file draw a
    // picture from the pack.
    auto form = start(true, u"Setup.NoImageKind=3;Setup.NoImage=NoImage.zip"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    CardGrid *grid = form->cardGrid();
    int missing = -1;
    // Finds the first card without a file; its slot shows a placeholder rather than a picture of
    // its own.
    for (int i = 0; i < grid->slotCount() && missing < 0; ++i) {
        if (grid->view().cards.at(i).file.isEmpty())
            missing = i;
    }
    QVERIFY(missing >= 0);
    // The centre pixel's alpha tells the two states apart: opaque while the pack supplies a
    // picture, transparent once it is cleared.
    auto centreAlpha = [&] {
        const QImage picture = grid->slotPicture(missing);
        return picture.pixelColor(picture.width() / 2, picture.height() / 2).alpha();
    };
    QCOMPARE(centreAlpha(), 255);
    // This button clears the pack; the setting becomes empty and the slot is redrawn before the
    // dialog returns.
    runDialog(*form, [](TFormSetup &dialog) { button(dialog, u"cxButton3"_s)->click(); });
    QCOMPARE(form->session().settings().NoImage, QString());
    QCOMPARE(centreAlpha(), 0);
}

// Asked to close after a database download, the window applies the settings, keeps the old scan
// cache from being written and closes.
void TestSetupApply::closeAfterDownload()
{
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // Questions raised while the dialog runs are answered with Yes.
    ModalWatcher watcher(QMessageBox::Yes);
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFormSetup *>(modal);
        if (!dialog)
            return;
        dialog->findChild<QSpinBox *>(u"SpinEditH"_s)->setValue(21);
        // The check reports a finished download, so closing the dialog asks whether to close the
        // window.
        dialog->setUpdateCheck([] { return true; });  // a download that was installed
        // Queued: the watcher answers the question only after this returns.
        QMetaObject::invokeMethod(button(*dialog, u"cxButton2"_s), &QPushButton::click, Qt::QueuedConnection);
    };
    form->findChild<QAction *>(u"ActionSetup"_s)->trigger();
    // The dialog and then the question, captioned "Обновление".
    QCOMPARE(watcher.seen.size(), 2);
    QCOMPARE(watcher.seen.at(1).caption, u"Обновление"_s);
    QCOMPARE(form->session().settings().HSpacing, 21);
    // The old scan cache must not be written back over the downloaded data.
    QVERIFY(form->session().noCacheWrite());
    // Retried because the window closes after the dialog has returned.
    QTRY_VERIFY(!form->isVisible());
}

// The side bar of the popup menus follows the settings file from the start.
void TestSetupApply::menuBarsAtStart()
{
    // Checked without waiting for startup to end: the menus already follow the ini values when the
    // window is built.
    auto form = start(false, u"PopupMenu.Bar=1;PopupMenu.GradientStart=255;PopupMenu.GradientEnd=16711680"_s);
    const QList<SideBarMenu *> menus = form->findChildren<SideBarMenu *>();
    // All ten side bar menus must be found; a missing one would escape the checks in the loop.
    QCOMPARE(menus.size(), 10);
    for (SideBarMenu *menu : menus) {
        QVERIFY2(menu->sideBarShown(), qPrintable(menu->objectName()));
        QCOMPARE(menu->gradientStart(), QColor(Qt::red));
        QCOMPARE(menu->gradientEnd(), QColor(Qt::blue));
    }
}

// Switching the bar on and off: the menus without check marks of their own trade the bar for an
// empty 8-pixel picture column; the bar is painted in its colours.
void TestSetupApply::menuBarsApplied()
{
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // These two menus keep their own images whether or not the bar is shown.
    const QStringList ownImages = {u"BarPopupMenuFilter"_s, u"BarPopupMenuFavorites"_s};
    auto check = [&](bool bar) {
        const QList<SideBarMenu *> menus = form->findChildren<SideBarMenu *>();
        QCOMPARE(menus.size(), 10);
        for (SideBarMenu *menu : menus) {
            const QString name = menu->objectName();
            QVERIFY2(menu->sideBarShown() == bar, qPrintable(name));
            // Own images for the two menus above; otherwise no images when the bar is shown and
            // dummy images when it is not.
            const SideBarMenu::ImageList expected = ownImages.contains(name) ? SideBarMenu::OwnImages
                : bar                                                        ? SideBarMenu::NoImages
                                                                             : SideBarMenu::DummyImages;
            QVERIFY2(menu->imageList() == expected, qPrintable(name));
        }
    };
    // The bar is on in the demo folder, so the first dialog turns it off.
    QVERIFY(form->session().settings().Bar);
    check(true);
    runDialog(*form,
              [](TFormSetup &dialog) { dialog.findChild<QCheckBox *>(u"CheckBoxShowBar"_s)->setChecked(false); });
    check(false);
    auto *menu = form->findChild<SideBarMenu *>(u"BarPopupMenuRefresh"_s);
    menu->adjustSize();
    // Left edge of the first item without the bar, measured after adjustSize so the geometry is
    // current.
    const int plainLeft = menu->actionGeometry(menu->actions().first()).left();

    runDialog(*form, [](TFormSetup &dialog) {
        dialog.findChild<QCheckBox *>(u"CheckBoxShowBar"_s)->setChecked(true);
        dialog.findChild<ColorField *>(u"ColorBar1"_s)->setColor(WinColor::fromQColor(Qt::yellow));
        dialog.findChild<ColorField *>(u"ColorBar2"_s)->setColor(WinColor::Navy);
    });
    check(true);
    const Settings &s = form->session().settings();
    QCOMPARE(s.GradientStart, WinColor::fromQColor(Qt::yellow));
    QCOMPARE(s.GradientEnd, WinColor::Navy);
    menu->adjustSize();
    // With the bar back, the dummy column's width is taken off and the bar's width added to the
    // first item's left edge.
    QCOMPARE(menu->actionGeometry(menu->actions().first()).left(),
             plainLeft - SideBarMenu::DummyImageWidth + SideBarMenu::BarWidth);
    // Yellow at the bottom of the bar, navy at its top.
    const QImage shot = menu->grab().toImage();
    const QRect bar = menu->sideBarRect();
    QCOMPARE(bar.width(), SideBarMenu::BarWidth);
    // Allows a total difference of 12 over the three channels, since the gradient's end pixels
    // need not be exact.
    auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 12;
    };
    QVERIFY(near(shot.pixelColor(bar.center().x(), bar.bottom()), Qt::yellow));
    QVERIFY(near(shot.pixelColor(bar.center().x(), bar.top()), QColor(0, 0, 128)));
}

// Creates the application object and runs every private slot above as a test function.
QTEST_MAIN(TestSetupApply)
#include "tst_setupapply.moc"
