#pragma once

#include "common/testsupport.h"
#include "core/catalogue/catalogue.h"
#include "core/session/session.h"

#include <QDir>
#include <QStringList>

// The report tests' collection: a session opened on an empty program folder whose catalogue holds
// one set, "Простые", of the owned and the missing cards in that order, in one group of class ZP.
// The owned cards are files in the folder's Cards and in the scan results. Header only.
namespace TestSupport {

inline bool openReportSession(Pictora::Session &session, const QString &dir, const QStringList &owned,
                              const QStringList &missing)
{
    using namespace Qt::Literals::StringLiterals;
    session.open(dir);
    Pictora::Catalogue &catalogue = session.catalogue();
    Pictora::CatalogueGroup group;
    group.caption = u"Игры"_s;
    group.setIndexes = {0};
    catalogue.groups.append(group);
    catalogue.groupClasses.append(Pictora::GroupClassZP);
    QStringList set{u"Простые"_s};
    for (const QString &name : owned + missing)
        set.append(name + u"=0000ABCD"_s);
    catalogue.setLists.append(set);
    if (!QDir(dir).mkpath(u"Cards"_s))
        return false;
    for (const QString &name : owned) {
        const QString file = dir + u"/Cards/"_s + name;
        if (!writeFile(file, name.toLatin1()))
            return false;
        session.scanResults().append(file, file);
    }
    return true;
}

}  // namespace TestSupport
