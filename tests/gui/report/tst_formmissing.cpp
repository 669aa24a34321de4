/*
 * Checks the missing-cards window against a small two-set catalogue that init builds afresh for
 * each test in a temporary folder, with two owned card files; cleanup drops it again. The
 * data-driven list test builds set entries and report options by hand, then compares the window's
 * text, memo, count label and copy button for each grouping. fromTheReportWindow reaches the
 * window from the report window through a ModalWatcher, and byKeyboard drives it with keys alone.
 */
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/catalogue/catalogue.h"
#include "core/session/session.h"
#include "gui/report/tformmissing.h"
#include "gui/report/tformreport.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Registers the grouping enum with Qt's meta-type system, which QTest::addColumn and QFETCH need
// for that column of list.
Q_DECLARE_METATYPE(CardList::Grouping)

// "Недостающие" of the report window: the missing cards of the checked sets and rarities, by set
// or by game, copied whole.
class TestFormMissing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void list_data();
    void list();
    void fromTheReportWindow();
    void byKeyboard();

private:
    // Held by pointer so init can make a fresh folder and session for every test function and
    // cleanup can destroy them in a set order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Session> m_session;
};

// Two sets of one group: "Лес" (games 5 and 7) and "Море" (game 7 and a game the list lacks);
// one card of each set is owned.
void TestFormMissing::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_session = std::make_unique<Session>();
    m_session->open(m_dir->path());
    Catalogue &catalogue = m_session->catalogue();
    CatalogueGroup group;
    group.caption = u"Игры"_s;
    group.setIndexes = {0, 1};
    catalogue.groups.append(group);
    catalogue.groupClasses.append(GroupClassZP);
    // Going by the expected rows of list_data, the third field of each name is the rarity (0
    // ordinary, 1 rare, 2 unique) and the fourth the game; game 9 has no line in gameList, so
    // E_2_0_9.JPG falls under "Неизвестная игра".
    catalogue.setLists = {
        {u"Лес"_s, u"A_1_0_5.JPG=00000001"_s, u"B_2_1_5.JPG=00000002"_s, u"C_3_2_7.JPG=00000003"_s},
        {u"Море"_s, u"D_1_0_7.JPG=00000004"_s, u"E_2_0_9.JPG=00000005"_s, u"F_3_1_7.JPG=00000006"_s},
    };
    catalogue.gameList = {u"5=Пятая игра"_s, u"7=Седьмая игра"_s};
    QDir(m_dir->path()).mkdir(u"Cards"_s);
    // Only A_1_0_5.JPG and F_3_1_7.JPG get files and scan results, which makes them the owned
    // cards.
    for (const QString &name : {u"A_1_0_5.JPG"_s, u"F_3_1_7.JPG"_s}) {
        const QString file = m_dir->filePath(u"Cards/"_s + name);
        QVERIFY(TestSupport::writeFile(file, name.toLatin1()));
        m_session->scanResults().append(file, file);
    }
}

void TestFormMissing::cleanup()
{
    // The session goes first, while the folder it was opened on still exists.
    m_session.reset();
    m_dir.reset();
}

void TestFormMissing::list_data()
{
    QTest::addColumn<QString>("rarities");
    QTest::addColumn<bool>("secondSet");
    QTest::addColumn<CardList::Grouping>("grouping");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    const auto bySet = CardList::Grouping::BySet;
    const auto byGame = CardList::Grouping::ByGame;
    // Every set and rarity: Лес lacks B and C, Море lacks D and E (A and F are owned), so four
    // cards, with a blank line between groups.
    QTest::newRow("by set") << u"cru"_s << true << bySet
                            << u"Лес:\nB_2_1_5.JPG\nC_3_2_7.JPG\n\nМоре:\nD_1_0_7.JPG\nE_2_0_9.JPG"_s << 4;
    QTest::newRow("by game")
        << u"cru"_s << true << byGame
        << u"Пятая игра:\nB_2_1_5.JPG\n\nСедьмая игра:\nC_3_2_7.JPG\nD_1_0_7.JPG\n\nНеизвестная игра:\nE_2_0_9.JPG"_s
        << 4;
    QTest::newRow("one set unchecked") << u"cru"_s << false << bySet << u"Лес:\nB_2_1_5.JPG\nC_3_2_7.JPG"_s << 2;
    // Only rarity 0 leaves D and E; no game-5 card qualifies, so that heading is left out.
    QTest::newRow("common only, by game")
        << u"c"_s << true << byGame << u"Седьмая игра:\nD_1_0_7.JPG\n\nНеизвестная игра:\nE_2_0_9.JPG"_s << 2;
    QTest::newRow("unique only, one set") << u"u"_s << false << bySet << u"Лес:\nC_3_2_7.JPG"_s << 1;
}

