#include "common/modalwatcher.h"
#include "core/session/settingschange.h"
#include "gui/common/controllerparts.h"
#include "gui/setup/setupcontroller.h"
#include "gui/setup/tformsetup.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The settings dialog's controller on its own: what it tells the other parts after an apply, in
// which order, and when it opens no dialog at all.
class TestSetupController : public QObject
{
    Q_OBJECT

private slots:
    void editedKeys_data();
    void editedKeys();
    void signalOrder_data();
    void signalOrder();
    void applyThenRevert();
    void noDialogWhileScanning();
    void oneDialogAtATime();
};

namespace {

struct Setup {
    TestSupport::ControllerParts parts;
    std::unique_ptr<SetupController> controller;
    QStringList events;    // the signals in the order they came
    QList<QStringList> changedKeys;  // each settingsChanged's keys

    Setup()
    {
        if (!parts.ready())
            return;
        controller = std::make_unique<SetupController>(
            parts.session,
            SetupController::Parts{&parts.window, parts.actions->setup, parts.navBar, parts.edgeScroller, {}});
        QObject::connect(controller.get(), &SetupController::collectionsChanged,
                         [this] { events << u"collectionsChanged"_s; });
        QObject::connect(controller.get(), &SetupController::settingsChanged, [this](const SettingsChange &change) {
            events << u"settingsChanged"_s;
            changedKeys << change.keys();
            if (!change.listsReplaced)
                events << u"without lists"_s;
        });
        QObject::connect(controller.get(), &SetupController::dialogClosed, [this] { events << u"dialogClosed"_s; });
    }
};

// Changes a control as the user would: a check box is clicked, a spin box goes one step.
void edit(TFormSetup &dialog, const QString &name)
{
    if (auto *check = dialog.findChild<QCheckBox *>(name)) {
        check->click();
    } else if (auto *spin = dialog.findChild<QSpinBox *>(name)) {
        spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
    } else {
        QFAIL(qPrintable(u"no control "_s + name));
    }
}

void openWith(Setup &setup, ModalWatcher &watcher, const std::function<void(TFormSetup &)> &inDialog)
{
    watcher.inspect = [&](QWidget *modal) {
        if (auto *dialog = qobject_cast<TFormSetup *>(modal))
            inDialog(*dialog);
    };
    setup.parts.window.findChild<QAction *>(u"ActionSetup"_s)->trigger();
}

}  // namespace

void TestSetupController::editedKeys_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("nothing") << QStringList{} << QStringList{};
    QTest::newRow("one flag") << QStringList{u"CheckBoxButtonHints"_s} << QStringList{u"ShowButtonHint"_s};
    QTest::newRow("number and flags") << QStringList{u"CheckBoxRSS"_s, u"SpinEditH"_s, u"CheckBoxDblClick"_s}
                                      << QStringList{u"HSpacing"_s, u"GoDblClick"_s, u"ShowRSS"_s};
    QTest::newRow("flag clicked back") << QStringList{u"CheckBoxH"_s, u"CheckBoxH"_s} << QStringList{};
}

// settingsChanged names exactly the keys the user changed; what the run changed while the dialog
// was open (a scroll, a flag the dialog also shows) stays as the run left it and is not named.
void TestSetupController::editedKeys()
{
    QFETCH(QStringList, controls);
    QFETCH(QStringList, keys);
    Setup setup;
    QVERIFY2(setup.parts.ready(), qPrintable(setup.parts.error()));
    Settings &settings = setup.parts.session.settings();
    const bool cardHints = settings.ShowCardHint;
    const int vSpacing = settings.VSpacing;
    ModalWatcher watcher;
    openWith(setup, watcher, [&](TFormSetup &dialog) {
        for (const QString &name : controls)
            edit(dialog, name);
        settings.VScroll = 77;
        settings.ShowCardHint = !cardHints;
        settings.VSpacing = vSpacing + 1;
    });
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(setup.changedKeys, QList<QStringList>{keys});
    QCOMPARE(settings.VScroll, 77);
    QCOMPARE(settings.ShowCardHint, !cardHints);
    QCOMPARE(settings.VSpacing, vSpacing + 1);
    QVERIFY(!setup.controller->dialogOpen());
}

