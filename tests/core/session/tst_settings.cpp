/*
 * Tests Settings, which reads IniFile values into its fields and writes them back. It also covers
 * IniFile's parsing, number reading and saving, and Session, which reads the ini once at open and
 * writes it at saveAll. The helpers read lines with a fixed program folder and a 1280x1024 screen,
 * and writtenIni writes into an empty file, so expectations can be given as plain lines. Cases
 * cover defaults, rejected values, the collection folder in both directions, exact key order, the
 * key table, keeping unknown content, and when the shutdown may write.
 */
#include "common/testsupport.h"
#include "core/files/textcodec.h"
#include "core/session/inifile.h"
#include "core/session/session.h"
#include "core/session/settings.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;
using TestSupport::text;

// The settings file: defaults, malformed values, the stored paths, the writing order and the
// write protection at shutdown.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void garbage();
    void scale_data();
    void scale();
    void windowPlace_data();
    void windowPlace();
    void scanDir_data();
    void scanDir();
    void scanDirRoundTrip_data();
    void scanDirRoundTrip();
    void valuesStayOnTheirLine();
    void exclude();
    void longExcludeList();
    void maximized();
    void iniFormat();
    void writeOrder();
    void keyTable();
    void groupExpanded();
    void keepsOtherContent();
    void ownershipFilter_data();
    void ownershipFilter();
    void extraAfterOtherSections();
    void sessionCreatesIni();
    void writeProtection_data();
    void writeProtection();
    void savesWhatTheRunRead_data();
    void savesWhatTheRunRead();

private:
    // The screen size is what an unplaced window is centred in: Left = (1280 - 734) / 2 = 273 and
    // Top = (1024 - 555) / 2 = 234, the values writeOrder expects.
    static Settings readIni(const IniFile &ini, const QString &programDir = u"/prog/"_s)
    {
        Settings s;
        s.read(ini, programDir, QSize(1280, 1024));
        return s;
    }
    static Settings read(const QStringList &lines, const QString &programDir = u"/prog/"_s)
    {
        IniFile ini;
        ini.parse(lines);
        return readIni(ini, programDir);
    }
    // The settings as the shutdown writes them into an empty file.
    static IniFile writtenIni(const Settings &s)
    {
        IniFile ini;
        // An empty list of group states writes no NavBarN lines; writeOrder passes {true, false}
        // and gets NavBar0=1 and NavBar1=0.
        s.write(ini, u"/prog/"_s, {});
        return ini;
    }
};

void TestSettings::defaults()
{
    // With no lines at all, every field takes its default, and ScanDir falls back to the program
    // folder passed to read.
    const Settings s = read({});
    QCOMPARE(s.Maximized, false);
    QCOMPARE(s.Left, (1280 - 734) / 2);
    QCOMPARE(s.Top, (1024 - 555) / 2);
    QCOMPARE(s.Width, 734);
    QCOMPARE(s.Height, 555);
    QCOMPARE(s.Scale, 5);
    QCOMPARE(s.ViewKind, 2);
    QCOMPARE(s.LastGameIndex, u"NA"_s);
    QCOMPARE(s.StyleToolBar, 2);
    // The default has its top bit set, so as an int it is negative and is written as -2147483633.
    QCOMPARE(s.ColorMain, int(0x8000000F));
    QCOMPARE(s.NavBarWidth, 180);
    QCOMPARE(s.SplitterState, true);
    QCOMPARE(s.Style, 1);
    QCOMPARE(s.Color1, 0x808080);
    QCOMPARE(s.GroupHeader1, 0xFFFFFF);
    QCOMPARE(s.ShowExpandButtons, true);
    QCOMPARE(s.ScanDir, u"/prog/"_s);
    QCOMPARE(s.ShowLog, true);
    QCOMPARE(s.SaveLog, true);
    QCOMPARE(s.ShowErrorLog, true);
    QCOMPARE(s.SaveRestrict, false);
    QCOMPARE(s.HSpacing, 8);
    QCOMPARE(s.VSpacing, 8);
    QCOMPARE(s.ShowCardHint, true);
    QCOMPARE(s.ShowFavCount, true);
    QCOMPARE(s.ShowButtonHint, true);
    QCOMPARE(s.Filter, 7);
    QCOMPARE(s.ProxyAddress, u"127.0.0.1:3128"_s);
    QCOMPARE(s.ConfirmUserAdd, true);
    QCOMPARE(s.ShowUserCardByGame, true);
    QCOMPARE(s.ShowSplash, true);
    QCOMPARE(s.ShowRSS, true);
    QCOMPARE(s.ShowNoCardsHint, true);
    QCOMPARE(s.ExcludeFolders, QStringList{});
    QCOMPARE(s.Bar, true);
    QCOMPARE(s.ShowFilter, false);
    QCOMPARE(s.OwnershipFilter, 0);
}

