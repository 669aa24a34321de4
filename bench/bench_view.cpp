// The jump from a 100-card set to a 5,000-card game view in the card grid, as a double-click does
// it (the view is built and shown on the user-interface thread): the time until the first pictures
// are painted, the longest the event loop does not answer while the pictures arrive (a timer that
// should fire every 5 ms), and the time until all are shown, against decoding the same files one
// after another on one thread. Prints the memory per shown card.
#include "benchcommon.h"
#include "core/scan/fileresolver.h"
#include "core/views/placeholders.h"
#include "core/views/viewbuilder.h"
#include "gui/cardgrid/cardgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QPaintEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// A card grid that notes when a paint first shows a decoded picture.
class ProbeGrid : public CardGrid
{
public:
    using CardGrid::CardGrid;
    const QElapsedTimer *clock = nullptr;
    qint64 firstPictureNs = -1;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        CardGrid::paintEvent(event);
        if (!clock || firstPictureNs >= 0)
            return;
        for (int i = 0; i < slotCount(); ++i) {
            if (slotLoaded(i) && slotRect(i).intersects(event->rect())) {
                firstPictureNs = clock->nsecsElapsed();
                return;
            }
        }
    }
};

// The longest gap between the ticks of a 5 ms timer while it runs.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = qMax(m_longest, m_sinceTick.nsecsElapsed());
            m_sinceTick.start();
        });
    }
    void start()
    {
        m_longest = 0;
        m_sinceTick.start();
        m_timer.start();
    }
    qint64 stop()
    {
        m_timer.stop();
        return qMax(m_longest, m_sinceTick.nsecsElapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

void waitForLoading(CardGrid &grid)
{
    if (!grid.isLoading())
        return;
    QEventLoop loop;
    QObject::connect(&grid, &CardGrid::loadingFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Demo::Options options;
    options.sets = 50;
    options.cardsPerSet = 100;
    options.ownedShare = 1.0;
    options.games = 1;
    options.lettered = false;
    if (!Bench::writeDemo(dir.path(), options))
        return 1;
    Session session;
    Bench::openAndScan(session, dir.path());
    FileResolver resolver;
    const QString gameId = u"100"_s;
    const QString setCaption = session.catalogue().setCaption(0);
    const ViewContent view = ViewBuilder(session, resolver).gameView(gameId);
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
    const double baselineMs = Bench::bestMs(3, decodeAll);
    // Part of the switch, on the user-interface thread.
    const double buildMs = Bench::bestMs(5, [&] { ViewBuilder(session, resolver).gameView(gameId); });

    QScrollArea area;
    area.resize(1000, 700);
    Placeholders placeholders;
    ProbeGrid grid(&area, &placeholders);
    area.show();
    grid.setRelayoutOnResize(true);
    StallMeter stalls;
    QElapsedTimer clock;
    qint64 bestFirst = std::numeric_limits<qint64>::max();
    qint64 bestStall = std::numeric_limits<qint64>::max();
    qint64 bestAll = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 5; ++round) {
        grid.clock = nullptr;
        grid.setView(ViewBuilder(session, resolver).setView(setCaption));
        waitForLoading(grid);
        QCoreApplication::processEvents();
        grid.firstPictureNs = -1;
        grid.clock = &clock;
        stalls.start();
        clock.start();
        // What the double-click does: build the view and show it.
        grid.setView(ViewBuilder(session, resolver).gameView(gameId));
        waitForLoading(grid);
        const qint64 all = clock.nsecsElapsed();
        const qint64 stall = stalls.stop();
        // The first picture may reach the screen only with the paint after the last one.
        QCoreApplication::processEvents();
        bestFirst = qMin(bestFirst, grid.firstPictureNs < 0 ? clock.nsecsElapsed() : grid.firstPictureNs);
        bestStall = qMin(bestStall, stall);
        bestAll = qMin(bestAll, all);
    }
    std::printf("loaded: %d of %d\n", grid.loadedCount(), grid.slotCount());
    std::printf("decode one after another, 1 thread (base): %8.1f ms\n", baselineMs);
    std::printf("game view built (user-interface thread):   %8.1f ms\n", buildMs);
    std::printf("first pictures painted after the switch:   %8.1f ms\n", bestFirst / 1e6);
    std::printf("longest event-loop stall while loading:    %8.1f ms\n", bestStall / 1e6);
    std::printf("all pictures shown:                        %8.1f ms  = %.2fx base\n", bestAll / 1e6,
                bestAll / 1e6 / baselineMs);
    std::printf("memory per shown card at 100%%:             %8.1f KB\n",
                grid.pictureBytes() / 1024.0 / qMax(1, grid.loadedCount()));
    return 0;
}
