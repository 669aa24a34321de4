/*
 * Reads and writes the scan history, one tab-separated line per GrowthEntry: formatLine and
 * parseLine convert a single line, parse and read turn a file into entries and drop lines that do
 * not parse, and append hands the old bytes plus one new line to saveFile. entryOf builds an entry
 * from a catalogue and scan results, and record applies it to a session, skipping write-protected
 * runs and turning a failed write into the user's text. completenessOf orders one entry's games
 * for the chart, and scaleStep picks the chart's scale step.
 */
#include "core/collections/growthhistory.h"

#include "core/catalogue/cardname.h"
#include "core/catalogue/catalogue.h"
#include "core/files/savefailure.h"
#include "core/files/textcodec.h"
#include "core/report/setcards.h"
#include "core/scan/scanresults.h"
#include "core/session/session.h"

#include <QFile>
#include <QMap>
#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Pictora::GrowthHistory {

namespace {

const QString DateFormat = u"yyyy-MM-dd hh:mm:ss"_s;

// Accepts only a non-negative decimal that fits an int. A leading '+', which toInt would take, is
// refused, so "3" gives 3 while "+3" gives nullopt.
std::optional<qint32> count(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0 || text.startsWith(u'+'))
        return std::nullopt;
    return qint32(value);
}

std::optional<GameGrowth> gameOf(QStringView field)
{
    // The last '=' splits the id from the counts, so an id may itself hold '=': "A=B=3/5" gives id
    // "A=B", owned 3, total 5. A field with no '=', or with '=' first (an empty id), is refused.
    const qsizetype equals = field.lastIndexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    const QStringView pair = field.mid(equals + 1);
    const qsizetype slash = pair.indexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    const auto owned = count(pair.left(slash));
    const auto total = count(pair.mid(slash + 1));
    if (!owned || !total)
        return std::nullopt;
    return GameGrowth{field.left(equals).toString(), *owned, *total};
}

}  // namespace

QString formatLine(const GrowthEntry &entry)
{
    QString line = entry.when.toString(DateFormat) + u'\t' + QString::number(entry.owned) + u'\t'
                   + QString::number(entry.unique) + u'\t' + QString::number(entry.total);
    for (const GameGrowth &game : entry.games)
        line += u'\t' + game.gameId + u'=' + QString::number(game.owned) + u'/' + QString::number(game.total);
    return line;
}

std::optional<GrowthEntry> parseLine(const QString &line)
{
    // A line needs the date and three counts, and every further field must be a game pair. One bad
    // pair refuses the whole line instead of dropping just that pair.
    const QList<QStringView> fields = QStringView(line).split(u'\t');
    if (fields.size() < 4)
        return std::nullopt;
    GrowthEntry entry;
    entry.when = QDateTime::fromString(fields.at(0).toString(), DateFormat);
    const auto owned = count(fields.at(1));
    const auto unique = count(fields.at(2));
    const auto total = count(fields.at(3));
    if (!entry.when.isValid() || !owned || !unique || !total)
        return std::nullopt;
    entry.owned = *owned;
    entry.unique = *unique;
    entry.total = *total;
    for (qsizetype i = 4; i < fields.size(); ++i) {
        const auto game = gameOf(fields.at(i));
        if (!game)
            return std::nullopt;
        entry.games.append(*game);
    }
    return entry;
}

QList<GrowthEntry> parse(const QStringList &lines)
{
    QList<GrowthEntry> entries;
    for (const QString &line : lines) {
        if (auto entry = parseLine(line))
            entries.append(std::move(*entry));
    }
    return entries;
}

QList<GrowthEntry> read(const QString &path, bool *ok)
{
    bool readable = true;
    QList<GrowthEntry> entries;
    // A missing file is not an error: entries stay empty and ok stays true. Lines that fail to
    // parse never make ok false.
    if (QFile::exists(path))
        entries = parse(Text::readLines(path, &readable));
    if (ok)
        *ok = readable;
    return entries;
}