void TestSettings::garbage()
{
    // Every malformed value leaves its field at the default rather than half-parsing it. That
    // covers yes for a flag, 12px, an empty value, 2.5, a # colour, all, and 99999999999, which
    // overflows int. Count=many leaves the exclude list empty, and lines with no key or only
    // control characters are passed over.
    const Settings s
        = read({u"[Window]"_s, u"Maximized=yes"_s, u"Width=12px"_s, u"Height="_s, u"[View]"_s, u"Scale=big"_s,
                u"ViewKind=2.5"_s, u"ColorMain=#FF0000"_s, u"[Setup]"_s, u"ShowLog=true"_s, u"HSpacing=99999999999"_s,
                u"Filter=all"_s, u"[Exclude]"_s, u"Count=many"_s, u"\x01\x02garbage line"_s, u"=no key"_s});
    QCOMPARE(s.Maximized, false);
    QCOMPARE(s.Width, 734);
    QCOMPARE(s.Height, 555);
    QCOMPARE(s.Scale, 5);
    QCOMPARE(s.ViewKind, 2);
    QCOMPARE(s.ColorMain, int(0x8000000F));
    QCOMPARE(s.ShowLog, true);
    QCOMPARE(s.HSpacing, 8);
    QCOMPARE(s.Filter, 7);
    QCOMPARE(s.ExcludeFolders, QStringList{});
}

void TestSettings::scale_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("scale");
    // Scale is kept only within 0..35; a value outside, such as 36 or -1, falls back to 5 instead
    // of being clamped to the nearer end.
    QTest::newRow("above range") << u"Scale=36"_s << 5;
    QTest::newRow("below range") << u"Scale=-1"_s << 5;
    QTest::newRow("smallest") << u"Scale=0"_s << 0;
    QTest::newRow("largest") << u"Scale=35"_s << 35;
    // Section and key names match without regard to case ([view], sCaLe), and spaces around the
    // key and the value are trimmed.
    QTest::newRow("case and spaces") << u"  sCaLe =  15 "_s << 15;
    QTest::newRow("missing") << u"Other=1"_s << 5;
}

void TestSettings::scale()
{
    QFETCH(QString, line);
    QFETCH(int, scale);
    QCOMPARE(read({u"[view]"_s, line}).Scale, scale);
}

void TestSettings::windowPlace_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QRect>("bounds");
    // Each missing coordinate is centred on its own, from whatever Width and Height end up as:
    // Left=10 alone keeps Left and centres Top with the default height.
    QTest::newRow("nothing stored: centred at the design size")
        << QStringList() << QRect((1280 - 734) / 2, (1024 - 555) / 2, 734, 555);
    QTest::newRow("a size without a place: centred at that size")
        << QStringList{u"Width=928"_s, u"Height=425"_s} << QRect((1280 - 928) / 2, (1024 - 425) / 2, 928, 425);
    QTest::newRow("a stored place") << QStringList{u"Left=10"_s, u"Top=20"_s, u"Width=928"_s, u"Height=425"_s}
                                    << QRect(10, 20, 928, 425);
    QTest::newRow("a place without a size") << QStringList{u"Left=10"_s} << QRect(10, (1024 - 555) / 2, 734, 555);
}

