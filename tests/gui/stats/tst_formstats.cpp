/*
 * Tests the statistics dialog: the label texts built from StatTotals through statisticsTable,
 * closing by Escape, opening it from the main window by key or double click, the growth chart
 * under the table, and saving that chart as a PNG. Tests that open modal windows use a
 * ModalWatcher: its inspect callback reads each modal while it is up, and its seen list records
 * every modal shown, in order. collectionFolder gives each main-window run its own demo collection
 * under one shared temporary root.
 */
#include "common/demofolder.h"
#include "common/filesizelimit.h"
#include "common/modalwatcher.h"
#include "core/session/inifile.h"
#include "demo/demodata.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/stats/growthchart.h"
#include "gui/stats/tformstats.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// QList<GrowthEntry> must be a registered metatype to serve as a QTest data column read back with
// QFETCH.
Q_DECLARE_METATYPE(QList<Pictora::GrowthEntry>)

// The statistics window: its table of labels, Escape, and its two openers in the main window.
class TestFormStats : public QObject
{
    Q_OBJECT

private slots:
    void labels();
    void escapeCloses();
    void openers_data();
    void openers();
    void growthChart_data();
    void growthChart();
    void saveChart_data();
    void saveChart();

private:
    // The demo database and collection, scanned at start without questions or log window.
    QString collectionFolder(bool percent);

    // Kept for the whole test object, so every demo folder made under it lasts until the last test
    // ends.
    QTemporaryDir m_root;
    // Numbers the folders so that no two calls share one: the first call makes collection1, the
    // next collection2.
    int m_folders = 0;
};

QString TestFormStats::collectionFolder(bool percent)
{
    const QString dir = m_root.filePath(u"collection%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    // The percent flag goes into the ini as StatusBarPercent, which both the status bar and the
    // table's cells follow.
    TestSupport::writeDemoFolder(dir, options, TestSupport::quietStart,
                                 [&](IniFile &ini) { ini.writeBool(u"Setup"_s, u"StatusBarPercent"_s, percent); });
    return dir;
}

void TestFormStats::labels()
{
    StatTotals totals;
    // Each group string holds three "kind: owned/total" lines split by \r. Traced through: LabelT1
    // sums row one to 3+1+0 over 5+2+1, that is 4/8, and LabelTT sums everything to 6/11.
    totals.add(GroupClassZP, u"Обычные: 3/5\rРедкие: 1/2\rУникальные: 0/1"_s);
    totals.add(GroupClassOther, u"Обычные: 2/3\rРедкие: 0/0\rУникальные: 0/0"_s);
    TFormStats form(statisticsTable(totals, CountsStyle::Plain));
    QCOMPARE(form.windowTitle(), u"Статистика"_s);
    // The size without a chart; growthChart checks that the chart adds height but no width to it.
    QCOMPARE(form.size(), QSize(579, 138));
    const QList<std::pair<QString, QString>> expected
        = {{u"LabelC1"_s, u"3/5"_s}, {u"LabelR1"_s, u"1/2"_s}, {u"LabelU1"_s, u"0/1"_s}, {u"LabelT1"_s, u"4/8"_s},
           {u"LabelC2"_s, u"2/3"_s}, {u"LabelT2"_s, u"2/3"_s}, {u"LabelC3"_s, u"0/0"_s}, {u"LabelT3"_s, u"0/0"_s},
           {u"LabelCT"_s, u"5/8"_s}, {u"LabelRT"_s, u"1/2"_s}, {u"LabelUT"_s, u"0/1"_s}, {u"LabelTT"_s, u"6/11"_s}};
    for (const auto &[name, text] : expected) {
        auto *label = form.findChild<QLabel *>(name);
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), text);
    }
    // The titles of the table.
    QStringList texts;
    for (QLabel *label : form.findChildren<QLabel *>())
        texts.append(label->text());
    // A title only has to appear among the label texts, not in any particular place.
    for (const QString &title : StatisticsTable::columnTitles() + StatisticsTable::rowTitles())
        QVERIFY2(texts.contains(title), qPrintable(title));
}

