/*
 * Writes the demo program folder twice, once with the demo's own settings and once with the
 * settings file kept in the source tree, and checks the window those settings give. The stored
 * window and panel sizes are first run through GridLayout::compute, just as the grid would lay out
 * its slots: one whole set must fit at the expected slot size with no scroll bar. A TFormMain is
 * then shown on the same folder. Every slot must lie inside the scroll viewport, every panel
 * caption must fit, and no dialog may appear.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/catalogue/catalogue.h"
#include "core/session/inifile.h"
#include "core/views/gridlayout.h"
#include "demo/demodata.h"
#include "demo/demowindow.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The first window of the demo and of a new per-user data folder: a whole set of ten cards at
// 100 % and the panel's captions in full, on a 1280 x 800 screen.
class TestFirstWindow : public QObject
{
    Q_OBJECT

private slots:
    void fitsASet_data();
    void fitsASet();
};

namespace {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 800;
// The height check leaves this much room above the client area. A stored height of 760 passes,
// since 760 + 40 = 800, but 761 would fail.
constexpr int TitleBar = 40;  // the window manager's caption and frame, generously

// The demo's program folder; "default" replaces its settings file by the per-user default.
QString programFolder(const QTemporaryDir &root, const QString &settings, QString *error)
{
    // An empty return means failure, and the caller reports it with the error text, which only
    // Demo::write fills in. A lettered value of false and sizedWindow set to true are the options
    // this folder is written with.
    const QString dir = root.filePath(u"program"_s);
    Demo::Options options;
    options.lettered = false;
    options.sizedWindow = true;
    if (!Demo::write(dir, options, error))
        return {};
    if (settings == u"default"_s) {
        // The "default" row overwrites the demo's settings with the file from the source tree's
        // data folder, so the sizes checked below are the ones stored in that file.
        const QByteArray ini = TestSupport::readFile(QStringLiteral(PICTORA_SOURCE_DIR "/data/Pictora.ini"));
        if (ini.isEmpty() || !TestSupport::writeFile(dir + u"/Pictora.ini"_s, ini))
            return {};
    }
    // Every key listed in TestSupport::quietStart is written as false under Setup, so start-up
    // opens no dialog; the final check that watcher.seen is empty depends on this.
    const bool quiet = TestSupport::editIni(dir, [](IniFile &ini) {
        for (const QString &key : TestSupport::quietStart)
            ini.writeBool(u"Setup"_s, key, false);
    });
    return quiet ? dir : QString();
}

}  // namespace

void TestFirstWindow::fitsASet_data()
{
    QTest::addColumn<QString>("settings");
    QTest::newRow("the demo") << u"demo"_s;
    QTest::newRow("a new per-user folder") << u"default"_s;
}

void TestFirstWindow::fitsASet()
{
    QFETCH(QString, settings);
    QTemporaryDir root;
    QString error;
    const QString dir = programFolder(root, settings, &error);
    QVERIFY2(!dir.isEmpty(), qPrintable(error));

    // The sizes written, worked out as the grid lays out its slots.
    IniFile ini;
    QVERIFY(ini.load(dir + u"/Pictora.ini"_s));
    const int width = ini.readInt(u"Window"_s, u"Width"_s, -1);
    const int height = ini.readInt(u"Window"_s, u"Height"_s, -1);
    const int panel = ini.readInt(u"NavBar"_s, u"NavBarWidth"_s, -1);
    QVERIFY(width > 0 && height > 0 && panel > 0);
    QVERIFY(width <= ScreenWidth);
    QVERIFY(height + TitleBar <= ScreenHeight);
    GridLayoutInput in;
    // The grid's width is the window width less the panel, the splitter handle and the grid frame.
    // Its client height is the window height less the tool bar, the grid frame and the status bar.
    in.width = width - panel - Demo::FirstWindow::SplitterWidth - Demo::FirstWindow::GridFrame;
    in.clientHeight = height - Demo::FirstWindow::ToolBarHeight - Demo::FirstWindow::GridFrame
        - Demo::FirstWindow::StatusBarHeight;
    // A set of SetCards cards in which every card has rarity bit 1.
    in.rarityBits = QList<int>(Demo::FirstWindow::SetCards, 1);
    const GridLayoutResult layout = GridLayout::compute(in);
    QCOMPARE(layout.slotSize, QSize(126, 168));
    QCOMPARE(layout.columns, Demo::FirstWindow::Columns);
    // An allowance of zero means the slots fit the client height and no vertical scroll bar is
    // reserved. The next check confirms that the content height is within it.
    QCOMPARE(layout.scrollBarAllowance, 0);
    QVERIFY(layout.contentHeight <= in.clientHeight);

    // The window itself: the first set whole, the captions of the panel unshortened.
    ModalWatcher watcher;
    TFormMain form(dir);
    form.show();
    QTRY_VERIFY_WITH_TIMEOUT(!form.starting(), 20000);
    QCOMPARE(form.size(), QSize(width, height));
    const CardGrid *grid = form.cardGrid();
    QCOMPARE(grid->slotCount(), Demo::FirstWindow::SetCards);
    const QWidget *viewport = form.findChild<QScrollArea *>(u"ScrollBox"_s)->viewport();
    for (int i = 0; i < grid->slotCount(); ++i)
        QVERIFY2(viewport->rect().contains(grid->slotRect(i)), qPrintable(u"slot %1"_s.arg(i)));
    auto *navBar = form.findChild<NavBar *>(u"NavBar"_s);
    QCOMPARE(navBar->width(), panel);
    const QFontMetrics items(navBar->font());
    QFont bold = navBar->font();
    bold.setBold(true);
    const QFontMetrics headers(bold);
    // Each caption must fit the viewport width less 50 pixels. Group headers are measured in the
    // bold font and items in the panel's own font.
    const int room = navBar->viewport()->width() - 50;
    for (int g = 0; g < navBar->groupCount(); ++g) {
        QVERIFY2(headers.horizontalAdvance(navBar->groupCaption(g)) <= room, qPrintable(navBar->groupCaption(g)));
        for (int i = 0; i < navBar->itemCount(g); ++i)
            QVERIFY2(items.horizontalAdvance(navBar->itemCaption(g, i)) <= room,
                     qPrintable(navBar->itemCaption(g, i)));
    }
    QVERIFY(watcher.seen.isEmpty());
}

QTEST_MAIN(TestFirstWindow)
#include "tst_firstwindow.moc"
