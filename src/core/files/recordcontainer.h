#pragma once

#include <QString>
#include <QStringList>

namespace Pictora {

// The record container of Cards.dat, Favorite.dat and User.dat: a little-endian signed 32-bit
// length of the text, then a zlib stream (level 9) of the Windows-1251 lines, each ended by CR LF.
namespace RecordContainer {

// Never leaves a torn file: written to a temporary file and renamed over the old one.
bool save(const QStringList &lines, const QString &path, QString *error = nullptr);

struct LoadResult {
    QStringList lines;
    QString error;  // empty on success; a missing file is a success with no lines
    bool ok() const { return error.isEmpty(); }
};
LoadResult load(const QString &path);

// The same on bytes in memory.
QByteArray encode(const QStringList &lines);
LoadResult decode(const QByteArray &bytes);

// Largest text a container may announce; anything above is treated as damage.
constexpr qint32 MaxTextSize = 256 * 1024 * 1024;
// Most lines a container may yield. Each line costs a list entry whatever its length, so without
// this bound a few hundred kilobytes of empty lines would take gigabytes.
constexpr qsizetype MaxLines = 4 * 1024 * 1024;

}  // namespace RecordContainer

// Count-prefixed blocks: a line with the number n in decimal, then n lines.
namespace CountBlock {
void write(const QStringList &source, QStringList &target);
// Reads the block at position and moves it past the block; a count that is not a number is 0.
// A block that runs past the end of lines yields what is there and, when whole is given, clears it.
QStringList read(const QStringList &lines, qsizetype &position, bool *whole = nullptr);
}  // namespace CountBlock

}  // namespace Pictora
