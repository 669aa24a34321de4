#include "core/files/recordcontainer.h"

#include "core/files/savefailure.h"
#include "core/files/textcodec.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {
namespace RecordContainer {

namespace {

QByteArray compressText(const QByteArray &text)
{
    uLongf bound = compressBound(uLong(text.size()));
    QByteArray out(4 + qsizetype(bound), Qt::Uninitialized);
    qToLittleEndian<qint32>(qint32(text.size()), out.data());
    const int rc = compress2(reinterpret_cast<Bytef *>(out.data() + 4), &bound,
                             reinterpret_cast<const Bytef *>(text.constData()), uLong(text.size()), 9);
    if (rc != Z_OK)
        return {};
    out.resize(4 + qsizetype(bound));
    return out;
}

// Whether the file at path holds exactly this text as the program writes it: its length, a
// level-9 zlib stream of the text, and nothing after the stream. Saving the same text again would
// give the same bytes, so the file is left as it is. Inflating is far cheaper than deflating.
bool holdsText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < 6 || size > 4 + qint64(compressBound(uLong(text.size()))))
        return false;
    const QByteArray bytes = file.readAll();
    // 0x78 0xDA is the header zlib gives the highest levels.
    if (bytes.size() != size || qFromLittleEndian<qint32>(bytes.constData()) != text.size()
        || uchar(bytes.at(4)) != 0x78 || uchar(bytes.at(5)) != 0xDA)
        return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData() + 4));
    stream.avail_in = uInt(bytes.size() - 4);
    char chunk[64 * 1024];
    qsizetype done = 0;
    bool same = true;
    int rc = Z_OK;
    while (same && rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(sizeof chunk - stream.avail_out);
        same = produced <= text.size() - done && std::memcmp(chunk, text.constData() + done, size_t(produced)) == 0;
        done += produced;
    }
    inflateEnd(&stream);
    return same && rc == Z_STREAM_END && done == text.size() && stream.avail_in == 0;
}

}  // namespace

QByteArray encode(const QStringList &lines)
{
    return compressText(Text::encode(Text::joinLines(lines)));
}

namespace {

// Characters as Windows-1251 stores them: one byte each, also for a pair of surrogates.
qsizetype storedLength(const QString &line)
{
    qsizetype length = line.size();
    for (const QChar c : line) {
        if (c.isLowSurrogate())
            --length;
    }
    return length;
}

// The line as a message can show it: on one line, and not too long.
QString shown(const QString &line)
{
    QString text = line.left(40);
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return text.size() < line.size() ? text + u'…' : text;
}

}  // namespace

bool isWritableLine(const QString &line)
{
    for (const QChar c : line) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return false;
    }
    return storedLength(line) <= MaxLineLength;
}

QString writeProblem(const QStringList &lines)
{
    // Counted as the reader will count them: CR LF, CR or LF end a line, also inside one of the
    // given lines, as the hints of Cards.dat mean them to.
    qint64 count = 0;
    qint64 size = 0;
    for (const QString &line : lines) {
        qsizetype length = 0;
        bool afterCr = false;
        for (const QChar c : line) {
            if (c == u'\r' || c == u'\n') {
                if (c == u'\r' || !afterCr)
                    ++count;
                afterCr = c == u'\r';
                length = 0;
                continue;
            }
            afterCr = false;
            if (c == u'\0')
                return u"имя \"%1\" содержит нулевой символ"_s.arg(shown(line));
            if (!c.isLowSurrogate() && ++length > MaxLineLength)
                return u"имя \"%1\" длиннее %2 знаков"_s.arg(shown(line)).arg(MaxLineLength);
        }
        ++count;
        size += storedLength(line) + 2;
    }
    if (count > MaxLines)
        return u"больше %1 строк"_s.arg(MaxLines);
    if (size > MaxTextSize)
        return u"текст больше %1 байт"_s.arg(MaxTextSize);
    return {};
}

bool save(const QStringList &lines, const QString &path, QString *error)
{
    // Whatever the reader would take for damage is never written.
    const QString problem = writeProblem(lines);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    const QByteArray text = Text::encode(Text::joinLines(lines));
    if (holdsText(path, text))
        return true;
    const QByteArray bytes = compressText(text);
    if (bytes.isEmpty()) {
        if (error)
            *error = u"Не удалось сжать данные."_s;
        return false;
    }
    return saveFile(path, bytes, error);
}

