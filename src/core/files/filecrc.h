#pragma once

#include <QString>
#include <optional>

namespace Pictora {

// CRC-32 (the one zlib computes) of the whole file; nullopt when it cannot be opened or read.
std::optional<quint32> FileChecksum(const QString &path);
// 8 upper-case hexadecimal digits with leading zeros.
QString CrcText(quint32 crc);
// The checksum text of a file: CrcText, or "--------" when the file cannot be read.
QString FileChecksumText(const QString &path);

inline constexpr char16_t UnknownCrc[] = u"--------";

}  // namespace Pictora
