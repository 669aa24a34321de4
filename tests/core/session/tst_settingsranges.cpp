/*
 * Checks that Settings::read holds values parsed from ini lines to their ranges, through three
 * kinds of data-driven rows. Each test parses lines with IniFile, reads them into Settings through
 * the private read helper, then inspects the result: a single key written back to a fresh IniFile,
 * the four window bound fields, or the exclude folder list. Parsing must come before reading, and
 * the clamp tests also need write after read so that the stored text is what gets compared.
 */
#include "core/session/inifile.h"
#include "core/session/settings.h"

#include <QRect>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Values read from Pictora.ini are held to what the program can show: the ranges of the settings
// dialog, the screen for the window, and the lines the file holds for its lists.
class TestSettingsRanges : public QObject
{
    Q_OBJECT

private slots:
    void clamped_data();
    void clamped();
    void windowBounds_data();
    void windowBounds();
    void excludeCount_data();
    void excludeCount();

private:
    // Reads with the program folder "/prog/" and the given screen. The clamped and excludeCount
    // tests keep the 1280x1024 default, so their results never depend on the screen.
    static Settings read(const QStringList &lines, QSize screen = QSize(1280, 1024))
    {
        IniFile ini;
        ini.parse(lines);
        Settings s;
        s.read(ini, u"/prog/"_s, screen);
        return s;
    }
};

void TestSettingsRanges::clamped_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("written");

    // Each row holds one section, one line inside it, and the text that write is expected to store
    // back under that key.
    const auto row = [](const char *name, const QString &section, const QString &line, const QString &written) {
        QTest::newRow(name) << section << line << written;
    };
    // The spacings run from 2 to 32: -126 and 0 rise to 2, and 33 falls to 32.
    row("spacing below", u"Setup"_s, u"HSpacing=-126"_s, u"2"_s);
    row("spacing zero", u"Setup"_s, u"HSpacing=0"_s, u"2"_s);
    row("spacing smallest", u"Setup"_s, u"HSpacing=2"_s, u"2"_s);
    row("spacing largest", u"Setup"_s, u"HSpacing=32"_s, u"32"_s);
    row("spacing above", u"Setup"_s, u"HSpacing=33"_s, u"32"_s);
    row("vertical spacing below", u"Setup"_s, u"VSpacing=-1"_s, u"2"_s);
    row("vertical spacing above", u"Setup"_s, u"VSpacing=2147483647"_s, u"32"_s);
    row("tool bar style below", u"View"_s, u"StyleToolBar=-1"_s, u"0"_s);
    row("tool bar style above", u"View"_s, u"StyleToolBar=3"_s, u"2"_s);
    row("tool bar style in range", u"View"_s, u"StyleToolBar=1"_s, u"1"_s);
    row("panel style largest", u"NavBar"_s, u"Style=6"_s, u"6"_s);
    // Unlike the spacings, these kinds are not moved to the nearer end: 7 and -1 both give 0, not
    // 6 and 0.
    row("panel style above gives the first look", u"NavBar"_s, u"Style=7"_s, u"0"_s);
    row("panel style below gives the first look", u"NavBar"_s, u"Style=-1"_s, u"0"_s);
    row("placeholder kind largest", u"Setup"_s, u"NoImageKind=3"_s, u"3"_s);
    row("placeholder kind above", u"Setup"_s, u"NoImageKind=4"_s, u"0"_s);
    row("placeholder kind below", u"Setup"_s, u"NoImageKind=-1"_s, u"0"_s);
    row("view kind in range", u"View"_s, u"ViewKind=4"_s, u"4"_s);
    row("view kind zero shows a set", u"View"_s, u"ViewKind=0"_s, u"2"_s);
    row("view kind above shows a set", u"View"_s, u"ViewKind=5"_s, u"2"_s);
    row("filter none gives all", u"Setup"_s, u"Filter=0"_s, u"7"_s);
    row("filter unknown bits give all", u"Setup"_s, u"Filter=8"_s, u"7"_s);
    row("filter in range", u"Setup"_s, u"Filter=5"_s, u"5"_s);
    row("scale above", u"View"_s, u"Scale=36"_s, u"5"_s);
    row("collection index below", u"View"_s, u"FavoriteIndex=-1"_s, u"0"_s);
    row("collection index above", u"View"_s, u"FavoriteIndex=100000"_s, u"127"_s);
    row("user set index below", u"View"_s, u"UserSetIndex=-7"_s, u"0"_s);
    row("user set index above", u"View"_s, u"UserSetIndex=128"_s, u"127"_s);
    row("grid scroll below", u"View"_s, u"VScroll=-5"_s, u"0"_s);
    row("grid scroll far down", u"View"_s, u"VScroll=90000"_s, u"90000"_s);
    row("panel scroll below", u"NavBar"_s, u"NavBarScroll=-5"_s, u"0"_s);
    row("active group below", u"NavBar"_s, u"ActiveGroupIndex=-1"_s, u"0"_s);
    row("panel width above", u"NavBar"_s, u"NavBarWidth=100000"_s, u"230"_s);
    row("panel width below", u"NavBar"_s, u"NavBarWidth=-10"_s, u"80"_s);
    row("panel width in range", u"NavBar"_s, u"NavBarWidth=200"_s, u"200"_s);
    // Colours that fall outside the accepted values go back to a default of their own key, so
    // ColorMain, GradientStart and Color1 each expect a different fallback.
    row("colour", u"View"_s, u"ColorMain=255"_s, u"255"_s);
    row("system colour", u"View"_s, u"ColorMain=-2147483618"_s, u"-2147483618"_s);
    row("colour beyond white", u"View"_s, u"ColorMain=16777216"_s, u"-2147483633"_s);
    row("unknown system colour", u"View"_s, u"ColorMain=-2147483617"_s, u"-2147483633"_s);
    row("negative colour", u"PopupMenu"_s, u"GradientStart=-1"_s, u"8339200"_s);
    row("panel colour beyond white", u"NavBar"_s, u"Color1=$7FFFFFFF"_s, u"8421504"_s);
}