namespace {

// zlib cannot give more than about 1032 bytes for one byte of stream.
constexpr qint64 MaxInflateRatio = 1032;
// A file larger than this cannot hold a text of MaxTextSize at the best compression.
constexpr qint64 MaxFileSize = qint64(MaxTextSize) + MaxTextSize / 64 + 4;

enum class Inflated { Whole, Ended, Broken, TooManyLines, LineTooLong };

// Watches the text as it arrives: counts lines (CR LF, CR or LF end a line, and a last line needs
// no end), measures the line being read, and remembers where the last whole line ended.
class LineWatch
{
public:
    // False as soon as a bound is passed; fault() then says which. The text between line ends
    // is skipped with memchr, so that the watch costs little beside the inflating.
    bool add(const char *data, qsizetype size, qsizetype offset)
    {
        qsizetype i = 0;
        while (i < size) {
            const void *lf = std::memchr(data + i, '\n', size_t(size - i));
            const qsizetype lfAt = lf ? static_cast<const char *>(lf) - data : size;
            const void *cr = std::memchr(data + i, '\r', size_t(lfAt - i));
            const qsizetype end = cr ? static_cast<const char *>(cr) - data : lfAt;
            if (end > i) {
                // The characters of a line: the first one opens it.
                m_afterCr = false;
                if (!m_open && m_ends + 1 > MaxLines) {
                    m_fault = Inflated::TooManyLines;
                    return false;
                }
                m_open = true;
                m_lineLength += end - i;
                if (m_lineLength > MaxLineLength) {
                    m_fault = Inflated::LineTooLong;
                    return false;
                }
            }
            if (end == size)
                break;
            const char c = data[end];
            if (c == '\r' || !m_afterCr)
                ++m_ends;
            m_afterCr = c == '\r';
            m_open = false;
            m_lineLength = 0;
            m_wholeEnd = offset + end + 1;
            if (m_ends > MaxLines) {
                m_fault = Inflated::TooManyLines;
                return false;
            }
            i = end + 1;
        }
        return true;
    }
    Inflated fault() const { return m_fault; }
    // The text up to here holds whole lines only.
    qsizetype wholeEnd() const { return m_wholeEnd; }

private:
    qsizetype m_ends = 0;
    qsizetype m_lineLength = 0;
    qsizetype m_wholeEnd = 0;
    bool m_afterCr = false;
    bool m_open = false;
    Inflated m_fault = Inflated::Whole;
};

// Inflates the zlib stream at the start of compressed into text, up to want bytes. What follows
// them (more data, the Adler-32 trailer, or damage there) is never looked at.
Inflated inflateText(const char *compressed, qsizetype size, qint64 want, QByteArray &text, LineWatch &watch)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return Inflated::Broken;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed));
    stream.avail_in = uInt(size);

    // Grow the output as the stream yields it rather than trusting a length for one allocation.
    Inflated outcome = Inflated::Whole;
    constexpr qsizetype Chunk = 64 * 1024;
    while (text.size() < want) {
        const qsizetype done = text.size();
        const qsizetype room = qsizetype(qMin<qint64>(Chunk, want - done));
        text.resize(done + room);
        stream.next_out = reinterpret_cast<Bytef *>(text.data() + done);
        stream.avail_out = uInt(room);
        const int rc = inflate(&stream, Z_NO_FLUSH);
        text.resize(done + room - qsizetype(stream.avail_out));
        if (!watch.add(text.constData() + done, text.size() - done, done)) {
            outcome = watch.fault();
            break;
        }
        if (text.size() < want && rc != Z_OK) {
            outcome = rc == Z_STREAM_END ? Inflated::Ended : Inflated::Broken;
            break;
        }
    }
    inflateEnd(&stream);
    return outcome;
}

