/*
 * Converts paths to and from bytes and sets the console's output encoding, chosen per platform at
 * compile time: UTF-8 on Windows, Qt's file-name encoding elsewhere.
 */
#include "core/platform/platform.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace Pictora::Platform {

QByteArray pathBytes(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

QString pathFromBytes(const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    return QString::fromUtf8(bytes);
#else
    return QFile::decodeName(bytes);
#endif
}

void useUtf8Console()
{
#ifdef Q_OS_WIN
    SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace Pictora::Platform
