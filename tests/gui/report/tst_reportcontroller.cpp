#include "common/modalwatcher.h"
#include "core/report/reportbuilder.h"
#include "gui/common/controllerparts.h"
#include "gui/report/reportcontroller.h"
#include "gui/report/tformreport.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The report's controller on its own: one report window for the whole run, opened by its command,
// its list of sets following the card database.
class TestReportController : public QObject
{
    Q_OBJECT

private slots:
    void windowKeptBetweenOpenings();
    void setsFollowTheDatabase();
};

// The command opens the same window each time, over the main window, with what the user chose in
// it the last time.
void TestReportController::windowKeptBetweenOpenings()
{
    TestSupport::ControllerParts parts;
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    ReportController controller(parts.session, {&parts.window, parts.actions->report, parts.edgeScroller});
    QList<QWidget *> opened;
    QList<int> kinds;
    const auto inspect = [&](QWidget *modal) {
        auto *form = qobject_cast<TFormReport *>(modal);
        if (!form)
            return;
        opened << form;
        auto *kind = form->findChild<QComboBox *>(u"ComboBoxKind"_s);
        kinds << kind->currentIndex();
        kind->setCurrentIndex(kind->count() - 1);
    };
    // A watcher answers a window once; the kept window needs a second one for its second opening.
    auto *command = parts.window.findChild<QAction *>(u"ActionReport"_s);
    ModalWatcher first;
    first.inspect = inspect;
    command->trigger();
    ModalWatcher second;
    second.inspect = inspect;
    command->trigger();
    QCOMPARE(first.seen.size(), 1);
    QCOMPARE(second.seen.size(), 1);
    QCOMPARE(first.seen.first().objectName, u"TFormReport"_s);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(0), opened.at(1));
    QCOMPARE(opened.at(0)->parentWidget(), &parts.window);
    QCOMPARE(kinds.at(0), 0);
    QCOMPARE(kinds.at(1), opened.at(0)->findChild<QComboBox *>(u"ComboBoxKind"_s)->count() - 1);
}

// Until the database is loaded the report offers no sets; then one entry per set, and the user's
// choice made on the old list goes with it.
void TestReportController::setsFollowTheDatabase()
{
    TestSupport::ControllerParts parts;
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    ReportController controller(parts.session, {&parts.window, parts.actions->report, parts.edgeScroller});
    auto *sets = parts.window.findChild<QListWidget *>(u"CheckListBoxSet"_s);
    QVERIFY(sets);
    QCOMPARE(sets->count(), 0);
    controller.catalogueLoaded();
    const QList<ReportSetEntry> entries = Report::setEntries(parts.session.catalogue());
    QVERIFY(!entries.isEmpty());
    QCOMPARE(sets->count(), entries.size());
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(sets->item(i)->text(), entries.at(i).text);
    const int first = entries.first().enabled ? 0 : 1;
    sets->item(first)->setCheckState(Qt::Unchecked);
    controller.catalogueLoaded();
    QCOMPARE(sets->item(first)->checkState(), entries.at(first).checked ? Qt::Checked : Qt::Unchecked);
}

QTEST_MAIN(TestReportController)
#include "tst_reportcontroller.moc"
