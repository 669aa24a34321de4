#pragma once

#include "core/files/recordcontainer.h"

#include <QString>
#include <QStringList>

namespace Pictora {

// One of the user's own data files, Favorite.dat or User.dat: a record container of
// count-prefixed blocks. A file that is damaged, or holds more than this program ever writes, is
// read as far as it goes; the user is told once which file and that a copy is kept, and before
// anything replaces it the file is copied aside (keepAside). When no copy can be made, it is not
// replaced at all.
class UserDataFile
{
public:
    // fileName as the user sees it ("Favorite.dat"); contents says in the message what was read
    // ("Коллекции").
    UserDataFile(const QString &fileName, const QString &contents);

    // The container's lines; a container that cannot be read whole is noted as damage.
    QStringList load(const QString &path);
    // Damage found in the lines themselves.
    void noteDamage(const QString &cause);

    bool damaged() const { return !m_cause.isEmpty(); }
    QString cause() const { return m_cause; }
    // The message for the user, empty while the file is sound. A run that writes nothing
    // (write-protected) promises no copy.
    QString damageText(bool writable = true) const;

    // Writes the lines to path. A damaged file that is still there is first kept aside, and stays
    // as it is when that copy cannot be made. error gets the user's text (saveFailureText).
    bool save(const QStringList &lines, const QString &path, QString *error);

private:
    QString m_fileName;
    QString m_contents;
    QString m_path;
    QString m_cause;
};

// Reads the count-prefixed blocks of a data file in order and notes the first fault against the
// way the program writes them: a count that is missing, negative or not a number, a block that
// runs past the end, more entries than the program keeps, lines left after the last block.
class BlockReader
{
public:
    BlockReader(const QStringList &lines, qsizetype position);

    // The next block, at most limit lines of it; overLimit names the fault when it holds more.
    QStringList next(qsizetype limit, const QString &overLimit);
    // Notes lines left over after the last block.
    void finish();
    bool atEnd() const { return m_position >= m_lines.size(); }

    bool whole() const { return m_cause.isEmpty(); }
    QString cause() const { return m_cause; }

private:
    void note(const QString &cause);

    const QStringList &m_lines;
    qsizetype m_position;
    QString m_cause;
};

}  // namespace Pictora
