#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

class QFileDevice;

Q_DECLARE_LOGGING_CATEGORY(lcIo)

namespace Pictora {

// Writes the bytes through a temporary file renamed over the old one, so a failed or interrupted
// write leaves the old file whole. Every write and the final sync to the disk are checked before
// the rename (a full disk, a size limit); error gets the cause in Russian (ioErrorText).
bool saveFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// For writers that open their own file (without Qt's buffer, QIODevice::Unbuffered): writes all
// bytes / has the system put them on the disk. On failure errorNumber gets the system's error
// number (errno), 0 where there is none.
bool writeWhole(QFileDevice &file, const char *data, qsizetype size, int *errorNumber);
bool syncToDisk(QFileDevice &file, int *errorNumber);

// Why a file could not be written, in Russian: the usual causes by their error number, otherwise
// the system's own words (systemText when given); never an empty or "unknown" text.
QString ioErrorText(int errorNumber, const QString &systemText = QString());

// The user's text for a data file that could not be written: the file, then why in Russian
// (a folder without write access, else the cause). The cause is also logged in the category
// "pictora.io".
QString saveFailureText(const QString &path, const QString &cause);

}  // namespace Pictora
