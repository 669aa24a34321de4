// The scan cache Cards.dat: the input is the inflated text, packed into a record container on disk
// so that ScanCache::read sees it as the program would, against a small card database of three sets.
#include "core/catalogue/catalogue.h"
#include "core/files/recordcontainer.h"
#include "core/scan/cachedfiles.h"
#include "core/scan/scancache.h"
#include "core/scan/scanresults.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace {

Pictora::Catalogue makeCatalogue()
{
    Pictora::Catalogue catalogue;
    catalogue.setLists = {
        {u"Альфа"_s, u"AL_1_0_101.JPG=1A2B3C4D"_s, u"AL_2_1_101.JPG=00000000"_s, u"AL_3_2_101.JPG=FFFFFFFF"_s},
        {u"Beta"_s, u"BE_1_0_102.JPG=12345678"_s},
        {u"Гамма=Дельта"_s},
    };
    catalogue.setItems = {{}, {u"old\rhint\rlines"_s, 2}, {}};
    return catalogue;
}

// Length, then a zlib stream: what RecordContainer::save writes, for any bytes.
QByteArray container(const uint8_t *data, size_t size)
{
    uLongf bound = compressBound(uLong(size));
    QByteArray out(4 + qsizetype(bound), Qt::Uninitialized);
    qToLittleEndian<qint32>(qint32(size), out.data());
    if (compress2(reinterpret_cast<Bytef *>(out.data() + 4), &bound, data, uLong(size), 1) != Z_OK)
        abort();
    out.resize(4 + qsizetype(bound));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Pictora;
    if (size > 1024 * 1024)
        return 0;
    static QTemporaryDir dir;
    static const QString path = dir.filePath(u"Cards.dat"_s);
    static const QString scanDir = u"/collection/Cards/"_s;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(container(data, size)) < 0)
            abort();
    }

    Catalogue catalogue = makeCatalogue();
    ScanResults results;
    QString error;
    const bool read = ScanCache::read(path, scanDir, results, catalogue, &error) == ScanCache::ReadStatus::Read;
    if (read != error.isEmpty() || catalogue.setItems.size() != catalogue.setLists.size())
        abort();
    QString pathsError;
    CachedFiles paths;
    const bool listed = ScanCache::cachedPaths(path, paths, &pathsError) == ScanCache::ReadStatus::Read;
    if (!read)
        return 0;
    if (!listed || paths.size() > results.size())
        abort();  // a cache that reads has a separator, and no more paths before it than read

    // What was read writes back to a cache that reads again.
    if (!RecordContainer::save(ScanCache::build(results, catalogue, scanDir), path))
        abort();
    Catalogue again = makeCatalogue();
    ScanResults reread;
    if (ScanCache::read(path, scanDir, reread, again, &error) != ScanCache::ReadStatus::Read
        || reread.size() != results.size())
        abort();
    return 0;
}
