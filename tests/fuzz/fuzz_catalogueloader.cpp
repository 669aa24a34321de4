// The card database Pictora.zip from arbitrary bytes. The loader opens archives by path, so the
// input goes to a file first.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/catalogueloader.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Pictora;
    // The folder and path are static, so every input overwrites the same file and no new folder is
    // made per run.
    static QTemporaryDir dir;
    static const QString path = dir.filePath(u"Pictora.zip"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            abort();
    }

    Catalogue catalogue;
    CatalogueLoader loader;
    const bool loaded = loader.load(path, catalogue);
    // A load that succeeds must leave no error text, and one that fails must give some.
    if (loaded != loader.errorString().isEmpty())
        abort();
    // The per-set lists stay parallel even when the load stops half-way.
    if (catalogue.setItems.size() != catalogue.setLists.size())
        abort();
    if (loaded) {
        // The group and feed lists must be parallel only after a full load.
        if (catalogue.groupLinks.size() != catalogue.groups.size()
            || catalogue.groupClasses.size() != catalogue.groups.size()
            || catalogue.rssCaptions.size() != catalogue.rssChannels.size())
            abort();
        for (const CatalogueGroup &group : std::as_const(catalogue.groups)) {
            if (group.iconIndex >= catalogue.groupIcons.size())
                abort();
            for (int set : group.setIndexes) {
                if (set < 0 || set >= catalogue.setLists.size() || catalogue.setLists.at(set).isEmpty())
                    abort();
            }
        }
        // Called only so that counting runs over whatever was loaded; its result is not checked.
        catalogue.cardCount();
    }
    // The version read on its own from the archive must match what the full load stored, but only
    // when the load succeeded.
    if (CatalogueLoader::readDatabaseVersion(path) != catalogue.databaseVersion && loaded)
        abort();
    return 0;
}
