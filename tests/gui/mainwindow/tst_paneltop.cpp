#include "core/session/settings.h"
#include "gui/mainwindow/mainactions.h"
#include "gui/mainwindow/paneltop.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The tool bar on a plain window: the zoom label is a drop-down of the zoom menu, not a field.
class TestPanelTop : public QObject
{
    Q_OBJECT

private slots:
    void scaleLabelIsADropDown_data();
    void scaleLabelIsADropDown();
    void scaleLabelTakesNoTyping();
    void buttonMenusByKeyboard_data();
    void buttonMenusByKeyboard();
};

namespace {

struct Panel {
    QWidget window;
    MainActions actions{&window};
    PanelTop *panel = new PanelTop(actions, &window);
    QLineEdit *elsewhere = new QLineEdit(&window);  // where the keyboard is before a click

    Panel()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        layout->addWidget(elsewhere);
        window.resize(600, 100);
        window.show();
    }
    QLabel *label() const { return window.findChild<QLabel *>(u"LabelScale"_s); }
    QMenu *menu() const { return window.findChild<QMenu *>(u"BarPopupMenuScale"_s); }
};

}  // namespace

void TestPanelTop::scaleLabelIsADropDown_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("step");
    QTest::newRow("100%") << u"100%"_s << 5;
    QTest::newRow("300%") << u"300%"_s << 25;
    QTest::newRow("400%") << u"400%"_s << 35;
}

// A left click on the label opens the zoom menu beneath it; an entry chooses its step.
void TestPanelTop::scaleLabelIsADropDown()
{
    QFETCH(QString, entry);
    QFETCH(int, step);
    Panel p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    QSignalSpy chosen(p.panel, &PanelTop::scaleChosen);
    QVERIFY(!p.menu()->isVisible());
    QTest::mouseClick(p.label(), Qt::LeftButton);
    QTRY_VERIFY(p.menu()->isVisible());
    QVERIFY(p.menu()->geometry().top() >= p.label()->mapToGlobal(QPoint(0, 0)).y());
    QStringList texts;
    QAction *choice = nullptr;
    for (QAction *action : p.menu()->actions()) {
        texts.append(action->text());
        if (action->text() == entry)
            choice = action;
    }
    QCOMPARE(texts, (QStringList{u"100%"_s, u"200%"_s, u"300%"_s, u"400%"_s}));
    QVERIFY(choice);
    p.menu()->hide();
    choice->trigger();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toInt(), step);
    p.panel->showScale(step);
    QCOMPARE(p.label()->text(), entry);
}

// The label never takes the keyboard: a click leaves the focus where it was, so digits typed
// after it reach the window's keys (1 to 5 choose a step), never a field that reads "100%".
void TestPanelTop::scaleLabelTakesNoTyping()
{
    Panel p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    QCOMPARE(p.label()->focusPolicy(), Qt::NoFocus);
    QVERIFY(p.panel->findChildren<QLineEdit *>().isEmpty());
    p.window.activateWindow();
    p.elsewhere->setFocus();
    QTest::mouseClick(p.label(), Qt::LeftButton);
    p.menu()->hide();
    QVERIFY(!p.label()->hasFocus());
    QCOMPARE(p.label()->text(), MainActions::scaleText(Settings::DefaultScale));
    // Not in the tab order either.
    QVERIFY(!p.panel->tabOrder().contains(p.label()));
    // The arrow has its room: the label is wider than its text.
    QVERIFY(p.label()->contentsRect().width() < p.label()->width() - 8);
}

void TestPanelTop::buttonMenusByKeyboard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("filter, Alt+Down") << u"ButtonFilter"_s << u"BarPopupMenuFilter"_s << int(Qt::AltModifier);
    QTest::newRow("filter, Down") << u"ButtonFilter"_s << u"BarPopupMenuFilter"_s << int(Qt::NoModifier);
    QTest::newRow("rescan, Alt+Down") << u"ButtonRescan"_s << u"BarPopupMenuRefresh"_s << int(Qt::AltModifier);
}

// A tool button with a drop-down opens it from the keyboard (Down or Alt+Down), as a drop-down
// list does, so the filter's entries are reached without the mouse.
void TestPanelTop::buttonMenusByKeyboard()
{
    QFETCH(QString, button);
    QFETCH(QString, menu);
    QFETCH(int, modifiers);
    Panel p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    p.window.activateWindow();
    auto *toolButton = p.window.findChild<QToolButton *>(button);
    auto *dropDown = p.window.findChild<QMenu *>(menu);
    QVERIFY(toolButton && dropDown);
    toolButton->setFocus();
    bool shown = false;
    int polls = 0;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &poll, [&] {
        if (dropDown->isVisible()) {
            shown = true;
            dropDown->hide();
        }
        if (shown || ++polls > 100)
            poll.stop();
    });
    poll.start(10);
    QTest::keyClick(toolButton, Qt::Key_Down, Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!poll.isActive());
    QVERIFY(shown);
}

QTEST_MAIN(TestPanelTop)
#include "tst_paneltop.moc"
