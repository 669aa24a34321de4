/*
 * Reads and writes the program's settings through one constant table, Keys. Each entry names a
 * section, a key, a kind and a pointer to a Settings member, with a default and, for numbers, a
 * range and a rule for values outside it. read walks the table and picks a reader by kind, and
 * each reader checks the stored value. Window bounds are read after the loop, and navigation group
 * states later, through readGroupExpanded. write walks the same table in the same order, so a new
 * file gets sections and keys in table order. Scan folders inside the program folder are stored
 * relative to it.
 */
#include "core/session/settings.h"

#include "core/files/paths.h"
#include "core/session/inifile.h"
#include "core/session/wincolor.h"

#include <QDir>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

using Kind = SettingKey::Kind;
using Outside = SettingKey::Outside;

constexpr const char16_t *Window = u"Window";
constexpr const char16_t *View = u"View";
constexpr const char16_t *NavBar = u"NavBar";
constexpr const char16_t *Setup = u"Setup";
constexpr const char16_t *Exclude = u"Exclude";
constexpr const char16_t *PopupMenu = u"PopupMenu";
constexpr const char16_t *SelectGame = u"SelectGame";
// Keys of this program's additions, in a section of their own after all the others, which older
// versions ignore.
constexpr const char16_t *Extra = u"Extra";

// In BGR order 0x7F3F00 is red 0x00, green 0x3F, blue 0x7F.
constexpr int DefaultGradientStart = 0x7F3F00;  // dark blue, as Windows colour values are BGR
constexpr int DefaultGradientEnd = 0xF0C8A0;    // light blue

// The bool default is kept as 1 or 0 in the key's integer default; read turns it back with a test
// against 0.
constexpr SettingKey flag(const char16_t *section, const char16_t *key, bool Settings::*field, bool on)
{
    return {section, key, Kind::Bool, field, on ? 1 : 0};
}

// The upper bound of ranges that have no limit of their own, such as scroll positions and the
// active group.
constexpr int Largest = std::numeric_limits<int>::max();

// outside decides what a stored value out of min..max becomes; clamping unless the entry says
// otherwise.
constexpr SettingKey number(const char16_t *section, const char16_t *key, int Settings::*field, int value, int min,
                            int max, Outside outside = Outside::Clamp)
{
    return {section, key, Kind::Int, field, value, u"", min, max, outside};
}

constexpr SettingKey color(const char16_t *section, const char16_t *key, int Settings::*field, int value)
{
    return {section, key, Kind::Color, field, value};
}

constexpr SettingKey text(const char16_t *section, const char16_t *key, QString Settings::*field,
                          const char16_t *value = u"")
{
    return {section, key, Kind::Text, field, 0, value};
}

// Always in the Window section. The value given here is not what reading falls back on:
// readWindowBounds presets the fields itself.
constexpr SettingKey bounds(const char16_t *key, int Settings::*field, int value)
{
    return {Window, key, Kind::WindowBounds, field, value};
}

// The entry's key is the count key; itemKey names the numbered items, and defaultText is what a
// missing item reads as.
constexpr SettingKey folderList(const char16_t *section, const char16_t *countKey, const char16_t *itemKey,
                                QStringList Settings::*field, const char16_t *missing)
{
    SettingKey key{section, countKey, Kind::FolderList, field, 0, missing};
    key.itemKey = itemKey;
    return key;
}

