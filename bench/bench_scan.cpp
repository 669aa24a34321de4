// The collection scan on a synthetic collection of 30,000 card files (page cache warm), each job
// against its own floor measured in the same run:
// - full scan: reading every file on two threads (and rhash --crc32 -r when installed);
// - rescan of new cards only (in process and through pictora-cli): listing the folders,
//   inflating Cards.dat and hashing its paths;
// - start-up from Cards.dat: inflating it, splitting the text into lines and hashing them;
// and the peak memory of a full scan of 300,000 small card files, per card (a child process
// scans, so that writing the files does not count).
//   bench_scan [DIR]          (DIR keeps the generated collection between runs)
//   bench_scan --memory DIR   (the child: scans DIR and prints its memory figures)
#include "benchcommon.h"
#include "core/files/filecrc.h"
#include "core/files/textcodec.h"
#include "core/files/ziparchive.h"
#include "core/scan/folderlisting.h"

#include <QCoreApplication>
#include <QDir>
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

// A figure of /proc/self/status in kilobytes (VmRSS, VmHWM), -1 when there is none.
qint64 statusKb(const char *key)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A card database of sets x cards and a small file for every card (its own bytes, so its own
// checksum), written directly: JPEG pictures for 300,000 cards would take long to draw.
bool writeSmallCollection(const QString &dir, int sets, int cards)
{
    QDir().mkpath(dir + u"/Cards"_s);
    ZipWriter zip;
    if (!zip.create(dir + u"/Pictora.zip"_s))
        return false;
    zip.setComment(u"1"_s);
    QStringList setLines{u"1 Группа"_s};
    for (int s = 0; s < sets; ++s) {
        const QString key = u"M%1"_s.arg(s);
        const QString folder = dir + u"/Cards/Сет "_s + QString::number(s) + u'/';
        QDir().mkpath(folder);
        QStringList lines;
        for (int n = 1; n <= cards; ++n) {
            const QString name = u"M%1_%2_%3_100.JPG"_s.arg(s).arg(n).arg(n % 20 == 0 ? 2 : n % 5 == 0 ? 1 : 0);
            const QByteArray bytes = "card " + name.toLatin1();
            QFile file(folder + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return false;
            lines.append(name + u'=' + CrcText(quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()),
                                                              uInt(bytes.size())))));
        }
        setLines.append(key + u"=Сет "_s + QString::number(s));
        zip.add(key + u".txt"_s, Text::encode(Text::joinLines(lines)));
    }
    setLines.append(u"END"_s);
    zip.add(u"!!!Sets!!!.txt"_s, Text::encode(Text::joinLines(setLines)));
    zip.add(u"!!!GameList!!!.txt"_s, Text::encode(Text::joinLines({u"100=Игра"_s})));
    if (!zip.commit())
        return false;
    return Text::writeLines(dir + u"/Pictora.ini"_s, {u"[Setup]"_s, u"ScanDir=Cards\\"_s, u"SaveLog=0"_s});
}

// The child: memory before the scan (the catalogue loaded) and at the scan's peak.
int memoryChild(const QString &dir)
{
    Session session;
    session.open(dir);
    session.settings().SaveLog = false;
    if (session.loadCatalogue().status != Session::CatalogueResult::Loaded)
        return 1;
    const qint64 before = statusKb("VmRSS:");
    ScanHooks hooks;
    CollectionScanner(session, hooks).ScanCollection(CacheUse::Ignore, ScanMode::Full);
    std::printf("%lld %lld %d\n", static_cast<long long>(before), static_cast<long long>(statusKb("VmHWM:")),
                session.scanResults().size());
    return 0;
}

// Writes (or reuses) a collection of cards small files under dir and scans it in a child.
void measureMemory(const QString &dir, int sets, int cards)
{
    if (!QFile::exists(dir + u"/Pictora.zip"_s)) {
        std::printf("Writing %d small card files to %s...\n", sets * cards, qPrintable(dir));
        if (!writeSmallCollection(dir, sets, cards)) {
            std::fprintf(stderr, "could not write the collection\n");
            return;
        }
    }
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {u"--memory"_s, dir});
    child.waitForFinished(-1);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || figures.size() != 3) {
        std::fprintf(stderr, "the memory scan failed\n");
        return;
    }
    const double before = figures.at(0).toDouble();
    const double peak = figures.at(1).toDouble();
    const int accepted = figures.at(2).toInt();
    std::printf("peak memory of a full scan of %d cards: %.0f MB over the loaded catalogue (%.0f MB), "
                "%.2f KB/card (whole process %.2f KB/card)\n",
                accepted, (peak - before) / 1024, before / 1024, (peak - before) / qMax(1, accepted),
                peak / qMax(1, accepted));
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--memory") == 0)
        return memoryChild(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir temporary;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    if (!QFile::exists(dir + u"/Pictora.zip"_s)) {
        if (!Bench::writeSynthetic(dir, 1.0))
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

    QTemporaryDir memoryTemporary;
    const QString memoryDir = argc > 1 ? dir + u"/../memory300k"_s : memoryTemporary.path();
    measureMemory(QDir::cleanPath(memoryDir), 3000, 100);
    return sink == 0 ? 1 : 0;
}
