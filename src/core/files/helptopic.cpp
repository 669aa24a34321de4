#include "core/files/helptopic.h"

#include "core/files/paths.h"
#include "core/session/datafolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

HelpLocation LocateHelpTopic(const QString &programDir, const QString &topic)
{
    return LocateHelpTopic(helpFolders(programDir), topic);
}

QStringList helpFolders(const QString &programDir)
{
    const QString programFile = Paths::withSlash(QCoreApplication::applicationDirPath());
    QStringList folders{Paths::withSlash(programDir)};
    // In the portable layout the program folder is the program file's; the per-user data folder
    // holds no help, which may then lie beside the program file.
    const QString perUser = Paths::withSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (folders.first() == perUser && programFile != perUser)
        folders << programFile;
    folders << installedDataDir(programFile);
    return folders;
}

HelpLocation LocateHelpTopic(const QStringList &folders, const QString &topic)
{
    HelpLocation location;
    for (const QString &folder : folders) {
        const QString page = folder + u"Help/"_s + topic + u".html"_s;
        if (QFile::exists(page)) {
            location.kind = HelpLocation::Html;
            location.htmlPath = page;
            break;
        }
    }
    return location;
}

}  // namespace Pictora
