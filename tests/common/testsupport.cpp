/*
 * Builds test input: lines as text in the program's encoding, ZIP archives through ZipWriter, a
 * tiny bitmap, and archive bytes whose stored checksum for one member is changed.
 */
#include "testsupport.h"

#include "core/files/textcodec.h"
#include "core/files/ziparchive.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

namespace TestSupport {

QByteArray text(const QStringList &lines)
{
    return Pictora::Text::encode(Pictora::Text::joinLines(lines));
}

// Stops at the first member that cannot be added; commit runs only once every member is in.
bool writeZip(const QString &path, const Members &members, const QString &comment)
{
    Pictora::ZipWriter zip;
    if (!zip.create(path))
        return false;
    zip.setComment(comment);
    for (const auto &member : members) {
        if (!zip.add(member.first, member.second))
            return false;
    }
    return zip.commit();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray bitmap()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.setPixel(0, 0, qRgb(255, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Scans for ZIP local header signatures (PK 3 4) and central header signatures (PK 1 2). In each
// header naming the member, an XOR with 0x5A changes the CRC-32 field, at offset 14 locally and 16
// centrally. Every matching header is changed, and the result is true only when both kinds were
// found.
bool corruptCrc(QByteArray &zip, const QString &memberName)
{
    const QByteArray name = memberName.toUtf8();
    bool local = false;
    bool central = false;
    for (qsizetype i = 0; i + 46 < zip.size(); ++i) {
        if (zip.at(i) != 'P' || zip.at(i + 1) != 'K')
            continue;
        if (zip.at(i + 2) == 3 && zip.at(i + 3) == 4) {
            const quint16 n = qFromLittleEndian<quint16>(zip.constData() + i + 26);
            if (zip.mid(i + 30, n) == name) {
                zip[i + 14] = char(zip.at(i + 14) ^ 0x5A);
                local = true;
            }
        } else if (zip.at(i + 2) == 1 && zip.at(i + 3) == 2) {
            const quint16 n = qFromLittleEndian<quint16>(zip.constData() + i + 28);
            if (zip.mid(i + 46, n) == name) {
                zip[i + 16] = char(zip.at(i + 16) ^ 0x5A);
                central = true;
            }
        }
    }
    return local && central;
}

}  // namespace TestSupport