// The list, its count and "Копировать" for each grouping; the report's kind does not matter.
void TestFormMissing::list()
{
    QFETCH(QString, rarities);
    QFETCH(bool, secondSet);
    QFETCH(CardList::Grouping, grouping);
    QFETCH(QString, text);
    QFETCH(int, count);
    ReportOptions options;
    options.kind = ReportKind::Owned;
    options.common = rarities.contains(u'c');
    options.rare = rarities.contains(u'r');
    options.unique = rarities.contains(u'u');
    QList<ReportSetEntry> entries = Report::setEntries(m_session->catalogue());
    for (ReportSetEntry &entry : entries)
        entry.checked = entry.enabled && (secondSet || entry.text == u"Лес"_s);
    TFormMissing form(*m_session, entries, options);
    form.setGrouping(grouping);
    QCOMPARE(form.grouping(), grouping);
    QCOMPARE(form.text(), text);
    QCOMPARE(form.findChild<QPlainTextEdit *>(u"MemoMissing"_s)->toPlainText(), text);
    QCOMPARE(form.findChild<QLabel *>(u"LabelMissingCount"_s)->text(), u"Недостающих карт: "_s + QString::number(count));
    auto *copy = form.findChild<QPushButton *>(u"BitBtnMissingCopy"_s);
    QCOMPARE(copy->text(), u"Копировать"_s);
    // The copy button is enabled only when some card is listed.
    QCOMPARE(copy->isEnabled(), count > 0);
    if (count > 0) {
        // Another text goes on the clipboard first, so the comparison proves the click replaced
        // it.
        QGuiApplication::clipboard()->setText(u"прежнее"_s);
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }
}

// "Недостающие" beside "Копировать" opens the list of the window's checked sets and rarities.
void TestFormMissing::fromTheReportWindow()
{
    TFormReport report(*m_session);
    report.setSetEntries(Report::setEntries(m_session->catalogue()));
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    auto *missing = report.findChild<QPushButton *>(u"BitBtnMissing"_s);
    QVERIFY(missing);
    QCOMPARE(missing->text(), u"Недостающие"_s);
    auto *copy = report.findChild<QPushButton *>(u"BitBtnCopy"_s);
    auto *bar = qobject_cast<QHBoxLayout *>(copy->parentWidget()->layout());
    // The missing button must sit directly after the copy button in the same horizontal bar.
    QCOMPARE(bar->indexOf(missing), bar->indexOf(copy) + 1);
    // With unique off and Море unchecked, only Лес's rare B remains: A is owned and C is unique.
    report.findChild<QCheckBox *>(u"CheckBoxUnique"_s)->setChecked(false);
    report.findChild<QListWidget *>(u"CheckListBoxSet"_s)->item(1)->setCheckState(Qt::Unchecked);

    ModalWatcher watcher;
    QString shown;
    // The text is read inside the hook, while the modal window is still alive.
    watcher.inspect = [&shown](QWidget *modal) {
        if (auto *form = qobject_cast<TFormMissing *>(modal))
            shown = form->text();
    };
    QTest::mouseClick(missing, Qt::LeftButton);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().objectName, u"TFormMissing"_s);
    QCOMPARE(watcher.seen.first().caption, u"Недостающие карты"_s);
    QCOMPARE(shown, u"Лес:\nB_2_1_5.JPG"_s);
}

// The grouping is chosen with the arrows from the first focus; Tab reaches the list and the buttons.
void TestFormMissing::byKeyboard()
{
    TFormMissing form(*m_session, Report::setEntries(m_session->catalogue()), ReportOptions());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    auto *grouping = form.findChild<QComboBox *>(u"ComboBoxGrouping"_s);
    QTRY_COMPARE(QApplication::focusWidget(), grouping);
    // One Down arrow from the combo box's first item switches to grouping by game.
    QTest::keyClick(grouping, Qt::Key_Down);
    QCOMPARE(form.grouping(), CardList::Grouping::ByGame);
    QVERIFY(form.text().startsWith(u"Пятая игра:"_s));
    QStringList order;
    // Three Tabs from the combo box record the focus chain: memo, copy, close.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(order, (QStringList{u"MemoMissing"_s, u"BitBtnMissingCopy"_s, u"BitBtnMissingClose"_s}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(TestFormMissing)
#include "tst_formmissing.moc"