void TestFormStats::escapeCloses()
{
    TFormStats form(statisticsTable(StatTotals(), CountsStyle::Plain));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    // Escape must both hide the dialog and end it as rejected, not accepted.
    QCOMPARE(form.result(), int(QDialog::Rejected));
}

void TestFormStats::openers_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("percent");
    QTest::newRow("double click on the counts") << false << false;
    QTest::newRow("key S") << true << false;
    QTest::newRow("key S, percent") << true << true;
}

// The window agrees with the status bar: its overall cell is the status text's total.
void TestFormStats::openers()
{
    QFETCH(bool, byKey);
    QFETCH(bool, percent);
    ModalWatcher watcher;
    QMap<QString, QString> cells;
    watcher.inspect = [&](QWidget *modal) {
        // Only the statistics window is read; other modals are only recorded in seen.
        if (modal->objectName() != u"TFormStats"_s)
            return;
        for (QLabel *label : modal->findChildren<QLabel *>()) {
            if (label->objectName().startsWith(u"Label"_s))
                cells.insert(label->objectName(), label->text());
        }
    };
    auto form = std::make_unique<TFormMain>(collectionFolder(percent));
    form->show();
    // Startup scans the demo collection, so the test allows 20 s; the empty seen list then shows
    // that the quiet start raised no box.
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    QVERIFY(watcher.seen.isEmpty());
    if (byKey) {
        QTest::keyClick(form.get(), Qt::Key_S);
    } else {
        auto *counts = form->findChild<QLabel *>(u"StatusBarText"_s);
        QTest::mouseDClick(counts, Qt::LeftButton);
    }
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Статистика"_s);
    // Every label whose name starts with "Label" is copied, and there are 16 of them.
    QCOMPARE(cells.size(), 16);
    const QString status = form->session().statusCountsText();
    // The overall cell must equal the status text after "Всего: ", which is 7 characters long; a
    // status ending "Всего: 6/11" gives "6/11".
    QCOMPARE(cells.value(u"LabelTT"_s), status.mid(status.indexOf(u"Всего: "_s) + 7));
    // The third row is empty in the demo collection, so it reads 0/0, and in percent style it adds
    // " (100%)".
    QCOMPARE(cells.value(u"LabelT3"_s), percent ? u"0/0 (100%)"_s : u"0/0"_s);
    QVERIFY(cells.value(u"LabelT1"_s) != cells.value(u"LabelT3"_s));
}

namespace {

GrowthEntry scanAt(const QString &when, qint32 owned)
{
    // Only the time and the owned count vary; the other fields are the same fixed values in every
    // entry.
    return GrowthEntry{QDateTime::fromString(when, u"yyyy-MM-dd hh:mm:ss"_s), owned, 0, 500, {}};
}

// Pixels of the growth line's blue in a picture.
int bluePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == QColor(0x2E, 0x6C, 0xB4);
    }
    return count;
}

}  // namespace

void TestFormStats::growthChart_data()
{
    QTest::addColumn<QList<GrowthEntry>>("history");
    QTest::addColumn<bool>("line");
    QTest::newRow("no scan yet") << QList<GrowthEntry>{} << false;
    QTest::newRow("one scan") << QList<GrowthEntry>{scanAt(u"2026-12-01 10:00:00"_s, 120)} << true;
    QTest::newRow("scans over a month")
        << QList<GrowthEntry>{scanAt(u"2026-11-01 10:00:00"_s, 100), scanAt(u"2026-11-15 10:00:00"_s, 160),
                              scanAt(u"2026-12-01 10:00:00"_s, 230)}
        << true;
}

