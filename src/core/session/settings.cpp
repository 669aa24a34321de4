#include "core/session/settings.h"

#include "core/files/paths.h"
#include "core/session/inifile.h"
#include "core/session/wincolor.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

const QString Window = u"Window"_s;
const QString View = u"View"_s;
const QString NavBar = u"NavBar"_s;
const QString Setup = u"Setup"_s;
const QString Exclude = u"Exclude"_s;
const QString PopupMenu = u"PopupMenu"_s;
const QString SelectGame = u"SelectGame"_s;

constexpr int DefaultGradientStart = 0x7F3F00;  // dark blue, as Windows colour values are BGR
constexpr int DefaultGradientEnd = 0xF0C8A0;    // light blue
const QString MissingExcludeItem = u"....."_s;

}  // namespace

QString Settings::scanDirFromStored(const QString &stored, const QString &programDir)
{
    const QString path = Paths::fromDisk(stored);
    return Paths::withSlash(Paths::isAbsoluteStored(stored) ? path : programDir + path);
}

QString Settings::storedScanDir(const QString &programDir) const
{
    if (!programDir.isEmpty() && ScanDir.startsWith(programDir))
        return Paths::toDisk(ScanDir.mid(programDir.size()));
    return QDir::toNativeSeparators(ScanDir);
}

