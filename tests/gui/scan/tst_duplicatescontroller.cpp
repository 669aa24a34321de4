/*
 * Runs the duplicate-tidying command from the main window's menu, while an Answerer clicks through
 * the modal windows it opens from a timer, because those windows hold the event loop until they
 * close. Each data row picks the list window's button and says whether a user set names the copy.
 * The test then compares the rows the list showed, whether Move was enabled, the messages shown,
 * where the copy lies on disk, the excluded folders and the number of rescans. The ScanController
 * is handed to DuplicatesController, and its scanFinished signal counts the rescans.
 */
#include "gui/common/controllerparts.h"
#include "core/scan/duplicatetidy.h"
#include "gui/scan/duplicatescontroller.h"
#include "gui/scan/scancontroller.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// "Убрать лишние копии…" on the demo collection, whose folder "Дубли" holds a second copy of a
// card: the list shown, the move done or not, the result told and the collection scanned again.
class TestDuplicatesController : public QObject
{
    Q_OBJECT

private slots:
    void tidy_data();
    void tidy();
};

namespace {

// Both paths are relative to ScanDir: Moved is Copy placed under "Дубликаты" with its subfolder
// kept, and after a move exactly one of the two exists.
const QString Copy = u"Дубли/FOREST_1_0_101.JPG"_s;
const QString Moved = u"Дубликаты/Дубли/FOREST_1_0_101.JPG"_s;

// Answers the list window with one of its buttons and every message with its first button,
// recording what each showed.
class Answerer : public QObject
{
public:
    // Polling starts at construction, so the Answerer must exist before the command is triggered;
    // the nested event loops of the modal windows keep its timer firing.
    explicit Answerer(const QString &button) : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, &Answerer::poll);
        m_timer.start(10);
    }

    QStringList rows;  // the list's rows, cells joined by " | "
    // Read when the list window is first seen, before any button is clicked.
    bool moveEnabled = false;
    QStringList messages;

private:
    // Each modal window is handled once: m_done remembers answered windows, since a window stays
    // visible until the queued click has run.
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->isModal() || m_done.contains(w))
                continue;
            m_done.insert(w);
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                messages.append(box->text());
                // The click is queued, so it runs after poll returns, from the window's own event
                // loop rather than from inside this timer slot.
                QMetaObject::invokeMethod(box->buttons().value(0), &QAbstractButton::click, Qt::QueuedConnection);
            } else if (w->objectName() == u"TFormDuplicates"_s) {
                auto *list = w->findChild<QTreeWidget *>(u"ListDuplicates"_s);
                // A missing list leaves rows empty, so the comparison fails instead of the test
                // crashing.
                for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem *item = list->topLevelItem(i);
                    rows.append(item->text(0) + u" | "_s + item->text(1) + u" | "_s + item->text(2));
                }
                moveEnabled = w->findChild<QPushButton *>(u"BitBtnMove"_s)->isEnabled();
                QMetaObject::invokeMethod(w->findChild<QPushButton *>(m_button), &QAbstractButton::click,
                                          Qt::QueuedConnection);
            }
        }
    }

    QString m_button;
    QTimer m_timer;
    QSet<QWidget *> m_done;
};

}  // namespace

void TestDuplicatesController::tidy_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("mySet");  // one of my sets names the copy
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("moved");
    // The cells are the copy's path, where it would go and the name it shares, with paths written
    // with backslashes.
    const QStringList moveRow{u"Дубли\\FOREST_1_0_101.JPG | Дубликаты\\Дубли\\FOREST_1_0_101.JPG | FOREST_1_0_101.JPG"_s};
    QTest::newRow("move") << u"BitBtnMove"_s << false << moveRow
                          << QStringList{u"Перенесено файлов: 1 из 1 в папку \"Дубликаты\"."_s} << true;
    QTest::newRow("cancel") << u"BitBtnCancel"_s << false << moveRow << QStringList{} << false;
    // When a set names the copy, its row says the copy stays, Move is disabled and Cancel is
    // pressed, so there is no message and no move.
    QTest::newRow("named by my set")
        << u"BitBtnCancel"_s << true
        << QStringList{u"Дубли\\FOREST_1_0_101.JPG | остаётся на месте: входит в сет \"Обмен\" | FOREST_1_0_101.JPG"_s}
        << QStringList{} << false;
}

void TestDuplicatesController::tidy()
{
    QFETCH(QString, button);
    QFETCH(bool, mySet);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, messages);
    QFETCH(bool, moved);
    TestSupport::ControllerParts parts;
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    if (mySet)
        parts.session.userSets().sets.append({u"Обмен"_s, {u"ДУБЛИ\\FOREST_1_0_101.JPG"_s}});
    ScanController scan(parts.session, {&parts.window, parts.actions.get(), parts.statusBar->progress()});
    DuplicatesController duplicates(parts.session, {&parts.window, parts.actions->tidyDuplicates, &scan});
    QSignalSpy rescans(&scan, &ScanController::scanFinished);
    // Counted before the command, so the end of the test can show that a rescan after a move finds
    // the same number of cards.
    const int owned = parts.session.scanResults().size();
    Answerer answerer(button);

    auto *command = parts.window.findChild<QAction *>(u"MenuItemTidyDuplicates"_s);
    QVERIFY(command);
    QCOMPARE(command->text(), u"Убрать лишние копии…"_s);
    command->trigger();

    QCOMPARE(answerer.rows, rows);
    QCOMPARE(answerer.moveEnabled, !mySet);
    QCOMPARE(answerer.messages, messages);
    const QString root = parts.session.settings().ScanDir;
    QCOMPARE(QFileInfo::exists(root + Copy), !moved);
    QCOMPARE(QFileInfo::exists(root + Moved), moved);
    // The duplicates folder is among the excluded folders exactly when a move happened; cancelling
    // leaves ExcludeFolders as it was.
    QCOMPARE(DuplicateTidy::excluded(parts.session.settings().ExcludeFolders), moved);
    // The counts come from a new scan, and stay: the copy counted is where it was.
    QCOMPARE(rescans.size(), moved ? 1 : 0);
    QCOMPARE(parts.session.scanResults().size(), owned);
}

QTEST_MAIN(TestDuplicatesController)
#include "tst_duplicatescontroller.moc"