void TestSettings::windowPlace()
{
    QFETCH(QStringList, lines);
    QFETCH(QRect, bounds);
    const Settings s = read(QStringList{u"[Window]"_s} + lines);
    QCOMPARE(QRect(s.Left, s.Top, s.Width, s.Height), bounds);
}

void TestSettings::scanDir_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("inMemory");
    QTest::addColumn<QString>("writtenBack");
    // Relative paths are stored with backslashes and resolved against the program folder, gaining
    // a trailing slash. Writing turns a folder inside the program folder back into a relative
    // backslash path, while any other folder keeps forward slashes. A leading letter and colon
    // count as a drive, a colon further on does not, and a leading double backslash becomes //.
    QTest::newRow("relative") << u"Cards\\"_s << u"/prog/Cards/"_s << u"Cards\\"_s;
    QTest::newRow("nested without slash") << u"My\\Cards"_s << u"/prog/My/Cards/"_s << u"My\\Cards\\"_s;
    QTest::newRow("program folder") << u""_s << u"/prog/"_s << u""_s;
    QTest::newRow("absolute elsewhere") << u"/home/user/cards/"_s << u"/home/user/cards/"_s << u"/home/user/cards/"_s;
    QTest::newRow("drive") << u"D:\\Pictures\\"_s << u"D:/Pictures/"_s << u"D:/Pictures/"_s;
    QTest::newRow("absolute inside the program folder") << u"/prog/Sub/"_s << u"/prog/Sub/"_s << u"Sub\\"_s;
    QTest::newRow("colon in a relative folder") << u"Cards: 2024\\"_s << u"/prog/Cards: 2024/"_s << u"Cards: 2024\\"_s;
    QTest::newRow("colon deeper down") << u"My\\a:b"_s << u"/prog/My/a:b/"_s << u"My\\a:b\\"_s;
    QTest::newRow("lower-case drive") << u"d:\\x"_s << u"d:/x/"_s << u"d:/x/"_s;
    QTest::newRow("drive with slashes") << u"D:/Pictures/"_s << u"D:/Pictures/"_s << u"D:/Pictures/"_s;
    QTest::newRow("bare drive") << u"D:"_s << u"D:/"_s << u"D:/"_s;
    QTest::newRow("network share") << u"\\\\server\\cards\\"_s << u"//server/cards/"_s << u"//server/cards/"_s;
}

void TestSettings::scanDir()
{
    QFETCH(QString, stored);
    QFETCH(QString, inMemory);
    QFETCH(QString, writtenBack);
    const Settings s = read({u"[Setup]"_s, u"ScanDir="_s + stored});
    QCOMPARE(s.ScanDir, inMemory);
    const IniFile ini = writtenIni(s);
    QCOMPARE(ini.value(u"Setup"_s, u"ScanDir"_s).value(), writtenBack);
}

// A collection folder written at shutdown is the same folder at the next start.
void TestSettings::scanDirRoundTrip_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("written");
    QTest::newRow("program folder") << u"/prog/"_s << u""_s;
    QTest::newRow("colon and space") << u"/prog/Cards: 2024/"_s << u"Cards: 2024\\"_s;
    QTest::newRow("colon deeper down") << u"/prog/My/a:b/"_s << u"My\\a:b\\"_s;
    QTest::newRow("colon first") << u"/prog/:cards/"_s << u":cards\\"_s;
    QTest::newRow("named like a drive") << u"/prog/C:/"_s << u"/prog/C:/"_s;
    QTest::newRow("named like a drive, deeper down") << u"/prog/d:/x/"_s << u"/prog/d:/x/"_s;
    QTest::newRow("Cyrillic") << u"/prog/Карты Зенита/"_s << u"Карты Зенита\\"_s;
    QTest::newRow("elsewhere with a colon") << u"/home/user/Cards: 2024/"_s << u"/home/user/Cards: 2024/"_s;
    QTest::newRow("from Windows") << u"D:/Pictures/"_s << u"D:/Pictures/"_s;
}