// In the order of the shutdown writes. The start-up reads them in the same order: no key's
// value depends on another's, except the window bounds, which are read once Maximized is known.
// The ranges are those of the settings dialog's controls; a view kind, placeholder kind or
// rarity filter that means nothing takes the default, a panel style the first look.
constexpr SettingKey Keys[] = {
    flag(Window, u"Maximized", &Settings::Maximized, false),
    bounds(u"Left", &Settings::Left, 0),  // centred on the screen
    bounds(u"Top", &Settings::Top, 0),    // centred on the screen
    bounds(u"Width", &Settings::Width, Settings::DesignWidth),
    bounds(u"Height", &Settings::Height, Settings::DesignHeight),

    number(View, u"ViewKind", &Settings::ViewKind, 2, 1, 4, Outside::Default),
    text(View, u"LastCollection", &Settings::LastCollection),
    text(View, u"LastGameIndex", &Settings::LastGameIndex, u"NA"),
    number(View, u"Scale", &Settings::Scale, Settings::DefaultScale, 0, Settings::MaxScale, Outside::Default),
    number(View, u"VScroll", &Settings::VScroll, 0, 0, Largest),
    number(View, u"FavoriteIndex", &Settings::FavoriteIndex, 0, 0, Settings::MaxListEntries - 1),
    number(View, u"UserSetIndex", &Settings::UserSetIndex, 0, 0, Settings::MaxListEntries - 1),

    number(NavBar, u"NavBarWidth", &Settings::NavBarWidth, 180, Settings::NavBarMinWidth, Settings::NavBarMaxWidth),
    flag(NavBar, u"SplitterState", &Settings::SplitterState, true),
    {NavBar, u"NavBar", Kind::GroupStates, {}, 1},
    number(NavBar, u"NavBarScroll", &Settings::NavBarScroll, 0, 0, Largest),

    number(Setup, u"HSpacing", &Settings::HSpacing, 8, Settings::MinSpacing, Settings::MaxSpacing),
    number(Setup, u"VSpacing", &Settings::VSpacing, 8, Settings::MinSpacing, Settings::MaxSpacing),
    flag(Setup, u"FitWidth", &Settings::FitWidth, false),
    flag(Setup, u"ShowLog", &Settings::ShowLog, true),
    flag(Setup, u"SaveLog", &Settings::SaveLog, true),
    flag(Setup, u"ShowErrorLog", &Settings::ShowErrorLog, true),
    flag(Setup, u"ShowCardHint", &Settings::ShowCardHint, true),
    flag(Setup, u"ShowFavCount", &Settings::ShowFavCount, true),
    flag(Setup, u"ShowButtonHint", &Settings::ShowButtonHint, true),
    flag(Setup, u"StatusBarPercent", &Settings::StatusBarPercent, false),
    flag(Setup, u"SaveRestrict", &Settings::SaveRestrict, false),
    flag(Setup, u"NewVersion", &Settings::NewVersion, false),
    flag(Setup, u"AutoScroll", &Settings::AutoScroll, false),
    flag(Setup, u"UseProxy", &Settings::UseProxy, false),
    text(Setup, u"ProxyAddress", &Settings::ProxyAddress, u"127.0.0.1:3128"),
    {Setup, u"ScanDir", Kind::Folder, &Settings::ScanDir},
    number(Setup, u"NoImageKind", &Settings::NoImageKind, 0, 0, 3, Outside::Default),
    flag(Setup, u"ConfirmUserAdd", &Settings::ConfirmUserAdd, true),
    flag(Setup, u"ShowUserCardByGame", &Settings::ShowUserCardByGame, true),
    flag(Setup, u"AddFileNameToHint", &Settings::AddFileNameToHint, false),
    flag(Setup, u"ShowSplash", &Settings::ShowSplash, true),

    number(View, u"StyleToolBar", &Settings::StyleToolBar, 2, 0, 2),
    color(View, u"ColorMain", &Settings::ColorMain, WinColor::BtnFace),
    flag(View, u"UserSetExpanded", &Settings::UserSetExpanded, false),
    flag(View, u"ShowLargeIcons", &Settings::ShowLargeIcons, false),

    number(NavBar, u"Style", &Settings::Style, 1, 0, 6, Outside::Min),
    color(NavBar, u"Color1", &Settings::Color1, WinColor::Gray),
    color(NavBar, u"Color2", &Settings::Color2, WinColor::Gray),
    color(NavBar, u"GroupHeader1", &Settings::GroupHeader1, WinColor::White),
    color(NavBar, u"GroupHeader2", &Settings::GroupHeader2, WinColor::White),
    color(NavBar, u"GroupBody1", &Settings::GroupBody1, WinColor::White),
    color(NavBar, u"GroupBody2", &Settings::GroupBody2, WinColor::White),
    color(NavBar, u"GroupHeaderFontColor", &Settings::GroupHeaderFontColor, WinColor::Navy),
    color(NavBar, u"GroupBackgroundFontColor", &Settings::GroupBackgroundFontColor, WinColor::Black),
    number(NavBar, u"ActiveGroupIndex", &Settings::ActiveGroupIndex, 0, 0, Largest),
    flag(NavBar, u"ShowExpandButtons", &Settings::ShowExpandButtons, true),

    number(Setup, u"Filter", &Settings::Filter, 7, 1, 7, Outside::Default),
    flag(Setup, u"GoDblClick", &Settings::GoDblClick, false),
    text(Setup, u"NoImage", &Settings::NoImage),

    folderList(Exclude, u"Count", u"Item", &Settings::ExcludeFolders, u"....."),

    flag(PopupMenu, u"Bar", &Settings::Bar, true),
    color(PopupMenu, u"GradientStart", &Settings::GradientStart, DefaultGradientStart),
    color(PopupMenu, u"GradientEnd", &Settings::GradientEnd, DefaultGradientEnd),

    flag(Setup, u"ScrollByRow", &Settings::ScrollByRow, false),
    flag(Setup, u"ShowRSS", &Settings::ShowRSS, true),
    flag(Setup, u"ShowNoCardsHint", &Settings::ShowNoCardsHint, true),

    text(SelectGame, u"Filter", &Settings::SelectGameFilter),
    flag(SelectGame, u"ShowFilter", &Settings::ShowFilter, false),

    number(Extra, u"OwnershipFilter", &Settings::OwnershipFilter, 0, 0, 2, Outside::Default),
    flag(Extra, u"WatchFolder", &Settings::WatchFolder, false),
};

