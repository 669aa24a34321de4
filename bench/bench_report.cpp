// A full report of every set of a synthetic card database of 300 sets x 100 cards (half of them
// owned), compared with reading its inputs once: loading the card database and the scan cache.
#include "benchcommon.h"
#include "core/report/reportbuilder.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::writeSynthetic(dir.path(), 0.5))
        return 1;
    {
        Session session;
        Bench::openAndScan(session, dir.path());
        session.saveScanCache();
    }
    constexpr int Rounds = 10;

    Session session;
    session.open(dir.path());
    // The base for each round: reload the card database, then run a full scan with CacheUse::Load,
    // which reads the saved scan cache.
    const double readMs = Bench::bestMs(Rounds, [&] {
        session.loadCatalogue();
        ScanHooks hooks;
        CollectionScanner(session, hooks).ScanCollection(CacheUse::Load, ScanMode::Full);
    });
    // Computed once outside every timing and shared by all four cases, so no case pays for it.
    const QList<ReportSetEntry> entries = Report::setEntries(session.catalogue());
    std::printf("sets: %lld, cards: %d, found: %d\n", static_cast<long long>(session.catalogue().setLists.size()),
                session.catalogue().cardCount(), session.scanResults().size());
    std::printf("read database + Cards.dat (base): %9.2f ms\n", readMs);
    struct Case {
        const char *name;
        ReportKind kind;
        int style;
        bool tags;
    };
    // These cases cover both report kinds, the styles 0, 2, 3 and 4, and runs with and without
    // tags.
    const Case cases[] = {{"missing, style 0", ReportKind::Missing, 0, false},
                          {"missing, style 2, tags", ReportKind::Missing, 2, true},
                          {"owned, style 3 (sorted), tags", ReportKind::Owned, 3, true},
                          {"owned, style 4", ReportKind::Owned, 4, false}};
    for (const Case &c : cases) {
        ReportOptions o;
        o.kind = c.kind;
        o.style = c.style;
        o.tags = c.tags;
        qsizetype lines = 0;
        const double ms = Bench::bestMs(Rounds, [&] {
            // The found cards come from the session's last scan; lines keeps the line count of the
            // final round only.
            lines = Report::build(session.catalogue().setLists, session.scanResults().foundCards(), entries, o)
                        .lines.size();
        });
        // Each case is divided by the read base; for example, 5 ms against a 50 ms base prints
        // 0.100x.
        std::printf("report, %-30s %9.2f ms  = %.3fx base (%lld lines)\n", c.name, ms, ms / readMs,
                    static_cast<long long>(lines));
    }
    return 0;
}
