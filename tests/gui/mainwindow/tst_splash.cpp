/*
 * Checks that the splash window centres its frame on the screen's available area, whether it has
 * no owner or a hidden owner at any position. Also checks that the version text is shown in
 * Label1.
 */
#include "gui/mainwindow/tformsplash.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The start-up window: where it shows and what it says.
class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void centredOnScreen_data();
    void centredOnScreen();
    void versionText();
};

void TestSplash::centredOnScreen_data()
{
    // The main window is still hidden when the splash window shows; where it will appear must
    // not matter.
    QTest::addColumn<bool>("withOwner");
    QTest::addColumn<QPoint>("ownerPosition");
    QTest::newRow("no owner") << false << QPoint();
    QTest::newRow("hidden owner at the origin") << true << QPoint(0, 0);
    // (-1, -1) marks the row whose owner position is worked out in the test so that the owner is
    // centred.
    QTest::newRow("hidden owner centred") << true << QPoint(-1, -1);
    QTest::newRow("hidden owner off centre") << true << QPoint(30, 20);
}

void TestSplash::centredOnScreen()
{
    QFETCH(bool, withOwner);
    QFETCH(QPoint, ownerPosition);
    QWidget owner;
    owner.resize(734, 555);
    const QRect available = owner.screen()->availableGeometry();
    if (ownerPosition == QPoint(-1, -1))
        ownerPosition = available.center() - QPoint(734 / 2, 555 / 2);
    owner.move(ownerPosition);
    TFormSplash splash(withOwner ? &owner : nullptr);
    splash.setVersionText(u"Версия 1.6"_s);
    splash.show();
    const QRect frame = splash.frameGeometry();
    const QPoint offset = frame.center() - available.center();
    // A one-pixel allowance covers the integer rounding of QRect::center for frames or areas of
    // odd size.
    QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
             qPrintable(u"%1,%2 %3x%4 on %5x%6"_s.arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(available.width())
                            .arg(available.height())));
    QVERIFY(frame.width() > 1 && frame.height() > 1);
    // The frame must have a real size and lie wholly inside the available area, not just be
    // centred.
    QVERIFY(available.contains(frame));
}

void TestSplash::versionText()
{
    TFormSplash splash;
    splash.setVersionText(u"Версия 1.6"_s);
    QCOMPARE(splash.findChild<QLabel *>(u"Label1"_s)->text(), u"Версия 1.6"_s);
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