void TestSettings::scanDirRoundTrip()
{
    QFETCH(QString, folder);
    QFETCH(QString, written);
    Settings s = read({});
    s.ScanDir = folder;
    const IniFile ini = writtenIni(s);
    QCOMPARE(ini.value(u"Setup"_s, u"ScanDir"_s).value(), written);
    const Settings back = read(ini.lines());
    QCOMPARE(back.ScanDir, folder);
}

// A value never starts a line of its own, whatever it holds.
void TestSettings::valuesStayOnTheirLine()
{
    Settings s = read({});
    // Line breaks in a value would otherwise start new lines such as [Window] and Maximized=1.
    // After saving and loading, each CR and LF has become a space, and so has a NUL in the next
    // value, while a tab stays.
    s.LastCollection = u"Лес\r\n[Window]\rMaximized=1\n"_s;
    s.SelectGameFilter = QString(u"a\0b\tc"_s);
    const IniFile ini = writtenIni(s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pictora.ini"_s);
    QVERIFY(ini.save(path));
    IniFile again;
    QVERIFY(again.load(path));
    QCOMPARE(again.lines().size(), ini.lines().size());
    // A single [Window] line and Maximized still false show that the value opened no second
    // section.
    QCOMPARE(again.lines().count(u"[Window]"_s), 1);
    QCOMPARE(again.readString(u"View"_s, u"LastCollection"_s, {}), u"Лес  [Window] Maximized=1"_s);
    QCOMPARE(again.readString(u"SelectGame"_s, u"Filter"_s, {}), u"a b\tc"_s);
    const Settings back = readIni(again);
    QCOMPARE(back.Maximized, false);
}

void TestSettings::exclude()
{
    const Settings s = read({u"[Exclude]"_s, u"Count=3"_s, u"Item1=OLD"_s, u"Item3=A/B\\C"_s});
    // Count fixes the list length, so a missing Item2 becomes the placeholder; the slashes read in
    // become backslashes when written out.
    QCOMPARE(s.ExcludeFolders, (QStringList{u"OLD"_s, u"....."_s, u"A/B/C"_s}));
    const IniFile ini = writtenIni(s);
    QCOMPARE(ini.value(u"Exclude"_s, u"Item3"_s).value(), u"A\\B\\C"_s);
    QCOMPARE(ini.value(u"Exclude"_s, u"Count"_s).value(), u"3"_s);
}

// Every folder of a long list is written once, in order, over the old items, without the shutdown
// going through the whole section for each of them.
void TestSettings::longExcludeList()
{
    IniFile ini;
    // The old items stand out of order and in other case. Each is rewritten in place with the
    // program's spelling (Item2), and the remaining items follow the last old one, before the
    // blank line that ends the section.
    ini.parse({u"[Exclude]"_s, u"Count=2"_s, u"item2=Old2"_s, u"Item1=Old1"_s, u""_s, u"[PopupMenu]"_s});
    Settings s = read({});
    for (int i = 1; i <= 20000; ++i)
        s.ExcludeFolders.append(u"F/%1"_s.arg(i));
    s.write(ini, u"/prog/"_s, {});
    const QStringList lines = ini.lines();
    const qsizetype at = lines.indexOf(u"[Exclude]"_s);
    QCOMPARE(lines.mid(at, 4), (QStringList{u"[Exclude]"_s, u"Count=20000"_s, u"Item2=F\\2"_s, u"Item1=F\\1"_s}));
    QCOMPARE(lines.at(at + 4), u"Item3=F\\3"_s);
    // Header, Count and 20000 items: Item20000 lies at at + 1 + 20000, and the blank line and the
    // next section follow it.
    QCOMPARE(lines.at(at + 20001), u"Item20000=F\\20000"_s);
    QCOMPARE(lines.at(at + 20002), u""_s);
    QCOMPARE(lines.at(at + 20003), u"[PopupMenu]"_s);
    const Settings back = read(lines);
    QCOMPARE(back.ExcludeFolders, s.ExcludeFolders);
}

void TestSettings::maximized()
{
    Settings s = read({u"[Window]"_s, u"Maximized=1"_s, u"Left=5"_s, u"Top=6"_s, u"Width=900"_s, u"Height=700"_s});
    QCOMPARE(s.Maximized, true);
    // The normal bounds are kept: restoring the window brings it there.
    QCOMPARE(QRect(s.Left, s.Top, s.Width, s.Height), QRect(5, 6, 900, 700));
    // Changing Left alone while Maximized stays 1 shows the normal place is written apart from the
    // maximized flag.
    s.Left = 10;
    const IniFile ini = writtenIni(s);
    QCOMPARE(ini.value(u"Window"_s, u"Left"_s).value(), u"10"_s);
    QCOMPARE(ini.value(u"Window"_s, u"Maximized"_s).value(), u"1"_s);
}

void TestSettings::iniFormat()
{
    IniFile ini;
    // Quotes around a value are stripped, a semicolon inside a value is not a comment, and lookups
    // ignore the case of section and key.
    ini.parse({u"[View]"_s, u"LastCollection=\"Лес\""_s, u"Other = x ; y"_s});
    QCOMPARE(ini.readString(u"VIEW"_s, u"lastcollection"_s, {}), u"Лес"_s);
    QCOMPARE(ini.readString(u"View"_s, u"Other"_s, {}), u"x ; y"_s);
    // Writing through another spelling of an existing key replaces it in place and takes the new
    // spelling, as the saved LASTCOLLECTION shows; the = inside the value is kept.
    ini.writeString(u"view"_s, u"LASTCOLLECTION"_s, u"Драконы=севера"_s);
    QCOMPARE(ini.readString(u"View"_s, u"LastCollection"_s, {}), u"Драконы=севера"_s);
    // A $ prefix marks hex, and a hex value above the int range reads as the same int as its
    // negative decimal form.
    QCOMPARE(IniFile::parseInt(u"$8000000F"_s).value(), int(0x8000000F));
    QCOMPARE(IniFile::parseInt(u"-2147483633"_s).value(), int(0x8000000F));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.ini"_s);
    QVERIFY(ini.save(path));
    // Compared byte for byte: lines end in CRLF, and the untouched line keeps its spaces around =.
    QCOMPARE(TestSupport::readFile(path),
             QByteArray("[View]\r\nLASTCOLLECTION=\xC4\xF0\xE0\xEA\xEE\xED\xFB=\xF1\xE5\xE2\xE5\xF0\xE0\r\n"
                        "Other = x ; y\r\n"));
}

void TestSettings::writeOrder()
{
    Settings s = read({});
    s.ExcludeFolders = {u"Old"_s, u"A/B"_s};
    s.LastCollection = u"Лесные духи"_s;
    QCOMPARE(s.WatchFolder, false);
    s.WatchFolder = true;
    IniFile ini;
    // The flags {true, false} become NavBar0=1 and NavBar1=0 in the [NavBar] section.
    s.write(ini, u"/prog/"_s, {true, false});
    const QStringList expected{
        u"[Window]"_s,
        u"Maximized=0"_s,
        u"Left=273"_s,
        u"Top=234"_s,
        u"Width=734"_s,
        u"Height=555"_s,
        u"[View]"_s,
        u"ViewKind=2"_s,
        u"LastCollection=Лесные духи"_s,
        u"LastGameIndex=NA"_s,
        u"Scale=5"_s,
        u"VScroll=0"_s,
        u"FavoriteIndex=0"_s,
        u"UserSetIndex=0"_s,
        u"StyleToolBar=2"_s,
        u"ColorMain=-2147483633"_s,
        u"UserSetExpanded=0"_s,
        u"ShowLargeIcons=0"_s,
        u"[NavBar]"_s,
        u"NavBarWidth=180"_s,
        u"SplitterState=1"_s,
        u"NavBar0=1"_s,
        u"NavBar1=0"_s,
        u"NavBarScroll=0"_s,
        u"Style=1"_s,
        u"Color1=8421504"_s,
        u"Color2=8421504"_s,
        u"GroupHeader1=16777215"_s,
        u"GroupHeader2=16777215"_s,
        u"GroupBody1=16777215"_s,
        u"GroupBody2=16777215"_s,
        u"GroupHeaderFontColor=8388608"_s,
        u"GroupBackgroundFontColor=0"_s,
        u"ActiveGroupIndex=0"_s,
        u"ShowExpandButtons=1"_s,
        u"[Setup]"_s,
        u"HSpacing=8"_s,
        u"VSpacing=8"_s,
        u"FitWidth=0"_s,
        u"ShowLog=1"_s,
        u"SaveLog=1"_s,
        u"ShowErrorLog=1"_s,
        u"ShowCardHint=1"_s,
        u"ShowFavCount=1"_s,
        u"ShowButtonHint=1"_s,
        u"StatusBarPercent=0"_s,
        u"SaveRestrict=0"_s,
        u"NewVersion=0"_s,
        u"AutoScroll=0"_s,
        u"UseProxy=0"_s,
        u"ProxyAddress=127.0.0.1:3128"_s,
        u"ScanDir="_s,
        u"NoImageKind=0"_s,
        u"ConfirmUserAdd=1"_s,
        u"ShowUserCardByGame=1"_s,
        u"AddFileNameToHint=0"_s,
        u"ShowSplash=1"_s,
        u"Filter=7"_s,
        u"GoDblClick=0"_s,
        u"NoImage="_s,
        u"ScrollByRow=0"_s,
        u"ShowRSS=1"_s,
        u"ShowNoCardsHint=1"_s,
        u"[Exclude]"_s,
        u"Count=2"_s,
        u"Item1=Old"_s,
        u"Item2=A\\B"_s,
        u"[PopupMenu]"_s,
        u"Bar=1"_s,
        u"GradientStart=8339200"_s,
        u"GradientEnd=15780000"_s,
        u"[SelectGame]"_s,
        u"Filter="_s,
        u"ShowFilter=0"_s,
        // After every section older versions know, which they pass over.
        u"[Extra]"_s,
        u"OwnershipFilter=0"_s,
        u"WatchFolder=1"_s,
    };
    const QStringList lines = ini.lines();
    // Lines are compared one at a time before the sizes, so a failure names the first line that
    // differs.
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    QCOMPARE(lines.size(), expected.size());

    // What was written reads back as the same settings.
    const Settings back = read(lines);
    QCOMPARE(back.ExcludeFolders, s.ExcludeFolders);
    QCOMPARE(back.LastCollection, s.LastCollection);
    QCOMPARE(back.ScanDir, s.ScanDir);
    QCOMPARE(back.ColorMain, s.ColorMain);
    QCOMPARE(back.WatchFolder, true);
}

// Each key is named once and each field has one key.
void TestSettings::keyTable()
{
    QSet<QString> names;
    QList<SettingKey::Field> fields;
    for (const SettingKey &key : settingKeys()) {
        // Names are compared upper-cased because lookups ignore case, so keys differing only in
        // case would clash.
        const QString name = Text::upper(QString::fromUtf16(key.section) + u'/' + QString::fromUtf16(key.key));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        if (key.kind == SettingKey::Kind::Int)
            QVERIFY2(key.min <= key.defaultValue && key.defaultValue <= key.max, qPrintable(name));
        // A key bound to no field is a group state: it counts among the names but not the fields,
        // which gives 66 names and 65 fields.
        if (std::holds_alternative<std::monostate>(key.field))
            continue;
        QVERIFY2(!fields.contains(key.field), qPrintable(name));
        fields.append(key.field);
    }
    QCOMPARE(names.size(), 66);
    QCOMPARE(fields.size(), 65);  // every field of Settings; the group states have none
}

void TestSettings::groupExpanded()
{
    IniFile ini;
    ini.parse({u"[navbar]"_s, u"NAVBAR1=0"_s, u"NavBar2=7"_s});
    // A missing NavBarN reads as expanded, 0 as collapsed, and any other number such as 7 as
    // expanded.
    QCOMPARE(Settings::readGroupExpanded(ini, 0), true);
    QCOMPARE(Settings::readGroupExpanded(ini, 1), false);
    QCOMPARE(Settings::readGroupExpanded(ini, 2), true);
}

void TestSettings::keepsOtherContent()
{
    IniFile ini;
    // Comments, unknown sections and unknown keys survive, and Scale inside the existing [View] is
    // replaced in place instead of the section being added a second time.
    ini.parse({u"; my notes"_s, u"[Other]"_s, u"Key=Value"_s, u""_s, u"[View]"_s, u"Scale=9"_s, u"Mine=1"_s, u""_s});
    read({}).write(ini, u"/prog/"_s, {});
    const QStringList lines = ini.lines();
    QCOMPARE(lines.mid(0, 4), (QStringList{u"; my notes"_s, u"[Other]"_s, u"Key=Value"_s, u""_s}));
    const qsizetype view = lines.indexOf(u"[View]"_s);
    QCOMPARE(lines.mid(view, 3), (QStringList{u"[View]"_s, u"Scale=5"_s, u"Mine=1"_s}));
    QCOMPARE(lines.count(u"[View]"_s), 1);
}

void TestSettings::ownershipFilter_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("value");
    QTest::newRow("missing") << QStringList{} << 0;
    QTest::newRow("owned") << QStringList{u"[Extra]"_s, u"OwnershipFilter=1"_s} << 1;
    QTest::newRow("missing cards") << QStringList{u"[extra]"_s, u"ownershipfilter=2"_s} << 2;
    QTest::newRow("too large") << QStringList{u"[Extra]"_s, u"OwnershipFilter=3"_s} << 0;
    QTest::newRow("negative") << QStringList{u"[Extra]"_s, u"OwnershipFilter=-1"_s} << 0;
    QTest::newRow("not a number") << QStringList{u"[Extra]"_s, u"OwnershipFilter=all"_s} << 0;
    QTest::newRow("in another section") << QStringList{u"[Setup]"_s, u"OwnershipFilter=2"_s} << 0;
}

