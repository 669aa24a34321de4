/*
 * Takes and reports the program folder's lock through a QLockFile kept for the object's life.
 * tryLock makes a new QLockFile on each attempt unless the lock is already held, and records one
 * of three statuses; unlock releases the lock and leaves the status Unavailable. holder and
 * busyText read the pid, host and application name recorded in the lock file through a second
 * QLockFile that only probes. serverName hashes the folder's canonical path, so two spellings of
 * one folder give one name.
 */
#include "core/session/programlock.h"

#include "core/files/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// canonicalFilePath is empty for a folder that does not exist; the cleaned absolute path then
// stands in, so the name stays the same for one spelling of a missing folder.
QString canonicalFolder(const QString &dir)
{
    const QFileInfo info(dir);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

ProgramLock::ProgramLock(const QString &programDir)
    : m_dir(Paths::withSlash(programDir))
    , m_path(m_dir + QString::fromUtf16(FileName))
{ }

ProgramLock::~ProgramLock() = default;

ProgramLock::Status ProgramLock::tryLock()
{
    if (m_status == Status::Held)
        return m_status;
    // A fresh QLockFile per attempt, so a retry after Busy or Unavailable starts from no earlier
    // error.
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock is stale only when its process is gone: a viewer left open for days keeps it.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_status = Status::Held;
    } else if (m_lock->error() == QLockFile::LockFailedError && QFileInfo(m_path).isFile()) {
        m_status = Status::Busy;
    } else {
        // A read-only folder, or the name taken by a folder: the run goes on as without a lock.
        m_status = Status::Unavailable;
    }
    return m_status;
}

void ProgramLock::unlock()
{
    if (m_lock && m_status == Status::Held)
        m_lock->unlock();
    // Unavailable rather than Held after unlocking, so a later tryLock goes past the early return
    // and locks again.
    m_status = Status::Unavailable;
}

ProgramLock::Holder ProgramLock::holder() const
{
    Holder holder;
    // A separate object, so reading the holder never touches m_lock. getLockInfo's result is not
    // checked; the fields start as Holder's defaults.
    QLockFile probe(m_path);
    probe.getLockInfo(&holder.pid, &holder.hostName, &holder.appName);
    return holder;
}

QString ProgramLock::busyText() const
{
    const Holder who = holder();
    const QString program = who.appName.isEmpty() ? u"другая программа"_s
        : who.appName == u"pictora"_s             ? u"ZP Pictora Viewer"_s
                                                  : who.appName;
    const QString text = u"Папка программы \"%1\" занята: с ней работает %2 (процесс %3). Закройте её и повторите."_s;
    return text.arg(QDir::toNativeSeparators(m_dir), program, QString::number(who.pid));
}

QString ProgramLock::serverName(const QString &programDir)
{
    const QByteArray hash = QCryptographicHash::hash(canonicalFolder(programDir).toUtf8(), QCryptographicHash::Sha1);
    // SHA-1 gives 40 hex digits and left(20) keeps the first 20, so the name is "pictora-" plus 20
    // hex digits, 28 characters in all.
    return u"pictora-"_s + QString::fromLatin1(hash.toHex().left(20));
}

}  // namespace Pictora
