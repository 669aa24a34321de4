// Loads a synthetic card database of 300 sets x 100 cards and compares the time with simply
// inflating every member of the same archive.
#include "core/catalogue/catalogueloader.h"
#include "core/files/ziparchive.h"
#include "demo/demodata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Pictora::Demo::Options options;
    options.sets = 300;
    options.cardsPerSet = 100;
    options.lettered = false;
    options.writeCollection = false;
    QString error;
    std::printf("Writing a synthetic database of %d sets x %d cards...\n", options.sets, options.cardsPerSet);
    if (!Pictora::Demo::write(dir.path(), options, &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    const QString path = dir.filePath(u"Pictora.zip"_s);
    constexpr int Rounds = 20;

    auto best = [](auto &&work) {
        qint64 bestNs = std::numeric_limits<qint64>::max();
        for (int i = 0; i < Rounds; ++i) {
            QElapsedTimer timer;
            timer.start();
            work();
            bestNs = qMin(bestNs, timer.nsecsElapsed());
        }
        return bestNs;
    };

    qint64 bytes = 0;
    const qint64 inflateNs = best([&] {
        Pictora::ZipReader zip;
        zip.open(path);
        bytes = 0;
        for (int i = 0; i < zip.count(); ++i)
            bytes += zip.read(i).value_or(QByteArray()).size();
    });
    int cards = 0;
    const qint64 loadNs = best([&] {
        Pictora::Catalogue catalogue;
        Pictora::CatalogueLoader loader;
        if (!loader.load(path, catalogue))
            std::fprintf(stderr, "%s\n", loader.errorString().toUtf8().constData());
        cards = catalogue.cardCount();
    });
    std::printf("cards loaded:                 %d (%lld bytes inflated)\n", cards, static_cast<long long>(bytes));
    std::printf("inflate every member (base):  %8.2f ms\n", inflateNs / 1e6);
    std::printf("load catalogue:               %8.2f ms\n", loadNs / 1e6);
    std::printf("ratio load / inflate:         %8.2f\n", double(loadNs) / double(inflateNs));
    return 0;
}