// Why the text is damaged, or nothing; keep gets how much of it holds what could be read.
QString judge(Inflated outcome, qint32 length, const QByteArray &text, const LineWatch &watch, qsizetype &keep)
{
    keep = watch.wholeEnd();
    switch (outcome) {
    case Inflated::TooManyLines:
        keep = 0;
        return u"больше %1 строк"_s.arg(MaxLines);
    case Inflated::LineTooLong:
        return u"строка длиннее %1 знаков"_s.arg(MaxLineLength);
    case Inflated::Whole:
        if (length > 0) {
            keep = text.size();
            return {};
        }
        // With no length to go by, the text was read up to the bound: the stream holds more.
        keep = 0;
        return u"текст больше %1 байт"_s.arg(MaxTextSize);
    case Inflated::Ended:
    case Inflated::Broken:
        if (length > 0)
            return u"сжатые данные испорчены или обрываются"_s;
        if (outcome == Inflated::Ended)
            keep = text.size();
        if (text.isEmpty())
            return length < 0 ? u"отрицательный размер текста"_s : QString();
        return length < 0 ? u"отрицательный размер текста"_s : u"размер текста 0, но сжатые данные не пусты"_s;
    }
    return {};
}

TextResult damagedText(const QString &cause, QByteArray text = {})
{
    return {std::move(text), u"Повреждённый файл данных: %1."_s.arg(cause), cause};
}

}  // namespace

TextResult decodeText(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return {};
    const qint32 length = qFromLittleEndian<qint32>(bytes.constData());
    if (length > MaxTextSize || length > (bytes.size() - 4) * MaxInflateRatio)
        return damagedText(u"заявленный размер %1 байт слишком велик"_s.arg(length));
    // A length of 0 is how an empty list is written, with the stream of an empty text after it;
    // the program writes no other text under a length of 0 or less, so such text is damage, read
    // to the end of its stream.
    const qint64 want = length > 0 ? qint64(length) : qint64(MaxTextSize) + 1;
    QByteArray text;
    LineWatch watch;
    const Inflated outcome = inflateText(bytes.constData() + 4, bytes.size() - 4, want, text, watch);
    qsizetype keep = 0;
    QString cause = judge(outcome, length, text, watch, keep);
    text.truncate(keep);
    if (text.contains('\0')) {
        // No name holds a NUL; the rest of its line is kept.
        text.replace('\0', ' ');
        if (cause.isEmpty())
            cause = u"в тексте есть нулевые символы"_s;
    }
    if (cause.isEmpty())
        return {std::move(text), {}, {}};
    return damagedText(cause, std::move(text));
}

LoadResult decode(const QByteArray &bytes)
{
    TextResult text = decodeText(bytes);
    return {Text::splitLines(Text::decode(text.text)), std::move(text.error), std::move(text.cause)};
}

TextResult loadText(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        const QString cause = file.errorString();
        return {{}, u"Не удалось открыть файл \"%1\": %2"_s.arg(path, cause), cause};
    }
    TextResult result = file.size() > MaxFileSize ? damagedText(u"файл слишком велик"_s) : decodeText(file.readAll());
    if (!result.ok())
        result.error = u"Файл \"%1\": %2"_s.arg(path, result.error);
    return result;
}

LoadResult load(const QString &path)
{
    TextResult text = loadText(path);
    return {Text::splitLines(Text::decode(text.text)), std::move(text.error), std::move(text.cause)};
}

}  // namespace RecordContainer

namespace CountBlock {

void write(const QStringList &source, QStringList &target)
{
    target.append(QString::number(source.size()));
    target.append(source);
}

QStringList read(const QStringList &lines, qsizetype &position, bool *whole)
{
    bool ok = false;
    const qsizetype count = position >= 0 && position < lines.size() ? lines.at(position).trimmed().toLongLong(&ok) : 0;
    ++position;
    QStringList block;
    for (qsizetype i = 0; ok && i < count && position < lines.size(); ++i)
        block.append(lines.at(position++));
    if (whole && ok && block.size() < count)
        *whole = false;
    return block;
}

QStringList read(const QStringList &lines, qsizetype &position, qsizetype limit, Fault &fault)
{
    fault = Fault::None;
    bool ok = false;
    const qint64 count = position >= 0 && position < lines.size() ? lines.at(position).trimmed().toLongLong(&ok) : 0;
    ++position;
    if (!ok || count < 0) {
        fault = Fault::NoCount;
        return {};
    }
    const qsizetype available = qMax<qsizetype>(0, lines.size() - position);
    const qsizetype length = qsizetype(qMin<qint64>(count, available));
    QStringList block = lines.mid(position, qMin(length, limit));
    position += length;
    if (count > available)
        fault = Fault::PastEnd;
    else if (count > limit)
        fault = Fault::OverLimit;
    return block;
}

}  // namespace CountBlock
}  // namespace Pictora
