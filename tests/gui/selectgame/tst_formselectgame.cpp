/*
 * Tests `TFormSelectGame` on its own, built from "id=name" strings, and through `TFormMain` opened
 * on a demo folder. `initTestCase` writes one demo template without a collection, and `demoFolder`
 * copies it into a new numbered folder for each main-window test. Each copy gets an ini with the
 * splash off, so no test sees settings written by another. Dialogs the main window opens are
 * answered from a `ModalWatcher`'s inspect callback. The checks on the main window's settings,
 * history and actions come after the trigger or key press that opened the dialog.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/session/inifile.h"
#include "core/views/gamelist.h"
#include "demo/demodata.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/selectgame/tformselectgame.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The game selection: the list has the focus, the filter field comes and goes with the width,
// the keys, and in the main window the chosen game's view with its history and the remembered
// filter.
class TestFormSelectGame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensOnTheList();
    void filterField();
    void keys_data();
    void keys();
    void pageDownDropsTheList();
    void droppedListShowsTwentyRows();
    void enterOnTheFilterButton();
    void keyGShowsTheFirstGame();
    void filterRemembered();
    void cancelShowsNothing();
    void withoutDatabase();

private:
    // Five entries given out of their shown order. "NA" and "0" are special ids that
    // `opensOnTheList` expects first, in angle brackets, with the named games after them sorted by
    // name.
    static QStringList gameList()
    {
        return {u"101=Лесные тропы"_s, u"NA=Без игры"_s, u"0=Особые карты"_s, u"102=Алмазный путь"_s,
                u"103=Город теней"_s};
    }
    // Collects the combo's texts in row order, so a whole list can be compared at once; an empty
    // combo gives an empty list.
    static QStringList entries(QComboBox *combo)
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list.append(combo->itemText(i));
        return list;
    }
    // Returns a fresh folder holding a copy of the demo template; `iniLines` are added after the
    // `[Setup]` section.
    QString demoFolder(const QStringList &iniLines = {});

    // Owns every folder the tests create; `QTemporaryDir` removes it with the test object.
    QTemporaryDir m_root;
    QString m_demoTemplate;
    // Counter behind the run1, run2, … folder names; only `demoFolder` changes it.
    int m_folders = 0;
};

void TestFormSelectGame::initTestCase()
{
    // Written once for all tests without the card collection, since copying is cheaper than
    // writing a demo for each main-window test.
    m_demoTemplate = m_root.filePath(u"template"_s);
    Demo::Options options;
    options.writeCollection = false;
    QString error;
    QVERIFY2(Demo::write(m_demoTemplate, options, &error), qPrintable(error));
}

QString TestFormSelectGame::demoFolder(const QStringList &iniLines)
{
    // Pre-increment, so the first folder is run1 and no two calls share a folder.
    const QString dir = m_root.filePath(u"run%1"_s.arg(++m_folders));
    // The extra lines come after `ShowSplash=0`, so they may open their own sections, as
    // `filterRemembered` does with `[SelectGame]`.
    TestSupport::copyDemoDatabase(m_demoTemplate, dir, QStringList{u"[Setup]"_s, u"ShowSplash=0"_s} + iniLines);
    return dir;
}

void TestFormSelectGame::opensOnTheList()
{
    TFormSelectGame dialog(gameList());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), u"Выбор игры"_s);
    auto *combo = dialog.findChild<QComboBox *>(u"ComboBoxGame"_s);
    QCOMPARE(dialog.focusWidget(), combo);
    QCOMPARE(
        entries(combo),
        (QStringList{u"< NA >"_s, u"< Особые карты >"_s, u"Алмазный путь"_s, u"Город теней"_s, u"Лесные тропы"_s}));
    // Nothing is chosen by the test, so row 0, the "< NA >" entry, is current.
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->maxVisibleItems(), 20);
    QVERIFY(!dialog.findChild<QLineEdit *>(u"EditFilter"_s)->isVisible());
    QCOMPARE(dialog.size(), QSize(TFormSelectGame::WidthWithoutFilter, TFormSelectGame::ClientHeight));
}

// The filter counts only while it is shown; hiding it keeps its text.
void TestFormSelectGame::filterField()
{
    TFormSelectGame dialog(gameList());
    // Filter text set while the field is hidden: the full count of 5 just below shows a hidden
    // filter does not narrow the list.
    dialog.setFilter(u"ОР"_s, false);
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>(u"ComboBoxGame"_s);
    auto *edit = dialog.findChild<QLineEdit *>(u"EditFilter"_s);
    auto *toggle = dialog.findChild<QPushButton *>(u"BitBtn2"_s);
    QCOMPARE(combo->count(), 5);

    // Showing the field applies "ОР" at once and widens the dialog from 448 to 552. Only "Город
    // теней" has it, in lower case, so the match ignores case.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(edit->isVisible());
    QVERIFY(dialog.filterShown());
    QCOMPARE(dialog.width(), 552);
    QCOMPARE(entries(combo), (QStringList{u"Город теней"_s}));
    QCOMPARE(combo->currentIndex(), 0);

    // "ы" occurs in "Особые", "Алмазный" and "тропы", but not in "Город теней". The special entry
    // still comes first and keeps its brackets.
    edit->setText(u"ы"_s);
    QCOMPARE(entries(combo), (QStringList{u"< Особые карты >"_s, u"Алмазный путь"_s, u"Лесные тропы"_s}));
    // No match empties the combo, and the dialog then reports no chosen game rather than a stale
    // one.
    edit->setText(u"xyz"_s);
    QCOMPARE(combo->count(), 0);
    QVERIFY(dialog.chosenGameId().isEmpty());

    // Hiding the field brings all five entries back while keeping "xyz" as the filter text.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!edit->isVisible());
    QCOMPARE(dialog.width(), 448);
    QCOMPARE(combo->count(), 5);
    QCOMPARE(dialog.filterText(), u"xyz"_s);
    QVERIFY(!dialog.filterShown());
}

void TestFormSelectGame::keys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");  // -1: still open
    QTest::newRow("Enter on the list") << u"ComboBoxGame"_s << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("keypad Enter on the list") << u"ComboBoxGame"_s << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("Escape on the list") << u"ComboBoxGame"_s << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("Escape in the filter") << u"EditFilter"_s << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("Escape on the filter button") << u"BitBtn2"_s << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("Enter in the filter") << u"EditFilter"_s << int(Qt::Key_Return) << -1;
    QTest::newRow("Enter on OK") << u"BitBtn1"_s << int(Qt::Key_Return) << int(QDialog::Accepted);
}

void TestFormSelectGame::keys()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, result);
    TFormSelectGame dialog(gameList());
    // The filter is shown in every row, so `EditFilter` is visible and can take focus and keys.
    dialog.setFilter(QString(), true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *target = dialog.findChild<QWidget *>(control);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    // A row with result -1 expects the dialog still on screen; every other row expects it closed.
    QCOMPARE(dialog.isVisible(), result == -1);
    QVERIFY(dialog.filterShown());
    if (result != -1)
        QCOMPARE(dialog.result(), result);
    // Nothing moves the selection first, so an accepted dialog returns the first entry's id, "NA".
    if (result == QDialog::Accepted)
        QCOMPARE(dialog.chosenGameId(), u"NA"_s);
}

void TestFormSelectGame::pageDownDropsTheList()
{
    TFormSelectGame dialog(gameList());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *combo = dialog.findChild<QComboBox *>(u"ComboBoxGame"_s);
    QTest::keyClick(combo, Qt::Key_PageDown);
    // The popup may appear after the key event returns, so its visibility is polled.
    QTRY_VERIFY(combo->view()->isVisible());
    QVERIFY(dialog.isVisible());
    // Escape closes the dialog even while the list is dropped down.
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// A long list drops down twenty rows high, whatever the style would do by itself.
void TestFormSelectGame::droppedListShowsTwentyRows()
{
    QStringList games;
    // Sixty games, well over twenty, so a style that sizes the popup by itself would show a
    // different height.
    for (int i = 0; i < 60; ++i)
        games.append(u"%1=Игра %1"_s.arg(100 + i));
    TFormSelectGame dialog(games);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *combo = dialog.findChild<QComboBox *>(u"ComboBoxGame"_s);
    QTest::keyClick(combo, Qt::Key_PageDown);
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const int row = list->visualRect(list->model()->index(0, 0)).height();
    QVERIFY(row > 0);
    // Rows are counted as viewport height over the first row's height. For example, a 360 px
    // viewport with 18 px rows gives 20. The range 19–21 allows a partial row or a margin.
    const int rows = list->viewport()->height() / row;
    QVERIFY2(rows >= 19 && rows <= 21, qPrintable(QString::number(rows)));
    // Closes the dropped list before the dialog is destroyed.
    combo->hidePopup();
}

void TestFormSelectGame::enterOnTheFilterButton()
{
    TFormSelectGame dialog(gameList());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *toggle = dialog.findChild<QPushButton *>(u"BitBtn2"_s);
    toggle->setFocus();
    // Return on the focused toggle shows the filter instead of accepting the dialog, and Enter
    // then hides it again. Both keys act on the button.
    QTest::keyClick(toggle, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.filterShown());
    QTest::keyClick(toggle, Qt::Key_Enter);
    QVERIFY(!dialog.filterShown());
}

// Key G, then Enter at once: the first entry's game ("NA") is shown and the view left is recorded.
void TestFormSelectGame::keyGShowsTheFirstGame()
{
    ModalWatcher watcher;
    QString focused;
    // Only the game dialog is answered. Return goes to whatever has the focus, which should be the
    // list, accepting the first entry.
    watcher.inspect = [&](QWidget *modal) {
        if (modal->objectName() != u"TFormSelectGame"_s)
            return;
        focused = modal->focusWidget() ? modal->focusWidget()->objectName() : QString();
        QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
    };
    auto form = std::make_unique<TFormMain>(demoFolder());
    form->show();
    QTRY_VERIFY(!form->starting());
    QCOMPARE(form->findChild<QAction *>(u"ActionSelectGame"_s)->text(), u"Выбрать игру"_s);
    // Captured before G so the history can be checked to hold exactly the view that was left.
    const THistoryItem before = form->currentHistoryItem();
    QTest::keyClick(form.get(), Qt::Key_G);
    // The dialog runs after the key press, so the test polls until the watcher has seen it.
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Выбор игры"_s);
    QCOMPARE(focused, u"ComboBoxGame"_s);
    QCOMPARE(form->session().settings().ViewKind, int(ViewGame));
    QCOMPARE(form->session().settings().LastGameIndex, u"NA"_s);
    QCOMPARE(form->history().entries(), (QList<THistoryItem>{before}));
    QVERIFY(form->findChild<QAction *>(u"ActionBackward"_s)->isEnabled());
}

// Shown and hidden, the filter and its text live on in the settings, also after Cancel, and come
// back in the next run.
void TestFormSelectGame::filterRemembered()
{
    // The stored filter starts hidden, so the first run checks that the field opens hidden with
    // its text kept.
    const QString dir = demoFolder({u"[SelectGame]"_s, u"Filter=игра 11"_s, u"ShowFilter=0"_s});
    QStringList shownEntries;
    bool filterVisible = true;
    {
        ModalWatcher watcher;
        // Shows the filter, then cancels with Escape from the field. The expected settings show
        // that Cancel still keeps both the text and the shown state.
        watcher.inspect = [&](QWidget *modal) {
            auto *edit = modal->findChild<QLineEdit *>(u"EditFilter"_s);
            filterVisible = edit->isVisible();
            QTest::mouseClick(modal->findChild<QPushButton *>(u"BitBtn2"_s), Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_Escape);
        };
        auto form = std::make_unique<TFormMain>(dir);
        form->show();
        QTRY_VERIFY(!form->starting());
        form->findChild<QAction *>(u"ActionSelectGame"_s)->trigger();
        QCOMPARE(watcher.seen.size(), 1);
        QVERIFY(!filterVisible);
        QCOMPARE(form->session().settings().SelectGameFilter, u"игра 11"_s);
        QVERIFY(form->session().settings().ShowFilter);
        QVERIFY(form->history().entries().isEmpty());  // Cancel shows nothing
        // The entries the next run should list are computed from the catalogue with the same
        // filter text.
        shownEntries = GameChoices(form->session().catalogue().gameList).filtered(u"игра 11"_s);
    }
    IniFile ini;
    ini.load(dir + u"/Pictora.ini"_s);
    QCOMPARE(ini.readString(u"SelectGame"_s, u"Filter"_s, QString()), u"игра 11"_s);
    QCOMPARE(ini.readBool(u"SelectGame"_s, u"ShowFilter"_s, false), true);

    // The next run opens with the filter shown; its second entry is chosen.
    QStringList listed;
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget *modal) {
        auto *combo = modal->findChild<QComboBox *>(u"ComboBoxGame"_s);
        filterVisible = modal->findChild<QLineEdit *>(u"EditFilter"_s)->isVisible();
        listed = entries(combo);
        // Picks the second listed entry, so the check is not satisfied by a default first row.
        combo->setCurrentIndex(1);
        QTest::keyClick(combo, Qt::Key_Return);
    };
    auto form = std::make_unique<TFormMain>(dir);
    form->show();
    QTRY_VERIFY(!form->starting());
    QTest::keyClick(form.get(), Qt::Key_G);
    QTRY_COMPARE(watcher.seen.size(), 1);
    QVERIFY(filterVisible);
    QCOMPARE(listed, shownEntries);
    QVERIFY(listed.size() >= 2);
    // Maps the chosen text back to its game id to compare with what the main window stored.
    const QString chosen = GameChoices(form->session().catalogue().gameList).gameIdOf(listed.at(1));
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(form->session().settings().LastGameIndex, chosen);
    QCOMPARE(form->session().settings().ViewKind, int(ViewGame));
}

void TestFormSelectGame::cancelShowsNothing()
{
    ModalWatcher watcher;
    watcher.inspect = [](QWidget *modal) { QTest::keyClick(modal->focusWidget(), Qt::Key_Escape); };
    auto form = std::make_unique<TFormMain>(demoFolder());
    form->show();
    QTRY_VERIFY(!form->starting());
    const QString title = form->windowTitle();
    QTest::keyClick(form.get(), Qt::Key_G);
    QTRY_COMPARE(watcher.seen.size(), 1);
    // After Cancel the title, the view kind and the empty history all stay as they were.
    QCOMPARE(form->windowTitle(), title);
    QCOMPARE(form->session().settings().ViewKind, int(ViewSet));
    QVERIFY(form->history().entries().isEmpty());
}

// Without a card database there is no game to choose: the command is disabled and G does nothing.
void TestFormSelectGame::withoutDatabase()
{
    const QString dir = demoFolder();
    // Removing the card database makes the main window report it at start; that report is the one
    // dialog the watcher sees.
    QVERIFY(QFile::remove(dir + u"/Pictora.zip"_s));
    ModalWatcher watcher;
    auto form = std::make_unique<TFormMain>(dir);
    form->show();
    QTRY_VERIFY(!form->starting());
    QCOMPARE(watcher.seen.size(), 1);  // the missing database
    QVERIFY(!form->findChild<QAction *>(u"ActionSelectGame"_s)->isEnabled());
    // The key is handled at once: an opened dialog would have run and been answered by now.
    QTest::keyClick(form.get(), Qt::Key_G);
    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY(!form->findChild<TFormSelectGame *>());
}

QTEST_MAIN(TestFormSelectGame)
#include "tst_formselectgame.moc"
