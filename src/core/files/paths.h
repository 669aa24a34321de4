#pragma once

#include <QString>

namespace Pictora {

// Paths stored in files use backslashes; in memory they use "/".
namespace Paths {

QString fromDisk(const QString &stored);
QString toDisk(const QString &path);
// A stored folder that names a whole path: with a drive (Windows) or from the root (elsewhere).
bool isAbsoluteStored(const QString &stored);
// The folder with a trailing "/" (unchanged when empty).
QString withSlash(const QString &folder);

}  // namespace Paths
}  // namespace Pictora
