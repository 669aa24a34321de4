#pragma once

#include <QString>

namespace Pictora {

// Paths stored in files use backslashes; in memory they use "/".
namespace Paths {

QString fromDisk(const QString &stored);
QString toDisk(const QString &path);
// A stored folder that names a whole path: a drive ("C:\", "C:") or a network share ("\\server"),
// as files written on Windows hold them, or, elsewhere, a path from the root. A ":" anywhere else
// is part of a folder's name.
bool isAbsoluteStored(const QString &stored);
// The folder with a trailing "/" (unchanged when empty).
QString withSlash(const QString &folder);
// The file name of a stored or a native path: what follows its last "\\" or "/".
QString fileNameOf(const QString &path);
QStringView fileNameOf(QStringView path);

}  // namespace Paths
}  // namespace Pictora