void TestSettingsRanges::clamped()
{
    QFETCH(QString, section);
    QFETCH(QString, line);
    QFETCH(QString, written);
    IniFile ini;
    // Writing into an empty IniFile means only what Settings itself stores can match the expected
    // text; "(missing)" makes a key that write skips fail visibly.
    read({u'[' + section + u']', line}).write(ini, u"/prog/"_s, {});
    // "HSpacing=-126" gives the key "HSpacing".
    const QString key = line.left(line.indexOf(u'='));
    QCOMPARE(ini.value(section, key).value_or(u"(missing)"_s), written);
}

void TestSettingsRanges::windowBounds_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("bounds");

    const QSize screen(1280, 1024);
    const auto window = [](const QStringList &keys) { return QStringList{u"[Window]"_s} + keys; };
    // The default 734x555 window is centred: (1280-734)/2 = 273, and (1024-555)/2 = 469/2 = 234 by
    // integer division.
    QTest::newRow("centred by default") << window({}) << screen << QRect(273, 234, 734, 555);
    QTest::newRow("as stored") << window({u"Left=10"_s, u"Top=20"_s, u"Width=800"_s, u"Height=600"_s}) << screen
                               << QRect(10, 20, 800, 600);
    // The width is cut to 1280, and with no stored top the window is centred at 234.
    QTest::newRow("wider than the screen")
        << window({u"Left=0"_s, u"Width=100000"_s}) << screen << QRect(0, 234, 1280, 555);
    QTest::newRow("taller than the screen")
        << window({u"Top=0"_s, u"Height=100000"_s}) << screen << QRect(273, 0, 734, 1024);
    // Without a stored top, centred at the height the window has.
    QTest::newRow("narrower than the window can be")
        << window({u"Left=0"_s, u"Width=10"_s, u"Height=-5"_s}) << screen << QRect(0, (1024 - 300) / 2, 734, 300);
    QTest::newRow("left of the screen") << window({u"Left=-5000"_s, u"Top=-5000"_s}) << screen << QRect(0, 0, 734, 555);
    // The left is pulled back to 1280-734 = 546 and the top to 1024-555 = 469, so the whole window
    // stays on the screen.
    QTest::newRow("right of the screen") << window({u"Left=5000"_s, u"Top=5000"_s}) << screen
                                         << QRect(1280 - 734, 1024 - 555, 734, 555);
    // 1000+800 passes 1280, so the left moves to 480 and the width of 800 is kept.
    QTest::newRow("partly off the right edge")
        << window({u"Left=1000"_s, u"Top=10"_s, u"Width=800"_s}) << screen << QRect(480, 10, 800, 555);
    QTest::newRow("whole screen") << window({u"Left=3"_s, u"Top=4"_s, u"Width=1280"_s, u"Height=1024"_s}) << screen
                                  << QRect(0, 0, 1280, 1024);
    // A 900x900 window does not fit on 640x480, so it shrinks to the screen and sits at 0,0.
    QTest::newRow("screen smaller than the design size")
        << window({u"Left=-3"_s, u"Top=400"_s, u"Width=900"_s, u"Height=900"_s}) << QSize(640, 480)
        << QRect(0, 0, 640, 480);
    // A maximised window keeps its normal bounds to restore to and to write back.
    QTest::newRow("maximised: normal bounds kept")
        << window({u"Maximized=1"_s, u"Left=178"_s, u"Top=75"_s, u"Width=760"_s, u"Height=480"_s}) << screen
        << QRect(178, 75, 760, 480);
    // Clamped as for a normal window: the left goes to 0, the width to 1280, and the top is
    // centred at 234.
    QTest::newRow("maximised: normal bounds held to the screen")
        << window({u"Maximized=1"_s, u"Left=-5000"_s, u"Width=100000"_s}) << screen << QRect(0, 234, 1280, 555);
    QTest::newRow("maximised: none stored") << window({u"Maximized=1"_s}) << screen << QRect(273, 234, 734, 555);
}

