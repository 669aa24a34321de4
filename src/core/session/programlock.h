#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace Pictora {

// One program folder, one program writing its data: the viewer holds the lock file Pictora.lock
// beside the data for its whole run, the command-line tool while a command that writes runs. A
// lock is taken over only from a process that is gone (never by age), and a folder where no lock
// file can be made (read-only) runs without one.
class ProgramLock
{
public:
    static constexpr char16_t FileName[] = u"Pictora.lock";

    enum class Status {
        Held,         // this process holds the lock
        Busy,         // another live process holds it
        Unavailable,  // no lock file can be made here; the run goes on without one
    };

    // Who holds a busy lock, as its file says.
    struct Holder {
        qint64 pid = 0;
        QString hostName;
        QString appName;
    };

    explicit ProgramLock(const QString &programDir);
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    // Takes the lock when it is free or its holder is gone; does not wait.
    Status tryLock();
    Status status() const { return m_status; }
    void unlock();
    Holder holder() const;
    QString filePath() const { return m_path; }

    // The user's text for a busy lock: the folder and the program that holds it.
    QString busyText() const;

    // The name of the local server of the viewer running on the folder: the same for every way of
    // writing the folder's path.
    static QString serverName(const QString &programDir);

private:
    QString m_dir;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    Status m_status = Status::Unavailable;
};

}  // namespace Pictora
