#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace Pictora {

struct Catalogue;
class RunTimeRandom;

// The kind of text the exchange is given, told by its first non-empty line.
enum class ExchangeTextKind {
    Empty,          // nothing but blank lines: the exchange does nothing
    PartnerReport,  // a report of missing cards, header "-=- "
    ExchangeList,   // a partner's exchange list, header "=== "
    NotAccepted,    // any other first line: "Недопустимый заголовок"
};

// What one exchange worked out: the counts of the partner's text, the cards to give, the
// exchange list to ask for in return, and the confirmation box's text.
struct ExchangeResult {
    ExchangeTextKind kind = ExchangeTextKind::Empty;
    // The partner's list counted by rarity (common, rare, unique).
    std::array<int, 3> partnerCounts{0, 0, 0};
    // The cards to give, upper-case catalogue names, in the order chosen, and their counts by
    // rarity as the box tells them.
    QStringList toGive;
    std::array<int, 3> giveCounts{0, 0, 0};
    // The cards asked for in return (a partner's report only), upper-case catalogue names.
    QStringList toReceive;
    // The exchange list's lines (a partner's report only): header, summary, empty line, names.
    QStringList exchangeList;
    // The confirmation box's lines; the box shows them broken by CR.
    QStringList messageLines;
    // True when the box asks whether to write the archive; false when it only tells that there
    // is nothing to exchange.
    bool offersArchive = false;

    QString message() const { return messageLines.join(u'\r'); }
};

// The balanced exchange of cards with a partner, worked out from the report window's text.
class Exchange
{
public:
    using Progress = std::function<void(int percent)>;

    // The report window's set list: the captions of every database group's sets in panel order,
    // each group of class ZP followed by a separator of 40 "-".
    static QStringList setEntries(const Catalogue &catalogue);
    static bool isSeparator(const QString &entry);

    // The kind of a text, by its header: the first of its first HeaderSearchLines non-empty lines
    // (without blanks and control characters at their ends, upper-cased) that begins as a report
    // or an exchange list does. A greeting above the header is thus allowed.
    static ExchangeTextKind kindOf(const QStringList &lines);
    // The position of that header line in lines; -1 when there is none.
    static qsizetype headerIndex(const QStringList &lines);
    // The line with its no-break spaces (forum copies) as plain spaces.
    static QString withPlainSpaces(QString line);
    // The line without the forum colour tags that the report writes (any letter case).
    static QString withoutForumTags(QString line);
    // The message for a text without a header: "Недопустимый заголовок" and what the text must
    // begin with.
    static QStringList badHeaderLines();
    // The card name of a line (trimmed as above, upper-cased): the first piece between single spaces
    // that holds ".JPG"; empty when there is none.
    static QString cardNameOf(const QString &line);
    // A catalogue name as the exchange writes it: its last three characters as "jpg".
    static QString writtenName(const QString &name);
    // The exchange list's summary line for the counts by rarity.
    static QString summaryLine(const std::array<int, 3> &counts);

    // Runs the exchange on the text's lines. foundCards are the scan's paths (their file-name
    // parts are compared); progress, when given, hears the walk over the set list. Each card name
    // counts once, however often the text or the set list names it, so the box, the exchange list
    // and the archive agree.
    static ExchangeResult run(const QStringList &text, const Catalogue &catalogue, const QStringList &foundCards,
                              const QStringList &setEntries, RunTimeRandom &random,
                              const Progress &progress = Progress());

    // The cards of an exchange by set, for the confirmation box's details: the cards given, then
    // (a partner's report) those received, each under the caption of the first set of the set
    // list that holds it, in set and card order.
    static QStringList details(const ExchangeResult &result, const Catalogue &catalogue,
                               const QStringList &setEntries);

    static constexpr int HeaderSearchLines = 10;
    static constexpr QStringView ListHeader = u"=== Список карт для обмена ===";
    static constexpr QStringView BadHeaderText = u"Недопустимый заголовок";
    static constexpr QStringView NoExchangeText = u"Нет вариантов обмена";
    static constexpr QStringView BoxCaption = u"Предложение";
};

}  // namespace Pictora
