#include "core/scan/watchdebounce.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// When the watched collection folder's changes are taken in, on a clock the test moves itself.
class TestWatchDebounce : public QObject
{
    Q_OBJECT

private slots:
    void rescans_data();
    void rescans();
    void nothingPending();
    void busyScanLosesNothing();
};

namespace {

struct Change {
    qint64 at;
    QString folder;  // "*" for a change the watcher cannot place
};

// Changes every step milliseconds from start on, count of them, in folder.
QList<Change> burst(qint64 start, int count, qint64 step, const QString &folder)
{
    QList<Change> changes;
    for (int i = 0; i < count; ++i)
        changes.append({start + i * step, folder});
    return changes;
}

}  // namespace

Q_DECLARE_METATYPE(Change)

void TestWatchDebounce::rescans_data()
{
    QTest::addColumn<QList<Change>>("changes");
    // Each rescan as its folders joined by "|", "*" first when the whole tree is to be walked.
    QTest::addColumn<QStringList>("batches");
    QTest::newRow("one file") << QList<Change>{{0, u""_s}} << QStringList{u""_s};
    QTest::newRow("1,000 files copied over ten seconds") << burst(0, 1000, 10, u"Set/"_s) << QStringList{u"Set/"_s};
    QTest::newRow("1,000 files into four folders")
        << (burst(0, 250, 3, u"A/"_s) + burst(750, 250, 3, u"B/"_s) + burst(1500, 250, 3, u"A/C/"_s)
            + burst(2250, 250, 3, u""_s))
        << QStringList{u"|A/|A/C/|B/"_s};
    QTest::newRow("a pause just short of a second") << QList<Change>{{0, u"A/"_s}, {999, u"B/"_s}}
                                                    << QStringList{u"A/|B/"_s};
    QTest::newRow("two bursts a second apart")
        << (burst(0, 100, 5, u"A/"_s) + burst(1495 + 1000, 100, 5, u"B/"_s)) << QStringList{u"A/"_s, u"B/"_s};
    QTest::newRow("an unplaced change") << QList<Change>{{0, u"A/"_s}, {100, u"*"_s}} << QStringList{u"*|A/"_s};
    QTest::newRow("a change after a rescan starts another")
        << QList<Change>{{0, u"A/"_s}, {5000, u"A/"_s}} << QStringList{u"A/"_s, u"A/"_s};
}

void TestWatchDebounce::rescans()
{
    QFETCH(QList<Change>, changes);
    QFETCH(QStringList, batches);
    WatchDebounce debounce;
    QStringList seen;
    qsizetype next = 0;
    const qint64 end = changes.last().at + 3 * WatchDebounce::QuietMs;
    for (qint64 now = 0; now <= end; ++now) {
        for (; next < changes.size() && changes.at(next).at <= now; ++next) {
            if (changes.at(next).folder == u"*"_s)
                debounce.noteUnplacedChange(now);
            else
                debounce.noteChange(changes.at(next).folder, now);
        }
        if (!debounce.isDue(now))
            continue;
        const WatchDebounce::Batch batch = debounce.take();
        seen.append(((batch.wholeTree ? QStringList{u"*"_s} : QStringList()) + batch.folders).join(u'|'));
        QVERIFY(!debounce.pending());
    }
    QCOMPARE(seen, batches);
}

void TestWatchDebounce::nothingPending()
{
    WatchDebounce debounce;
    QVERIFY(!debounce.pending());
    QCOMPARE(debounce.dueAt(), -1);
    QVERIFY(!debounce.isDue(1'000'000));
    const WatchDebounce::Batch batch = debounce.take();
    QVERIFY(batch.folders.isEmpty());
    QVERIFY(!batch.wholeTree);
}

// While a scan runs the window does not take the batch; the changes stay, and later ones join them.
void TestWatchDebounce::busyScanLosesNothing()
{
    WatchDebounce debounce;
    debounce.noteChange(u"A/"_s, 100);
    QCOMPARE(debounce.dueAt(), 1100);
    QVERIFY(debounce.isDue(1100));
    debounce.noteChange(u"B/"_s, 1500);
    QVERIFY(!debounce.isDue(2000));
    QVERIFY(debounce.isDue(2500));
    QCOMPARE(debounce.take().folders, (QStringList{u"A/"_s, u"B/"_s}));
}

QTEST_GUILESS_MAIN(TestWatchDebounce)
#include "tst_watchdebounce.moc"
