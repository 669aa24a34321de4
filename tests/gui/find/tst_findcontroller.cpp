#include "gui/common/controllerparts.h"
#include "core/catalogue/cardname.h"
#include "gui/find/findcontroller.h"
#include "gui/find/findpopup.h"
#include "gui/navigator/navigationcontroller.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Find on its own: the field, its drop-down and the navigation it asks for views, no main window.
class TestFindController : public QObject
{
    Q_OBJECT

private slots:
    void listGroupedAsTyped();
    void enterShowsTheCard();
    void cardHiddenByFilter();
    void clickShowsTheGame();
    void arrowsSkipWhatCannotBeChosen();
    void nothingFound();
    void escapeClosesThenLeaves();
    void ctrlFFromTheGrid();
};

namespace {

// Types text as the keyboard would, each key with its code (Cyrillic letters too), so the
// window's keys see what a user's typing gives them.
void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        const auto key = c == u' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

struct Find {
    TestSupport::ControllerParts parts;
    std::unique_ptr<NavigationController> navigation;
    std::unique_ptr<FindController> controller;
    QLineEdit *field = nullptr;

    Find()
    {
        if (!parts.ready())
            return;
        field = new QLineEdit(&parts.window);
        field->setObjectName(u"EditFind"_s);
        parts.window.layout()->addWidget(field);
        navigation = std::make_unique<NavigationController>(
            parts.session, NavigationController::Parts{&parts.window, parts.actions.get(), parts.navBar,
                                                       parts.panelTop, parts.scrollBox, parts.cardGrid,
                                                       &parts.placeholders});
        controller = std::make_unique<FindController>(
            parts.session, FindController::Parts{&parts.window, parts.actions->find, field, parts.cardGrid});
        QObject::connect(controller.get(), &FindController::viewRequested, navigation.get(),
                         &NavigationController::open);
        navigation->showCurrentView();
        parts.window.show();
        QApplication::setActiveWindow(&parts.window);
    }

    FindPopup *popup() const { return parts.window.findChild<FindPopup *>(u"ListFind"_s); }
    QStringList lines() const
    {
        QStringList texts;
        for (int i = 0; i < popup()->count(); ++i)
            texts.append(popup()->item(i)->text());
        return texts;
    }
    // What the user types, the field having the focus.
    void type(const QString &text)
    {
        field->setFocus(Qt::MouseFocusReason);
        typeKeys(field, text);
    }
    QString gameName(const QString &id) const { return parts.session.catalogue().gameName(id); }
};

}  // namespace

void TestFindController::listGroupedAsTyped()
{
    Find f;
    QVERIFY2(f.parts.ready(), qPrintable(f.parts.error()));
    QVERIFY(QTest::qWaitForWindowExposed(&f.parts.window));
    QVERIFY(!f.popup()->isVisible());
    f.type(u"драк"_s);
    QVERIFY(f.popup()->isVisible());
    const QString heading = u"Драконы севера — "_s + f.gameName(u"102"_s);
    // The game of that set is named so too.
    QCOMPARE(f.lines(), (QStringList{u"Игра: "_s + f.gameName(u"102"_s), heading}));
    // Each keystroke asks again: a number narrows to the set's card of that number.
    typeKeys(f.field, u" 7"_s);
    QCOMPARE(f.lines(), (QStringList{heading, u"    DRAGON_7_0_102.JPG"_s}));
    QCOMPARE(f.popup()->currentRow(), 1);
    // Under the field, and never with the keyboard.
    QCOMPARE(f.popup()->focusPolicy(), Qt::NoFocus);
    QVERIFY(f.field->hasFocus());
    QCOMPARE(f.popup()->geometry().top(), f.field->mapTo(&f.parts.window, QPoint(0, f.field->height())).y());
    // Emptied, the list goes.
    f.field->selectAll();
    QTest::keyClick(f.field, Qt::Key_Backspace);
    QVERIFY(!f.popup()->isVisible());
}

void TestFindController::enterShowsTheCard()
{
    Find f;
    QVERIFY2(f.parts.ready(), qPrintable(f.parts.error()));
    QVERIFY(QTest::qWaitForWindowExposed(&f.parts.window));
    QVERIFY(!f.navigation->history().canGoBack());
    f.type(u"dragon_11"_s);
    QTest::keyClick(f.field, Qt::Key_Return);
    const ViewContent &view = f.parts.cardGrid->view();
    QCOMPARE(view.kind, int(ViewSet));
    QCOMPARE(view.key, u"Драконы севера"_s);
    const int current = f.parts.cardGrid->currentSlot();
    QVERIFY(current >= 0);
    QCOMPARE(view.cards.at(current).cardName, u"DRAGON_11_0_102.JPG"_s);
    // Recorded, as every jump is: Back returns to the set shown before.
    QVERIFY(f.navigation->history().canGoBack());
    QVERIFY(!f.popup()->isVisible());
    QTRY_VERIFY(f.parts.cardGrid->hasFocus());
    // In sight.
    const QRect slot = f.parts.cardGrid->slotRect(current);
    const QRect seen(QPoint(0, f.parts.scrollBox->verticalScrollBar()->value()), f.parts.scrollBox->viewport()->size());
    QVERIFY(seen.intersects(slot));
}

