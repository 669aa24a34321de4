#pragma once

#include <QByteArray>
#include <QString>

// What differs between Unix and Windows below Qt: how a path is named to the C libraries, and the
// console. Everything else goes through Qt.
namespace Pictora::Platform {

// A path as bytes for libzip and the folder walk: the locale's encoding on Unix (QFile::encodeName,
// so any name the file system holds round-trips), UTF-8 on Windows, where libzip opens files by
// UTF-8 names and the ANSI code page could not name a folder outside it (a Cyrillic user name on a
// Western system).
QByteArray pathBytes(const QString &path);
QString pathFromBytes(const QByteArray &bytes);

// The console shows the command-line tool's UTF-8 as UTF-8 (a Windows console otherwise reads it in
// its OEM code page); nothing to do elsewhere.
void useUtf8Console();

}  // namespace Pictora::Platform
