#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "core/session/inifile.h"
#include "demo/demodata.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/stats/tformstats.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The statistics window: its table of labels, Escape, and its two openers in the main window.
class TestFormStats : public QObject
{
    Q_OBJECT

private slots:
    void labels();
    void escapeCloses();
    void openers_data();
    void openers();

private:
    // The demo database and collection, scanned at start without questions or log window.
    QString collectionFolder(bool percent);

    QTemporaryDir m_root;
    int m_folders = 0;
};

QString TestFormStats::collectionFolder(bool percent)
{
    const QString dir = m_root.filePath(u"collection%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    TestSupport::writeDemoFolder(dir, options, TestSupport::quietStart,
                                 [&](IniFile &ini) { ini.writeBool(u"Setup"_s, u"StatusBarPercent"_s, percent); });
    return dir;
}

void TestFormStats::labels()
{
    StatTotals totals;
    totals.add(GroupClassZP, u"Обычные: 3/5\rРедкие: 1/2\rУникальные: 0/1"_s);
    totals.add(GroupClassOther, u"Обычные: 2/3\rРедкие: 0/0\rУникальные: 0/0"_s);
    TFormStats form(statisticsTable(totals, CountsStyle::Plain));
    QCOMPARE(form.windowTitle(), u"Статистика"_s);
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
        if (modal->objectName() != u"TFormStats"_s)
            return;
        for (QLabel *label : modal->findChildren<QLabel *>()) {
            if (label->objectName().startsWith(u"Label"_s))
                cells.insert(label->objectName(), label->text());
        }
    };
    auto form = std::make_unique<TFormMain>(collectionFolder(percent));
    form->show();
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
    QCOMPARE(cells.size(), 16);
    const QString status = form->session().statusCountsText();
    QCOMPARE(cells.value(u"LabelTT"_s), status.mid(status.indexOf(u"Всего: "_s) + 7));
    QCOMPARE(cells.value(u"LabelT3"_s), percent ? u"0/0 (100%)"_s : u"0/0"_s);
    QVERIFY(cells.value(u"LabelT1"_s) != cells.value(u"LabelT3"_s));
}

QTEST_MAIN(TestFormStats)
#include "tst_formstats.moc"
