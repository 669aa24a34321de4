#pragma once

#include <QString>

namespace Pictora {

// Where a run keeps its data files (Pictora.ini, Pictora.zip, Cards.dat, the collections).
enum class DataLayout {
    Portable,  // beside the program: the layout every existing collection uses
    PerUser,   // the user's own data folder, for a program installed where the user cannot write
};

struct DataFolder {
    DataLayout layout = DataLayout::Portable;
    QString dir;    // the run's program folder, ending with "/"
    QString error;  // the per-user folder could not be made ready; dir is then the program's folder
};

// What the choice looks at; currentDataFolderPlaces() gives them for the running program.
struct DataFolderPlaces {
    QString programDir;  // the folder of the program file
    bool programDirWritable = false;
    QString installedDataDir;  // the data installed with the program (default Pictora.ini, Help)
    QString perUserDir;        // the user's data folder (QStandardPaths::AppDataLocation)
};

// The name the per-user data folder is made from; both programs set it as the application name.
inline constexpr char16_t ApplicationName[] = u"ZP Pictora Viewer";

// The data files stay beside the program when that folder already holds Pictora.ini, or when it
// is writable and is not an installed program's folder (one with its data installed beside it,
// as /usr/bin has /usr/share/pictora). Otherwise the per-user folder is used; its first start
// copies the installed default Pictora.ini there and creates the empty collection folder Cards.
DataFolder chooseDataFolder(const DataFolderPlaces &places);

// The places of the running program (the application name must be ApplicationName).
DataFolderPlaces currentDataFolderPlaces();

// The folder of the data installed with the program in the given folder, ending with "/".
QString installedDataDir(const QString &programDir);

// What the About box says in the per-user layout: where the data folder is and what goes where.
QString perUserAboutText(const QString &dataDir, const QString &scanDir);
// The status line of the empty grid in the per-user layout (no card database yet); a data folder
// in the user's home folder is written from "~".
QString perUserStatusText(const QString &dataDir, const QString &scanDir, const QString &home);

// Whether the program may create files in the folder.
bool isFolderWritable(const QString &dir);

// The Pictora.ini a first start in the per-user folder gets when none was installed: the
// settings' defaults with the collection folder Cards inside the data folder.
QByteArray defaultIniText();

}  // namespace Pictora
