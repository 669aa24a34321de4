// Find over a synthetic database of 300 sets x 100 cards (30,000 cards): the time of one query
// per keystroke while queries are typed letter by letter (median and 99th percentile), against a
// plain search that upper-cases and scans every card line at each keystroke.
#include "benchcommon.h"
#include "core/catalogue/cardfinder.h"
#include "core/files/textcodec.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

constexpr double FrameMs = 1000.0 / 60;
constexpr int Rounds = 20;

// Every prefix of each query: what the field holds after each keystroke.
QStringList keystrokes()
{
    const QStringList typed{u"Сет 123 7"_s, u"syn42_17"_s, u"игра 113"_s, u"_2_"_s, u"щщщ"_s, u"SYN299_100_2"_s};
    QStringList all;
    for (const QString &query : typed) {
        for (qsizetype n = 1; n <= query.size(); ++n)
            all.append(query.left(n));
    }
    return all;
}

// The plain way: every card line upper-cased and searched for the whole text, each time.
int plainSearch(const Catalogue &catalogue, const QString &query)
{
    const QString wanted = query.toUpper().trimmed();
    int found = 0;
    for (const QStringList &set : catalogue.setLists) {
        if (set.isEmpty())
            continue;
        const bool caption = set.first().toUpper().contains(wanted);
        for (qsizetype i = 1; i < set.size(); ++i) {
            if (caption || set.at(i).section(u'=', 0, 0).toUpper().contains(wanted))
                ++found;
        }
    }
    return found;
}

struct Stats {
    double median = 0;
    double p99 = 0;
};

template<typename Work>
Stats perKeystroke(const QStringList &keys, Work &&work)
{
    QList<double> samples;
    for (int round = 0; round < Rounds; ++round) {
        for (const QString &key : keys) {
            QElapsedTimer timer;
            timer.start();
            work(key);
            samples.append(timer.nsecsElapsed() / 1e6);
        }
    }
    std::sort(samples.begin(), samples.end());
    return {samples.at(samples.size() / 2), samples.at(qMin(samples.size() - 1, qsizetype(samples.size() * 0.99)))};
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::writeSynthetic(dir.path(), 0))
        return 1;
    Session session;
    session.open(dir.path());
    session.loadCatalogue();
    const Catalogue &catalogue = session.catalogue();

    CardFinder finder;
    const double buildMs = Bench::bestMs(5, [&] { finder.build(catalogue); });
    const QStringList keys = keystrokes();
    int listed = 0;
    const Stats find = perKeystroke(keys, [&](const QString &query) { listed += int(finder.find(query).entries.size()); });
    int plainFound = 0;
    const Stats plain = perKeystroke(keys, [&](const QString &query) { plainFound += plainSearch(catalogue, query); });

    std::printf("cards indexed:                %d, keystrokes: %lld x %d rounds\n", finder.cardCount(),
                static_cast<long long>(keys.size()), Rounds);
    std::printf("build the index:              %8.3f ms\n", buildMs);
    std::printf("plain search (base), median:  %8.3f ms, p99 %8.3f ms\n", plain.median, plain.p99);
    std::printf("find, median:                 %8.3f ms, p99 %8.3f ms\n", find.median, find.p99);
    std::printf("ratio find / plain (median):  %8.2f\n", find.median / plain.median);
    std::printf("find p99 / one frame (60 Hz): %8.2f\n", find.p99 / FrameMs);
    return listed > 0 && plainFound > 0 ? 0 : 1;
}
