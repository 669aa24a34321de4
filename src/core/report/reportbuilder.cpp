/*
 * Builds the coloured card report: a heading, then for each checked set entry an empty line, a
 * title and its matching cards in one of five styles, and finally a summary of counts by rarity
 * placed under the heading. The cards come once from cardsBySet and are consumed in entry order,
 * which keeps entries and sets in step only because both skip the same disabled or unchecked
 * entries. Builder stamps each added line with the colour in force and Tags holds the forum tags
 * in force. The remaining functions supply the window's combo texts, the set list and the kind
 * phrase.
 */
#include "core/report/reportbuilder.h"

#include "core/catalogue/catalogue.h"
#include "core/report/setcards.h"

#include <QCollator>
#include <QHash>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

bool ReportOptions::rarityChecked(int rarity) const
{
    // Any rarity other than 0 or 1 is read as unique, matching rarityOf, which gives 2 to every
    // name without "_0_" or "_1_".
    switch (rarity) {
    case 0:
        return common;
    case 1:
        return rare;
    default:
        return unique;
    }
}

QStringList ReportResult::texts() const
{
    QStringList result;
    result.reserve(lines.size());
    for (const ReportLine &line : lines)
        result.append(line.text);
    return result;
}

namespace Report {

QStringList kindTexts()
{
    return {u"недостающие"_s, u"имеющиеся"_s};
}

QStringList styleTexts()
{
    return {u"только номера карт"_s, u"только имена файлов"_s, u"номера карт и имена файлов"_s,
            u"имена файлов и номера карт"_s, u"номера, имена файлов и CRC"_s};
}

QString separatorText()
{
    return QString(40, u'-');
}

QList<ReportSetEntry> setEntries(const Catalogue &catalogue)
{
    QList<ReportSetEntry> entries;
    for (qsizetype g = 0; g < catalogue.groups.size(); ++g) {
        for (int setIndex : catalogue.groups.at(g).setIndexes)
            entries.append({catalogue.setCaption(setIndex), true, true});
        // When groupClasses is shorter than groups, value() yields GroupClassOther and no
        // separator follows that group.
        if (catalogue.groupClasses.value(g, GroupClassOther) == GroupClassZP)
            entries.append({separatorText(), false, false});
    }
    return entries;
}

QString kindWords(ReportKind kind, bool common, bool rare, bool unique)
{
    const QString base = kind == ReportKind::Missing ? u"недостающих"_s : u"имеющихся"_s;
    // With no rarity checked, the words come back as the base alone.
    if (common && rare && unique)
        return u"всех "_s + base;
    // Each word is put in front of what is there, so the last one added reads first.
    QString words = base;
    if (unique)
        words.prepend(u"уникальных "_s);
    if (rare && unique)
        words.prepend(u"и "_s);
    if (rare)
        words.prepend(u"редких "_s);
    if ((rare && common) || (unique && common))
        words.prepend(u"и "_s);
    if (common)
        words.prepend(u"обычных "_s);
    return words;
}

int rarityOf(const QString &name)
{
    // The order of the tests decides: a name holding both "_0_" and "_1_" counts as common.
    if (name.contains(u"_0_"_s))
        return 0;
    if (name.contains(u"_1_"_s))
        return 1;
    return 2;
}

namespace {

constexpr QRgb rarityColor(int rarity)
{
    return rarity == 0 ? ReportColor::Black : rarity == 1 ? ReportColor::Blue : ReportColor::Red;
}

constexpr QStringView TitleColorWord = u"Brown";
constexpr QStringView RareColorWord = u"Blue";
constexpr QStringView UniqueColorWord = u"Red";
constexpr QStringView ClosingTag = u"[/color]";

QString openingTag(QStringView word)
{
    return u"[color="_s + word.toString() + u']';
}

// The opening and closing forum tags in force; both empty when none.
struct Tags {
    QString open;
    QString close;
    void set(QStringView word)
    {
        open = openingTag(word);
        close = ClosingTag.toString();
    }
    void clear()
    {
        open.clear();
        close.clear();
    }
    // Common cards carry no tag; rare and unique cards get their own colour word.
    void byRarity(int rarity)
    {
        if (rarity == 0)
            clear();
        else
            set(rarity == 1 ? RareColorWord : UniqueColorWord);
    }
};

// The card's file name with its extension's three letters in lower case.
QString lowerExtension(const QString &name)
{
    if (name.size() < 3)
        return name.toLower();
    // Example: "Card.JPG" becomes "Card.jpg"; only the last three characters change.
    return name.left(name.size() - 3) + name.right(3).toLower();
}

// The lines so far and the insertion colour: each line added takes the colour then in force.
class Builder
{
public:
    ReportResult result;

