#include "core/exchange/exchange.h"

#include "core/catalogue/cardname.h"
#include "core/catalogue/catalogue.h"
#include "core/exchange/runtimerandom.h"
#include "core/files/textcodec.h"
#include "core/report/reportbuilder.h"
#include "core/report/setcards.h"
#include "core/scan/stringindex.h"

#include <QCollator>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int SeparatorLength = 40;
constexpr int DashLineLength = 55;
constexpr qsizetype RestLimit = 255;
constexpr QStringView ReportHeaderStart = u"-=- ";
constexpr QStringView ListHeaderStart = u"=== ";

std::array<int, 3> countByRarity(const QStringList &names)
{
    std::array<int, 3> counts{0, 0, 0};
    for (const QString &name : names) {
        const quint8 rarity = RarityOf(name);
        if (rarity <= RarityUnique)
            ++counts[rarity];
    }
    return counts;
}

int sum(const std::array<int, 3> &counts)
{
    return counts[0] + counts[1] + counts[2];
}

// The names still in the list, by their place among those left: the draws remove names from
// the middle of a list of thousands, which a Fenwick tree does in logarithmic time with the
// same indexes as removing them from the list itself.
class RemainingNames
{
public:
    explicit RemainingNames(qsizetype count) : m_tree(count + 1, 0), m_left(int(count))
    {
        for (qsizetype i = 1; i <= count; ++i) {
            m_tree[i] += 1;
            const qsizetype parent = i + (i & -i);
            if (parent <= count)
                m_tree[parent] += m_tree[i];
        }
        m_top = 1;
        while (m_top * 2 <= count)
            m_top *= 2;
    }
    int left() const { return m_left; }

    // The original position of the index-th name left (0-based), which is then removed.
    qsizetype take(int index)
    {
        qsizetype position = 0;
        int rest = index + 1;
        for (qsizetype step = m_top; step > 0; step /= 2) {
            const qsizetype next = position + step;
            if (next < m_tree.size() && m_tree[next] < rest) {
                position = next;
                rest -= m_tree[next];
            }
        }
        for (qsizetype i = position + 1; i < m_tree.size(); i += i & -i)
            m_tree[i] -= 1;
        --m_left;
        return position;
    }

private:
    QList<int> m_tree;
    int m_left;
    qsizetype m_top = 1;
};

// Draws names at random until the counts by rarity are used up; each drawn name leaves the
// list whether it was taken or not.
QStringList choose(const QStringList &names, std::array<int, 3> wanted, RunTimeRandom &random)
{
    QStringList chosen;
    RemainingNames remaining(names.size());
    while (sum(wanted) > 0 && remaining.left() > 0) {
        const QString &name = names.at(remaining.take(random.next(remaining.left())));
        const quint8 rarity = RarityOf(name);
        if (rarity <= RarityUnique && wanted[rarity] > 0) {
            chosen.append(name);
            --wanted[rarity];
        }
    }
    return chosen;
}

// The first set of a caption is the one an entry of the set list names.
QHash<QString, int> firstSetByCaption(const Catalogue &catalogue)
{
    QHash<QString, int> setByCaption;
    setByCaption.reserve(catalogue.setLists.size());
    for (qsizetype s = catalogue.setLists.size() - 1; s >= 0; --s) {
        if (!catalogue.setLists.at(s).isEmpty())
            setByCaption.insert(catalogue.setLists.at(s).constFirst(), int(s));
    }
    return setByCaption;
}

QStringView cardNameOfSetLine(const QString &line)
{
    return QStringView(line).left(line.indexOf(u'='));
}

// Both lists of the walk over the simple and bonus sets of class ZP.
struct Candidates {
    QStringList toGive;
    QStringList toReceive;
};

// Each card name counts once: a card that stands in several sets is decided where it first
// appears, so it is never asked for or given twice, and a card the user has is never asked for
// because a later set names it again.
Candidates walkSets(const QStringList &partner, const QStringList &foundCards, const Catalogue &catalogue,
                    const QStringList &entries, const Exchange::Progress &progress)
{
    Candidates candidates;
    // Flat tables over views of the lists' own strings, which live until the walk ends.
    StringIndex listed;
    listed.reserve(partner.size());
    for (const QString &name : partner)
        listed.insertOrAssign(name, 1);
    // The report's matching of found files to cards: at a name's first place in the walk it
    // finds a file exactly when one of that name was found.
    OwnedCards found(foundCards);
    StringIndex seen;
    const QHash<QString, int> setByCaption = firstSetByCaption(catalogue);
    int separators = 0;
    const qsizetype last = entries.size() - 1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &entry = entries.at(i);
        if (Exchange::isSeparator(entry)) {
            ++separators;
        } else if (const auto set = setByCaption.constFind(entry); set != setByCaption.cend()) {
            const QStringList &cards = catalogue.setLists.at(*set);
            for (qsizetype k = 1; k < cards.size(); ++k) {
                const QString &line = cards.at(k);
                const QStringView name = cardNameOfSetLine(line);
                bool first = false;
                seen.findOrInsert(name, 1, &first);
                if (!first)
                    continue;
                const bool has = found.take(name);
                const bool isListed = listed.value(name) >= 0;
                if (has && isListed)
                    candidates.toGive.append(name.toString());
                else if (!has && !isListed)
                    candidates.toReceive.append(name.toString());
            }
        }
        if (progress)
            progress(last > 0 ? qMin(100, int(std::nearbyint(double(i + 1) * 100.0 / double(last)))) : 100);
        if (separators == 2)
            break;
    }
    return candidates;
}

