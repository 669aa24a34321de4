/*
 * Implements stats --history. GrowthHistory::read loads the history file from the program folder,
 * and each recorded scan becomes one row of a text or TSV table. In JSON, the scans go into a
 * history array that also holds each game's owned and total counts. A read failure prints the
 * file's path and exits with 1.
 */
#include "cli/commands.h"
#include "cli/commandsupport.h"
#include "core/collections/growthhistory.h"
#include "core/session/session.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace Cli {

// History.txt, one scan a row: its date, owned cards, owned unique cards and the catalogue's
// cards; JSON adds each game's owned of total. A missing file is an empty history.
int runHistory(const CommandContext &context)
{
    const QString path = context.session.filePath(QString::fromUtf16(GrowthHistory::FileName));
    bool ok = true;
    const QList<GrowthEntry> history = GrowthHistory::read(path, &ok);
    if (!ok) {
        errMessage(u"Не удалось прочитать файл \"%1\"."_s.arg(path));
        return 1;
    }
    // Dates use year-month-day and 24-hour time, so rows sort correctly as plain text.
    const auto date = [](const GrowthEntry &entry) { return entry.when.toString(u"yyyy-MM-dd hh:mm:ss"_s); };
    if (context.format == Format::Json) {
        QJsonArray scans;
        for (const GrowthEntry &entry : history) {
            QJsonArray games;
            for (const GameGrowth &game : entry.games)
                games.append(QJsonObject{{u"game"_s, game.gameId}, {u"owned"_s, game.owned}, {u"total"_s, game.total}});
            scans.append(QJsonObject{{u"date"_s, date(entry)},
                                     {u"owned"_s, entry.owned},
                                     {u"unique"_s, entry.unique},
                                     {u"total"_s, entry.total},
                                     {u"games"_s, games}});
        }
        json({{u"history"_s, scans}});
        return 0;
    }
    const bool text = context.format == Format::Text;
    // Text output uses Russian headers and a plain tab join. TSV uses English keys and tsvRow,
    // which turns tabs and line breaks inside cells into spaces.
    const QStringList header = text ? QStringList{u"Дата"_s, u"Имеется"_s, u"Уникальные"_s, u"Всего"_s}
                                    : QStringList{u"date"_s, u"owned"_s, u"unique"_s, u"total"_s};
    const auto row = [text](const QStringList &cells) { text ? out(cells.join(u'\t')) : tsvRow(cells); };
    row(header);
    for (const GrowthEntry &entry : history)
        row({date(entry), QString::number(entry.owned), QString::number(entry.unique), QString::number(entry.total)});
    return 0;
}

}  // namespace Cli
