#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace TestSupport {

using Members = QList<QPair<QString, QByteArray>>;

// Lines as a Windows-1251 text file with CR LF.
QByteArray text(const QStringList &lines);
// Writes a ZIP archive with the members in order; fails the test on error.
bool writeZip(const QString &path, const Members &members, const QString &comment = QString());
QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);
// A small valid Windows bitmap with a magenta corner.
QByteArray bitmap();
// Changes the stored CRC-32 of a member in both its local and its central header.
bool corruptCrc(QByteArray &zip, const QString &memberName);

}  // namespace TestSupport
