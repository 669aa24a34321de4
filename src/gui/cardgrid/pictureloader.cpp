#include "gui/cardgrid/pictureloader.h"

#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <deque>

namespace Pictora {

// One view's load, shared by its workers and the user-interface thread.
struct PictureLoader::Load {
    QMutex mutex;
    std::deque<Job> pending;
    QList<Picture> decoded;
    int workersLeft = 0;
    std::atomic<bool> cancelled = false;
};

PictureLoader::PictureLoader(QObject *parent) : QObject(parent), m_threadCount(qMax(1, QThread::idealThreadCount()))
{
    // A timer, not a queued call per picture: a stream of posted events would keep the window's
    // timers from firing until the last picture is in.
    m_delivery.setInterval(DeliveryMs);
    // A pool of our own: Qt's painting and image conversions share the global pool's threads and
    // would wait for the whole view to be decoded.
    m_pool.setMaxThreadCount(m_threadCount);
    connect(&m_delivery, &QTimer::timeout, this, &PictureLoader::deliver);
}

PictureLoader::~PictureLoader()
{
    cancel();
    m_pool.waitForDone();
}

void PictureLoader::setThreadCount(int count)
{
    m_threadCount = qMax(1, count);
    m_pool.setMaxThreadCount(m_threadCount);
}

void PictureLoader::cancel()
{
    if (m_load)
        m_load->cancelled = true;
    m_load.reset();
    m_delivery.stop();
}

void PictureLoader::start(QList<Job> jobs)
{
    cancel();
    auto load = std::make_shared<Load>();
    load->pending.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
    load->workersLeft = qMin(m_threadCount, int(jobs.size()));
    m_load = load;
    m_workersWaiting = true;
    if (!m_held)
        startWorkers();
    m_delivery.start();
}

void PictureLoader::startWorkers()
{
    if (!m_load || !m_workersWaiting)
        return;
    m_workersWaiting = false;
    const std::shared_ptr<Load> load = m_load;
    // Read before the first worker runs: the workers count themselves down.
    const int workers = load->workersLeft;
    for (int i = 0; i < workers; ++i)
        m_pool.start([load] { work(*load); });
}

void PictureLoader::setHeld(bool held)
{
    m_held = held;
    if (!held)
        startWorkers();
}

void PictureLoader::prefer(const QList<int> &ids)
{
    if (!m_load || ids.isEmpty())
        return;
    QHash<int, int> rank;
    rank.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        rank.insert(ids.at(i), i);
    QMutexLocker lock(&m_load->mutex);
    std::stable_partition(m_load->pending.begin(), m_load->pending.end(),
                          [&rank](const Job &job) { return rank.contains(job.id); });
    auto preferredEnd = std::find_if(m_load->pending.begin(), m_load->pending.end(),
                                     [&rank](const Job &job) { return !rank.contains(job.id); });
    std::stable_sort(m_load->pending.begin(), preferredEnd,
                     [&rank](const Job &a, const Job &b) { return rank.value(a.id) < rank.value(b.id); });
}

void PictureLoader::work(Load &load)
{
    for (;;) {
        Job job;
        {
            QMutexLocker lock(&load.mutex);
            if (load.cancelled || load.pending.empty())
                break;
            job = std::move(load.pending.front());
            load.pending.pop_front();
        }
        Picture picture{job.id, decode(job.file)};
        QMutexLocker lock(&load.mutex);
        load.decoded.append(std::move(picture));
    }
    QMutexLocker lock(&load.mutex);
    --load.workersLeft;
}

void PictureLoader::deliver()
{
    if (!m_load)
        return;
    const std::shared_ptr<Load> load = m_load;
    QList<Picture> batch;
    bool done = false;
    {
        QMutexLocker lock(&load->mutex);
        const qsizetype count = qMin<qsizetype>(m_batchLimit, load->decoded.size());
        batch = load->decoded.first(count);
        load->decoded.remove(0, count);
        done = load->workersLeft == 0 && load->decoded.isEmpty();
    }
    if (!batch.isEmpty())
        emit picturesReady(batch);
    if (done && load == m_load) {
        cancel();
        emit finished();
    }
}

QImage PictureLoader::decode(const QString &file)
{
    // Card files are JPEG pictures: naming the format spares probing every image plugin.
    QImageReader reader(file, "jpg");
    QImage image = reader.read();
    if (image.isNull()) {
        QImageReader any(file);
        image = any.read();
    }
    if (!image.isNull() && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

}  // namespace Pictora