    // The runs start empty; build fills them only on the joined style-0 line.
    void add(const QString &text) { result.lines.append({text, m_color, {}}); }
    void setColor(QRgb color) { m_color = color; }
    QRgb color() const { return m_color; }

private:
    QRgb m_color = ReportColor::Black;
};

}  // namespace

QStringList forumTags()
{
    return {openingTag(TitleColorWord), openingTag(RareColorWord), openingTag(UniqueColorWord),
            ClosingTag.toString()};
}

ReportResult build(const QList<QStringList> &setLists, const QStringList &foundCards,
                   const QList<ReportSetEntry> &entries, const ReportOptions &options,
                   const std::function<void(int)> &progress)
{
    // Out-of-range styles are clamped: above 4 behaves as the CRC style, below 0 as numbers only.
    const int style = std::clamp(options.style, 0, 4);
    const bool missing = options.kind == ReportKind::Missing;
    Builder out;
    Tags tags;

    // Which cards the found files stand for, decided once for the checked sets in their order.
    const QList<SetCards> bySet = cardsBySet(setLists, foundCards, entries);
    // Index into bySet; it advances only on enabled, checked entries, the same ones cardsBySet
    // keeps, so each such entry meets its own set.
    qsizetype nextSet = 0;

    out.add(u"-=- Список "_s + kindWords(options.kind, options.common, options.rare, options.unique) + u" карт"_s
            + u" -=-"_s);

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const QRgb titleColor = options.paint ? ReportColor::Maroon : ReportColor::Black;

    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ReportSetEntry &entry = entries.at(i);
        if (entry.enabled && entry.checked) {
            const SetCards &set = bySet.at(nextSet++);
            QString line0;
            QList<ReportRun> runs;
            QStringList sortList;
            bool present = false;
            bool listed = false;
            if (options.tags)
                tags.set(TitleColorWord);
            out.setColor(titleColor);
            // This empty line and the title are the two lines removed later when autoSelect is on
            // and the set lists nothing.
            out.add(QString());
            out.add(tags.open + set.caption + u':' + tags.close);
            // Clearing here keeps the title's tag from reaching the first card, since styles 0 to
            // 4 only set tags when options.tags is on.
            tags.clear();
            for (const SetCard &card : set.cards) {
                const bool has = card.owned;
                const int rarity = card.rarity;
                if (!options.rarityChecked(rarity))
                    continue;
                // present records that the set holds a card of a checked rarity at all, owned or
                // not; it later picks the message for a set with nothing listed.
                present = true;
                // A missing report skips owned cards and an owned report skips missing ones.
                if (has == missing)
                    continue;
                ++out.result.counts[size_t(rarity)];
                if (options.tags && style != 0)
                    tags.byRarity(rarity);
                if (options.paint && (style == 2 || style == 4))
                    out.setColor(rarityColor(rarity));
                // Numbers below 10 get a leading zero: card 7 reads "#07", card 12 "#12".
                const QString number = (card.number < 10 ? u"#0"_s : u"#"_s) + QString::number(card.number);
                const QString fileName = lowerExtension(card.name);
                switch (style) {
                case 0: {
                    if (listed)
                        line0 += u", "_s;
                    if (options.tags)
                        tags.byRarity(rarity);
                    const QString item = tags.open + number + tags.close;
                    // Each rare or unique number gets a run starting at its offset before it is
                    // appended. Example without tags: after "#01, " a rare card 2 gives a run at
                    // 5, length 3.
                    if (options.paint && rarity != 0)
                        runs.append({int(line0.size()), int(item.size()), rarityColor(rarity)});
                    line0 += item;
                    break;
                }
                case 1:
                    // Styles 1 and 3 only collect here; their lines are added after sorting,
                    // below.
                    sortList.append(fileName);
                    break;
                case 2:
                    out.add(tags.open + number + u" - "_s + fileName + tags.close);
                    break;
                case 3:
                    sortList.append(fileName + u" - "_s + number);
                    break;
                default:
                    out.add(tags.open + number + u" - "_s + fileName + u" - "_s + card.crc + tags.close);
                    break;
                }
                listed = true;
            }
            if (!sortList.isEmpty()) {
                // The sort ignores letter case; rarity is then recovered from the text with
                // rarityOf, since the sorted item no longer carries its card.
                std::sort(sortList.begin(), sortList.end(),
                          [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
                for (const QString &item : std::as_const(sortList)) {
                    const int rarity = rarityOf(item);
                    if (options.tags)
                        tags.byRarity(rarity);
                    if (options.paint)
                        out.setColor(rarityColor(rarity));
                    out.add(tags.open + item + tags.close);
                }
            }
            // With nothing listed and autoSelect on, the set's empty line and title are dropped by
            // shrinking the list by two.
            if (!listed && options.autoSelect) {
                out.result.lines.resize(out.result.lines.size() - 2);
            } else if (listed && style == 0) {
                // The joined style-0 line is added once, after all cards, and its runs are
                // attached to it.
                out.add(line0);
                out.result.lines.last().runs = runs;
            } else if (!listed) {
                if (options.paint)
                    out.setColor(ReportColor::Black);
                // present tells a set that has cards of the checked rarities, none of them listed,
                // from a set that has none of those rarities at all.
                if (missing)
                    out.add(present ? u"   Все на месте"_s : u"   Нет таких карт"_s);
                else
                    out.add(present ? u"   Ничего не найдено"_s : u"   Нет таких карт"_s);
            }
        }
        if (progress) {
            const qsizetype last = entries.size() - 1;
            // Progress goes from 0 at the first entry to 100 at the last; a single entry reports
            // 100. Example: 5 entries give 0, 25, 50, 75, 100.
            progress(last > 0 ? int(std::lround(double(i) * 100.0 / double(last))) : 100);
        }
    }

    QString summary = u"-"_s;
    static const QString names[3] = {u" Обычные: "_s, u" Редкие: "_s, u" Уникальные: "_s};
    // Only checked rarities appear. Example with all three: "- Обычные: 3 - Редкие: 1 -
    // Уникальные: 0 -".
    for (int r = 0; r < 3; ++r) {
        if (options.rarityChecked(r))
            summary += names[r] + QString::number(out.result.counts[size_t(r)]) + u" -"_s;
    }
    // Inserted at 1, right after the heading, because the counts are known only once every set has
    // been walked.
    out.result.lines.insert(1, {summary, options.paint ? ReportColor::Navy : ReportColor::Black, {}});
    return std::move(out.result);
}

}  // namespace Report

}  // namespace Pictora
