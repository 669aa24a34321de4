#pragma once

#include "core/scan/watchdebounce.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>

namespace Pictora {

// Watches the folders of the collection folder's tree and says when their changes are due for a
// rescan: after a quiet second, all at once (WatchDebounce). The clock is a function, so that a
// test moves its own; the timer only asks it again.
class FolderWatcher : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>;

    explicit FolderWatcher(Clock clock = {}, QObject *parent = nullptr);

    // Watches exactly these folders (full paths ending with "/") of the collection folder root;
    // changes already gathered stay. A folder the system refuses to watch makes every rescan walk
    // the whole tree.
    void watch(const QString &root, const QStringList &folders);
    void stop();
    QStringList watchedFolders() const;
    const WatchDebounce &debounce() const { return m_debounce; }

    // Whether the window can take a rescan now (no scan runs, no dialog is open); due changes wait
    // otherwise, and are asked about again a quiet second later.
    void setReady(std::function<bool()> ready) { m_ready = std::move(ready); }
    // Emits changesDue when the gathered changes are due and the window is ready; otherwise the
    // timer asks again.
    void check();

signals:
    void changesDue(const Pictora::WatchDebounce::Batch &batch);

private:
    void folderChanged(const QString &path);
    void waitUntilDue(qint64 now);

    QFileSystemWatcher m_watcher;
    QTimer m_timer;
    WatchDebounce m_debounce;
    Clock m_clock;
    std::function<bool()> m_ready;
    QString m_root;
    bool m_partial = false;  // some folder could not be watched
};

}  // namespace Pictora
