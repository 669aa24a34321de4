#pragma once

#include <QString>

namespace Pictora {

// Where the help for a topic ("Main", "SetupMain", "Report") is: an HTML page in the folder Help,
// the same on every system, shown by the program's own help window.
struct HelpLocation {
    enum Kind { Missing, Html } kind = Missing;
    QString htmlPath;  // Html: the page
};

HelpLocation LocateHelpTopic(const QString &programDir, const QString &topic);

inline constexpr char16_t MissingHelpText[] = u"Отсутствует файл справки Pictora.chm";

}  // namespace Pictora
