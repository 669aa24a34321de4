/*
 * Keeps the user's own picture sets and their data file. toLines and fromLines convert the
 * caption, the set names and each set's paths to and from count-prefixed blocks, while load and
 * save go through m_file, which records the damage fromLines reports. addPictures checks each
 * chosen file against the collection folder, the set's contents, its limit and the picture's size
 * before storing its relative path. presenceHint resolves each stored path and counts present
 * pictures per rarity, in the hint form countsOfHint reads. The edit methods act on set(index),
 * which clamps the index and gives nullptr only when there are no sets.
 */
#include "core/collections/usersets.h"

#include "core/catalogue/cardname.h"
#include "core/files/paths.h"
#include "core/files/recordcontainer.h"
#include "core/files/textcodec.h"
#include "core/scan/fileresolver.h"
#include "core/session/settings.h"

#include <QImage>
#include <QImageReader>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int PictureWidth = 126;
constexpr int PictureHeight = 168;

// A zero count adds nothing, so the report lists only the causes that occurred.
QString appendCount(const QString &label, int count)
{
    return count > 0 ? u"\r"_s + label + QString::number(count) : QString();
}

}  // namespace

QString UserAddReport::text() const
{
    QString text
        = u"Выбрано картинок: "_s + QString::number(selected) + u"\rДобавлено картинок: "_s + QString::number(added);
    // With nothing refused, the box shows only the two counts, without the "---" line.
    if (wrongPath + wrongSize + alreadyThere + openError + setFull == 0)
        return text;
    text += u"\r---"_s;
    text += appendCount(u"Неверный путь: "_s, wrongPath);
    text += appendCount(u"Неверный размер: "_s, wrongSize);
    text += appendCount(u"Уже есть: "_s, alreadyThere);
    text += appendCount(u"Ошибка открытия файла: "_s, openError);
    text += appendCount(u"Сет заполнен, не добавлено: "_s, setFull);
    return text;
}

UserSets::UserSets() : caption(QString::fromUtf16(DefaultCaption)), m_file(QString::fromUtf16(FileName), u"Мои сеты"_s)
{ }

bool UserSets::isFull() const
{
    return count() >= Settings::MaxListEntries;
}

UserSet *UserSets::set(int index)
{
    // An index out of range is held to the nearest set, so index 7 with three sets gives the
    // third.
    return sets.isEmpty() ? nullptr : &sets[clampIndex(index)];
}

const UserSet *UserSets::set(int index) const
{
    return sets.isEmpty() ? nullptr : &sets.at(clampIndex(index));
}

QStringList UserSets::toLines() const
{
    QStringList lines{caption};
    QStringList names;
    for (const UserSet &s : sets)
        names.append(s.name);
    CountBlock::write(names, lines);
    for (const UserSet &s : sets)
        CountBlock::write(s.paths, lines);
    return lines;
}

bool UserSets::fromLines(const QStringList &lines, QString *cause)
{
    // Caption and sets are reset first, so an empty text leaves the default caption with no sets
    // and counts as whole.
    caption = QString::fromUtf16(DefaultCaption);
    sets.clear();
    if (lines.isEmpty())
        return true;
    caption = lines.first();
    // Reading starts after the caption line. The names block fixes how many path blocks follow,
    // and each name takes the next block in order.
    BlockReader reader(lines, 1);
    const QStringList names = reader.next(Settings::MaxListEntries, u"больше %1 сетов"_s.arg(Settings::MaxListEntries));
    for (const QString &name : names)
        sets.append(
            UserSet{name, reader.next(MaxStoredPictures, u"больше %1 картинок в сете"_s.arg(MaxStoredPictures))});
    reader.finish();
    if (cause)
        *cause = reader.cause();
    return reader.whole();
}

void UserSets::load(const QString &path)
{
    const QStringList lines = m_file.load(path);
    QString cause;
    // A text that does not read whole keeps what fromLines took, and its cause goes to m_file,
    // which damaged() and damageText() then report.
    if (!fromLines(lines, &cause))
        m_file.noteDamage(cause);
}

