#include "core/files/filecrc.h"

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
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    QString text(8, Qt::Uninitialized);
    for (int i = 7; i >= 0; --i, crc >>= 4)
        text[i] = QChar(Digits[crc & 0xF]);
    return text;
}

QString FileChecksumText(const QString &path)
{
    const auto crc = FileChecksum(path);
    return crc ? CrcText(*crc) : QString::fromUtf16(UnknownCrc);
}

}  // namespace Pictora
