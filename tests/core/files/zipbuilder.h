#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <zlib.h>

// Builds ZIP archives byte by byte, so that tests control what a ZIP writer would not let them:
// raw member name bytes, the UTF-8 flag, and archives that come out the same on every run.
namespace ZipBuilder {

struct Member {
    QByteArray name;  // raw bytes as stored in the headers
    QByteArray data;
    bool utf8Flag = false;  // general purpose bit 11
};

inline QByteArray rawDeflate(const QByteArray &data)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

inline void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Deflated members with zero times, in order, then the central directory and the comment.
inline QByteArray build(const QList<Member> &members, const QByteArray &comment = {})
{
    constexpr quint16 Deflated = 8;
    constexpr quint16 Date1980 = 0x21;
    QByteArray archive;
    QByteArray central;
    for (const Member &member : members) {
        const QByteArray packed = rawDeflate(member.data);
        const quint32 crc
            = quint32(crc32(0, reinterpret_cast<const Bytef *>(member.data.constData()), uInt(member.data.size())));
        const quint16 flags = member.utf8Flag ? 0x0800 : 0;
        const quint32 offset = quint32(archive.size());
        auto common = [&](QByteArray &out) {
            put16(out, 20);  // version needed
            put16(out, flags);
            put16(out, Deflated);
            put16(out, 0);  // time
            put16(out, Date1980);
            put32(out, crc);
            put32(out, quint32(packed.size()));
            put32(out, quint32(member.data.size()));
            put16(out, quint16(member.name.size()));
            put16(out, 0);  // extra field
        };
        put32(archive, 0x04034B50);
        common(archive);
        archive += member.name;
        archive += packed;

        put32(central, 0x02014B50);
        put16(central, 20);  // version made by
        common(central);
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, 0);  // external attributes
        put32(central, offset);
        central += member.name;
    }
    const quint32 centralOffset = quint32(archive.size());
    archive += central;
    put32(archive, 0x06054B50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, quint16(members.size()));
    put16(archive, quint16(members.size()));
    put32(archive, quint32(central.size()));
    put32(archive, centralOffset);
    put16(archive, quint16(comment.size()));
    archive += comment;
    return archive;
}

}  // namespace ZipBuilder
