/*
 * Keeps one user data file's first damage cause, turns it into the message for the user, and
 * guards writing the file. load() reads lines through RecordContainer and notes container faults,
 * and callers may add faults found in the lines through noteDamage(). save() refuses lines that
 * would not read back as the same entries. It copies a damaged file aside before replacing it, and
 * clears the cause once that copy exists. BlockReader walks count-prefixed blocks with
 * CountBlock::read, turning each fault into a message and keeping only the first.
 */
#include "core/collections/datafile.h"

#include "core/files/keepaside.h"
#include "core/files/savefailure.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

UserDataFile::UserDataFile(const QString &fileName, const QString &contents)
    : m_fileName(fileName)
    , m_contents(contents)
{ }

QStringList UserDataFile::load(const QString &path)
{
    m_path = path;
    m_cause.clear();
    RecordContainer::LoadResult result = RecordContainer::load(path);
    // The narrower cause is noted when the container gave one, otherwise its error text.
    if (!result.ok())
        noteDamage(result.cause.isEmpty() ? result.error : result.cause);
    // The lines come back even after a failure, so whatever could be read is still used.
    return std::move(result.lines);
}

void UserDataFile::noteDamage(const QString &cause)
{
    if (!m_cause.isEmpty())
        return;  // the first fault is the one worth telling
    m_cause = cause;
    qCWarning(lcIo) << "damaged" << m_path << ":" << cause;
}

QString UserDataFile::damageText(bool writable) const
{
    if (!damaged())
        return {};
    if (!writable) {
        return u"Файл %1 поврежден: %2.\r%3 загружены в том виде, в каком их удалось прочитать. "
               u"Программа работает с защитой от записи, файл останется без изменений."_s.arg(m_fileName, m_cause,
                                                                                            m_contents);
    }
    // The copy's name is shown as a bare file name; when asideName gives none, the message falls
    // back to fileName plus ".bad".
    QString aside = QFileInfo(asideName(m_path)).fileName();
    if (aside.isEmpty())
        aside = m_fileName + u".bad"_s;
    return u"Файл %1 поврежден: %2.\r%3 загружены в том виде, в каком их удалось прочитать. "
           u"Копия поврежденного файла будет сохранена под именем %4."_s.arg(m_fileName, m_cause, m_contents, aside);
}

namespace {

// Every entry is one line of the file: a name with a line break in it would come back as other
// entries, and one with a NUL is cut there by other readers of the file.
QString entryProblem(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n') || line.contains(u'\0')) {
            // A 100-character name with a line break is shown as its first 40 characters, breaks
            // and NULs turned to spaces, then "…".
            QString shown = line.left(40);
            for (QChar &c : shown) {
                if (c == u'\r' || c == u'\n' || c == u'\0')
                    c = u' ';
            }
            if (shown.size() < line.size())
                shown += u'…';
            // A line holding both a break and a NUL is reported as a line break.
            const bool lineBreak = line.contains(u'\r') || line.contains(u'\n');
            return u"имя \"%1\" содержит %2"_s.arg(shown, lineBreak ? u"перевод строки"_s : u"нулевой символ"_s);
        }
    }
    return {};
}

}  // namespace

bool UserDataFile::save(const QStringList &lines, const QString &path, QString *error)
{
    // Nothing is kept aside or written for a text that could not be read back.
    if (const QString problem = entryProblem(lines); !problem.isEmpty()) {
        if (error)
            *error = saveFailureText(path, problem);
        return false;
    }
    if (damaged() && QFileInfo::exists(path)) {
        // Replaced only once a copy holds whatever this run could not read of it.
        QString kept;
        QString cause;
        if (!keepAside(path, &kept, &cause)) {
            if (error) {
                *error = saveFailureText(path,
                                         u"Не удалось сохранить копию поврежденного файла (%1.bad): %2; "
                                         u"файл оставлен как есть"_s.arg(m_fileName, cause));
            }
            return false;
        }
        qCWarning(lcIo) << "kept" << path << "as" << kept;
        // Once the copy is made the file counts as sound, so later saves in this run write
        // directly without another copy. When keepAside fails the cause stays, and the next save
        // tries the copy again.
        m_cause.clear();
    }
    QString cause;
    if (RecordContainer::save(lines, path, &cause))
        return true;
    if (error)
        *error = saveFailureText(path, cause);
    return false;
}

BlockReader::BlockReader(const QStringList &lines, qsizetype position) : m_lines(lines), m_position(position)
{ }

void BlockReader::note(const QString &cause)
{
    if (m_cause.isEmpty())
        m_cause = cause;
}

QStringList BlockReader::next(qsizetype limit, const QString &overLimit)
{
    CountBlock::Fault fault = CountBlock::Fault::None;
    // The start is taken before the read because CountBlock::read advances m_position. It gives
    // the 1-based line in the message: a missing count at index 3 reads "строка 4".
    const qsizetype at = m_position;
    QStringList block = CountBlock::read(m_lines, m_position, limit, fault);
    switch (fault) {
    case CountBlock::Fault::None:
        break;
    case CountBlock::Fault::NoCount:
        note(at < m_lines.size() ? u"строка %1 должна содержать число записей"_s.arg(at + 1)
                                 : u"файл обрывается перед числом записей"_s);
        break;
    case CountBlock::Fault::PastEnd:
        note(u"число записей больше, чем строк в файле"_s);
        break;
    case CountBlock::Fault::OverLimit:
        note(overLimit);
        break;
    }
    return block;
}

void BlockReader::finish()
{
    // Any line the blocks did not consume counts as damage, even if every block was well formed.
    if (m_position < m_lines.size())
        note(u"после последнего списка есть лишние строки"_s);
}

}  // namespace Pictora
