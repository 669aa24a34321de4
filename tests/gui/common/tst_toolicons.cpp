/*
 * Checks ToolIcons output. With no icon theme, which init clears before each test, every Kind
 * gives an icon without a theme name that draws more detail at scale 2 than at scale 1, and the
 * glyphs drawn in code render at device pixel ratios 1, 2 and 3. With a temporary theme that holds
 * a red picture under each standard name, the kinds that have a standard name take the theme's
 * icon, and Favorites and Report keep the program's own.
 */
#include "gui/common/toolicons.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Lets Kind be a column of QTest data rows.
Q_DECLARE_METATYPE(ToolIcons::Kind)

namespace {

// Pixels that are not fully transparent.
int paintedPixels(const QImage &image)
{
    // Counts pixels whose alpha is nonzero, which measures how much of the picture was drawn.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) != 0;
    return painted;
}

}  // namespace

// The tool bar's icons and the program's icon: vector pictures sharp at every scale, the
// desktop theme's picture where a standard one exists.
class TestToolIcons : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sharpAtEveryScale_data();
    void sharpAtEveryScale();
    void drawnGlyphsSharp_data();
    void drawnGlyphsSharp();
    void themeIconWhereStandard_data();
    void themeIconWhereStandard();

private:
    // One temporary theme root for the whole test object. Each row of themeIconWhereStandard
    // recreates the same theme inside it, so mkpath and the saves find it already there and
    // overwrite it.
    QTemporaryDir m_themes;
};

void TestToolIcons::init()
{
    // Clears any theme an earlier test set, so ToolIcons falls back to its own pictures.
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QString());
}

void TestToolIcons::sharpAtEveryScale_data()
{
    QTest::addColumn<ToolIcons::Kind>("kind");
    QTest::newRow("Back") << ToolIcons::Back;
    QTest::newRow("Forward") << ToolIcons::Forward;
    QTest::newRow("Rescan") << ToolIcons::Rescan;
    QTest::newRow("Favorites") << ToolIcons::Favorites;
    QTest::newRow("Report") << ToolIcons::Report;
    QTest::newRow("Setup") << ToolIcons::Setup;
    QTest::newRow("Help") << ToolIcons::Help;
    QTest::newRow("About") << ToolIcons::About;
    QTest::newRow("App") << ToolIcons::App;
}

void TestToolIcons::sharpAtEveryScale()
{
    QFETCH(ToolIcons::Kind, kind);
    const QIcon icon = ToolIcons::icon(kind);
    QVERIFY(!icon.isNull());
    QVERIFY(icon.name().isEmpty());  // the program's own, with no theme
    const QImage small = icon.pixmap(QSize(24, 24)).toImage();
    QCOMPARE(small.size(), QSize(24, 24));
    // More than 24 of the 576 pixels painted rules out an almost empty picture.
    QVERIFY(paintedPixels(small) > 24);
    // Drawn anew at twice the size, not a 24 pixel picture blown up or left small.
    const QImage large = icon.pixmap(QSize(24, 24), 2.0).toImage();
    // A 48×48 picture holds four times the pixels of 24×24, so a drawing that fills it paints well
    // over three times as many, and one left at 24 pixels cannot.
    QCOMPARE(large.size(), QSize(48, 48));
    QVERIFY(paintedPixels(large) > 3 * paintedPixels(small));
    const QImage big = icon.pixmap(QSize(256, 256)).toImage();
    QCOMPARE(big.size(), QSize(256, 256));
}

void TestToolIcons::drawnGlyphsSharp_data()
{
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<int>("size");
    QTest::newRow("filter, all") << ToolIcons::filterGlyph(7) << 24;
    QTest::newRow("filter, rare") << ToolIcons::filterGlyph(2) << 24;
    QTest::newRow("set item") << ToolIcons::setItemIcon(4) << 16;
    QTest::newRow("settings page") << ToolIcons::setupPageIcon(10) << 16;
}

// The pictures still drawn in code are drawn for each screen scale, not blown up.
void TestToolIcons::drawnGlyphsSharp()
{
    QFETCH(QIcon, icon);
    QFETCH(int, size);
    for (const int scale : {1, 2, 3}) {
        const QPixmap pixmap = icon.pixmap(QSize(size, size), scale);
        // Each scale gives a pixmap of size times scale physical pixels, tagged with that ratio;
        // for example, 16 at scale 3 is 48×48 with ratio 3.
        QCOMPARE(pixmap.size(), QSize(size, size) * scale);
        QCOMPARE(pixmap.devicePixelRatio(), qreal(scale));
        QVERIFY(paintedPixels(pixmap.toImage()) > 0);
    }
}

void TestToolIcons::themeIconWhereStandard_data()
{
    QTest::addColumn<ToolIcons::Kind>("kind");
    QTest::addColumn<QString>("themeName");
    QTest::newRow("Back") << ToolIcons::Back << u"go-previous"_s;
    QTest::newRow("Forward") << ToolIcons::Forward << u"go-next"_s;
    QTest::newRow("Rescan") << ToolIcons::Rescan << u"edit-find"_s;
    QTest::newRow("Setup") << ToolIcons::Setup << u"preferences-system"_s;
    QTest::newRow("Help") << ToolIcons::Help << u"help-contents"_s;
    QTest::newRow("About") << ToolIcons::About << u"help-about"_s;
    QTest::newRow("App") << ToolIcons::App << u"example.zenithplay.Pictora"_s;
    // No standard picture says these: always the program's own.
    QTest::newRow("Favorites") << ToolIcons::Favorites << QString();
    QTest::newRow("Report") << ToolIcons::Report << QString();
}

void TestToolIcons::themeIconWhereStandard()
{
    QFETCH(ToolIcons::Kind, kind);
    QFETCH(QString, themeName);
    // A theme holding a picture for every name the program could ask for.
    const QString theme = m_themes.filePath(u"plain"_s);
    // A minimal theme: index.theme lists one fixed 24-pixel actions directory, which is where the
    // pictures are saved.
    QDir().mkpath(theme + u"/24x24/actions"_s);
    QFile index(theme + u"/index.theme"_s);
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=plain\nDirectories=24x24/actions\n\n[24x24/actions]\nSize=24\nType=Fixed\n");
    index.close();
    QImage red(24, 24, QImage::Format_ARGB32);
    red.fill(Qt::red);
    for (const QString &name :
         {u"go-previous"_s, u"go-next"_s, u"edit-find"_s, u"preferences-system"_s, u"help-contents"_s, u"help-about"_s,
          u"example.zenithplay.Pictora"_s, u"emblem-favorite"_s, u"bookmarks"_s, u"x-office-document"_s})
        QVERIFY(red.save(theme + u"/24x24/actions/"_s + name + u".png"_s));
    // With the temporary root as the only search path and "plain" as the theme name, theme lookups
    // find these red pictures.
    QIcon::setThemeSearchPaths({m_themes.path()});
    QIcon::setThemeName(u"plain"_s);

    const QIcon icon = ToolIcons::icon(kind);
    // An icon taken from the theme carries the theme name it was found under. The program's own
    // icons carry an empty name.
    QCOMPARE(icon.name(), themeName);
    const QImage image = icon.pixmap(QSize(24, 24)).toImage();
    // The centre pixel is red exactly when the theme's picture was used.
    QCOMPARE(image.pixelColor(12, 12) == QColor(Qt::red), !themeName.isEmpty());
}

QTEST_MAIN(TestToolIcons)
#include "tst_toolicons.moc"
