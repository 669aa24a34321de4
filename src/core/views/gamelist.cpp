/*
 * Builds the game selection entries from the database's game lines and maps a chosen entry back to
 * its id. The constructor takes out the first line of each special id, "NA" and "0", turns the
 * other lines into names and sorts them by locale without case, then puts the fixed NA entry and
 * the bracketed name of game "0" above them. gameIdOf reverses this, first against the special
 * entries, then against the original unsorted lines.
 */
#include "core/views/gamelist.h"

#include "core/files/textcodec.h"

#include <QCollator>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr QStringView NoGameId = u"NA";
constexpr QStringView ZeroGameId = u"0";

}  // namespace

GameChoices::GameChoices(const QStringList &gameList) : m_gameList(gameList)
{
    QStringList names = gameList;
    // The two special games are listed once each, at the top; the first line of each id is theirs.
    bool zeroListed = false;
    QString zeroName;
    for (QStringView id : {NoGameId, ZeroGameId}) {
        // The break removes only the first line of each special id; a second "NA" or "0" line
        // stays and is listed among the names.
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (Text::nameOf(names.at(i)) == id) {
                if (id == ZeroGameId) {
                    zeroListed = true;
                    zeroName = Text::valueOf(names.at(i));
                }
                names.removeAt(i);
                break;
            }
        }
    }
    for (QString &line : names)
        line = Text::valueOf(line);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A stable sort keeps names that compare equal, such as two games with one name, in list
    // order.
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    // The NA entry is always added, even when the list has no NA line; the zero entry only when a
    // "0" line was found.
    m_entries.append(QString::fromUtf16(NoGameEntry));
    if (zeroListed) {
        m_zeroEntry = u"< "_s + zeroName + u" >"_s;
        m_entries.append(m_zeroEntry);
    }
    m_entries.append(names);
}

QStringList GameChoices::filtered(const QString &filter) const
{
    if (filter.isEmpty())
        return m_entries;
    // Both sides are upper-cased, so the filter "na" matches "< NA >".
    const QString wanted = Text::upper(filter);
    QStringList result;
    for (const QString &entry : m_entries) {
        if (Text::upper(entry).contains(wanted))
            result.append(entry);
    }
    return result;
}

QString GameChoices::gameIdOf(const QString &entry) const
{
    if (entry.isEmpty())
        return {};  // nothing matched the filter
    if (entry == QStringView(NoGameEntry))
        return NoGameId.toString();
    // m_zeroEntry stays null when the list had no "0" line, and this match is then skipped.
    if (!m_zeroEntry.isNull() && entry == m_zeroEntry)
        return ZeroGameId.toString();
    // Searches the original list in its own order, so of two games with the same name the first
    // listed wins; a leftover special line with that name also matches here.
    for (const QString &line : m_gameList) {
        if (Text::valueOf(line) == entry)
            return Text::nameOf(line);
    }
    return {};
}

}  // namespace Pictora
