#include "core/scan/scancache.h"

#include "core/catalogue/cardname.h"
#include "core/catalogue/catalogue.h"
#include "core/files/paths.h"
#include "core/files/recordcontainer.h"
#include "core/files/textcodec.h"
#include "core/scan/cachedfiles.h"
#include "core/scan/scanresults.h"
#include "core/scan/setcounts.h"

#include <QFile>
#include <span>
#include <QHash>
#include <cstring>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace Pictora::ScanCache {

namespace {

const QString Separator = u"--------"_s;

// Set icons are 0 (not scanned), 1..3 (completeness) and 4..6 (the same, marked as current).
constexpr int MaxSetIcon = 6;

// The counts of a set that the last cache reading did not know, from the accepted files.
SetCounts countFromResults(const QStringList &set, const ScanResults &results)
{
    SetCounts counts;
    for (qsizetype n = 1; n < set.size(); ++n) {
        const quint8 rarity = RarityOf(set.at(n));
        if (rarity > 2)
            continue;
        ++counts.total[rarity];
        if (results.FindFoundCard(Text::nameOf(set.at(n))) >= 0)
            ++counts.owned[rarity];
    }
    return counts;
}

QString damaged(const QString &path, const QString &what)
{
    return u"Файл \"%1\" повреждён: %2.\rВыполните полный поиск карт."_s.arg(path, what);
}

// The file's text; Unreadable when it cannot be opened, Damaged when it cannot be inflated.
ReadStatus loadText(const QString &path, QByteArray &text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"Невозможно прочитать файл \"%1\": %2"_s.arg(path, file.errorString());
        return ReadStatus::Unreadable;
    }
    file.close();
    RecordContainer::TextResult loaded = RecordContainer::loadText(path);
    if (!loaded.ok()) {
        *error = loaded.error;
        return ReadStatus::Damaged;
    }
    text = std::move(loaded.text);
    return ReadStatus::Read;
}

// The six counters at the end of the file, each line removed as it is read; what is wrong with
// them, or nothing. A counter that is negative, or counters of one kind that add up past what 32
// bits hold (the status bar shows their sum), cannot come from a scan.
QString takeCounters(QStringList &lines, RarityCounts &owned, RarityCounts &total)
{
    qint32 numbers[6];
    for (qint32 &number : numbers) {
        bool ok = false;
        number = lines.isEmpty() ? 0 : lines.takeLast().trimmed().toInt(&ok);
        if (!ok)
            return u"в конце файла нет счётчиков карт"_s;
        if (number < 0)
            return u"отрицательный счётчик карт"_s;
    }
    const qint64 totalSum = qint64(numbers[0]) + numbers[1] + numbers[2];
    const qint64 ownedSum = qint64(numbers[3]) + numbers[4] + numbers[5];
    if (totalSum > std::numeric_limits<qint32>::max() || ownedSum > std::numeric_limits<qint32>::max())
        return u"счётчики карт больше %1"_s.arg(std::numeric_limits<qint32>::max());
    total = {numbers[0], numbers[1], numbers[2]};
    owned = {numbers[3], numbers[4], numbers[5]};
    return {};
}

// Whether every number in a hint line fits a 32-bit counter.
bool countsFit(const QString &line)
{
    qint64 value = 0;
    for (const QChar c : line) {
        if (!c.isDigit() || c.unicode() > u'9') {
            value = 0;
            continue;
        }
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<qint32>::max())
            return false;
    }
    return true;
}

struct SetEntry {
    QString hint;
    int icon = 0;
};

