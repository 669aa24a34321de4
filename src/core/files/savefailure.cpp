#include "core/files/savefailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

Q_LOGGING_CATEGORY(lcIo, "pictora.io")

namespace Pictora {

bool saveFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

QString saveFailureText(const QString &path, const QString &cause)
{
    qCWarning(lcIo) << "cannot write" << path << ":" << cause;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    const QString reason
        = folder.isDir() && !folder.isWritable() ? u"Папка защищена от записи."_s : u"Причина: %1."_s.arg(cause);
    return u"Не удалось сохранить файл \"%1\".\r%2"_s.arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace Pictora
