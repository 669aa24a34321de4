/*
 * Turns folder-change notifications into debounced rescan batches. watch() brings the system
 * watcher's set in line with the tree's folders. Each notification reaches folderChanged(), which
 * records it in the WatchDebounce relative to the root, or as unplaced when some folder could not
 * be watched or the path lies outside the root, and arms the single-shot timer. On timeout,
 * check() re-arms the timer until the batch is due and the ready callback agrees, then emits the
 * batch it takes.
 */
#include "core/scan/folderwatcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

Q_LOGGING_CATEGORY(lcWatch, "pictora.watch")

// A path as the watcher knows it: without the trailing "/" (the file system root keeps it).
QString watchedPath(const QString &folder)
{
    // cleanPath drops a trailing "/", so a folder given with or without it compares equal in
    // watch().
    return QDir::cleanPath(folder);
}

}  // namespace

FolderWatcher::FolderWatcher(Clock clock, QObject *parent) : QObject(parent), m_clock(std::move(clock))
{
    if (!m_clock) {
        // The shared pointer keeps the timer alive inside the copied lambda, which gives
        // milliseconds since construction.
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        m_clock = [started] { return started->elapsed(); };
    }
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FolderWatcher::check);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatcher::folderChanged);
}

void FolderWatcher::watch(const QString &root, const QStringList &folders)
{
    QSet<QString> wanted;
    for (const QString &folder : folders)
        wanted.insert(watchedPath(folder));
    const QStringList current = m_watcher.directories();
    QStringList gone;
    for (const QString &path : current) {
        // Already watched paths leave wanted, so only new ones are added, and the rest are
        // unwatched.
        if (!wanted.remove(path))
            gone.append(path);
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    // Only a new root clears m_partial, so an earlier refusal under the same root keeps every
    // change unplaced.
    if (m_root != root)
        m_partial = false;
    m_root = root;
    if (!wanted.isEmpty()) {
        const QStringList failed = m_watcher.addPaths(QStringList(wanted.cbegin(), wanted.cend()));
        if (!failed.isEmpty()) {
            qCWarning(lcWatch) << "folders not watched:" << failed.size() << failed.first();
            m_partial = true;
        }
    }
}

void FolderWatcher::stop()
{
    const QStringList current = m_watcher.directories();
    if (!current.isEmpty())
        m_watcher.removePaths(current);
    m_timer.stop();
    m_debounce.take();
    m_root.clear();
    m_partial = false;
}

QStringList FolderWatcher::watchedFolders() const
{
    QStringList folders;
    for (const QString &path : m_watcher.directories())
        folders.append(path.endsWith(u'/') ? path : path + u'/');
    folders.sort();
    return folders;
}

void FolderWatcher::folderChanged(const QString &path)
{
    const qint64 now = m_clock();
    const QString folder = path.endsWith(u'/') ? path : path + u'/';
    if (m_partial || !folder.startsWith(m_root))
        m_debounce.noteUnplacedChange(now);
    else
        m_debounce.noteChange(folder.mid(m_root.size()), now);
    waitUntilDue(now);
}

void FolderWatcher::waitUntilDue(qint64 now)
{
    // Clamped to 0..QuietMs: due at 1500 and now 1200 gives 300 ms, and past due gives 0.
    m_timer.start(int(qBound<qint64>(0, m_debounce.dueAt() - now, WatchDebounce::QuietMs)));
}

void FolderWatcher::check()
{
    if (!m_debounce.pending())
        return;
    const qint64 now = m_clock();
    if (!m_debounce.isDue(now)) {
        waitUntilDue(now);
        return;
    }
    // A window that is not ready keeps the batch and is asked again after a full quiet period.
    if (m_ready && !m_ready()) {
        m_timer.start(int(WatchDebounce::QuietMs));
        return;
    }
    emit changesDue(m_debounce.take());
}

}  // namespace Pictora
