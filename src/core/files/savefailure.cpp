#include "core/files/savefailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#endif

using namespace Qt::Literals::StringLiterals;

Q_LOGGING_CATEGORY(lcIo, "pictora.io")

namespace Pictora {

namespace {

bool isUnknown(const QString &text)
{
    return text.trimmed().isEmpty() || text.startsWith(u"Unknown error"_s, Qt::CaseInsensitive);
}

}  // namespace

bool writeWhole(QFileDevice &file, const char *data, qsizetype size, int *errorNumber)
{
#if defined(Q_OS_UNIX)
    // Straight to the descriptor, so that the error number is the write's own.
    const int fd = file.handle();
    for (qsizetype done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *errorNumber = n < 0 ? errno : ENOSPC;  // a write of nothing means no room
            return false;
        }
        done += qsizetype(n);
    }
    return true;
#else
    errno = 0;
    if (file.write(data, size) == size)
        return true;
    *errorNumber = errno;
    return false;
#endif
}

bool syncToDisk(QFileDevice &file, int *errorNumber)
{
#if defined(Q_OS_UNIX)
#if defined(Q_OS_LINUX)
    const int rc = ::fdatasync(file.handle());
#else
    const int rc = ::fsync(file.handle());
#endif
    // A file system that cannot sync has nothing to report.
    if (rc == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP)
        return true;
    *errorNumber = errno;
    return false;
#elif defined(Q_OS_WIN)
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE || FlushFileBuffers(handle))
        return true;
    *errorNumber = 0;
    return false;
#else
    *errorNumber = 0;
    return file.flush();
#endif
}

bool saveFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // Unbuffered: with Qt's buffer the last write would happen in commit(), whose failure Qt 6.4
    // can miss for small files; and commit() does not check the sync to the disk at all.
    QSaveFile file(path);
    int errorNumber = 0;
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!ok)
        errorNumber = errno;
    ok = ok && writeWhole(file, bytes.constData(), bytes.size(), &errorNumber) && syncToDisk(file, &errorNumber);
    if (ok) {
        errno = 0;
        ok = file.commit();
        if (!ok)
            errorNumber = errno;
    }
    if (ok)
        return true;
    const QString systemText = file.errorString();
    if (file.isOpen())
        file.cancelWriting();  // the temporary file goes, the old file stays as it is
    if (error)
        *error = ioErrorText(errorNumber, systemText);
    return false;
}

QString ioErrorText(int errorNumber, const QString &systemText)
{
    switch (errorNumber) {
    case ENOSPC:
        return u"Нет места на диске"_s;
#ifdef EDQUOT
    case EDQUOT:
        return u"Превышена дисковая квота"_s;
#endif
    case EFBIG:
        return u"Превышен допустимый размер файла"_s;
    case EACCES:
    case EPERM:
        return u"Нет доступа"_s;
    case EROFS:
        return u"Диск защищён от записи"_s;
    case EIO:
        return u"Ошибка ввода-вывода"_s;
    case ENOENT:
        return u"Папка не найдена"_s;
    case EISDIR:
        return u"На месте файла находится папка"_s;
    default:
        break;
    }
    if (!isUnknown(systemText))
        return systemText;
    const QString system = errorNumber != 0 ? QString::fromLocal8Bit(std::strerror(errorNumber)) : QString();
    return isUnknown(system) ? u"Ошибка записи"_s : system;
}

QString saveFailureText(const QString &path, const QString &cause)
{
    qCWarning(lcIo) << "cannot write" << path << ":" << cause;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    const QString reason
        = folder.isDir() && !folder.isWritable() ? u"Папка защищена от записи."_s : u"Причина: %1."_s.arg(cause);
    return u"Не удалось сохранить файл \"%1\".\r%2"_s.arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace Pictora
