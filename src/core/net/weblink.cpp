/*
 * Decides whether an address counts as a web link: valid, naming a host, with http or https in any
 * letter case.
 */
#include "core/net/weblink.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

bool isWebLink(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme.compare(u"http"_s, Qt::CaseInsensitive) == 0 || scheme.compare(u"https"_s, Qt::CaseInsensitive) == 0;
}

}  // namespace Pictora
