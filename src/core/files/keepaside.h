#pragma once

#include <QString>

namespace Pictora {

// A damaged data file is never deleted, and an older copy of one never replaced: it is kept
// beside the original under the first free name of path + ".bad", ".bad2", ".bad3" and so on.

// The name the next copy of path would get; empty when every name is taken.
QString asideName(const QString &path);

// Copies the file to the first free aside name; the file itself stays. The copy is written whole
// and synced to the disk, or removed again. kept gets its path, error the cause in Russian.
bool keepAside(const QString &path, QString *kept = nullptr, QString *error = nullptr);

// Moves the file to the first free aside name.
bool moveAside(const QString &path, QString *kept = nullptr, QString *error = nullptr);

}  // namespace Pictora
