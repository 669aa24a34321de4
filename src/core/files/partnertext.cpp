#include "core/files/partnertext.h"

#include "core/files/textcodec.h"

namespace Pictora::Text {

QString decodeGuess(const QByteArray &bytes)
{
    return decode(bytes);
}

QStringList readLinesAnyEncoding(const QString &path, bool *ok)
{
    return readLines(path, ok);
}

}  // namespace Pictora::Text