bool UserSets::save(const QString &path, QString *error)
{
    return m_file.save(toLines(), path, error);
}

QString UserSets::fullPath(const QString &collectionFolder, const QString &path)
{
    return Paths::withSlash(collectionFolder) + Paths::fromDisk(path);
}

QString UserSets::presenceHint(int index, const QString &collectionFolder) const
{
    int present[3] = {0, 0, 0};
    int total[3] = {0, 0, 0};
    if (const UserSet *s = set(index)) {
        FileResolver resolver;
        for (const QString &path : s->paths) {
            const quint8 rarity = RarityOf(Paths::fileNameOf(path));
            // A rarity past RarityUnique is counted as common. A picture counts as present when
            // the resolver finds a file for its full path.
            const int r = rarity <= RarityUnique ? int(rarity) : int(RarityCommon);
            ++total[r];
            if (!resolver.resolve(fullPath(collectionFolder, path)).isEmpty())
                ++present[r];
        }
    }
    QStringList lines;
    for (int r = 0; r < 3; ++r)
        lines.append(rarityName(quint8(r)) + u": "_s + QString::number(present[r]) + u'/' + QString::number(total[r]));
    return lines.join(u'\r');
}

UserAddReport UserSets::addPictures(int index, const QStringList &chosen, const QString &collectionFolder)
{
    UserAddReport report;
    report.selected = int(chosen.size());
    UserSet *s = set(index);
    if (!s)
        return report;
    // The folder and each chosen file are upper-cased, so the prefix test ignores case. The stored
    // path is the upper-cased rest after the folder, passed through Paths::toDisk. A root of one
    // character or less is refused.
    const QString root = Text::upper(Paths::withSlash(collectionFolder));
    for (const QString &file : chosen) {
        const QString upper = Text::upper(file);
        // User.dat keeps one path a line: a line break or another control character cannot be kept.
        if (root.size() <= 1 || !upper.startsWith(root) || Text::hasControlCharacter(upper)) {
            ++report.wrongPath;
            continue;
        }
        const QString path = Paths::toDisk(upper.mid(root.size()));
        bool there = false;
        // The comparison ignores case and runs over every stored path. Files added earlier in the
        // same call are already in paths, so a file chosen twice counts once as added and once as
        // already there.
        for (const QString &held : std::as_const(s->paths))
            there = there || held.compare(path, Qt::CaseInsensitive) == 0;
        if (there) {
            ++report.alreadyThere;
            continue;
        }
        // The limit is checked before the picture is read, so files past MaxPictures are never
        // opened.
        if (s->paths.size() >= MaxPictures) {
            ++report.setFull;
            continue;
        }
        // The reader is held to JPEG. A file that does not decode counts as an open error, and a
        // decoded one must be exactly 126 by 168.
        QImageReader reader(file, "jpg");
        const QImage picture = reader.read();
        if (picture.isNull())
            ++report.openError;
        else if (picture.width() != PictureWidth || picture.height() != PictureHeight)
            ++report.wrongSize;
        else {
            s->paths.append(path);
            ++report.added;
        }
    }
    return report;
}

bool UserSets::removePicture(int index, int position)
{
    UserSet *s = set(index);
    // The position must index an existing path; otherwise nothing changes and false is returned.
    if (!s || position < 0 || position >= s->paths.size())
        return false;
    s->paths.removeAt(position);
    return true;
}

void UserSets::clear(int index)
{
    if (UserSet *s = set(index))
        s->paths.clear();
}

bool UserSets::movePicture(int index, int from, int to)
{
    UserSet *s = set(index);
    // Equal positions count as no move and return false, as do positions outside the set's paths.
    if (!s || from == to || from < 0 || to < 0 || from >= s->paths.size() || to >= s->paths.size())
        return false;
    s->paths.move(from, to);
    return true;
}

}  // namespace Pictora