void TestSettings::ownershipFilter()
{
    QFETCH(QStringList, lines);
    QFETCH(int, value);
    Settings s = read(lines);
    QCOMPARE(s.OwnershipFilter, value);
    s.OwnershipFilter = 2;
    QCOMPARE(read(writtenIni(s).lines()).OwnershipFilter, 2);
}

// A file written by an older version keeps every byte it had; the new section goes after all of
// its sections, also after those the program does not know.
void TestSettings::extraAfterOtherSections()
{
    IniFile ini;
    Settings s = read({});
    s.write(ini, u"/prog/"_s, {true});
    QStringList old = ini.lines();
    const qsizetype extra = old.indexOf(u"[Extra]"_s);
    // [Extra] and its two keys end the file, so the section header sits at size - 3.
    QCOMPARE(extra, old.size() - 3);
    // Cutting [Extra] off and adding an unknown section makes the file of an older version; the
    // rewrite must keep these lines and append [Extra] after all of them.
    old = old.mid(0, extra);
    old += {u"[Other]"_s, u"Key=Value"_s};

    IniFile again;
    again.parse(old);
    s.OwnershipFilter = 1;
    s.write(again, u"/prog/"_s, {true});
    QCOMPARE(again.lines(), (old + QStringList{u"[Extra]"_s, u"OwnershipFilter=1"_s, u"WatchFolder=0"_s}));
}

