#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcIo)

namespace Pictora {

// Writes the bytes through a temporary file renamed over the old one, so a failed or interrupted
// write leaves the old file whole. error gets the system's words for a failure.
bool saveFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The user's text for a data file that could not be written: the file, then why in Russian
// (a folder without write access, else the system's own words). The cause is also logged in the
// category "pictora.io".
QString saveFailureText(const QString &path, const QString &cause);

}  // namespace Pictora
