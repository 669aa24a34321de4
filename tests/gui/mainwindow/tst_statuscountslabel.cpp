#include "core/scan/statuscounts.h"
#include "gui/mainwindow/statuscountslabel.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The status bar's counts panel: what it shows of the counts in the room it has, and a plain line.
class TestStatusCountsLabel : public QObject
{
    Q_OBJECT

private slots:
    void cutsRarityPart_data();
    void cutsRarityPart();
    void plainLine();

private:
    static StatusCounts sample(CountsStyle style) { return StatusCountsOf({1234, 567, 89}, {2400, 1200, 300}, style); }
};

void TestStatusCountsLabel::cutsRarityPart_data()
{
    // room: the panel's width beyond the totals' own, in parts of the rarity part's width; a
    // negative room leaves less than the totals need.
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("room");
    QTest::addColumn<bool>("whole");
    for (const auto &[name, style] :
         {std::pair{"plain", CountsStyle::Plain}, std::pair{"percent", CountsStyle::Percent}}) {
        QTest::addRow("%s, room to spare", name) << int(style) << 1.5 << true;
        QTest::addRow("%s, half the rarity part", name) << int(style) << 0.5 << false;
        QTest::addRow("%s, no room for the rarity part", name) << int(style) << 0.0 << false;
        QTest::addRow("%s, narrower than the totals", name) << int(style) << -0.2 << false;
    }
}

void TestStatusCountsLabel::cutsRarityPart()
{
    QFETCH(int, style);
    QFETCH(double, room);
    QFETCH(bool, whole);
    const StatusCounts counts = sample(CountsStyle(style));
    StatusCountsLabel label;
    label.setCounts(counts);
    const QFontMetrics metrics = label.fontMetrics();
    const QMargins margins = label.contentsMargins();
    const int frame = margins.left() + margins.right() + 2 * label.margin();
    const int totalsWidth = metrics.horizontalAdvance(counts.totals);
    const int width = frame + totalsWidth + int(room * metrics.horizontalAdvance(counts.byRarity));
    label.resize(qMax(1, width), 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    // The totals are never cut, and the panel asks for room for them.
    QVERIFY2(label.text().endsWith(counts.totals), qPrintable(label.text()));
    QCOMPARE(label.minimumSizeHint().width(), frame + totalsWidth);
    if (whole) {
        QCOMPARE(label.text(), counts.text());
        QVERIFY(label.toolTip().isEmpty());
        return;
    }
    // The rarity part is cut at its end, the hint holds the whole text.
    QVERIFY(label.text() != counts.text());
    QCOMPARE(label.toolTip(), counts.text());
    const QString head = label.text().chopped(counts.totals.size());
    if (!head.isEmpty()) {
        QVERIFY2(head.endsWith(u'…'), qPrintable(head));
        QVERIFY2(counts.byRarity.startsWith(head.chopped(1)), qPrintable(head));
    }
    if (room >= 0)
        QVERIFY2(metrics.horizontalAdvance(label.text()) <= label.contentsRect().width(), qPrintable(label.text()));
    else
        QCOMPARE(label.text(), counts.totals);
}

// A plain line, such as the download's progress, is shown whole and as it is; the counts come
// back with the next setCounts.
void TestStatusCountsLabel::plainLine()
{
    const StatusCounts counts = sample(CountsStyle::Plain);
    StatusCountsLabel label;
    label.resize(120, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.setCounts(counts);
    QCOMPARE(label.toolTip(), counts.text());

    const QString line = u"Загрузка  Pictora.zip    12 из 345 КБ"_s;
    label.showMessage(line);
    QCOMPARE(label.text(), line);
    const QMargins margins = label.contentsMargins();
    QCOMPARE(label.minimumSizeHint().width(),
             label.fontMetrics().horizontalAdvance(line) + margins.left() + margins.right() + 2 * label.margin());

    label.resize(2000, 20);
    label.setCounts(counts);
    QCOMPARE(label.text(), counts.text());
}

QTEST_MAIN(TestStatusCountsLabel)
#include "tst_statuscountslabel.moc"
