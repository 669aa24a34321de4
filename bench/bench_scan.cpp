// The collection scan on a synthetic collection of 30,000 card files (page cache warm), each job
// against its own floor measured in the same run:
// - full scan: reading every file on two threads (and rhash --crc32 -r when installed);
// - rescan of new cards only (in process and through pictora-cli): listing the folders,
//   inflating Cards.dat and hashing its paths;
// - start-up from Cards.dat: inflating it, splitting the text into lines and hashing them.
//   bench_scan [DIR]   (DIR keeps the generated collection between runs)
#include "benchcommon.h"
#include "core/files/textcodec.h"
#include "core/scan/folderlisting.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtEndian>
#include <QtConcurrent>
#include <cstdio>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

constexpr int Rounds = 5;

QStringList cardFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, {u"*.JPG"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// Every folder under root, listed one at a time as the walk lists them; the number of files.
qsizetype listAll(const QByteArray &root)
{
    qsizetype files = 0;
    QList<QByteArray> folders{root};
    while (!folders.isEmpty()) {
        const QByteArray folder = folders.takeLast();
        const FolderListing listing = listFolder(folder, ".jpg"_L1);
        files += listing.files.size();
        for (const QByteArray &sub : listing.folders)
            folders.append(folder + sub + '/');
    }
    return files;
}

// The bare inflate of a record container's text.
QByteArray inflateContainer(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const qint32 length = qFromLittleEndian<qint32>(bytes.constData());
    QByteArray text(length, Qt::Uninitialized);
    uLongf size = uLongf(length);
    uncompress(reinterpret_cast<Bytef *>(text.data()), &size, reinterpret_cast<const Bytef *>(bytes.constData() + 4),
               uLong(bytes.size() - 4));
    return text;
}

// Hashes every CR LF line of the text; the sum keeps the work from being optimised away.
size_t hashLines(QStringView text)
{
    size_t sum = 0;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(u'\r'); end >= 0; end = text.indexOf(u'\r', start)) {
        sum += qHash(text.mid(start, end - start));
        start = end + 2;
    }
    return sum;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    if (!QFile::exists(dir + u"/Pictora.zip"_s)) {
        std::printf("Writing a synthetic collection of 300 sets x 100 cards to %s...\n", qPrintable(dir));
        Demo::Options options;
        options.sets = 300;
        options.cardsPerSet = 100;
        options.ownedShare = 1.0;
        options.lettered = false;
        if (!Bench::writeDemo(dir, options))
            return 1;
    }
    QFile::remove(dir + u"/Cards.dat"_s);
    const QStringList files = cardFiles(dir + u"/Cards"_s);
    std::printf("card files: %lld, cores: %d\n", static_cast<long long>(files.size()), QThread::idealThreadCount());

    // Warm the page cache, then the floor: open, read and close every file on two threads.
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    auto readAll = [&] {
        QtConcurrent::blockingMap(&pool, files, [](const QString &path) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                char buffer[64 * 1024];
                while (file.read(buffer, sizeof buffer) > 0) { }
            }
        });
    };
    readAll();
    const double floorMs = Bench::bestMs(Rounds, readAll);

    double rhashMs = -1;
    const QString rhash = QStandardPaths::findExecutable(u"rhash"_s);
    if (!rhash.isEmpty()) {
        rhashMs = Bench::bestMs(Rounds, [&] {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            process.start(rhash, {u"--crc32"_s, u"-r"_s, dir + u"/Cards"_s});
            process.waitForFinished(-1);
        });
    }

    Session session;
    session.open(dir);
    session.settings().SaveLog = false;
    if (session.loadCatalogue().status != Session::CatalogueResult::Loaded) {
        std::fprintf(stderr, "the database did not load\n");
        return 1;
    }
    ScanHooks hooks;
    CollectionScanner scanner(session, hooks);
    int accepted = 0;
    const double fullMs = Bench::bestMs(Rounds, [&] {
        scanner.ScanCollection(CacheUse::Ignore, ScanMode::Full);
        accepted = session.scanResults().size();
    });
    session.saveScanCache();
    const QString cachePath = dir + u"/Cards.dat"_s;
    const QByteArray encodedRoot = QFile::encodeName(session.settings().ScanDir);
    size_t sink = 0;
    const double listMs = Bench::bestMs(Rounds, [&] { sink += listAll(encodedRoot); });
    const double inflateMs = Bench::bestMs(Rounds, [&] { sink += inflateContainer(cachePath).size(); });
    const QByteArray cacheText = inflateContainer(cachePath);
    const QString cacheLines = QString::fromLatin1(cacheText);
    const double hashMs = Bench::bestMs(Rounds, [&] { sink += hashLines(cacheLines); });
    const double splitMs = Bench::bestMs(Rounds, [&] {
        const QStringList lines = Text::splitLines(Text::decode(inflateContainer(cachePath)));
        sink += lines.size();
    });
    const double newOnlyFloorMs = listMs + inflateMs + hashMs;
    const double startFloorMs = splitMs + hashMs;

    const double newOnlyMs
        = Bench::bestMs(Rounds, [&] { scanner.ScanCollection(CacheUse::Ignore, ScanMode::NewOnly); });
    const double cacheMs = Bench::bestMs(Rounds, [&] { scanner.ScanCollection(CacheUse::Load, ScanMode::Full); });

    // Through the command-line tool: its fixed cost (the catalogue) and the write of Cards.dat.
    const QString cli = QCoreApplication::applicationDirPath() + u"/pictora-cli"_s;
    double cliMs = -1;
    if (QFile::exists(cli)) {
        cliMs = Bench::bestMs(Rounds, [&] {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(QProcess::nullDevice());
            process.start(cli, {u"--dir"_s, dir, u"scan"_s, u"--new-only"_s, u"--rename"_s, u"no"_s});
            process.waitForFinished(-1);
        });
    }

    std::printf("accepted cards:                         %d\n", accepted);
    std::printf("floor (read every file, 2 threads):     %9.1f ms\n", floorMs);
    if (rhashMs >= 0)
        std::printf("rhash --crc32 -r:                       %9.1f ms\n", rhashMs);
    else
        std::printf("rhash --crc32 -r:                       (rhash not installed)\n");
    std::printf("full scan:                              %9.1f ms  = %.2fx floor", fullMs, fullMs / floorMs);
    if (rhashMs >= 0)
        std::printf(", %.2fx rhash", fullMs / rhashMs);
    std::printf("\n");
    std::printf("floor of the rescan (list %.1f + inflate %.1f + hash %.1f): %.1f ms\n", listMs, inflateMs, hashMs,
                newOnlyFloorMs);
    std::printf("rescan of new cards only, nothing new:  %9.1f ms  = %.3fx full scan, %.2fx its floor\n", newOnlyMs,
                newOnlyMs / fullMs, newOnlyMs / newOnlyFloorMs);
    if (cliMs >= 0)
        std::printf("the same through pictora-cli:           %9.1f ms  = %.3fx full scan, %.2fx its floor\n", cliMs,
                    cliMs / fullMs, cliMs / newOnlyFloorMs);
    std::printf("floor of the start-up (inflate and split %.1f + hash %.1f): %.1f ms\n", splitMs, hashMs, startFloorMs);
    std::printf("start-up from Cards.dat:                %9.1f ms  = %.3fx full scan, %.2fx its floor\n", cacheMs,
                cacheMs / fullMs, cacheMs / startFloorMs);
    return sink == 0 ? 1 : 0;
}