void TestSetupController::signalOrder_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("Готово") << u"BitBtnOk"_s
                            << QStringList{u"collectionsChanged"_s, u"settingsChanged"_s, u"dialogClosed"_s};
    QTest::newRow("Отмена") << u"BitBtnCancel"_s << QStringList{u"dialogClosed"_s};
    QTest::newRow("Применить, then Готово")
        << u"BitBtnApply"_s
        << QStringList{u"collectionsChanged"_s, u"settingsChanged"_s, u"collectionsChanged"_s, u"settingsChanged"_s,
                       u"dialogClosed"_s};
}

// The lists are taken over before the settings, so that the parts reacting to the settings find
// them; a cancelled dialog only says it has closed.
void TestSetupController::signalOrder()
{
    QFETCH(QString, button);
    QFETCH(QStringList, events);
    Setup setup;
    QVERIFY2(setup.parts.ready(), qPrintable(setup.parts.error()));
    ModalWatcher watcher;
    openWith(setup, watcher, [&](TFormSetup &dialog) {
        edit(dialog, u"CheckBoxButtonHints"_s);
        dialog.findChild<QPushButton *>(button)->click();
        // "Применить" posts its message to the window, which the controller watches.
        QCoreApplication::sendPostedEvents(&setup.parts.window, MsgApplySettings);
    });
    QCOMPARE(setup.events, events);
}

// A value applied, then set back before "Готово", is set back in the run too.
void TestSetupController::applyThenRevert()
{
    Setup setup;
    QVERIFY2(setup.parts.ready(), qPrintable(setup.parts.error()));
    const Settings &settings = setup.parts.session.settings();
    const int spacing = settings.HSpacing;
    int applied = 0;
    ModalWatcher watcher;
    openWith(setup, watcher, [&](TFormSetup &dialog) {
        auto *spin = dialog.findChild<QSpinBox *>(u"SpinEditH"_s);
        spin->setValue(spacing + 2);
        dialog.findChild<QPushButton *>(u"BitBtnApply"_s)->click();
        QCoreApplication::sendPostedEvents(&setup.parts.window, MsgApplySettings);
        applied = settings.HSpacing;
        spin->setValue(spacing);
    });
    QCOMPARE(applied, spacing + 2);
    QCOMPARE(settings.HSpacing, spacing);
    QCOMPARE(setup.changedKeys, (QList<QStringList>{{u"HSpacing"_s}, {u"HSpacing"_s}}));
}

// While a scan runs the command opens nothing and says nothing.
void TestSetupController::noDialogWhileScanning()
{
    Setup setup;
    QVERIFY2(setup.parts.ready(), qPrintable(setup.parts.error()));
    setup.parts.session.setScanRunning(true);
    ModalWatcher watcher;
    setup.parts.window.findChild<QAction *>(u"ActionSetup"_s)->trigger();
    setup.controller->openDialog();
    QVERIFY(watcher.seen.isEmpty());
    QVERIFY(setup.events.isEmpty());
    setup.parts.session.setScanRunning(false);
}

// Asked again while its dialog is open (the key while the dialog has not taken the input yet),
// the controller opens no second one.
void TestSetupController::oneDialogAtATime()
{
    Setup setup;
    QVERIFY2(setup.parts.ready(), qPrintable(setup.parts.error()));
    bool openDuring = false;
    ModalWatcher watcher;
    openWith(setup, watcher, [&](TFormSetup &) {
        openDuring = setup.controller->dialogOpen();
        setup.controller->openDialog();
    });
    QVERIFY(openDuring);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(setup.events.count(u"dialogClosed"_s), 1);
}

QTEST_MAIN(TestSetupController)
#include "tst_setupcontroller.moc"
