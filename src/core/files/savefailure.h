#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcIo)

namespace Pictora {

// The user's text for a data file that could not be written: the file, then why in Russian
// (a folder without write access, else the system's own words). The cause is also logged in the
// category "pictora.io".
QString saveFailureText(const QString &path, const QString &cause);

}  // namespace Pictora
