#include "core/files/keepaside.h"

#include "core/files/savefailure.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Enough for every copy a user could want to keep, and a bound on the search.
constexpr int MaxCopies = 999;

QString nameOf(const QString &path, int number)
{
    return path + u".bad"_s + (number > 1 ? QString::number(number) : QString());
}

// Anything of that name, even a folder or a link to nowhere, takes it.
bool taken(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() || info.isSymLink();
}

QString noFreeName(const QString &path)
{
    return u"нет свободного имени для копии файла %1"_s.arg(QFileInfo(path).fileName());
}

// Copies source into a new file of that name; false, with the error number, when the name was
// taken meanwhile (taken set) or the copy failed (the partial copy is removed).
bool copyInto(QFile &source, const QString &name, bool *wasTaken, int *errorNumber, QString *systemText)
{
    QFile target(name);
    errno = 0;
    // NewOnly: never opens, let alone truncates, a file that is there.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        *errorNumber = errno;
        *wasTaken = taken(name);
        *systemText = target.errorString();
        return false;
    }
    source.seek(0);
    bool ok = true;
    while (ok && !source.atEnd()) {
        errno = 0;
        const QByteArray chunk = source.read(256 * 1024);
        if (chunk.isEmpty()) {
            *errorNumber = errno;
            *systemText = source.errorString();
            ok = false;
        } else {
            ok = writeWhole(target, chunk.constData(), chunk.size(), errorNumber);
        }
    }
    ok = ok && syncToDisk(target, errorNumber);
    target.close();
    if (!ok)
        target.remove();
    return ok;
}

}  // namespace

QString asideName(const QString &path)
{
    for (int n = 1; n <= MaxCopies; ++n) {
        if (!taken(nameOf(path, n)))
            return nameOf(path, n);
    }
    return {};
}

bool keepAside(const QString &path, QString *kept, QString *error)
{
    QFile source(path);
    errno = 0;
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = ioErrorText(errno, source.errorString());
        return false;
    }
    for (int n = 1; n <= MaxCopies; ++n) {
        const QString name = nameOf(path, n);
        if (taken(name))
            continue;
        bool wasTaken = false;
        int errorNumber = 0;
        QString systemText;
        if (copyInto(source, name, &wasTaken, &errorNumber, &systemText)) {
            if (kept)
                *kept = name;
            return true;
        }
        if (wasTaken)
            continue;
        if (error)
            *error = ioErrorText(errorNumber, systemText);
        return false;
    }
    if (error)
        *error = noFreeName(path);
    return false;
}

bool moveAside(const QString &path, QString *kept, QString *error)
{
    for (int n = 1; n <= MaxCopies; ++n) {
        const QString name = nameOf(path, n);
        if (taken(name))
            continue;
        // QFile::rename never replaces an existing file.
        QFile file(path);
        errno = 0;
        if (file.rename(name)) {
            if (kept)
                *kept = name;
            return true;
        }
        if (taken(name))
            continue;
        if (error)
            *error = ioErrorText(errno, file.errorString());
        return false;
    }
    if (error)
        *error = noFreeName(path);
    return false;
}

}  // namespace Pictora
