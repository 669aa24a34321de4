#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <limits>
#include <span>
#include <variant>

namespace Pictora {

class IniFile;

// Every key of Pictora.ini, one field each, named like the key. Fields start at their zero value,
// which is what a run keeps when there is no settings file; read() supplies the defaults.
struct Settings {
    static constexpr int DesignWidth = 734;
    static constexpr int DesignHeight = 555;
    static constexpr int MinHeight = 300;
    static constexpr int MaxScale = 35;
    static constexpr int DefaultScale = 5;
    static constexpr int MinSpacing = 2;
    static constexpr int MaxSpacing = 32;
    static constexpr int NavBarMinWidth = 80;
    static constexpr int NavBarMaxWidth = 230;
    static constexpr int MaxListEntries = 128;  // favourite collections, my sets

    // [Window]
    bool Maximized = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // [View]
    int Scale = 0;
    int ViewKind = 0;
    QString LastCollection;
    QString LastGameIndex;
    int FavoriteIndex = 0;
    int UserSetIndex = 0;
    int VScroll = 0;
    int StyleToolBar = 0;
    int ColorMain = 0;
    bool UserSetExpanded = false;
    bool ShowLargeIcons = false;
    // [NavBar]
    int NavBarWidth = 0;
    bool SplitterState = false;
    int NavBarScroll = 0;
    int Style = 0;
    int Color1 = 0;
    int Color2 = 0;
    int GroupHeader1 = 0;
    int GroupHeader2 = 0;
    int GroupBody1 = 0;
    int GroupBody2 = 0;
    int GroupHeaderFontColor = 0;
    int GroupBackgroundFontColor = 0;
    bool ShowExpandButtons = false;
    int ActiveGroupIndex = 0;
    // [Setup]
    QString ScanDir;  // the collection folder, a full path ending with "/"
    bool ShowLog = false;
    bool SaveLog = false;
    bool ShowErrorLog = false;
    bool SaveRestrict = false;
    int HSpacing = 0;
    int VSpacing = 0;
    bool FitWidth = false;
    bool ShowCardHint = false;
    bool AddFileNameToHint = false;
    bool ShowFavCount = false;
    bool ShowButtonHint = false;
    bool StatusBarPercent = false;
    bool GoDblClick = false;
    bool AutoScroll = false;
    bool ScrollByRow = false;
    int Filter = 0;
    int NoImageKind = 0;
    QString NoImage;
    bool NewVersion = false;
    bool UseProxy = false;
    QString ProxyAddress;
    bool ConfirmUserAdd = false;
    bool ShowUserCardByGame = false;
    bool ShowSplash = false;
    bool ShowRSS = false;
    // The message that the collection folder holds no card file is still to be shown (once).
    bool ShowNoCardsHint = false;
    // [Exclude]: folders relative to the collection folder, "/"-separated, no trailing "/".
    QStringList ExcludeFolders;
    // [PopupMenu]
    bool Bar = false;
    int GradientStart = 0;
    int GradientEnd = 0;
    // [SelectGame]
    QString SelectGameFilter;
    bool ShowFilter = false;
    // [Extra]: this program's additions, which older versions ignore.
    int OwnershipFilter = 0;  // 0 all cards, 1 only the owned ones, 2 only the missing ones
    bool WatchFolder = false;  // new cards saved into the collection folder are taken in by themselves

    // Reads every key, with the defaults for missing or malformed values, and holds each value to
    // the range the program can show. screen is the desktop size: the window is centred on it by
    // default and always fits on it.
    void read(const IniFile &ini, const QString &programDir, QSize screen);
    // Writes every key in the shutdown order. groupExpanded gives NavBar0, NavBar1, ...
    void write(IniFile &ini, const QString &programDir, const QList<bool> &groupExpanded) const;
    // The stored expanded state of navigation group index; the groups are known only once the
    // card database is loaded.
    static bool readGroupExpanded(const IniFile &ini, int index);

    // The stored form of ScanDir: relative to the program folder when it lies in it.
    QString storedScanDir(const QString &programDir) const;
    static QString scanDirFromStored(const QString &stored, const QString &programDir);
};

// One key of Pictora.ini: where it is stored, the field that holds it, its default and the values
// a read accepts. The keys are listed in the order the shutdown writes them.
struct SettingKey {
    // What a read does with a number outside min..max.
    enum class Outside {
        Clamp,    // takes the nearest end of the range
        Default,  // takes the default
        Min,      // takes min
    };
    enum class Kind {
        Bool,
        Int,
        Color,  // a Windows colour value
        Text,
        Folder,        // the collection folder, stored relative to the program folder
        WindowBounds,  // the normal bounds, also of a maximised window; the default centres it
        GroupStates,   // key + "0", key + "1", ...: one flag per navigation group
        FolderList,    // key is the count; itemKey + "1".."N" the folders
    };
    using Field
        = std::variant<std::monostate, bool Settings::*, int Settings::*, QString Settings::*, QStringList Settings::*>;

    const char16_t *section;
    const char16_t *key;
    Kind kind;
    Field field;
    int defaultValue = 0;                       // for Bool (0 or 1), Int and Color; for GroupStates each flag's
    const char16_t *defaultText = u"";          // for Text; for FolderList a missing item
    int min = std::numeric_limits<int>::min();  // Int: the values a read accepts
    int max = std::numeric_limits<int>::max();
    Outside outside = Outside::Clamp;
    const char16_t *itemKey = nullptr;
};

// Every key, in writing order.
std::span<const SettingKey> settingKeys();

}  // namespace Pictora
