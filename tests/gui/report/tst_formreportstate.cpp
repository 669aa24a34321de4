/*
 * Checks that the report window's "Составить" button is enabled while some rarity box is checked
 * and disabled once none is, whichever way a box changes. The data rows each name a way, and
 * change() flips one box by that way. The form gets its set entries before it is shown, so the
 * boxes alone decide the button's state. The window must be active before the boxes are touched,
 * because the space-key route needs keyboard focus.
 */
#include "core/report/reportbuilder.h"
#include "core/session/session.h"
#include "gui/report/tformreport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// "Составить" follows the rarity boxes however they change: a click, the keyboard, a screen
// reader's toggle, or the program itself.
class TestFormReportState : public QObject
{
    Q_OBJECT

private slots:
    void goFollowsTheBoxes_data();
    void goFollowsTheBoxes();
};

namespace {

// The four routes by which a box's checked state can change. Q_DECLARE_METATYPE below lets a route
// serve as a QTest data column.
enum class Way { Click, SpaceKey, AccessibleToggle, SetChecked };

// Flips the box exactly once, by the given route. Click and the space key go through user input,
// the toggle goes through the accessibility action interface, and setChecked goes through the API,
// which emits toggled but not clicked.
void change(QCheckBox *box, Way way)
{
    switch (way) {
    case Way::Click:
        box->click();
        break;
    case Way::SpaceKey:
        // The box takes focus first, so the key press reaches it as it would from a user.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        break;
    case Way::AccessibleToggle:
        QAccessible::queryAccessibleInterface(box)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        break;
    case Way::SetChecked:
        box->setChecked(!box->isChecked());
        break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Way)

void TestFormReportState::goFollowsTheBoxes_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("click") << Way::Click;
    QTest::newRow("space key") << Way::SpaceKey;
    QTest::newRow("screen reader's toggle") << Way::AccessibleToggle;
    QTest::newRow("set by the program") << Way::SetChecked;
}

void TestFormReportState::goFollowsTheBoxes()
{
    QFETCH(Way, way);
    Session session;
    TFormReport form(session);
    const QString line = Report::separatorText();
    // Two set entries marked true, true with the separator line marked false, false between them,
    // so sets are chosen and only the rarity boxes can turn the button off.
    form.setSetEntries({{u"S1"_s, true, true}, {line, false, false}, {u"O1"_s, true, true}});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *go = form.findChild<QPushButton *>(u"BitBtnGo"_s);
    QVERIFY(go->isEnabled());
    const QList<QCheckBox *> boxes{form.findChild<QCheckBox *>(u"CheckBoxCommon"_s),
                                   form.findChild<QCheckBox *>(u"CheckBoxRare"_s),
                                   form.findChild<QCheckBox *>(u"CheckBoxUnique"_s)};
    // Every box must start checked. Unchecking all three in turn leaves none checked.
    for (QCheckBox *box : boxes) {
        QVERIFY(box && box->isChecked());
        change(box, way);
        QVERIFY(!box->isChecked());
    }
    QVERIFY(!go->isEnabled());
    // Rechecking only the middle box is enough to bring the button back.
    change(boxes.at(1), way);
    QVERIFY(go->isEnabled());
}

QTEST_MAIN(TestFormReportState)
#include "tst_formreportstate.moc"
