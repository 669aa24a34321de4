#include "core/files/recordcontainer.h"

#include "core/files/savefailure.h"
#include "core/files/textcodec.h"

#include <QFile>
#include <QtEndian>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {
namespace RecordContainer {

QByteArray encode(const QStringList &lines)
{
    const QByteArray text = Text::encode(Text::joinLines(lines));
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

bool save(const QStringList &lines, const QString &path, QString *error)
{
    const QByteArray bytes = encode(lines);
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

// Counts lines as the text arrives: CR LF, CR or LF end a line, and a last line needs no end.
class LineCounter
{
public:
    void add(const char *data, qsizetype size)
    {
        for (qsizetype i = 0; i < size; ++i) {
            const char c = data[i];
            if (c == '\r' || (c == '\n' && !m_afterCr))
                ++m_ends;
            m_afterCr = c == '\r';
            m_open = c != '\r' && c != '\n';
        }
    }
    qsizetype lines() const { return m_ends + (m_open ? 1 : 0); }

private:
    qsizetype m_ends = 0;
    bool m_afterCr = false;
    bool m_open = false;
};

enum class Inflated { Whole, Short, TooManyLines };

// Inflates exactly length bytes of the zlib stream at the start of compressed into text. What
// follows them (more data, the Adler-32 trailer, or damage there) is never looked at.
Inflated inflateExactly(const char *compressed, qsizetype size, qint32 length, QByteArray &text)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return Inflated::Short;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed));
    stream.avail_in = uInt(size);

    // Grow the output as the stream yields it rather than trusting the length for one allocation.
    Inflated outcome = Inflated::Whole;
    LineCounter counter;
    constexpr qsizetype Chunk = 64 * 1024;
    while (text.size() < length) {
        const qsizetype done = text.size();
        const qsizetype room = qMin<qsizetype>(Chunk, qsizetype(length) - done);
        text.resize(done + room);
        stream.next_out = reinterpret_cast<Bytef *>(text.data() + done);
        stream.avail_out = uInt(room);
        const int rc = inflate(&stream, Z_NO_FLUSH);
        text.resize(done + room - qsizetype(stream.avail_out));
        counter.add(text.constData() + done, text.size() - done);
        if (counter.lines() > MaxLines) {
            outcome = Inflated::TooManyLines;
            break;
        }
        if (text.size() < length && rc != Z_OK) {
            outcome = Inflated::Short;  // the stream ended, broke off or is damaged too early
            break;
        }
    }
    inflateEnd(&stream);
    return outcome;
}

}  // namespace

LoadResult decode(const QByteArray &bytes)
{
    LoadResult result;
    if (bytes.size() < 4)
        return result;
    const qint32 length = qFromLittleEndian<qint32>(bytes.constData());
    if (length <= 0)
        return result;
    if (length > MaxTextSize || length > (bytes.size() - 4) * MaxInflateRatio) {
        result.error = u"Повреждённый файл данных: заявленный размер %1 байт слишком велик."_s.arg(length);
        return result;
    }
    QByteArray text;
    switch (inflateExactly(bytes.constData() + 4, bytes.size() - 4, length, text)) {
    case Inflated::Whole:
        result.lines = Text::splitLines(Text::decode(text));
        break;
    case Inflated::Short:
        result.error = u"Повреждённый файл данных: сжатые данные испорчены или обрываются."_s;
        break;
    case Inflated::TooManyLines:
        result.error = u"Повреждённый файл данных: больше %1 строк."_s.arg(MaxLines);
        break;
    }
    return result;
}

LoadResult load(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, u"Не удалось открыть файл \"%1\": %2"_s.arg(path, file.errorString())};
    LoadResult result = decode(file.readAll());
    if (!result.ok())
        result.error = u"Файл \"%1\": %2"_s.arg(path, result.error);
    return result;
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

}  // namespace CountBlock
}  // namespace Pictora
