#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <memory>

namespace Pictora {

// Decodes a view's card pictures on worker threads and hands them to the user-interface thread
// in small batches a few milliseconds apart, so the window keeps answering while a large view
// fills. The jobs asked for first (the visible slots) are decoded ahead of the rest; starting a
// new load drops the old one without waiting for it.
class PictureLoader : public QObject
{
    Q_OBJECT

public:
    struct Job {
        int id = -1;
        QString file;
    };
    struct Picture {
        int id = -1;
        QImage image;  // null when the file could not be read
    };

    explicit PictureLoader(QObject *parent = nullptr);
    ~PictureLoader() override;

    // Drops the current load and decodes these files in this order.
    void start(QList<Job> jobs);
    void cancel();
    bool isLoading() const { return m_load != nullptr; }
    // The pending jobs with these ids go ahead of the others, in this order.
    void prefer(const QList<int> &ids);
    // At most this many pictures per batch.
    void setBatchLimit(int limit) { m_batchLimit = qMax(1, limit); }
    void setThreadCount(int count);
    // While held, a load's decoding waits to begin, so that what the view asks for before the
    // first picture (prefer) is seen in full whatever the machine's load; tests hold it.
    void setHeld(bool held);

signals:
    void picturesReady(const QList<Pictora::PictureLoader::Picture> &pictures);
    // Every job of the current load is decoded and handed over.
    void finished();

private:
    struct Load;
    static constexpr int DeliveryMs = 8;
    void deliver();
    static void work(Load &load);
    void startWorkers();
    static QImage decode(const QString &file);

    std::shared_ptr<Load> m_load;
    QThreadPool m_pool;
    QTimer m_delivery;
    int m_batchLimit = 64;
    int m_threadCount;
    bool m_held = false;
    bool m_workersWaiting = false;  // the current load's workers, held back
};

}  // namespace Pictora
