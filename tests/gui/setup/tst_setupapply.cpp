#include "common/modalwatcher.h"
#include "core/collections/favorites.h"
#include "core/collections/usersets.h"
#include "core/session/inifile.h"
#include "demo/demodata.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/setup/tformsetup.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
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
    void lastUserSetDeletedWhileShown();

private:
    std::unique_ptr<TFormMain> start();

    QTemporaryDir m_root;
    int m_folders = 0;
};

namespace {
QPushButton *button(const TFormSetup &dialog, const QString &name)
{
    return dialog.findChild<QPushButton *>(name);
}
}  // namespace

std::unique_ptr<TFormMain> TestSetupApply::start()
{
    const QString dir = m_root.filePath(u"collection%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    options.writeCollection = false;
    QString error;
    if (!Demo::write(dir, options, &error))
        qFatal("%s", qPrintable(error));
    IniFile ini;
    ini.load(dir + u"/Pictora.ini"_s);
    ini.writeBool(u"Setup"_s, u"ShowSplash"_s, false);
    ini.writeBool(u"Setup"_s, u"ShowLog"_s, false);
    ini.writeBool(u"Setup"_s, u"ShowErrorLog"_s, false);
    ini.save(dir + u"/Pictora.ini"_s);
    auto form = std::make_unique<TFormMain>(dir);
    form->show();
    return form;
}

// The main window opens the dialog from its setup action; "Применить" takes the values at once,
// "Готово" again.
void TestSetupApply::mainWindowApplies()
{
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    const bool wasHints = form->session().settings().ShowButtonHint;
    bool appliedEarly = false;
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFormSetup *>(modal);
        if (!dialog)
            return;
        dialog->findChild<QSpinBox *>(u"SpinEditH"_s)->setValue(17);
        dialog->findChild<QCheckBox *>(u"CheckBoxButtonHints"_s)->click();
        dialog->showPage(9);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"BitBtnApply"_s), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(form.get(), MsgApplySettings);
        appliedEarly = form->session().settings().HSpacing == 17 && dialog->editKind() == 1;
        dialog->findChild<QSpinBox *>(u"SpinEditV"_s)->setValue(31);
    };
    form->findChild<QAction *>(u"ActionSetup"_s)->trigger();
    QVERIFY(appliedEarly);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Настройки"_s);
    const Settings &s = form->session().settings();
    QCOMPARE(s.HSpacing, 17);
    QCOMPARE(s.VSpacing, 31);
    QCOMPARE(s.ShowButtonHint, !wasHints);
}

// "Применить" on page 9 leaves the dialog on my sets; later edits reach the main window with "Готово".
void TestSetupApply::applyOnUserSetsThenOk()
{
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFormSetup *>(modal);
        if (!dialog)
            return;
        dialog->showPage(9);
        button(*dialog, u"ButtonFAdd"_s)->click();
        button(*dialog, u"BitBtnApply"_s)->click();
        QCoreApplication::sendPostedEvents(form.get(), MsgApplySettings);
        QCOMPARE(dialog->editKind(), 1);
        button(*dialog, u"ButtonFAdd"_s)->click();
        auto *name = dialog->findChild<QLineEdit *>(u"EditFName"_s);
        name->setText(u"Второй"_s);
        button(*dialog, u"ButtonFRename"_s)->click();
    };
    const int before = form->session().userSets().count();
    form->findChild<QAction *>(u"ActionSetup"_s)->trigger();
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
    favorites.replace({{u"A"_s, {}}, {u"B"_s, {}}});
    form->session().settings().ViewKind = ViewCollection;
    form->session().settings().FavoriteIndex = 1;
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFormSetup *>(modal);
        if (!dialog)
            return;
        dialog->showPage(8);
        dialog->findChild<QListWidget *>(u"ListBoxF"_s)->setCurrentRow(1);
        dialog->findChild<QLineEdit *>(u"EditFName"_s)->setText(u"Б"_s);
        button(*dialog, u"ButtonFRename"_s)->click();
        dialog->MoveEntry(1, 0);
    };
    form->findChild<QAction *>(u"ActionSetup"_s)->trigger();
    QCOMPARE(favorites.name(0), u"Б"_s);
    QCOMPARE(form->session().settings().ViewKind, int(ViewCollection));
    QCOMPARE(form->session().settings().FavoriteIndex, 0);
}

// Deleting every user set while one is shown shows the first set of the first group instead.
void TestSetupApply::lastUserSetDeletedWhileShown()
{
    auto form = start();
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    UserSets &sets = form->session().userSets();
    sets.sets = {{u"Один"_s, {}}};
    form->showUserSet(0, true);
    QCOMPARE(form->session().settings().ViewKind, int(ViewUserSet));
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFormSetup *>(modal);
        if (!dialog)
            return;
        dialog->showPage(9);
        button(*dialog, u"ButtonFDelete"_s)->click();
    };
    form->findChild<QAction *>(u"ActionSetup"_s)->trigger();
    QVERIFY(sets.isEmpty());
    QCOMPARE(form->session().settings().ViewKind, int(ViewSet));
}

QTEST_MAIN(TestSetupApply)
#include "tst_setupapply.moc"