// The view's filters stay as the user set them; the status line says why the card is not seen.
void TestFindController::cardHiddenByFilter()
{
    Find f;
    QVERIFY2(f.parts.ready(), qPrintable(f.parts.error()));
    QVERIFY(QTest::qWaitForWindowExposed(&f.parts.window));
    f.parts.session.settings().OwnershipFilter = 2;  // only the missing cards
    QSignalSpy notices(f.controller.get(), &FindController::notice);
    f.type(u"dragon_11"_s);
    QTest::keyClick(f.field, Qt::Key_Return);
    QCOMPARE(f.parts.cardGrid->view().key, u"Драконы севера"_s);
    QCOMPARE(f.parts.session.settings().OwnershipFilter, 2);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().toString(), u"Карта DRAGON_11_0_102.JPG скрыта фильтром"_s);
    // A card the filter lets through is found without a word.
    f.field->setFocus(Qt::ShortcutFocusReason);
    f.field->clear();
    f.type(u"dragon_9"_s);
    QTest::keyClick(f.field, Qt::Key_Return);
    const int current = f.parts.cardGrid->currentSlot();
    QCOMPARE(f.parts.cardGrid->view().cards.at(current).cardName, u"DRAGON_9_0_102.JPG"_s);
    QVERIFY(!f.parts.cardGrid->slotRect(current).isNull());
    QCOMPARE(notices.size(), 1);
}

void TestFindController::clickShowsTheGame()
{
    Find f;
    QVERIFY2(f.parts.ready(), qPrintable(f.parts.error()));
    QVERIFY(QTest::qWaitForWindowExposed(&f.parts.window));
    const QString name = f.gameName(u"103"_s);
    f.type(name);
    QCOMPARE(f.lines().first(), u"Игра: "_s + name);
    QListWidgetItem *line = f.popup()->item(0);
    QTest::mouseClick(f.popup()->viewport(), Qt::LeftButton, {}, f.popup()->visualItemRect(line).center());
    QCOMPARE(f.parts.cardGrid->view().kind, int(ViewGame));
    QCOMPARE(f.parts.cardGrid->view().key, u"103"_s);
    QVERIFY(!f.popup()->isVisible());
}

void TestFindController::arrowsSkipWhatCannotBeChosen()
{
    Find f;
    QVERIFY2(f.parts.ready(), qPrintable(f.parts.error()));
    QVERIFY(QTest::qWaitForWindowExposed(&f.parts.window));
    f.type(u"_1_"_s);
    // The first card is current; Up goes to its set's line, Up again stays there.
    const int first = f.popup()->currentRow();
    QVERIFY(first >= 1);
    QTest::keyClick(f.field, Qt::Key_Up);
    QCOMPARE(f.popup()->currentRow(), first - 1);
    FindEntry entry;
    QVERIFY(f.popup()->currentEntry(&entry));
    QCOMPARE(int(entry.kind), int(FindEntry::Set));
    QTest::keyClick(f.field, Qt::Key_Up);
    QCOMPARE(f.popup()->currentRow(), first - 1);
    QTest::keyClick(f.field, Qt::Key_Down);
    QTest::keyClick(f.field, Qt::Key_Down);
    QCOMPARE(f.popup()->currentRow(), first + 1);
    // The field kept the keys and its text.
    QCOMPARE(f.field->text(), u"_1_"_s);
}

void TestFindController::nothingFound()
{
    Find f;
    QVERIFY2(f.parts.ready(), qPrintable(f.parts.error()));
    QVERIFY(QTest::qWaitForWindowExposed(&f.parts.window));
    const QString shown = f.parts.cardGrid->view().key;
    f.type(u"щщщ"_s);
    QCOMPARE(f.lines(), QStringList{u"Ничего не найдено"_s});
    FindEntry entry;
    QVERIFY(!f.popup()->currentEntry(&entry));
    QTest::keyClick(f.field, Qt::Key_Return);
    QCOMPARE(f.parts.cardGrid->view().key, shown);
    QVERIFY(!f.navigation->history().canGoBack());
}

void TestFindController::escapeClosesThenLeaves()
{
    Find f;
    QVERIFY2(f.parts.ready(), qPrintable(f.parts.error()));
    QVERIFY(QTest::qWaitForWindowExposed(&f.parts.window));
    f.type(u"руны"_s);
    QVERIFY(f.popup()->isVisible());
    QTest::keyClick(f.field, Qt::Key_Escape);
    QVERIFY(!f.popup()->isVisible());
    QVERIFY(f.field->hasFocus());
    // Down opens it again with the same text.
    QTest::keyClick(f.field, Qt::Key_Down);
    QVERIFY(f.popup()->isVisible());
    QTest::keyClick(f.field, Qt::Key_Escape);
    QTest::keyClick(f.field, Qt::Key_Escape);
    QTRY_VERIFY(f.parts.cardGrid->hasFocus());
    QVERIFY(!f.popup()->isVisible());
}

void TestFindController::ctrlFFromTheGrid()
{
    Find f;
    QVERIFY2(f.parts.ready(), qPrintable(f.parts.error()));
    QVERIFY(QTest::qWaitForWindowActive(&f.parts.window));
    f.type(u"замки"_s);
    f.parts.cardGrid->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(!f.popup()->isVisible());
    QTest::keyClick(f.parts.cardGrid, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(f.field->hasFocus());
    QCOMPARE(f.field->selectedText(), u"замки"_s);
    QVERIFY(f.popup()->isVisible());
    // The letters typed now replace the text; none of them is a command of the window.
    typeKeys(f.field, u"кар"_s);
    QCOMPARE(f.field->text(), u"кар"_s);
}

QTEST_MAIN(TestFindController)
#include "tst_findcontroller.moc"
