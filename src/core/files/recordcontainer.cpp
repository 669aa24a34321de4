#include "core/files/recordcontainer.h"

#include "core/files/textcodec.h"

#include <QFile>
#include <QSaveFile>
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

LoadResult decode(const QByteArray &bytes)
{
    LoadResult result;
    if (bytes.size() < 4)
        return result;
    const qint32 length = qFromLittleEndian<qint32>(bytes.constData());
    if (length <= 0)
        return result;
    if (length > MaxTextSize) {
        result.error = u"Повреждённый файл данных: заявленный размер %1 байт слишком велик."_s.arg(length);
        return result;
    }

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        result.error = u"Не удалось начать распаковку."_s;
        return result;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData() + 4));
    stream.avail_in = uInt(bytes.size() - 4);

    // Grow the output as the stream yields it rather than trusting the length for one allocation.
    QByteArray text;
    constexpr qsizetype Chunk = 64 * 1024;
    int rc = Z_OK;
    while (rc == Z_OK) {
        const qsizetype done = text.size();
        if (done > length)
            break;
        const qsizetype room = qMin<qsizetype>(Chunk, qsizetype(length) + 1 - done);
        text.resize(done + room);
        stream.next_out = reinterpret_cast<Bytef *>(text.data() + done);
        stream.avail_out = uInt(room);
        rc = inflate(&stream, Z_NO_FLUSH);
        text.resize(done + room - qsizetype(stream.avail_out));
        if (rc == Z_BUF_ERROR && stream.avail_in == 0)
            break;  // the input ended before the stream did
    }
    inflateEnd(&stream);

    if (rc != Z_STREAM_END && rc != Z_OK && rc != Z_BUF_ERROR) {
        result.error = u"Повреждённый файл данных: сжатые данные испорчены."_s;
        return result;
    }
    if (text.size() > length) {
        result.error = u"Повреждённый файл данных: данных больше заявленного размера."_s;
        return result;
    }
    if (rc != Z_STREAM_END || text.size() < length) {
        result.error = u"Повреждённый файл данных: данные обрываются."_s;
        return result;
    }
    result.lines = Text::splitLines(Text::decode(text));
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

QStringList read(const QStringList &lines, qsizetype &position)
{
    bool ok = false;
    const qsizetype count = position >= 0 && position < lines.size() ? lines.at(position).trimmed().toLongLong(&ok) : 0;
    ++position;
    QStringList block;
    for (qsizetype i = 0; ok && i < count && position < lines.size(); ++i)
        block.append(lines.at(position++));
    return block;
}

}  // namespace CountBlock
}  // namespace Pictora