void Settings::read(const IniFile &ini, const QString &programDir, QSize screen)
{
    Scale = ini.readInt(View, u"Scale"_s, 100);
    if (Scale < 0 || Scale > MaxScale)
        Scale = DefaultScale;
    Maximized = ini.readBool(Window, u"Maximized"_s, false);
    Left = (screen.width() - DesignWidth) / 2;
    Top = (screen.height() - DesignHeight) / 2;
    Width = DesignWidth;
    Height = DesignHeight;
    if (!Maximized) {
        Left = ini.readInt(Window, u"Left"_s, Left);
        Top = ini.readInt(Window, u"Top"_s, Top);
        Width = ini.readInt(Window, u"Width"_s, Width);
        Height = ini.readInt(Window, u"Height"_s, Height);
    }
    NavBarWidth = ini.readInt(NavBar, u"NavBarWidth"_s, 180);
    LastCollection = ini.readString(View, u"LastCollection"_s, QString());
    LastGameIndex = ini.readString(View, u"LastGameIndex"_s, u"NA"_s);
    FavoriteIndex = ini.readInt(View, u"FavoriteIndex"_s, 0);
    UserSetIndex = ini.readInt(View, u"UserSetIndex"_s, 0);
    HSpacing = ini.readInt(Setup, u"HSpacing"_s, 8);
    VSpacing = ini.readInt(Setup, u"VSpacing"_s, 8);
    SplitterState = ini.readBool(NavBar, u"SplitterState"_s, true);
    FitWidth = ini.readBool(Setup, u"FitWidth"_s, false);
    ShowLog = ini.readBool(Setup, u"ShowLog"_s, true);
    SaveLog = ini.readBool(Setup, u"SaveLog"_s, true);
    ShowErrorLog = ini.readBool(Setup, u"ShowErrorLog"_s, true);
    ShowCardHint = ini.readBool(Setup, u"ShowCardHint"_s, true);
    ShowFavCount = ini.readBool(Setup, u"ShowFavCount"_s, true);
    ShowButtonHint = ini.readBool(Setup, u"ShowButtonHint"_s, true);
    StatusBarPercent = ini.readBool(Setup, u"StatusBarPercent"_s, false);
    GoDblClick = ini.readBool(Setup, u"GoDblClick"_s, false);
    NewVersion = ini.readBool(Setup, u"NewVersion"_s, false);
    AutoScroll = ini.readBool(Setup, u"AutoScroll"_s, false);
    UseProxy = ini.readBool(Setup, u"UseProxy"_s, false);
    ProxyAddress = ini.readString(Setup, u"ProxyAddress"_s, u"127.0.0.1:3128"_s);
    ViewKind = ini.readInt(View, u"ViewKind"_s, 2);
    NavBarScroll = ini.readInt(NavBar, u"NavBarScroll"_s, 0);
    VScroll = ini.readInt(View, u"VScroll"_s, 0);
    SaveRestrict = ini.readBool(Setup, u"SaveRestrict"_s, false);
    ScanDir = scanDirFromStored(ini.readString(Setup, u"ScanDir"_s, QString()), programDir);
    StyleToolBar = ini.readInt(View, u"StyleToolBar"_s, 2);
    ColorMain = ini.readInt(View, u"ColorMain"_s, WinColor::BtnFace);
    Style = ini.readInt(NavBar, u"Style"_s, 1);
    Color1 = ini.readInt(NavBar, u"Color1"_s, WinColor::Gray);
    Color2 = ini.readInt(NavBar, u"Color2"_s, WinColor::Gray);
    GroupHeader1 = ini.readInt(NavBar, u"GroupHeader1"_s, WinColor::White);
    GroupHeader2 = ini.readInt(NavBar, u"GroupHeader2"_s, WinColor::White);
    GroupBody1 = ini.readInt(NavBar, u"GroupBody1"_s, WinColor::White);
    GroupBody2 = ini.readInt(NavBar, u"GroupBody2"_s, WinColor::White);
    GroupHeaderFontColor = ini.readInt(NavBar, u"GroupHeaderFontColor"_s, WinColor::Navy);
    GroupBackgroundFontColor = ini.readInt(NavBar, u"GroupBackgroundFontColor"_s, WinColor::Black);
    ShowExpandButtons = ini.readBool(NavBar, u"ShowExpandButtons"_s, true);
    ActiveGroupIndex = ini.readInt(NavBar, u"ActiveGroupIndex"_s, 0);
    Filter = ini.readInt(Setup, u"Filter"_s, 7);
    NoImage = ini.readString(Setup, u"NoImage"_s, QString());
    ConfirmUserAdd = ini.readBool(Setup, u"ConfirmUserAdd"_s, true);
    ShowUserCardByGame = ini.readBool(Setup, u"ShowUserCardByGame"_s, true);
    AddFileNameToHint = ini.readBool(Setup, u"AddFileNameToHint"_s, false);
    ShowSplash = ini.readBool(Setup, u"ShowSplash"_s, true);
    ExcludeFolders.clear();
    const int count = ini.readInt(Exclude, u"Count"_s, 0);
    for (int i = 1; i <= count; ++i)
        ExcludeFolders.append(Paths::fromDisk(ini.readString(Exclude, u"Item%1"_s.arg(i), MissingExcludeItem)));
    NoImageKind = ini.readInt(Setup, u"NoImageKind"_s, 0);
    UserSetExpanded = ini.readBool(View, u"UserSetExpanded"_s, false);
    ShowLargeIcons = ini.readBool(View, u"ShowLargeIcons"_s, false);
    Bar = ini.readBool(PopupMenu, u"Bar"_s, true);
    GradientStart = ini.readInt(PopupMenu, u"GradientStart"_s, DefaultGradientStart);
    GradientEnd = ini.readInt(PopupMenu, u"GradientEnd"_s, DefaultGradientEnd);
    ScrollByRow = ini.readBool(Setup, u"ScrollByRow"_s, false);
    ShowRSS = ini.readBool(Setup, u"ShowRSS"_s, true);
    SelectGameFilter = ini.readString(SelectGame, u"Filter"_s, QString());
    ShowFilter = ini.readBool(SelectGame, u"ShowFilter"_s, false);
}

