#include "filecrc.h"

#include <QFile>
#include <zlib.h>

namespace Pictora {

std::optional<quint32> FileChecksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    uLong crc = crc32(0L, nullptr, 0);
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer), uInt(n));
    }
    return quint32(crc);
}

QString CrcText(quint32 crc)
{
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

QString FileChecksumText(const QString &path)
{
    const auto crc = FileChecksum(path);
    return crc ? CrcText(*crc) : QString::fromUtf16(UnknownCrc);
}

}  // namespace Pictora