void TestSettings::sessionCreatesIni()
{
    QTemporaryDir dir;
    Session session;
    // Opening an empty folder creates the ini. ScanDir defaults to that folder with a trailing
    // slash and is saved as an empty value, which reads back as the program folder.
    session.open(dir.path());
    QVERIFY(QFile::exists(dir.filePath(u"Pictora.ini"_s)));
    QCOMPARE(session.settings().Scale, 5);
    QCOMPARE(session.settings().ScanDir, dir.path() + u'/');
    QCOMPARE(session.totalCounts(), (RarityCounts{1, 1, 1}));
    session.saveAll();
    IniFile ini;
    QVERIFY(ini.load(dir.filePath(u"Pictora.ini"_s)));
    QCOMPARE(ini.value(u"Setup"_s, u"ScanDir"_s).value(), u""_s);
}

void TestSettings::writeProtection_data()
{
    QTest::addColumn<bool>("protectedAtStart");
    QTest::addColumn<bool>("protectedAtExit");
    QTest::addColumn<bool>("written");
    // The protection read at start decides, not the one at exit: a run that started unprotected
    // writes, and a protected run writes only if SaveRestrict was switched off.
    QTest::newRow("unprotected") << false << false << true;
    QTest::newRow("switched on during the run") << false << true << true;
    QTest::newRow("protected") << true << true << false;
    QTest::newRow("switched off during the run") << true << false << true;
}