// The chart under the table: the window grows by it, its picture shows the growth line when there
// is a history, and it tells screen readers what it shows.
void TestFormStats::growthChart()
{
    QFETCH(QList<GrowthEntry>, history);
    QFETCH(bool, line);
    TFormStats form(statisticsTable(StatTotals(), CountsStyle::Plain));
    // Two games are passed in, which is why the description must end with "Игр: 2.".
    form.showGrowth(history, {{u"Пятая"_s, 1, 4}, {u"Седьмая"_s, 3, 3}}, QDir::tempPath());
    auto *chart = form.findChild<GrowthChart *>(u"GrowthChart"_s);
    QVERIFY(chart);
    QVERIFY(form.findChild<QPushButton *>(u"ButtonSaveChart"_s));
    QCOMPARE(form.width(), 579);
    // 138 is the height without a chart, so the window grew by more than the chart's minimum
    // height.
    QVERIFY(form.height() > 138 + chart->minimumHeight());
    QCOMPARE(form.cell(3, 3)->text(), u"0/0"_s);
    const QImage picture = chart->picture();
    QCOMPARE(picture.size(), GrowthChart::PictureSize);
    QCOMPARE(bluePixels(picture) > 0, line);
    QVERIFY(chart->accessibleDescription().startsWith(u"Записей поиска: %1."_s.arg(history.size())));
    QVERIFY(chart->accessibleDescription().endsWith(u"Игр: 2."_s));
}

void TestFormStats::saveChart_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("button") << false << false;
    QTest::newRow("Ctrl+S") << true << false;
    QTest::newRow("a file that cannot be written") << false << true;
}

// The chart saved as a PNG picture where the dialog says; a failed write is said in a box.
void TestFormStats::saveChart()
{
    QFETCH(bool, byKey);
    QFETCH(bool, tooLarge);
    QTemporaryDir dir;
    const QString target = dir.filePath(u"chart.png"_s);
    // No file larger than a few bytes can be written: as on a full disk.
    std::optional<TestSupport::FileSizeLimit> limit;
    if (tooLarge)
        limit.emplace(64);
    TFormStats form(statisticsTable(StatTotals(), CountsStyle::Plain));
    form.showGrowth({scanAt(u"2026-11-01 10:00:00"_s, 100), scanAt(u"2026-12-01 10:00:00"_s, 230)}, {},
                    dir.path());
    // Every message box the save raises is answered Yes.
    ModalWatcher watcher(QMessageBox::Yes);
    QString folder;
    watcher.inspect = [&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            // Records the folder the file dialog opened in, then types the target path into the
            // dialog's file name box.
            folder = dialog->directory().absolutePath();
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(target);
        }
    };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (byKey)
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    else
        form.findChild<QPushButton *>(u"ButtonSaveChart"_s)->click();
    QTRY_VERIFY(!watcher.seen.isEmpty());
    QCOMPARE(watcher.seen.first().objectName, u"SaveDialogChart"_s);
    QCOMPARE(watcher.seen.first().caption, u"Сохранение рисунка"_s);
    // The save dialog must open in the folder that was passed to showGrowth.
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    if (tooLarge) {
        // After a failed write, the second modal must be a critical box that names the file, and
        // no partial file may be left behind.
        QTRY_COMPARE(watcher.seen.size(), 2);
        QCOMPARE(watcher.seen.at(1).icon, QMessageBox::Critical);
        QVERIFY2(watcher.seen.at(1).text.contains(u"chart.png"_s), qPrintable(watcher.seen.at(1).text));
        QVERIFY(!QFile::exists(target));
        return;
    }
    QTRY_VERIFY(QFile::exists(target));
    QImage saved;
    QVERIFY(saved.load(target, "PNG"));
    QCOMPARE(saved.size(), GrowthChart::PictureSize);
    QVERIFY(bluePixels(saved) > 0);
    // A save that succeeds shows the file dialog and nothing else.
    QCOMPARE(watcher.seen.size(), 1);
}

QTEST_MAIN(TestFormStats)
#include "tst_formstats.moc"