// The set table's entries by upper-cased caption; the first in file order wins. An entry is its
// caption line (caption, "=", the first hint line), the two other hint lines and the icon number;
// an entry with an empty hint may lack the two hint lines. The caption ends at the line's last
// "=", since a hint holds none and a caption may. fault says what is wrong with an entry.
bool readSetTable(const QStringList &table, QHash<QString, SetEntry> &entries, QString *fault)
{
    for (qsizetype i = 0; i < table.size();) {
        const QString &line = table.at(i);
        const qsizetype eq = line.lastIndexOf(u'=');
        const QString caption = eq < 0 ? line : line.left(eq);
        const QString first = eq < 0 ? QString() : line.mid(eq + 1);
        SetEntry entry;
        bool ok = false;
        if (first.isEmpty() && i + 1 < table.size())
            entry.icon = table.at(i + 1).trimmed().toInt(&ok);
        if (ok) {
            i += 2;
        } else {
            if (i + 3 < table.size())
                entry.icon = table.at(i + 3).trimmed().toInt(&ok);
            if (!ok) {
                *fault = u"неполная запись сета \"%1\""_s.arg(caption);
                return false;
            }
            if (!countsFit(first) || !countsFit(table.at(i + 1)) || !countsFit(table.at(i + 2))) {
                *fault = u"в записи сета \"%1\" число больше %2"_s.arg(caption).arg(std::numeric_limits<qint32>::max());
                return false;
            }
            entry.hint = first + u'\r' + table.at(i + 1) + u'\r' + table.at(i + 2);
            i += 4;
        }
        if (entry.icon < 0 || entry.icon > MaxSetIcon)
            entry.icon = 0;  // no set icon has that number
        const QString key = Text::upper(caption);
        if (!entries.contains(key))
            entries.insert(key, entry);
    }
    return true;
}

// Each set's hint and icon from the set table; a set the table does not know gets an empty hint.
bool applySetTable(const QStringList &table, const Catalogue &catalogue, QList<SetItemState> &items, QString *fault)
{
    QHash<QString, SetEntry> entries;
    if (!readSetTable(table, entries, fault))
        return false;
    for (int s = 0; s < catalogue.setLists.size(); ++s) {
        const auto it = entries.constFind(Text::upper(catalogue.setCaption(s)));
        if (it == entries.cend()) {
            items[s].hint.clear();
            continue;
        }
        items[s].hint = it->hint;
        items[s].imageIndex = it->icon;
    }
    return true;
}

// The cached files, each with the collection folder in front.
void appendCachedFiles(const QStringList &lines, const QString &scanDir, ScanResults &results)
{
    for (const QString &line : lines) {
        // The folder and the line, its backslashes turned, in one allocation.
        QString full = scanDir + line;
        QChar *c = full.data() + scanDir.size();
        for (QChar *end = full.data() + full.size(); c != end; ++c) {
            if (*c == u'\\')
                *c = u'/';
        }
        results.append(std::move(full), QString());
    }
}

// A line of a text: from begin to end, without its line end.
struct LineSpan {
    qsizetype begin;
    qsizetype end;
};

// The lines of a text as splitting would make them: CR LF, CR or LF end a line, and a final line
// end does not start an empty line.
QList<LineSpan> lineSpans(const QByteArray &text)
{
    QList<LineSpan> spans;
    const char *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype begin = 0; begin < size;) {
        const void *lf = std::memchr(data + begin, '\n', size_t(size - begin));
        const qsizetype lfAt = lf ? static_cast<const char *>(lf) - data : size;
        const void *cr = std::memchr(data + begin, '\r', size_t(lfAt - begin));
        const qsizetype end = cr ? static_cast<const char *>(cr) - data : lfAt;
        spans.append({begin, end});
        begin = end + (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
    }
    return spans;
}

// The cached files straight from the text's bytes, each with the collection folder in front:
// one string a file, and none for the line itself.
void appendCachedFiles(const QByteArray &text, std::span<const LineSpan> lines, const QString &scanDir,
                       ScanResults &results)
{
    const QChar *characters = Text::byteCharacters();
    for (const LineSpan &line : lines) {
        const QByteArrayView bytes = QByteArrayView(text).sliced(line.begin, line.end - line.begin);
        if (!characters) {
            appendCachedFiles(QStringList{Text::decode(bytes.toByteArray())}, scanDir, results);
            continue;
        }
        QString full(scanDir.size() + bytes.size(), Qt::Uninitialized);
        QChar *out = std::copy(scanDir.cbegin(), scanDir.cend(), full.data());
        for (const char b : bytes)
            *out++ = b == '\\' ? QChar(u'/') : characters[uchar(b)];
        results.append(std::move(full), QString());
    }
}

}  // namespace

