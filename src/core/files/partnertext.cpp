#include "core/files/partnertext.h"

#include "core/files/textcodec.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace Pictora::Text {

namespace {

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

}  // namespace

// Windows-1251 Cyrillic is almost never valid UTF-8 (its lower-case letters are lead bytes that
// want followers from the upper half), so valid UTF-8 with bytes outside ASCII is taken as UTF-8.
QString decodeGuess(const QByteArray &bytes)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom || !isAscii(bytes)) {
        // Stateless: a sequence cut at the end is an error too; the decoder drops the mark.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8(bytes);
        if (bom || !utf8.hasError())
            return text;
    }
    return decode(bytes);
}

QStringList readLinesAnyEncoding(const QString &path, bool *ok)
{
    QFile file(path);
    bool read = file.open(QIODevice::ReadOnly);
    const QByteArray bytes = read ? file.readAll() : QByteArray();
    read = read && file.error() == QFileDevice::NoError;
    if (ok)
        *ok = read;
    return read ? splitLines(decodeGuess(bytes)) : QStringList();
}

}  // namespace Pictora::Text
