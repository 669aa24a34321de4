#include "gui/common/controllerparts.h"
#include "gui/navigator/navigationcontroller.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The navigation on its own: a session and the widgets it drives, no main window.
class TestNavigationController : public QObject
{
    Q_OBJECT

private slots:
    void openRecordsAndTitles();
};

void TestNavigationController::openRecordsAndTitles()
{
    TestSupport::ControllerParts parts;
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    NavigationController navigation(parts.session, {&parts.window, parts.actions.get(), parts.navBar, parts.panelTop,
                                                    parts.scrollBox, parts.cardGrid, &parts.placeholders});
    QSignalSpy titles(&navigation, &NavigationController::titleChanged);
    QSignalSpy shown(&navigation, &NavigationController::viewShown);
    navigation.showCurrentView();
    const QString first = parts.session.settings().LastCollection;
    const QString second = parts.session.catalogue().setCaption(1);
    QVERIFY(second != first);
    navigation.open(ViewRequest::set(second));
    QCOMPARE(parts.session.settings().LastCollection, second);
    QCOMPARE(navigation.history().entries().size(), 1);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last().at(1).toString(), second);
    QVERIFY(!titles.isEmpty());
    // The view on screen again records nothing.
    navigation.open(ViewRequest::set(second));
    QCOMPARE(navigation.history().entries().size(), 1);
    navigation.back();
    QCOMPARE(parts.session.settings().LastCollection, first);
}

QTEST_MAIN(TestNavigationController)
#include "tst_navigationcontroller.moc"
