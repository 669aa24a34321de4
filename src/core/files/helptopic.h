#pragma once

#include <QString>
#include <QStringList>

namespace Pictora {

// Where the help for a topic ("Main", "SetupMain", "Report") is. On Windows the compiled help
// file Pictora.chm is opened with hh.exe; elsewhere the topics are HTML pages in the folder Help.
struct HelpLocation {
    enum Kind { Missing, Chm, Html } kind = Missing;
    QString program;        // Chm: the viewer to start
    QStringList arguments;  // Chm: its arguments
    QString htmlPath;       // Html: the page
};

HelpLocation LocateHelpTopic(const QString &programDir, const QString &topic);
// The same in the given folders (each ending with "/"), the first holding the page.
HelpLocation LocateHelpTopic(const QStringList &folders, const QString &topic);
// Where the help pages may be, in order: the program folder, the folder of the program file when
// the program folder is the per-user data folder, the data installed with the program.
QStringList helpFolders(const QString &programDir);

inline constexpr char16_t MissingHelpText[] = u"Отсутствует файл справки Pictora.chm";

}  // namespace Pictora