void TestSettings::writeProtection()
{
    QFETCH(bool, protectedAtStart);
    QFETCH(bool, protectedAtExit);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pictora.ini"_s);
    const QByteArray before = text({u"[Setup]"_s, u"SaveRestrict="_s + (protectedAtStart ? u"1"_s : u"0"_s)});
    QVERIFY(TestSupport::writeFile(path, before));
    Session session;
    session.open(dir.path());
    QCOMPARE(session.writeProtected(), protectedAtStart);
    session.settings().SaveRestrict = protectedAtExit;
    session.settings().Scale = 17;
    session.saveAll();
    IniFile ini;
    ini.load(path);
    // -1 stands for a missing key, so Scale=17 appears only when the file was written.
    QCOMPARE(ini.readInt(u"View"_s, u"Scale"_s, -1), written ? 17 : -1);
    if (written)
        QCOMPARE(ini.readBool(u"Setup"_s, u"SaveRestrict"_s, !protectedAtExit), protectedAtExit);
    else
        QCOMPARE(TestSupport::readFile(path), before);
}

void TestSettings::savesWhatTheRunRead_data()
{
    // What another program writes to Pictora.ini while the run goes on; null for nothing.
    QTest::addColumn<QByteArray>("laterOnDisk");
    // A null array leaves the file alone, while the emptied row writes an empty but not null
    // array.
    QTest::newRow("unchanged") << QByteArray();
    QTest::newRow("a known key changed") << text({u"[View]"_s, u"Scale=9"_s});
    QTest::newRow("a new unknown key") << text(
        {u"[Другое]"_s, u"Ключ=Значение"_s, u"Позже=1"_s, u"[View]"_s, u"Scale=3"_s});
    QTest::newRow("emptied") << QByteArray("");
}