// The key's kind decides T, which must be the type of the member that the key's field points to.
template<typename T>
T &fieldOf(Settings &s, const SettingKey &key)
{
    return s.*std::get<T Settings::*>(key.field);
}

template<typename T>
const T &fieldOf(const Settings &s, const SettingKey &key)
{
    return s.*std::get<T Settings::*>(key.field);
}

QString sectionOf(const SettingKey &key)
{
    return QString::fromUtf16(key.section);
}

QString nameOf(const SettingKey &key)
{
    return QString::fromUtf16(key.key);
}

// Returns the first entry of the kind; it is called only for GroupStates, which the table holds
// once.
const SettingKey &keyOfKind(Kind kind)
{
    for (const SettingKey &key : Keys) {
        if (key.kind == kind)
            return key;
    }
    Q_UNREACHABLE();
}

// Example: ViewKind stored as 9, range 1..4 with Outside::Default, reads as 2; VScroll stored as
// -5 clamps to 0; NavBar Style stored as 9 with Outside::Min reads as 0. A value that is not a
// whole number comes back from readInt as the default, which is then checked like any other.
int readNumber(const IniFile &ini, const SettingKey &key)
{
    const int value = ini.readInt(sectionOf(key), nameOf(key), key.defaultValue);
    if (value >= key.min && value <= key.max)
        return value;
    switch (key.outside) {
    case Outside::Clamp:
        return qBound(key.min, value, key.max);
    case Outside::Default:
        return key.defaultValue;
    case Outside::Min:
        return key.min;
    }
    // Reached only for an outside value the switch does not list.
    return key.defaultValue;
}

// An RGB value, or one of the system colours that Windows knows (COLOR_SCROLLBAR .. COLOR_MENUBAR).
bool isWinColor(int value)
{
    // 0x80000000 as an int is the smallest int, so the system colours are that value and the 30
    // after it. 0x8000000F is accepted; 0x01000000 and -1 are not.
    constexpr int FirstSystemColor = int(0x80000000);
    constexpr int SystemColorCount = 31;
    return (value >= 0 && value <= 0xFFFFFF)
        || (value >= FirstSystemColor && value < FirstSystemColor + SystemColorCount);
}

int readColor(const IniFile &ini, const SettingKey &key)
{
    const int value = ini.readInt(sectionOf(key), nameOf(key), key.defaultValue);
    // Any value that is neither RGB nor a system colour gives the entry's default.
    return isWinColor(value) ? value : key.defaultValue;
}

// The window keeps at least its smallest size and lies wholly on the screen, so that its frame
// can always be reached; a screen smaller than that smallest size wins.
void readWindowBounds(Settings &s, const IniFile &ini, QSize screen)
{
    // A window without a stored place is centred at the size it has.
    constexpr int Unset = std::numeric_limits<int>::min();
    // The fields are preset so that readInt falls back on the design size and on Unset for a
    // missing key.
    s.Width = Settings::DesignWidth;
    s.Height = Settings::DesignHeight;
    s.Left = Unset;
    s.Top = Unset;
    // Read whether or not the window starts maximised: they are where it goes when restored.
    for (const SettingKey &key : Keys) {
        if (key.kind == Kind::WindowBounds)
            fieldOf<int>(s, key) = ini.readInt(sectionOf(key), nameOf(key), fieldOf<int>(s, key));
    }
    // Example: on a 1920x1080 screen a stored width of 3000 becomes 1920, and a stored Left of 500
    // is then bounded to 0..0, giving 0. A stored width below DesignWidth is raised to
    // DesignWidth.
    const QSize area = screen.isEmpty() ? QSize(Settings::DesignWidth, Settings::DesignHeight) : screen;
    s.Width = qMin(qMax(s.Width, Settings::DesignWidth), area.width());
    s.Height = qMin(qMax(s.Height, Settings::MinHeight), area.height());
    if (s.Left == Unset)
        s.Left = (screen.width() - s.Width) / 2;
    if (s.Top == Unset)
        s.Top = (screen.height() - s.Height) / 2;
    // The upper bound is never negative, because the width was already cut to the area's width.
    s.Left = qBound(0, s.Left, area.width() - s.Width);
    s.Top = qBound(0, s.Top, area.height() - s.Height);
}

QStringList readFolderList(const IniFile &ini, const SettingKey &key)
{
    // Gaps in the numbered items read as "....." and are kept in the list in their place.
    QStringList folders = ini.readList(sectionOf(key), nameOf(key), QString::fromUtf16(key.itemKey),
                                       QString::fromUtf16(key.defaultText));
    for (QString &folder : folders)
        folder = Paths::fromDisk(folder);
    return folders;
}