bool append(const QString &path, const GrowthEntry &entry, QString *error)
{
    QByteArray bytes;
    QFile file(path);
    // The old bytes are kept raw, not decoded, so existing content is written back unchanged. A
    // failed open or read returns before saveFile, so the file is left untouched.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = ioErrorText(0, file.errorString());
            return false;
        }
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            if (error)
                *error = ioErrorText(0, file.errorString());
            return false;
        }
        file.close();
    }
    // A last line without its end gets CR LF first, so the new line never joins it. An empty file,
    // or one already ending in CR or LF, gets nothing added.
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes.append("\r\n");
    bytes.append(Text::encode(formatLine(entry)));
    bytes.append("\r\n");
    return saveFile(path, bytes, error);
}

GrowthEntry entryOf(const Catalogue &catalogue, const ScanResults &results, const QDateTime &when)
{
    GrowthEntry entry;
    entry.when = when;
    for (int r = 0; r < 3; ++r) {
        entry.owned += results.owned[size_t(r)];
        entry.total += results.total[size_t(r)];
    }
    // Unique comes from the last of the three rarity slots alone, while owned and total sum all
    // three.
    entry.unique = results.owned[2];
    // The QMap keyed by game id yields its values in ascending id order, which is the order
    // entry.games keeps. Cards whose name gives no game id count toward no game.
    QMap<QString, GameGrowth> games;
    OwnedCards owned(results.foundCards());
    for (const QStringList &set : catalogue.setLists) {
        for (const SetCard &card : owned.take(set)) {
            const QString id = GameIdOf(card.name);
            if (id.isEmpty())
                continue;
            GameGrowth &game = games[id];
            game.gameId = id;
            ++game.total;
            if (card.owned)
                ++game.owned;
        }
    }
    entry.games = games.values();
    return entry;
}

QString record(const Session &session, const QDateTime &when)
{
    // An empty string is the success value, so a write-protected run writes nothing and reports no
    // failure.
    if (session.writeProtected())
        return {};
    const QString path = session.filePath(QString::fromUtf16(FileName));
    QString cause;
    if (append(path, entryOf(session.catalogue(), session.scanResults(), when), &cause))
        return {};
    return saveFailureText(path, cause);
}

}  // namespace Pictora::GrowthHistory

namespace Pictora {

QList<GameCompleteness> completenessOf(const GrowthEntry &entry, const Catalogue &catalogue)
{
    QList<GameCompleteness> games;
    for (const GameGrowth &game : entry.games) {
        // Games with no catalogue cards get no bar. The display name falls back to the id when the
        // game list lacks the game or names it with empty text.
        if (game.total <= 0)
            continue;
        bool listed = false;
        const QString name = catalogue.gameName(game.gameId, &listed);
        games.append({listed && !name.isEmpty() ? name : game.gameId, game.owned, game.total});
    }
    std::stable_sort(games.begin(), games.end(), [](const GameCompleteness &a, const GameCompleteness &b) {
        // owned/total compared without rounding: a.owned * b.total against b.owned * a.total.
        const qint64 left = qint64(a.owned) * b.total;
        const qint64 right = qint64(b.owned) * a.total;
        // Ties in ratio are ordered by name and then by more cards. For example, 1/2 and 2/4 tie
        // because 1*4 equals 2*2.
        if (left != right)
            return left > right;
        if (a.name != b.name)
            return a.name < b.name;
        return a.total > b.total;
    });
    return games;
}

qint64 scaleStep(qint64 maximum, int maxLines)
{
    // Steps are tried in the order 1, 2, 5, 10, 20, 50, and so on, and the first one that needs at
    // most maxLines steps (maximum divided by step, rounded up) is returned. For maximum 730 and
    // maxLines 5, 100 needs 8 steps and 200 needs 4, so the result is 200. A maxLines below 1
    // counts as 1.
    maxLines = std::max(maxLines, 1);
    for (qint64 power = 1;; power *= 10) {
        for (const qint64 factor : {1, 2, 5}) {
            const qint64 step = factor * power;
            if ((maximum + step - 1) / step <= maxLines)
                return step;
        }
        // Once power passes a hundredth of the qint64 maximum, the next power of ten is returned
        // as it is, so the loop ends before power could overflow.
        if (power > std::numeric_limits<qint64>::max() / 100)
            return power * 10;
    }
}

}  // namespace Pictora
