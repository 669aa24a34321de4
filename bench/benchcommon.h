// What every benchmark does around its measurements: write the synthetic data, scan it, and time
// a piece of work as the best of several rounds.
#pragma once

#include "core/scan/scanner.h"
#include "core/session/session.h"
#include "demo/demodata.h"

#include <QElapsedTimer>
#include <cstdio>
#include <limits>

namespace Pictora::Bench {

// The best of `rounds` runs, in milliseconds: the one least disturbed by the rest of the machine.
template<typename Work>
double bestMs(int rounds, Work &&work)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = qMin(best, timer.nsecsElapsed());
    }
    return best / 1e6;
}

// Writes the synthetic data into dir; on failure prints why and returns false.
inline bool writeDemo(const QString &dir, const Demo::Options &options)
{
    QString error;
    if (Demo::write(dir, options, &error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

// Writes the benchmarks' synthetic data into dir, saying so: 300 sets of 100 cards with plain
// pictures, and a collection folder with the given share of the cards (none: no folder).
inline bool writeSynthetic(const QString &dir, double ownedShare)
{
    Demo::Options options;
    options.sets = 300;
    options.cardsPerSet = 100;
    options.lettered = false;
    options.ownedShare = ownedShare;
    options.writeCollection = ownedShare > 0;
    std::printf("Writing a synthetic database of %d sets x %d cards%s to %s...\n", options.sets,
                options.cardsPerSet, options.writeCollection ? " and its collection" : "", qPrintable(dir));
    return writeDemo(dir, options);
}

// Opens the session on dir, loads its card database and scans the whole collection folder.
inline void openAndScan(Session &session, const QString &dir)
{
    session.open(dir);
    session.loadCatalogue();
    ScanHooks hooks;
    CollectionScanner(session, hooks).ScanCollection(CacheUse::Ignore, ScanMode::Full);
}

}  // namespace Pictora::Bench