void TestSettingsRanges::windowBounds()
{
    QFETCH(QStringList, lines);
    QFETCH(QSize, screen);
    QFETCH(QRect, bounds);
    const Settings s = read(lines, screen);
    // Comparing the fields as one QRect makes a failure report the whole rectangle.
    QCOMPARE(QRect(s.Left, s.Top, s.Width, s.Height), bounds);
}

void TestSettingsRanges::excludeCount_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("folders");

    // The folder that Settings gives for a counted item that has no line of its own.
    const QString missing = u"....."_s;
    // A backslash in a stored folder is read as a slash.
    QTest::newRow("as stored") << QStringList{u"Count=2"_s, u"Item1=A"_s, u"Item2=B\\C"_s}
                               << QStringList{u"A"_s, u"B/C"_s};
    QTest::newRow("missing last item") << QStringList{u"Count=2"_s, u"Item1=A"_s} << QStringList{u"A"_s, missing};
    QTest::newRow("more items than counted")
        << QStringList{u"Count=1"_s, u"Item1=A"_s, u"Item2=B"_s} << QStringList{u"A"_s};
    // A negative count gives no folders at all.
    QTest::newRow("negative count") << QStringList{u"Count=-3"_s, u"Item1=A"_s} << QStringList{};
    // The count is cut to the number of lines the section holds: Count plus two items is three
    // lines, so the third entry is missing.
    QTest::newRow("largest count, two items")
        << QStringList{u"Count=2147483647"_s, u"Item1=A"_s, u"Item2=B"_s} << QStringList{u"A"_s, u"B"_s, missing};
    QTest::newRow("large count, no items") << QStringList{u"Count=100000"_s} << QStringList{missing};
    // Only Count and Item2 count as lines, so two entries result: Item1 is missing and Item2 is B.
    QTest::newRow("blank lines and notes do not count")
        << QStringList{u"Count=100000"_s, u""_s, u"; note"_s, u"Item2=B"_s} << QStringList{missing, u"B"_s};
}

void TestSettingsRanges::excludeCount()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, folders);
    // The section header is added here, so rows list only the lines inside [Exclude].
    QCOMPARE(read(QStringList{u"[Exclude]"_s} + lines).ExcludeFolders, folders);
}

QTEST_GUILESS_MAIN(TestSettingsRanges)
#include "tst_settingsranges.moc"
