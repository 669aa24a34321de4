/*
 * Drives the main window through Qt's accessibility interfaces and checks what an assistive client
 * would read and be told. Each test opens a fresh window on its own demo folder through start()
 * and waits for startup to end. It then queries the accessible interfaces of the navigation panel
 * and the card grid. Events are captured by an observer hooked once in initTestCase into the
 * file-level told list, which init empties before each test. wasTold and direct scans of told
 * check which announcements fired. The panel is checked as a tree of groups holding set items, and
 * the grid as a list of card slots, each with names, descriptions, states, screen geometry and
 * press or menu actions.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "core/files/textcodec.h"
#include "core/session/inifile.h"
#include "demo/demodata.h"
#include "gui/accessibility/accessibility.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"

#include <QAccessible>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// What a screen reader would have been told.
struct Told {
    QAccessible::Event type;
    QObject *object;
    // Child index within object as carried by the event; Qt uses -1 when the event concerns the
    // object itself.
    int child;
    QString name;
};
// Shared by all tests; filled by remember, emptied by init and sometimes mid-test so only events
// after a given step are examined.
QList<Told> told;

void remember(QAccessibleEvent *event)
{
    // The interface can be null, and then the name is recorded as empty.
    QAccessibleInterface *iface = event->accessibleInterface();
    // The name is read when the event arrives, so a later change of the item's text does not alter
    // the record.
    told.append({event->type(), event->object(), event->child(), iface ? iface->text(QAccessible::Name) : QString()});
}

bool wasTold(QAccessible::Event type, const QString &name)
{
    // Matches on type and name only, ignoring object and child, so any object announcing that name
    // satisfies it.
    return std::any_of(told.cbegin(), told.cend(), [&](const Told &t) { return t.type == type && t.name == name; });
}

// The interface of the first item whose caption is name, searched through the panel's groups.
QAccessibleInterface *panelItem(QAccessibleInterface *panel, const QString &name)
{
    // Searches exactly two levels, groups as the panel's children and items as theirs, in group
    // order; returns null when no caption matches.
    for (int g = 0; g < panel->childCount(); ++g) {
        QAccessibleInterface *group = panel->child(g);
        for (int i = 0; i < group->childCount(); ++i) {
            if (group->child(i)->text(QAccessible::Name) == name)
                return group->child(i);
        }
    }
    return nullptr;
}

}  // namespace

// The main window through Qt's accessibility, as a screen reader sees it: the panel's groups and
// sets, the grid's card slots, their actions and the events that follow the current item.
class TestMainAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test slot, so events from an earlier test never satisfy a later check.
    void init() { told.clear(); }
    void panelTree();
    void pressSetItem();
    void pressGroup();
    void slotsTellTheirHints();
    void currentSlotIsAnnounced();
    void panelPlaceIsAnnounced();
    void slotMenuAction();
    void controlsHaveNames();

private:
    // Creates, shows and activates a main window on a freshly written demo folder; the caller owns
    // the window.
    std::unique_ptr<TFormMain> start();

    // Holds every run's folder; all of them go away with the test object.
    QTemporaryDir m_root;
    // Counter behind each start's distinct subfolder name.
    int m_folders = 0;
};

void TestMainAccessible::initTestCase()
{
    // Every demo folder is created under this directory, so later tests cannot run without it.
    QVERIFY(m_root.isValid());
    // Qt drops the events while no accessibility bridge runs, as offscreen.
    Accessibility::setObserver(remember);
}

std::unique_ptr<TFormMain> TestMainAccessible::start()
{
    // For example, the third call uses "run3" under the root, so no test sees files another test
    // wrote.
    const QString dir = m_root.filePath(u"run%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    QString error;
    // A failed write only warns; the window is still created and the test's own checks then fail.
    if (!TestSupport::writeDemoFolder(dir, options, TestSupport::quietStart, {}, &error))
        qWarning("%s", qPrintable(error));
    auto form = std::make_unique<TFormMain>(dir);
    form->show();
    // Making the form active lets later focus changes and key clicks reach it.
    QApplication::setActiveWindow(form.get());
    return form;
}

void TestMainAccessible::panelTree()
{
    ModalWatcher watcher;
    auto form = start();
    // Startup is asynchronous; each test waits up to 20 seconds for starting() to turn false
    // before querying anything.
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(navBar);
    QVERIFY(panel);
    QCOMPARE(panel->role(), QAccessible::Tree);
    QCOMPARE(panel->text(QAccessible::Name), u"Сеты"_s);
    // The panel's accessible children mirror its groups one to one.
    QCOMPARE(panel->childCount(), navBar->groupCount());
    QAccessibleInterface *group = panel->child(0);
    QCOMPARE(group->text(QAccessible::Name), u"Игры Zenith Play"_s);
    QCOMPARE(group->role(), QAccessible::TreeItem);
    // The first group must be open after startup for its items to be reachable as children.
    QVERIFY(group->state().expandable && group->state().expanded);
    QCOMPARE(group->parent(), panel);
    QCOMPARE(panel->indexOfChild(group), 0);
    QCOMPARE(group->childCount(), navBar->itemCount(0));
    QAccessibleInterface *item = group->child(0);
    QCOMPARE(item->text(QAccessible::Name), u"Лесные духи"_s);
    // The description is the item's hint passed through Text::withLineFeeds; the next line rules
    // out both being empty.
    QCOMPARE(item->text(QAccessible::Description), Text::withLineFeeds(navBar->itemHint(0, 0)));
    QVERIFY(!item->text(QAccessible::Description).isEmpty());
    // The set on screen is the selected item; the same item gives the same interface.
    QVERIFY(item->state().selected);
    QVERIFY(!group->child(1)->state().selected);
    QCOMPARE(group->child(0), item);
    QCOMPARE(item->parent(), group);
    QCOMPARE(group->indexOfChild(group->child(1)), 1);
    // rect is in global coordinates: the centre of the item's viewport rectangle mapped to the
    // screen.
    QCOMPARE(item->rect().center(), navBar->viewport()->mapToGlobal(navBar->itemRect(0, 0).center()));
    // Hit testing resolves one level per call: the panel returns the group at that point, and the
    // group returns the item.
    QCOMPARE(panel->childAt(item->rect().center().x(), item->rect().center().y()), group);
    QCOMPARE(group->childAt(item->rect().center().x(), item->rect().center().y()), item);
}

void TestMainAccessible::pressSetItem()
{
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    // Picks a set other than the one shown at startup, as the following check on selected
    // confirms.
    QAccessibleInterface *item = panelItem(QAccessible::queryAccessibleInterface(navBar), u"Драконы севера"_s);
    QVERIFY(item);
    QVERIFY(!item->state().selected);
    QAccessibleActionInterface *actions = item->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Loading the pressed set is awaited through the window title, which names it once it is
    // shown.
    QTRY_VERIFY(form->windowTitle().startsWith(u"ZP Pictora Viewer - Драконы севера ("_s));
    QVERIFY(item->state().selected);
    QVERIFY(wasTold(QAccessible::Selection, u"Драконы севера"_s));
    QCOMPARE(form->history().entries().size(), 1);
}

void TestMainAccessible::pressGroup()
{
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    QAccessibleInterface *group = QAccessible::queryAccessibleInterface(navBar)->child(0);
    // Pressing a group toggles its expansion at once; the checks below run without waiting.
    group->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!navBar->isGroupExpanded(0));
    QVERIFY(group->state().collapsed && !group->state().expanded);
    // A collapsed group keeps its items as children but reports them invisible.
    QVERIFY(group->child(0)->state().invisible);
    QVERIFY(wasTold(QAccessible::StateChanged, u"Игры Zenith Play"_s));
    // A second press reopens the group, showing the press toggles both ways.
    group->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(navBar->isGroupExpanded(0));
}

void TestMainAccessible::slotsTellTheirHints()
{
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    CardGrid *grid = form->cardGrid();
    QTRY_VERIFY(!grid->isLoading());
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), grid->slotCount());
    // -1 means none found; the loop keeps the last slot of each kind, a card with an empty file
    // path counting as missing.
    int owned = -1;
    int missing = -1;
    for (int i = 0; i < grid->slotCount(); ++i)
        (grid->view().cards.at(i).file.isEmpty() ? missing : owned) = i;
    QVERIFY2(owned >= 0 && missing >= 0, "the demo set has owned and missing cards");
    for (int index : {owned, missing}) {
        QAccessibleInterface *slot = list->child(index);
        QCOMPARE(slot->role(), QAccessible::ListItem);
        const QString hint = grid->view().cards.at(index).hint;
        QCOMPARE(slot->text(QAccessible::Description), Text::withLineFeeds(hint));
        // The name starts with the hint's first line, the text before the first carriage return;
        // only a missing card adds the suffix checked next.
        QVERIFY(slot->text(QAccessible::Name).startsWith(hint.section(u'\r', 0, 0)));
        QCOMPARE(slot->text(QAccessible::Name).endsWith(u", нет в коллекции"_s), index == missing);
        QCOMPARE(slot->parent(), list);
        QCOMPARE(list->indexOfChild(slot), index);
        QCOMPARE(list->childAt(slot->rect().center().x(), slot->rect().center().y()), slot);
    }
}

void TestMainAccessible::currentSlotIsAnnounced()
{
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // Focus and key events are delivered only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    CardGrid *grid = form->cardGrid();
    QTRY_VERIFY(!grid->isLoading());
    grid->setFocus(Qt::TabFocusReason);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    // Giving the grid focus makes slot 0 the focused child.
    QCOMPARE(list->focusChild(), list->child(0));
    // Cleared here so only events caused by the key press are examined.
    told.clear();
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentSlot(), 1);
    // The first Focus event after the press; it names the grid as object and slot 1 as child, not
    // a separate slot object.
    const auto focus = std::find_if(told.cbegin(), told.cend(), [](const Told &t) { return t.type == QAccessible::Focus; });
    QVERIFY(focus != told.cend());
    QCOMPARE(focus->object, grid);
    QCOMPARE(focus->child, 1);
    QCOMPARE(focus->name, list->child(1)->text(QAccessible::Name));
    QVERIFY(list->child(1)->state().focused && list->child(1)->state().selected);
    QVERIFY(!list->child(0)->state().selected);
}

void TestMainAccessible::panelPlaceIsAnnounced()
{
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *navBar = form->findChild<NavBar *>(u"NavBar"_s);
    navBar->setFocus(Qt::TabFocusReason);
    // Focusing the panel announces its current item, the set shown at startup.
    QVERIFY(wasTold(QAccessible::Focus, u"Лесные духи"_s));
    QTest::keyClick(navBar, Qt::Key_Down);
    // Down moves to the second item of the first group, whose caption is taken from the panel
    // itself.
    QVERIFY(wasTold(QAccessible::Focus, navBar->itemCaption(0, 1)));
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(navBar);
    QCOMPARE(panel->focusChild(), panel->child(0)->child(1));
    QVERIFY(panel->child(0)->child(1)->state().focused);
}

void TestMainAccessible::slotMenuAction()
{
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    CardGrid *grid = form->cardGrid();
    QTRY_VERIFY(!grid->isLoading());
    // The menu action also makes this slot the current one, checked after the menu appears.
    QAccessibleInterface *slot = QAccessible::queryAccessibleInterface(grid)->child(3);
    QVERIFY(slot->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    auto *menu = form->findChild<QMenu *>(u"BarPopupMenuImage"_s);
    slot->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(grid->currentSlot(), 3);
    // Closes the popup before the form is destroyed at the end of the test.
    menu->close();
}

// Buttons and sliders say what they are for, even those showing only a picture.
void TestMainAccessible::controlsHaveNames()
{
    ModalWatcher watcher;
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QStringList unnamed;
    int controls = 0;
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Hidden widgets and Qt's internal widgets, whose object names start with qt_, are
        // skipped.
        if (!widget->isVisible() || widget->objectName().startsWith(u"qt_"_s))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        if (!iface)
            continue;
        // Only these interactive roles are counted; every other role is ignored.
        switch (iface->role()) {
        case QAccessible::Button:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::CheckBox:
        case QAccessible::Slider:
        case QAccessible::ComboBox:
        case QAccessible::Tree:
        case QAccessible::List:
            ++controls;
            // A name of only whitespace counts as missing; the entry records object name and class
            // for the failure message.
            if (iface->text(QAccessible::Name).trimmed().isEmpty())
                unnamed.append(widget->objectName() + u" ("_s + QString::fromLatin1(widget->metaObject()->className())
                               + u")"_s);
            break;
        default:
            break;
        }
    }
    // Requires more than ten counted controls so the check cannot pass on an almost empty scan.
    QVERIFY(controls > 10);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    auto *trackBar = form->findChild<QWidget *>(u"TrackBarScale"_s);
    // A slider named by exact text, checked directly.
    QCOMPARE(QAccessible::queryAccessibleInterface(trackBar)->text(QAccessible::Name), u"Масштаб"_s);
}

// Creates the application and runs the private slots as tests, with init before each one.
QTEST_MAIN(TestMainAccessible)
#include "tst_mainaccessible.moc"
