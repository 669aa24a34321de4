#include "common/modalwatcher.h"
#include "core/collections/statistics.h"
#include "core/scan/scanner.h"
#include "gui/common/controllerparts.h"
#include "gui/stats/growthchart.h"
#include "gui/stats/statscontroller.h"
#include "gui/stats/tformstats.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The statistics' controller on its own: its command opens the window with the session's sums as
// they are at that moment, in the style the settings ask for.
class TestStatsController : public QObject
{
    Q_OBJECT

private slots:
    void showsCurrentSums_data();
    void showsCurrentSums();
};

namespace {

QStringList cellTexts(const TFormStats &form)
{
    QStringList texts;
    for (int r = 0; r < StatisticsTable::Rows; ++r) {
        for (int c = 0; c < StatisticsTable::Columns; ++c)
            texts << form.cell(r, c)->text();
    }
    return texts;
}

QStringList expectedTexts(const Session &session)
{
    const StatisticsTable table = statisticsTable(sessionStatTotals(session), session.countsStyle());
    QStringList texts;
    for (const auto &row : table.cells) {
        for (const QString &cell : row)
            texts << cell;
    }
    return texts;
}

}  // namespace

void TestStatsController::showsCurrentSums_data()
{
    QTest::addColumn<bool>("percent");
    QTest::newRow("counts") << false;
    QTest::newRow("percent") << true;
}

// Each opening counts again: a card gone from the collection since the last opening is missing
// from the sums the next one shows, and the growth chart has the rescan's line of History.txt.
void TestStatsController::showsCurrentSums()
{
    QFETCH(bool, percent);
    TestSupport::ControllerParts parts;
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    parts.session.settings().StatusBarPercent = percent;
    StatsController controller(parts.session, &parts.window, parts.actions->statistics);
    QList<QStringList> shown;
    QStringList charts;
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget *modal) {
        if (auto *form = qobject_cast<TFormStats *>(modal)) {
            QCOMPARE(form->parentWidget(), &parts.window);
            shown << cellTexts(*form);
            charts << (form->growthChart() ? form->growthChart()->accessibleDescription() : QString());
        }
    };
    auto *command = parts.window.findChild<QAction *>(u"ActionStatistics"_s);
    command->trigger();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.last(), expectedTexts(parts.session));
    QCOMPARE(shown.last().last().contains(u'%'), percent);
    QVERIFY2(charts.last().startsWith(u"Записей поиска: 1."_s), qPrintable(charts.last()));

    QDirIterator cards(parts.session.settings().ScanDir, {u"*.jpg"_s}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(cards.hasNext());
    QVERIFY(QFile::remove(cards.next()));
    ScanHooks quiet;
    CollectionScanner(parts.session, quiet).ScanCollection(CacheUse::Ignore, ScanMode::Full);
    command->trigger();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last(), expectedTexts(parts.session));
    QVERIFY(shown.last() != shown.first());
    QVERIFY2(charts.last().startsWith(u"Записей поиска: 2."_s), qPrintable(charts.last()));
}

QTEST_MAIN(TestStatsController)
#include "tst_statscontroller.moc"
