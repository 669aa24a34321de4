#pragma once

#include <QString>

namespace Pictora::Demo {

// Two of my sets over the demo collection folder (DIR/Cards), with a picture of their own and
// one that is missing, written as DIR/User.dat.
bool writeUserSets(const QString &dir, QString *error);

}  // namespace Pictora::Demo
