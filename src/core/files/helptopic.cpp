#include "core/files/helptopic.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

HelpLocation LocateHelpTopic(const QString &programDir, const QString &topic)
{
    HelpLocation location;
#ifdef Q_OS_WIN
    const QString chm = programDir + u"Pictora.chm"_s;
    if (QFile::exists(chm)) {
        location.kind = HelpLocation::Chm;
        location.program = u"hh.exe"_s;
        location.arguments = {QDir::toNativeSeparators(chm) + u"::/"_s + topic + u".html"_s};
    }
#else
    const QString page = programDir + u"Help/"_s + topic + u".html"_s;
    if (QFile::exists(page)) {
        location.kind = HelpLocation::Html;
        location.htmlPath = page;
    }
#endif
    return location;
}

}  // namespace Pictora
