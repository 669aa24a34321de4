// Builds a game view of 2,000 owned cards at 100% in the card grid and compares the time with
// decoding the same files one after another on one thread; prints the memory per shown card.
#include "benchcommon.h"
#include "core/scan/fileresolver.h"
#include "core/views/placeholders.h"
#include "core/views/viewbuilder.h"
#include "gui/cardgrid/cardgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QScrollArea>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Demo::Options options;
    options.sets = 20;
    options.cardsPerSet = 100;
    options.ownedShare = 1.0;
    options.games = 1;
    options.lettered = false;
    if (!Bench::writeDemo(dir.path(), options))
        return 1;
    Session session;
    Bench::openAndScan(session, dir.path());
    FileResolver resolver;
    const ViewContent view = ViewBuilder(session, resolver).gameView(u"100"_s);
    std::printf("cards in the game view: %lld, cores: %d\n", static_cast<long long>(view.cards.size()),
                QThread::idealThreadCount());

    // Warm the page cache, then the baseline.
    QStringList files;
    for (const CardSlot &slot : view.cards)
        files.append(slot.file);
    auto decodeAll = [&] {
        for (const QString &file : files) {
            QImageReader reader(file);
            reader.read();
        }
    };
    decodeAll();
    const double baselineMs = Bench::bestMs(5, decodeAll);

    QScrollArea area;
    area.resize(1000, 700);
    Placeholders placeholders;
    CardGrid grid(&area, &placeholders);
    area.show();
    // Timed by hand: the repaint after each round is not part of it.
    QElapsedTimer timer;
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 5; ++i) {
        QEventLoop loop;
        QObject::connect(&grid, &CardGrid::loadingFinished, &loop, &QEventLoop::quit);
        timer.start();
        grid.setView(view);
        loop.exec();
        best = qMin(best, timer.nsecsElapsed());
        grid.repaint();
    }
    std::printf("loaded: %d of %d\n", grid.loadedCount(), grid.slotCount());
    std::printf("decode one after another, 1 thread (base): %8.1f ms\n", baselineMs);
    std::printf("game view built and filled:                %8.1f ms  = %.2fx base\n", best / 1e6,
                best / 1e6 / baselineMs);
    std::printf("memory per shown card at 100%%:             %8.1f KB\n",
                grid.pictureBytes() / 1024.0 / qMax(1, grid.loadedCount()));
    return 0;
}
