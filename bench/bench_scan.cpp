// The collection scan on a synthetic collection of 30,000 card files (page cache warm), against
// two baselines over the same files: reading every file on two threads, and rhash --crc32 -r.
//   bench_scan [DIR]   (DIR keeps the generated collection between runs)
#include "benchcommon.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent>
#include <cstdio>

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
    const double newOnlyMs
        = Bench::bestMs(Rounds, [&] { scanner.ScanCollection(CacheUse::Ignore, ScanMode::NewOnly); });
    const double cacheMs = Bench::bestMs(Rounds, [&] { scanner.ScanCollection(CacheUse::Load, ScanMode::Full); });

    std::printf("accepted cards:                         %d\n", accepted);
    std::printf("floor (read every file, 2 threads):     %9.1f ms\n", floorMs);
    if (rhashMs >= 0)
        std::printf("rhash --crc32 -r:                       %9.1f ms\n", rhashMs);
    else
        std::printf("rhash --crc32 -r:                       (rhash not installed)\n");
    std::printf("full scan:                              %9.1f ms  = %.2fx floor", fullMs, fullMs / floorMs);
    if (rhashMs >= 0)
        std::printf(", %.2fx rhash", fullMs / rhashMs);
    std::printf("\nrescan of new cards only, nothing new:  %9.1f ms  = %.3fx full scan\n", newOnlyMs,
                newOnlyMs / fullMs);
    std::printf("start-up from Cards.dat:                %9.1f ms  = %.3fx full scan\n", cacheMs, cacheMs / fullMs);
    return 0;
}
