#pragma once

#include <QString>
#include <QStringList>

namespace Pictora {

// The record container of Cards.dat, Favorite.dat and User.dat: a little-endian signed 32-bit
// length of the text, then a zlib stream (level 9) of the Windows-1251 lines, each ended by CR LF.
namespace RecordContainer {

// Never leaves a torn file: written to a temporary file and renamed over the old one. A text the
// reader would take for damage (writeProblem) is refused; error then says why, in Russian. A file
// that already holds the same text as this writer writes it is left untouched (same bytes, time
// and inode), since deflating at level 9 costs far more than reading the file back.
bool save(const QStringList &lines, const QString &path, QString *error = nullptr);

struct LoadResult {
    QStringList lines;
    QString error;  // empty on success; a missing file is a success with no lines
    QString cause;  // what is wrong, in a few words, for the caller's own message
    bool ok() const { return error.isEmpty(); }
};
// A damaged container still gives the whole lines read before the damage (none when it holds
// more lines than any container may).
LoadResult load(const QString &path);

// The same on bytes in memory. encode takes any lines; save checks them first.
QByteArray encode(const QStringList &lines);
LoadResult decode(const QByteArray &bytes);

// The same before the text is split into lines: its Windows-1251 bytes, for readers that look at
// them directly. The text holds the whole lines that load would give.
struct TextResult {
    QByteArray text;
    QString error;
    QString cause;
    bool ok() const { return error.isEmpty(); }
};
TextResult loadText(const QString &path);
TextResult decodeText(const QByteArray &bytes);

// Why the text of the lines could not be read back as written, in Russian: a NUL, a line
// longer than MaxLineLength, more than MaxLines lines or MaxTextSize bytes. CR and LF inside a
// line end lines of their own (as the hints of Cards.dat mean them to) and are counted so.
// Empty when the lines can be saved.
QString writeProblem(const QStringList &lines);
// Whether one line can be written and read back as it is: no CR, LF or NUL in it, and no longer
// than MaxLineLength.
bool isWritableLine(const QString &line);

// Largest text a container may announce; anything above is treated as damage.
constexpr qint32 MaxTextSize = 256 * 1024 * 1024;
// Most lines a container may yield. Each line costs a list entry whatever its length, so without
// this bound a few hundred kilobytes of empty lines would take gigabytes.
constexpr qsizetype MaxLines = 4 * 1024 * 1024;
// Longest line, in characters (bytes of Windows-1251); no name or path the program writes is
// longer, and a line of a few hundred megabytes would otherwise be held whole.
constexpr qsizetype MaxLineLength = 4096;

}  // namespace RecordContainer

// Count-prefixed blocks: a line with the number n in decimal, then n lines.
namespace CountBlock {
void write(const QStringList &source, QStringList &target);
// Reads the block at position and moves it past the block; a count that is not a number is 0.
// A block that runs past the end of lines yields what is there and, when whole is given, clears it.
QStringList read(const QStringList &lines, qsizetype &position, bool *whole = nullptr);

// How a block read against the way the program writes it turned out.
enum class Fault { None, NoCount, PastEnd, OverLimit };
// The same, for files that must be as the program writes them: a missing, negative or
// non-numeric count is NoCount (read as 0); a block that runs past the end of lines is PastEnd;
// one of more than limit lines gives its first limit lines, moves past all of them, and is
// OverLimit.
QStringList read(const QStringList &lines, qsizetype &position, qsizetype limit, Fault &fault);
}  // namespace CountBlock

}  // namespace Pictora
