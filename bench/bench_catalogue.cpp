// Loads a synthetic card database of 300 sets x 100 cards and compares the time with simply
// inflating every member of the same archive.
#include "benchcommon.h"
#include "core/catalogue/catalogueloader.h"
#include "core/files/ziparchive.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

// The second argument of writeSynthetic is 0 here, where the report bench passes 0.5 for a
// half-owned collection; a failed write exits with 1 before anything is timed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!Pictora::Bench::writeSynthetic(dir.path(), 0))
        return 1;
    const QString path = dir.filePath(u"Pictora.zip"_s);
    constexpr int Rounds = 20;

    qint64 bytes = 0;
    const double inflateMs = Pictora::Bench::bestMs(Rounds, [&] {
        Pictora::ZipReader zip;
        zip.open(path);
        // Reset inside the round, so after bestMs it holds one round's total rather than the sum
        // over every round.
        bytes = 0;
        for (int i = 0; i < zip.count(); ++i)
            bytes += zip.read(i).value_or(QByteArray()).size();
    });
    int cards = 0;
    const double loadMs = Pictora::Bench::bestMs(Rounds, [&] {
        // A new catalogue and loader each round, so every round loads from scratch instead of into
        // an already filled catalogue.
        Pictora::Catalogue catalogue;
        Pictora::CatalogueLoader loader;
        // A failed load only prints the error; that round is still timed, and cards keeps whatever
        // count the catalogue ends with.
        if (!loader.load(path, catalogue))
            std::fprintf(stderr, "%s\n", loader.errorString().toUtf8().constData());
        cards = catalogue.cardCount();
    });
    std::printf("cards loaded:                 %d (%lld bytes inflated)\n", cards, static_cast<long long>(bytes));
    std::printf("inflate every member (base):  %8.2f ms\n", inflateMs);
    std::printf("load catalogue:               %8.2f ms\n", loadMs);
    // A value above 1 means loading costs more than inflating alone; for example, 30 ms over 12 ms
    // prints 2.50.
    std::printf("ratio load / inflate:         %8.2f\n", loadMs / inflateMs);
    return 0;
}
