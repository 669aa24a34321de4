#pragma once

#include <QUrl>

namespace Pictora {

// Whether an address may be handed to the browser: a valid http or https address (the scheme in
// any letter case) that names a host. Addresses from the card database, feeds, the help and the
// home server pass through here; everything else (files, scripts, data, mail) stays closed.
bool isWebLink(const QUrl &url);

}  // namespace Pictora