void writeFolderList(IniFile &ini, const SettingKey &key, const QStringList &folders)
{
    QStringList stored;
    stored.reserve(folders.size());
    for (const QString &folder : folders)
        stored.append(Paths::toDisk(folder));
    ini.writeList(sectionOf(key), nameOf(key), QString::fromUtf16(key.itemKey), stored);
}

}  // namespace

std::span<const SettingKey> settingKeys()
{
    return Keys;
}

QString Settings::scanDirFromStored(const QString &stored, const QString &programDir)
{
    // A stored path that is not absolute is taken under the program folder: "Cards" under the
    // program folder becomes that folder plus "Cards", in its withSlash form.
    const QString path = Paths::fromDisk(stored);
    return Paths::withSlash(Paths::isAbsoluteStored(stored) ? path : programDir + path);
}

QString Settings::storedScanDir(const QString &programDir) const
{
    // The prefix test is case-sensitive, so a folder under the program folder spelt in another
    // case is stored with its full path.
    if (!programDir.isEmpty() && ScanDir.startsWith(programDir)) {
        // A folder named like a drive ("C:") would read back as that drive: it keeps its full path.
        const QString relative = Paths::toDisk(ScanDir.mid(programDir.size()));
        if (!Paths::isAbsoluteStored(relative))
            return relative;
    }
    // Outside the program folder, or when relative storage would be read back as absolute, the
    // full path with native separators is stored.
    return QDir::toNativeSeparators(ScanDir);
}

void Settings::read(const IniFile &ini, const QString &programDir, QSize screen)
{
    // One pass in table order; each kind's reader checks its value, and a missing key gives the
    // entry's default.
    for (const SettingKey &key : Keys) {
        switch (key.kind) {
        case Kind::Bool:
            fieldOf<bool>(*this, key) = ini.readBool(sectionOf(key), nameOf(key), key.defaultValue != 0);
            break;
        case Kind::Int:
            fieldOf<int>(*this, key) = readNumber(ini, key);
            break;
        case Kind::Color:
            fieldOf<int>(*this, key) = readColor(ini, key);
            break;
        case Kind::Text:
            fieldOf<QString>(*this, key)
                = ini.readString(sectionOf(key), nameOf(key), QString::fromUtf16(key.defaultText));
            break;
        case Kind::Folder:
            fieldOf<QString>(*this, key)
                = scanDirFromStored(ini.readString(sectionOf(key), nameOf(key), QString()), programDir);
            break;
        case Kind::FolderList:
            fieldOf<QStringList>(*this, key) = readFolderList(ini, key);
            break;
        case Kind::WindowBounds:  // below, once Maximized is known
        case Kind::GroupStates:   // readGroupExpanded, once the groups are known
            break;
        }
    }
    // Only after the loop, so the bounds read last, whatever their place in the table.
    readWindowBounds(*this, ini, screen);
}

bool Settings::readGroupExpanded(const IniFile &ini, int index)
{
    const SettingKey &key = keyOfKind(Kind::GroupStates);
    // Keys run NavBar0, NavBar1, ... in the NavBar section; a missing one gives the entry's
    // default of 1, expanded.
    return ini.readBool(sectionOf(key), nameOf(key) + QString::number(index), key.defaultValue != 0);
}

void Settings::write(IniFile &ini, const QString &programDir, const QList<bool> &groupExpanded) const
{
    // The same table order as read. A key already in the file is replaced in place, and a new one
    // goes at the end of its section.
    for (const SettingKey &key : Keys) {
        const QString section = sectionOf(key);
        const QString name = nameOf(key);
        switch (key.kind) {
        case Kind::Bool:
            ini.writeBool(section, name, fieldOf<bool>(*this, key));
            break;
        case Kind::Int:
        case Kind::Color:
        case Kind::WindowBounds:
            // Colours and window bounds are plain integers in the file, so all three kinds share
            // one writer.
            ini.writeInt(section, name, fieldOf<int>(*this, key));
            break;
        case Kind::Text:
            ini.writeString(section, name, fieldOf<QString>(*this, key));
            break;
        case Kind::Folder:
            // The scan folder goes through storedScanDir, relative where it lies under the program
            // folder.
            ini.writeString(section, name, storedScanDir(programDir));
            break;
        case Kind::GroupStates:
            // As many NavBarN keys as groupExpanded has entries; keys with higher indexes already
            // in the file are left as they are.
            for (int i = 0; i < groupExpanded.size(); ++i)
                ini.writeBool(section, name + QString::number(i), groupExpanded.at(i));
            break;
        case Kind::FolderList:
            // The list's count and each item go through writeList, after toDisk on each folder.
            writeFolderList(ini, key, fieldOf<QStringList>(*this, key));
            break;
        }
    }
}

}  // namespace Pictora