void Settings::write(IniFile &ini, const QString &programDir, const QList<bool> &groupExpanded) const
{
    ini.writeBool(Window, u"Maximized"_s, Maximized);
    ini.writeInt(Window, u"Left"_s, Left);
    ini.writeInt(Window, u"Top"_s, Top);
    ini.writeInt(Window, u"Width"_s, Width);
    ini.writeInt(Window, u"Height"_s, Height);

    ini.writeInt(View, u"ViewKind"_s, ViewKind);
    ini.writeString(View, u"LastCollection"_s, LastCollection);
    ini.writeString(View, u"LastGameIndex"_s, LastGameIndex);
    ini.writeInt(View, u"Scale"_s, Scale);
    ini.writeInt(View, u"VScroll"_s, VScroll);
    ini.writeInt(View, u"FavoriteIndex"_s, FavoriteIndex);
    ini.writeInt(View, u"UserSetIndex"_s, UserSetIndex);

    ini.writeInt(NavBar, u"NavBarWidth"_s, NavBarWidth);
    ini.writeBool(NavBar, u"SplitterState"_s, SplitterState);
    for (int i = 0; i < groupExpanded.size(); ++i)
        ini.writeBool(NavBar, u"NavBar%1"_s.arg(i), groupExpanded.at(i));
    ini.writeInt(NavBar, u"NavBarScroll"_s, NavBarScroll);

    ini.writeInt(Setup, u"HSpacing"_s, HSpacing);
    ini.writeInt(Setup, u"VSpacing"_s, VSpacing);
    ini.writeBool(Setup, u"FitWidth"_s, FitWidth);
    ini.writeBool(Setup, u"ShowLog"_s, ShowLog);
    ini.writeBool(Setup, u"SaveLog"_s, SaveLog);
    ini.writeBool(Setup, u"ShowErrorLog"_s, ShowErrorLog);
    ini.writeBool(Setup, u"ShowCardHint"_s, ShowCardHint);
    ini.writeBool(Setup, u"ShowFavCount"_s, ShowFavCount);
    ini.writeBool(Setup, u"ShowButtonHint"_s, ShowButtonHint);
    ini.writeBool(Setup, u"StatusBarPercent"_s, StatusBarPercent);
    ini.writeBool(Setup, u"SaveRestrict"_s, SaveRestrict);
    ini.writeBool(Setup, u"NewVersion"_s, NewVersion);
    ini.writeBool(Setup, u"AutoScroll"_s, AutoScroll);
    ini.writeBool(Setup, u"UseProxy"_s, UseProxy);
    ini.writeString(Setup, u"ProxyAddress"_s, ProxyAddress);
    ini.writeString(Setup, u"ScanDir"_s, storedScanDir(programDir));
    ini.writeInt(Setup, u"NoImageKind"_s, NoImageKind);
    ini.writeBool(Setup, u"ConfirmUserAdd"_s, ConfirmUserAdd);
    ini.writeBool(Setup, u"ShowUserCardByGame"_s, ShowUserCardByGame);
    ini.writeBool(Setup, u"AddFileNameToHint"_s, AddFileNameToHint);
    ini.writeBool(Setup, u"ShowSplash"_s, ShowSplash);

    ini.writeInt(View, u"StyleToolBar"_s, StyleToolBar);
    ini.writeInt(View, u"ColorMain"_s, ColorMain);
    ini.writeBool(View, u"UserSetExpanded"_s, UserSetExpanded);
    ini.writeBool(View, u"ShowLargeIcons"_s, ShowLargeIcons);

    ini.writeInt(NavBar, u"Style"_s, Style);
    ini.writeInt(NavBar, u"Color1"_s, Color1);
    ini.writeInt(NavBar, u"Color2"_s, Color2);
    ini.writeInt(NavBar, u"GroupHeader1"_s, GroupHeader1);
    ini.writeInt(NavBar, u"GroupHeader2"_s, GroupHeader2);
    ini.writeInt(NavBar, u"GroupBody1"_s, GroupBody1);
    ini.writeInt(NavBar, u"GroupBody2"_s, GroupBody2);
    ini.writeInt(NavBar, u"GroupHeaderFontColor"_s, GroupHeaderFontColor);
    ini.writeInt(NavBar, u"GroupBackgroundFontColor"_s, GroupBackgroundFontColor);
    ini.writeInt(NavBar, u"ActiveGroupIndex"_s, ActiveGroupIndex);
    ini.writeBool(NavBar, u"ShowExpandButtons"_s, ShowExpandButtons);

    ini.writeInt(Setup, u"Filter"_s, Filter);
    ini.writeBool(Setup, u"GoDblClick"_s, GoDblClick);
    ini.writeString(Setup, u"NoImage"_s, NoImage);

    ini.writeInt(Exclude, u"Count"_s, int(ExcludeFolders.size()));
    for (int i = 0; i < ExcludeFolders.size(); ++i)
        ini.writeString(Exclude, u"Item%1"_s.arg(i + 1), Paths::toDisk(ExcludeFolders.at(i)));

    ini.writeBool(PopupMenu, u"Bar"_s, Bar);
    ini.writeInt(PopupMenu, u"GradientStart"_s, GradientStart);
    ini.writeInt(PopupMenu, u"GradientEnd"_s, GradientEnd);

    ini.writeBool(Setup, u"ScrollByRow"_s, ScrollByRow);
    ini.writeBool(Setup, u"ShowRSS"_s, ShowRSS);

    ini.writeString(SelectGame, u"Filter"_s, SelectGameFilter);
    ini.writeBool(SelectGame, u"ShowFilter"_s, ShowFilter);
}

}  // namespace Pictora