QStringList build(const ScanResults &results, const Catalogue &catalogue, const QString &scanDir)
{
    QStringList lines;
    lines.reserve(results.size() + catalogue.setLists.size() * 2 + 7);
    for (const QString &path : results.foundCards())
        lines.append(Paths::toDisk(path.mid(scanDir.size())));
    lines.append(Separator);
    for (int s = 0; s < catalogue.setLists.size(); ++s) {
        const SetItemState &item = catalogue.setItems.value(s);
        QString hint = item.hint;
        int image = item.imageIndex;
        if (hint.isEmpty()) {
            // Written with real counts so that every entry keeps its three hint lines.
            const SetCounts counts = countFromResults(catalogue.setLists.at(s), results);
            hint = counts.hint();
            image = counts.icon();
        }
        lines.append(catalogue.setCaption(s) + u'=' + hint);
        lines.append(QString::number((image - 1) % 3 + 1));
    }
    for (int r = 2; r >= 0; --r)
        lines.append(QString::number(results.owned[r]));
    for (int r = 2; r >= 0; --r)
        lines.append(QString::number(results.total[r]));
    return lines;
}

ReadStatus read(const QString &path, const QString &scanDir, ScanResults &results, Catalogue &catalogue, QString *error)
{
    results.clear();
    QByteArray text;
    const ReadStatus status = loadText(path, text, error);
    if (status != ReadStatus::Read)
        return status;
    // Only the lines from the last separator on are decoded: the set table and the counters. The
    // paths before it go from their bytes into the results. A separator among the six counters is
    // damage, which the counters report: the whole text is decoded then.
    const QList<LineSpan> spans = lineSpans(text);
    const QByteArray separatorBytes = Separator.toLatin1();
    qsizetype last = spans.size() - 1;
    while (last >= 0 && QByteArrayView(text).sliced(spans.at(last).begin, spans.at(last).end - spans.at(last).begin)
                            != separatorBytes)
        --last;
    const qsizetype decodedFrom = last >= 0 && last < spans.size() - 6 ? last : 0;
    QStringList lines;
    lines.reserve(spans.size() - decodedFrom);
    for (qsizetype i = decodedFrom; i < spans.size(); ++i)
        lines.append(Text::decode(text.sliced(spans.at(i).begin, spans.at(i).end - spans.at(i).begin)));
    RarityCounts owned;
    RarityCounts total;
    if (const QString fault = takeCounters(lines, owned, total); !fault.isEmpty()) {
        *error = damaged(path, fault);
        return ReadStatus::Damaged;
    }
    const qsizetype separator = lines.lastIndexOf(Separator);
    if (separator < 0) {
        *error = damaged(path, u"нет строки-разделителя"_s);
        return ReadStatus::Damaged;
    }
    const QStringList table = lines.mid(separator + 1);
    lines.resize(separator);
    QList<SetItemState> items = catalogue.setItems;
    QString fault;
    if (!applySetTable(table, catalogue, items, &fault)) {
        *error = damaged(path, fault);
        return ReadStatus::Damaged;
    }

    catalogue.setItems = items;
    results.total = total;
    results.owned = owned;
    results.scanFolder = scanDir;
    results.reserve(decodedFrom + lines.size());
    appendCachedFiles(text, std::span<const LineSpan>(spans.constData(), size_t(decodedFrom)), scanDir, results);
    appendCachedFiles(lines, scanDir, results);
    return ReadStatus::Read;
}

ReadStatus cachedPaths(const QString &path, CachedFiles &files, QString *error)
{
    // The bytes themselves: no string is made for a line.
    QByteArray text;
    const ReadStatus status = loadText(path, text, error);
    if (status != ReadStatus::Read)
        return status;
    // The first line that is the separator (CR LF, CR or LF end a line).
    const QByteArray separator = Separator.toLatin1();
    auto isLineEnd = [&text](qsizetype at) { return at == text.size() || text.at(at) == '\r' || text.at(at) == '\n'; };
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, at + 1)) {
        if ((at == 0 || isLineEnd(at - 1)) && isLineEnd(at + separator.size())) {
            text.truncate(at);
            files.assign(std::move(text));
            return ReadStatus::Read;
        }
    }
    *error = damaged(path, u"нет строки-разделителя"_s);
    return ReadStatus::Damaged;
}

}  // namespace Pictora::ScanCache
