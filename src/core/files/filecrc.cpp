/*
 * Computes a file's CRC-32 with libdeflate, reading it in 64 KiB blocks. On Unix the path bytes go
 * straight to stat and open, and a non-regular entry is reported without reading. Elsewhere the
 * bytes are turned back into a path and read through QFile. FileChecksum and FileChecksumText wrap
 * the result for callers who want an optional value or a display text.
 */
#include "core/files/filecrc.h"

#include "core/platform/platform.h"

#include <QFile>
#include <QFileInfo>
#include <libdeflate.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Pictora {

#ifdef Q_OS_UNIX

FileChecksumResult checksumFile(const QByteArray &encodedPath)
{
    FileChecksumResult result;
    struct stat st;
    // A missing entry or a dangling link fails stat and leaves the status Unreadable.
    if (stat(encodedPath.constData(), &st) != 0)
        return result;
    if (!S_ISREG(st.st_mode)) {
        result.status = FileChecksumResult::NotAFile;
        return result;
    }
    // Non-blocking, and checked again once open: the entry may have been replaced meanwhile.
    const int fd = open(encodedPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return result;
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular) {
        close(fd);
        return result;
    }
    // libdeflate's CRC-32 gives zlib's values several times faster.
    quint32 crc = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried rather than counted as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return result;
        }
        if (n == 0)
            break;
        // The running crc starts at 0, so an empty file gives 0, shown as 00000000.
        crc = libdeflate_crc32(crc, buffer, size_t(n));
    }
    close(fd);
    result.status = FileChecksumResult::Read;
    result.crc = crc;
    return result;
}

#else

FileChecksumResult checksumFile(const QByteArray &encodedPath)
{
    FileChecksumResult result;
    const QString path = Platform::pathFromBytes(encodedPath);
    const QFileInfo info(path);
    // A missing path passes this check, then fails to open and stays Unreadable.
    if (info.exists() && !info.isFile()) {
        result.status = FileChecksumResult::NotAFile;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return result;
    quint32 crc = 0;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            return result;
        if (n == 0)
            break;
        crc = libdeflate_crc32(crc, buffer, size_t(n));
    }
    result.status = FileChecksumResult::Read;
    result.crc = crc;
    return result;
}

#endif

std::optional<quint32> FileChecksum(const QString &path)
{
    const FileChecksumResult result = checksumFile(Platform::pathBytes(path));
    if (result.status != FileChecksumResult::Read)
        return std::nullopt;
    return result.crc;
}

QString CrcText(quint32 crc)
{
    return CrcDigits(crc).view().toString();
}

QString FileChecksumText(const QString &path)
{
    const auto crc = FileChecksum(path);
    // Any status other than Read, NotAFile included, shows as the unknown text.
    return crc ? CrcText(*crc) : QString::fromUtf16(UnknownCrc);
}

}  // namespace Pictora
