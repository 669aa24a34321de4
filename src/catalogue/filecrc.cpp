/*
 * Computes a file's CRC-32 by passing 64 KiB unbuffered reads to libdeflate, and formats a CRC as
 * eight upper-case hex digits. A file that cannot be opened, or fails partway through reading,
 * gives no value, which shows as the UnknownCrc text.
 */
#include "filecrc.h"

#include <QFile>
#include <libdeflate.h>

namespace Pictora {

std::optional<quint32> FileChecksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    // libdeflate's CRC-32 gives zlib's values several times faster.
    quint32 crc = 0;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        crc = libdeflate_crc32(crc, buffer, size_t(n));
    }
    return crc;
}

QString CrcText(quint32 crc)
{
    // Pads to eight digits, e.g. 0x1a2b gives 00001A2B.
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

QString FileChecksumText(const QString &path)
{
    const auto crc = FileChecksum(path);
    return crc ? CrcText(*crc) : QString::fromUtf16(UnknownCrc);
}

}  // namespace Pictora