// Pictora.ini is read once, at the start of the run: the shutdown writes what the run knows into
// what it read then, keeping the lines the program does not know, whatever the file holds by then.
void TestSettings::savesWhatTheRunRead()
{
    QFETCH(QByteArray, laterOnDisk);
    const QByteArray atStart
        = text({u"; заметки"_s, u"[Другое]"_s, u"Ключ=Значение"_s, u""_s, u"[View]"_s, u"Scale=9"_s, u"Моё=1"_s});
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pictora.ini"_s);
    QVERIFY(TestSupport::writeFile(path, atStart));
    Session session;
    session.open(dir.path());
    QCOMPARE(session.settings().Scale, 9);
    session.settings().Scale = 17;
    // The file changes on disk after open, so the saved result shows whether the save read the
    // disk again.
    if (!laterOnDisk.isNull())
        QVERIFY(TestSupport::writeFile(path, laterOnDisk));
    // Two saves with different group states; both must return an empty result, and the second
    // one's states are what the file should end with.
    QVERIFY(session.saveSettingsFile({true, false}).isEmpty());
    QVERIFY(session.saveAll({false, true}).isEmpty());

    IniFile expected;
    // The expected file is the start-time text with the run's settings written over it, so nothing
    // written to disk later, such as the key Позже, may appear.
    expected.parse(Text::splitLines(Text::decode(atStart)));
    Settings known = session.settings();
    known.write(expected, session.programDir(), {false, true});
    const QByteArray saved = TestSupport::readFile(path);
    QCOMPARE(saved, text(expected.lines()));
    QVERIFY(saved.startsWith(
        text({u"; заметки"_s, u"[Другое]"_s, u"Ключ=Значение"_s, u""_s, u"[View]"_s, u"Scale=17"_s, u"Моё=1"_s})));
    QVERIFY(!saved.contains(Text::encode(u"Позже"_s)));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