QString dashes()
{
    return QString(DashLineLength, u'-');
}

QStringList confirmation(const QString &prefix, const std::array<int, 3> &partner, const std::array<int, 3> &give,
                         bool *offers)
{
    const int n = sum(partner);
    const int m = sum(give);
    QStringList lines{prefix + QString::number(n), dashes()};
    if (n >= 1) {
        for (int r = 0; r < 3; ++r)
            lines.append(rarityName(quint8(r)) + u": "_s + QString::number(partner[r]));
        lines.append(dashes());
        lines.append(u"Найдено среди имеющихся: "_s + QString::number(m));
        lines.append(dashes());
        if (m >= 1) {
            for (int r = 0; r < 3; ++r)
                lines.append(rarityName(quint8(r)) + u": "_s + QString::number(give[r]));
            lines.append(dashes());
            lines.append(u"Создать архив с карточками?"_s);
        }
    }
    *offers = n >= 1 && m >= 1;
    if (!*offers)
        lines.append(Exchange::NoExchangeText.toString());
    return lines;
}

}  // namespace

QStringList Exchange::setEntries(const Catalogue &catalogue)
{
    // The report window's list, as the exchange reads it.
    QStringList entries;
    for (const ReportSetEntry &entry : Report::setEntries(catalogue))
        entries.append(entry.text);
    return entries;
}

bool Exchange::isSeparator(const QString &entry)
{
    return entry.size() == SeparatorLength && entry.count(u'-') == SeparatorLength;
}

// A post copied from a web page has no-break spaces where the report had spaces.
QString Exchange::withPlainSpaces(QString line)
{
    return line.replace(QChar(0x00A0), u' ');
}

// A report made with the forum's colour tags and pasted back keeps them around its names.
QString Exchange::withoutForumTags(QString line)
{
    if (!line.contains(u'['))
        return line;
    // Made once: every line of a pasted report passes here.
    static const QStringList tags = Report::forumTags();
    for (const QString &tag : tags)
        line.remove(tag, Qt::CaseInsensitive);
    return line;
}

QStringList Exchange::badHeaderLines()
{
    return {BadHeaderText.toString(), u"Текст должен начинаться с заголовка отчета или списка карт для обмена:"_s,
            u"-=- Список … карт -=-"_s, ListHeader.toString(),
            u"Заголовок ищется в первых %1 непустых строках текста."_s.arg(HeaderSearchLines)};
}

qsizetype Exchange::headerIndex(const QStringList &lines)
{
    int nonEmpty = 0;
    for (qsizetype i = 0; i < lines.size() && nonEmpty < HeaderSearchLines; ++i) {
        const QString line = Text::upper(Text::trimControl(withoutForumTags(withPlainSpaces(lines.at(i)))));
        if (line.isEmpty())
            continue;
        if (line.startsWith(ReportHeaderStart) || line.startsWith(ListHeaderStart))
            return i;
        ++nonEmpty;
    }
    return -1;
}

QStringList Exchange::details(const ExchangeResult &result, const Catalogue &catalogue, const QStringList &setEntries)
{
    // The sets in the order looked at: the set list's, then the rest of the catalogue.
    QList<int> order;
    QSet<int> listed;
    const QHash<QString, int> setByCaption = firstSetByCaption(catalogue);
    for (const QString &entry : setEntries) {
        const auto set = setByCaption.constFind(entry);
        if (!isSeparator(entry) && set != setByCaption.cend() && !listed.contains(*set)) {
            listed.insert(*set);
            order.append(*set);
        }
    }
    for (int s = 0; s < int(catalogue.setLists.size()); ++s) {
        if (!listed.contains(s))
            order.append(s);
    }
    // Each name's first place: the position of its set in that order, and its card number.
    const int nowhere = int(order.size());
    QHash<QString, std::pair<int, int>> places;
    for (const QString &name : result.toGive + result.toReceive)
        places.insert(name, {nowhere, 0});
    qsizetype left = places.size();
    for (int p = 0; p < nowhere && left > 0; ++p) {
        const QStringList &cards = catalogue.setLists.at(order.at(p));
        for (int k = 1; k < cards.size(); ++k) {
            const auto place = places.find(cardNameOfSetLine(cards.at(k)).toString());
            if (place != places.end() && place->first == nowhere) {
                *place = {p, k};
                --left;
            }
        }
    }
    QStringList lines;
    auto section = [&](const QString &title, QStringList names) {
        lines.append(title + QString::number(names.size()));
        std::stable_sort(names.begin(), names.end(),
                         [&places](const QString &a, const QString &b) { return places.value(a) < places.value(b); });
        int shown = -1;
        for (const QString &name : std::as_const(names)) {
            const int p = places.value(name).first;
            if (p != shown && p < nowhere)
                lines.append(catalogue.setLists.at(order.at(p)).value(0) + u':');
            shown = p;
            lines.append(u"   "_s + writtenName(name));
        }
    };
    section(u"Вы отдаёте: "_s, result.toGive);
    if (result.kind == ExchangeTextKind::PartnerReport) {
        lines.append(QString());
        section(u"Вы получаете: "_s, result.toReceive);
    }
    return lines;
}

