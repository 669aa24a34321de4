#include "core/files/helptopic.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

HelpLocation LocateHelpTopic(const QString &programDir, const QString &topic)
{
    HelpLocation location;
    const QString page = programDir + u"Help/"_s + topic + u".html"_s;
    if (QFile::exists(page)) {
        location.kind = HelpLocation::Html;
        location.htmlPath = page;
    }
    return location;
}

}  // namespace Pictora
