// The rescan that follows the watched collection folder, after 1,000 new card files came into a
// synthetic collection of 30,000 (page cache warm), against the rescan of new cards only that the
// user would start, measured in the same run on the same files. Both checksum the 1,000 new
// files; the watch's rescan walks the 100 changed folders alone.
//   bench_watch [DIR]   (DIR keeps the generated collection between runs)
#include "benchcommon.h"
#include "core/scan/folderwalk.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

constexpr int Rounds = 5;
constexpr int NewFiles = 1000;

struct Moved {
    QString inCollection;
    QString aside;
};

// Moves the files in (true) or out of the collection.
void moveAll(const QList<Moved> &files, bool in)
{
    for (const Moved &file : files) {
        if (!(in ? QFile::rename(file.aside, file.inCollection) : QFile::rename(file.inCollection, file.aside)))
            std::fprintf(stderr, "could not move %s\n", qPrintable(file.inCollection));
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    if (!QFile::exists(dir + u"/Pictora.zip"_s)) {
        if (!Bench::writeSynthetic(dir, 1.0))
            return 1;
    }
    QFile::remove(dir + u"/Cards.dat"_s);
    const QString root = dir + u"/Cards/"_s;
    const QString asideDir = dir + u"/Aside/"_s;
    QDir().mkpath(asideDir);

    // Ten files of each of 100 folders are the new ones: taken out before the first scan.
    QStringList all;
    for (QDirIterator it(root, {u"*.JPG"_s}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        all.append(it.next());
    all.sort();
    QHash<QString, QStringList> byFolder;
    QStringList folderOrder;
    for (const QString &file : std::as_const(all)) {
        const QString folder = QFileInfo(file).path() + u'/';
        if (!byFolder.contains(folder))
            folderOrder.append(folder);
        byFolder[folder].append(file);
    }
    QList<Moved> moved;
    QStringList changed;
    for (const QString &folder : std::as_const(folderOrder)) {
        if (!folder.startsWith(root) || folder == root || byFolder.value(folder).size() < 10)
            continue;
        changed.append(folder.mid(root.size()));
        for (const QString &file : byFolder.value(folder).mid(0, 10))
            moved.append({file, asideDir + QString::number(moved.size())});
        if (moved.size() == NewFiles)
            break;
    }
    if (moved.size() != NewFiles) {
        std::fprintf(stderr, "the collection has too few folders of ten cards\n");
        return 1;
    }
    moveAll(moved, false);

    Session session;
    session.open(dir);
    session.settings().SaveLog = false;
    if (session.loadCatalogue().status != Session::CatalogueResult::Loaded) {
        std::fprintf(stderr, "the database did not load\n");
        return 1;
    }
    session.setKeepsWalk(true);
    ScanHooks hooks;
    CollectionScanner scanner(session, hooks);
    scanner.ScanCollection(CacheUse::Ignore, ScanMode::Full);
    session.saveScanCache();
    const int before = session.scanResults().size();

    // Each round starts from the collection without the new files, as the last scan saw it.
    int afterWatch = 0;
    double watchMs = 1e300;
    double manualMs = 1e300;
    for (int round = 0; round < Rounds; ++round) {
        moveAll(moved, true);
        watchMs = qMin(watchMs, Bench::bestMs(1, [&] { scanner.rescanChanged(changed); }));
        afterWatch = session.scanResults().size();
        moveAll(moved, false);
        scanner.rescanChanged(changed);

        moveAll(moved, true);
        manualMs = qMin(manualMs, Bench::bestMs(1, [&] { scanner.ScanCollection(CacheUse::Ignore, ScanMode::NewOnly); }));
        if (session.scanResults().size() != afterWatch)
            std::fprintf(stderr, "the two rescans found different cards: %d, %d\n", afterWatch,
                         session.scanResults().size());
        moveAll(moved, false);
        scanner.ScanCollection(CacheUse::Ignore, ScanMode::NewOnly);
    }
    moveAll(moved, true);

    std::printf("cards before: %d, after the new files: %d, changed folders: %lld\n", before, afterWatch,
                static_cast<long long>(changed.size()));
    std::printf("rescan of new cards only (the command): %9.1f ms\n", manualMs);
    std::printf("the watch's rescan of the changed folders: %6.1f ms  = %.2fx the command\n", watchMs,
                watchMs / manualMs);
    return afterWatch == before + NewFiles ? 0 : 1;
}
