#pragma once

#include <QString>
#include <QStringList>

namespace Pictora {

// Where the help for a topic ("Main", "SetupMain", "Report") is: an HTML page in the folder Help,
// the same on every system, shown by the program's own help window.
struct HelpLocation {
    enum Kind { Missing, Html } kind = Missing;
    QString htmlPath;  // Html: the page
};

HelpLocation LocateHelpTopic(const QString &programDir, const QString &topic);
// The same in the given folders (each ending with "/"), the first holding the page.
HelpLocation LocateHelpTopic(const QStringList &folders, const QString &topic);
// Where the help pages may be, in order: the program folder, the folder of the program file when
// the program folder is the per-user data folder, the data installed with the program.
QStringList helpFolders(const QString &programDir);

inline constexpr char16_t MissingHelpText[] = u"Отсутствует файл справки Pictora.chm";

}  // namespace Pictora
