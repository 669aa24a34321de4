// An exchange against a partner's report of 10,000 lines on a synthetic catalogue of 30,000 cards
// (half of them owned), against the floor of reading the same inputs once: the report file
// decoded into lines, every card line of the catalogue and every found path looked at; and the
// walk done once with the linear searches of a plain list, for scale.
//   bench_exchange
#include "benchcommon.h"
#include "core/catalogue/catalogue.h"
#include "core/exchange/exchange.h"
#include "core/exchange/runtimerandom.h"
#include "core/files/textcodec.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

constexpr int Rounds = 5;
constexpr int ReportLines = 10000;

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Bench::writeSynthetic(dir.path(), 0))
        return 1;
    Session session;
    session.open(dir.path());
    if (session.loadCatalogue().status != Session::CatalogueResult::Loaded) {
        std::fprintf(stderr, "the database did not load\n");
        return 1;
    }
    const Catalogue &catalogue = session.catalogue();

    // Every other card is owned; the partner's report lists every third card of the catalogue,
    // with its set titles, in style 2.
    QStringList found;
    QStringList report{u"-=- Список всех недостающих карт -=-"_s, u"-"_s};
    int listed = 0;
    int card = 0;
    for (const QStringList &set : catalogue.setLists) {
        report.append(QString());
        report.append(set.constFirst() + u':');
        for (qsizetype k = 1; k < set.size(); ++k, ++card) {
            const QString name = Text::nameOf(set.at(k));
            if (card % 2 == 0)
                found.append(u"/home/user/Cards/"_s + name);
            if (card % 3 == 0 && listed < ReportLines) {
                report.append(u"#%1 - %2"_s.arg(k, 2, 10, QChar(u'0')).arg(Exchange::writtenName(name)));
                ++listed;
            }
        }
    }
    const QString reportPath = dir.filePath(u"partner.txt"_s);
    QString error;
    if (!Text::writeLines(reportPath, report, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QStringList entries = Exchange::setEntries(catalogue);

    qsizetype touched = 0;
    const double floorMs = Bench::bestMs(Rounds, [&] {
        const QStringList lines = Text::readLines(reportPath);
        touched = lines.size();
        for (const QStringList &set : catalogue.setLists) {
            for (qsizetype k = 1; k < set.size(); ++k)
                touched += Text::nameOf(set.at(k)).size();
        }
        for (const QString &path : found)
            touched += path.mid(path.lastIndexOf(u'/') + 1).size();
    });
    ExchangeResult result;
    const double exchangeMs = Bench::bestMs(Rounds, [&] {
        RunTimeRandom random;
        result = Exchange::run(Text::readLines(reportPath), catalogue, found, entries, random);
    });

    // The same walk with linear searches of the partner's list and the found names, once.
    qsizetype linearGive = 0;
    const double linearMs = Bench::bestMs(1, [&] {
        const QStringList partnerLines = Text::readLines(reportPath);
        QStringList partner;
        for (const QString &line : partnerLines) {
            const QString name = Exchange::cardNameOf(line);
            if (!name.isEmpty())
                partner.append(name);
        }
        QStringList foundNames;
        for (const QString &path : found)
            foundNames.append(path.mid(path.lastIndexOf(u'/') + 1));
        for (const QStringList &set : catalogue.setLists) {
            for (qsizetype k = 1; k < set.size(); ++k) {
                const QString name = Text::nameOf(set.at(k));
                const qsizetype has = foundNames.indexOf(name);
                if (has >= 0)
                    foundNames.removeAt(has);
                if (has >= 0 && partner.contains(name))
                    ++linearGive;
            }
        }
    });

    std::printf("catalogue cards: %d, found cards: %lld, report lines: %lld (%d card names)\n", catalogue.cardCount(),
                static_cast<long long>(found.size()), static_cast<long long>(report.size()), listed);
    std::printf("cards to give: %lld, exchange list: %lld names  (%lld touched)\n",
                static_cast<long long>(result.toGive.size()), static_cast<long long>(result.exchangeList.size() - 3),
                static_cast<long long>(touched));
    std::printf("floor (read the inputs once):           %9.2f ms\n", floorMs);
    std::printf("exchange (read the report, match, draw):%9.2f ms  = %.2fx floor\n", exchangeMs, exchangeMs / floorMs);
    std::printf("the walk alone by linear searches:      %9.2f ms  = %.2fx floor (%lld to give)\n", linearMs,
                linearMs / floorMs, static_cast<long long>(linearGive));
    return 0;
}
