#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace Pictora {

// What reading a file for its checksum gave.
struct FileChecksumResult {
    enum Status {
        Read,
        NotAFile,   // a FIFO, a device, a folder: never opened for reading, which might not end
        Unreadable  // missing, a dangling link, or refused by the system
    } status
        = Unreadable;
    quint32 crc = 0;
};

// CRC-32 (the one zlib computes) of a regular file named by the bytes of its path
// (Platform::pathBytes: on Unix the bytes on disk, so that a name which is not valid in the
// system's encoding is still read).
FileChecksumResult checksumFile(const QByteArray &encodedPath);
// The same for a path as the program names it; nullopt when it cannot be read.
std::optional<quint32> FileChecksum(const QString &path);
// 8 upper-case hexadecimal digits with leading zeros.
QString CrcText(quint32 crc);
// The same digits without a string of their own, for comparisons.
struct CrcDigits {
    explicit CrcDigits(quint32 crc)
    {
        constexpr char16_t Digits[] = u"0123456789ABCDEF";
        for (int i = 7; i >= 0; --i, crc >>= 4)
            text[i] = Digits[crc & 0xF];
    }
    QStringView view() const { return QStringView(text, 8); }
    char16_t text[8];
};
// The checksum text of a file: CrcText, or "--------" when the file cannot be read.
QString FileChecksumText(const QString &path);

inline constexpr char16_t UnknownCrc[] = u"--------";

}  // namespace Pictora