ExchangeTextKind Exchange::kindOf(const QStringList &lines)
{
    const qsizetype header = headerIndex(lines);
    if (header >= 0) {
        const QString line = Text::trimControl(withoutForumTags(withPlainSpaces(lines.at(header))));
        return line.startsWith(ReportHeaderStart) ? ExchangeTextKind::PartnerReport : ExchangeTextKind::ExchangeList;
    }
    for (const QString &line : lines) {
        if (!Text::trimControl(withPlainSpaces(line)).isEmpty())
            return ExchangeTextKind::NotAccepted;
    }
    return ExchangeTextKind::Empty;
}

QString Exchange::cardNameOf(const QString &line)
{
    QString rest = Text::upper(Text::trimControl(line));
    for (;;) {
        const qsizetype space = rest.indexOf(u' ');
        const QString piece = space < 0 ? rest : rest.left(space);
        if (piece.contains(u".JPG"_s))
            return piece;
        if (space < 0)
            return {};
        rest = rest.mid(space + 1, RestLimit);
    }
}

QString Exchange::writtenName(const QString &name)
{
    return name.chopped(qMin<qsizetype>(3, name.size())) + u"jpg"_s;
}

QString Exchange::summaryLine(const std::array<int, 3> &counts)
{
    QString line = u"-"_s;
    for (int r = 0; r < 3; ++r) {
        if (counts[r] > 0)
            line += u' ' + rarityName(quint8(r)) + u": "_s + QString::number(counts[r]) + u" -"_s;
    }
    return line;
}

ExchangeResult Exchange::run(const QStringList &pasted, const Catalogue &catalogue, const QStringList &foundCards,
                             const QStringList &setEntries, RunTimeRandom &random, const Progress &progress)
{
    ExchangeResult result;
    result.kind = kindOf(pasted);
    if (result.kind == ExchangeTextKind::Empty)
        return result;
    if (result.kind == ExchangeTextKind::NotAccepted) {
        result.messageLines = badHeaderLines();
        return result;
    }
    // The lines from the header on, as this program wrote them: a greeting above the header is
    // not read, nor are the forum's no-break spaces and the report's colour tags.
    QStringList text = pasted.mid(headerIndex(pasted));
    for (QString &line : text)
        line = withoutForumTags(withPlainSpaces(line));
    // A name the partner's text repeats (under two sets, or written twice) is one card.
    QStringList partner;
    QSet<QString> named;
    for (const QString &line : text) {
        const QString name = cardNameOf(line);
        if (!name.isEmpty() && !named.contains(name)) {
            named.insert(name);
            partner.append(name);
        }
    }
    result.partnerCounts = countByRarity(partner);

    QString prefix;
    if (result.kind == ExchangeTextKind::PartnerReport) {
        const Candidates candidates = walkSets(partner, foundCards, catalogue, setEntries, progress);
        const std::array<int, 3> give = countByRarity(candidates.toGive);
        const std::array<int, 3> receive = countByRarity(candidates.toReceive);
        std::array<int, 3> counts{};
        for (int r = 0; r < 3; ++r)
            counts[r] = qMin(give[r], receive[r]);
        result.toReceive = choose(candidates.toReceive, counts, random);
        QStringList asked;
        for (const QString &name : std::as_const(result.toReceive))
            asked.append(writtenName(name));
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(asked.begin(), asked.end(),
                         [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
        result.exchangeList = QStringList{ListHeader.toString(), summaryLine(counts), QString()} + asked;
        result.toGive = choose(candidates.toGive, counts, random);
        prefix = u"Карточек в списке: "_s;
    } else {
        // Each name once, so a file found is a card the user has.
        OwnedCards found(foundCards);
        for (const QString &name : std::as_const(partner)) {
            if (found.take(name))
                result.toGive.append(name);
        }
        prefix = u"Карточек в ответном списке: "_s;
    }
    result.giveCounts = countByRarity(result.toGive);
    result.messageLines = confirmation(prefix, result.partnerCounts, result.giveCounts, &result.offersArchive);
    return result;
}

}  // namespace Pictora
