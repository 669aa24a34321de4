#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Pictora::Text {

// A partner's text as a file brings it: UTF-8 when it starts with a byte-order mark (which is
// dropped) or is valid UTF-8 holding bytes outside ASCII, Windows-1251 otherwise. The program's
// own files stay Windows-1251; only texts that came from elsewhere are read this way.
QString decodeGuess(const QByteArray &bytes);
// The lines of such a file; ok is false when it cannot be read.
QStringList readLinesAnyEncoding(const QString &path, bool *ok = nullptr);

}  // namespace Pictora::Text
