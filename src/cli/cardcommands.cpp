/*
 * Runs the command-line report, owned/missing list and exchange commands on a session's scan
 * results. Each command first loads the scan results, then builds the set entries the choices
 * check, or reads the partner's text, and only then calls into Report, CardList or Exchange. Text
 * output reproduces the window's lines; TSV and JSON output name each card and its rarity key. A
 * failure at any step is told on stderr and returns exit code 1. When the exchange is given an
 * archive path, it writes that archive after its output.
 */
#include "cli/commands.h"

#include "cli/commandsupport.h"
#include "core/catalogue/cardname.h"
#include "core/exchange/exchange.h"
#include "core/exchange/exchangearchive.h"
#include "core/files/partnertext.h"
#include "core/files/textcodec.h"
#include "core/report/cardlist.h"
#include "core/report/setcards.h"
#include "core/session/session.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace Cli {

namespace {

// The report's set entries with only the given captions checked (all when none); false, after
// telling, when a caption names no set.
bool checkSets(const Catalogue &catalogue, const QStringList &sets, QList<ReportSetEntry> &entries)
{
    // Starts from the catalogue's own entries, so with no captions given every entry keeps the
    // checked state Report::setEntries gave it.
    entries = Report::setEntries(catalogue);
    if (sets.isEmpty())
        return true;
    // A disabled set is never checked, even when its caption is listed.
    for (ReportSetEntry &entry : entries)
        entry.checked = entry.enabled && sets.contains(entry.text);
    // Every caption must name an enabled set, and the first one that does not ends the call.
    // Listing a caption twice does no harm. On false the entries are left part-checked, and
    // callers drop them.
    for (const QString &caption : sets) {
        const bool known = std::any_of(entries.cbegin(), entries.cend(),
                                       [&caption](const ReportSetEntry &e) { return e.enabled && e.text == caption; });
        if (!known) {
            err(u"Сет \"%1\" не найден."_s.arg(caption));
            return false;
        }
    }
    return true;
}

// The catalogue and Cards.dat loaded and the set entries of the choices; nullopt after telling
// why not.
std::optional<QList<ReportSetEntry>> reportEntries(Session &session, const ReportArguments &arguments)
{
    // Both the report and the card list read foundCards, so the scan results must be loaded before
    // any entry is built.
    if (!loadScanResults(session))
        return std::nullopt;
    QList<ReportSetEntry> entries;
    if (!checkSets(session.catalogue(), arguments.sets, entries))
        return std::nullopt;
    return entries;
}

// The cards the report lists, set by set.
QList<SetCards> listedCards(Session &session, const QList<ReportSetEntry> &entries, const ReportOptions &options)
{
    // Groups the found cards under the checked sets' lists, then lets Report::listedCards keep
    // what the options select.
    return Report::listedCards(
        Report::cardsBySet(session.catalogue().setLists, session.scanResults().foundCards(), entries), options);
}

QString kindKey(ReportKind kind)
{
    // Any kind other than Owned is keyed as missing.
    return kind == ReportKind::Owned ? u"owned"_s : u"missing"_s;
}

QString rarityLetters(const ReportOptions &options)
{
    // Letters in the fixed order c, r, u. For example, common and unique chosen give "cu", and no
    // rarity chosen gives an empty string.
    QString letters;
    if (options.common)
        letters += u'c';
    if (options.rare)
        letters += u'r';
    if (options.unique)
        letters += u'u';
    return letters;
}

QString exchangeKindKey(ExchangeTextKind kind)
{
    switch (kind) {
    case ExchangeTextKind::Empty:
        return u"empty"_s;
    case ExchangeTextKind::PartnerReport:
        return u"partnerReport"_s;
    case ExchangeTextKind::ExchangeList:
        return u"exchangeList"_s;
    // NotAccepted falls here, as does any other value.
    default:
        return u"notAccepted"_s;
    }
}

}  // namespace

// The report window's text after "Составить" with the choices given: every line as the window
// holds it, the colours left out. As a table or JSON also the cards it lists, set by set.
int runReport(const CommandContext &context, const ReportArguments &arguments)
{
    Session &session = context.session;
    const std::optional<QList<ReportSetEntry>> entries = reportEntries(session, arguments);
    if (!entries)
        return 1;
    // The progress runs from 0 to 100, and Report::build reports its percentage through the
    // callback.
    Progress progress(context.quiet);
    progress.start(100);
    const ReportResult result = Report::build(session.catalogue().setLists, session.scanResults().foundCards(), *entries,
                                              arguments.options, [&progress](int p) { progress.set(p); });
    progress.end();
    // The text is the report's lines alone; the tables also name the cards.
    const QList<SetCards> listed
        = context.format == Format::Text ? QList<SetCards>() : listedCards(session, *entries, arguments.options);
    switch (context.format) {
    case Format::Text:
        for (const ReportLine &line : result.lines)
            out(line.text);
        break;
    case Format::Tsv:
        // A header row, then one row per listed card. RarityKeys.at needs each card's rarity to be
        // a valid index into RarityKeys.
        tsvRow({u"set"_s, u"number"_s, u"name"_s, u"rarity"_s, u"crc"_s});
        for (const SetCards &set : listed) {
            for (const SetCard &card : set.cards)
                tsvRow({set.caption, QString::number(card.number), card.name, RarityKeys.at(card.rarity), card.crc});
        }
        break;
    case Format::Json: {
        QJsonArray sets;
        for (const SetCards &set : listed) {
            QJsonArray cards;
            for (const SetCard &card : set.cards) {
                cards.append(QJsonObject{{u"number"_s, card.number},
                                         {u"name"_s, card.name},
                                         {u"rarity"_s, RarityKeys.at(card.rarity)},
                                         {u"crc"_s, card.crc}});
            }
            sets.append(QJsonObject{{u"caption"_s, set.caption}, {u"cards"_s, cards}});
        }
        const ReportOptions &o = arguments.options;
        // The options are echoed beside the results, so a script can tell which choices produced
        // the counts and lines.
        json({{u"kind"_s, kindKey(o.kind)},
              {u"rarities"_s, rarityLetters(o)},
              {u"style"_s, o.style},
              {u"tags"_s, o.tags},
              {u"autoSelect"_s, o.autoSelect},
              {u"counts"_s, countsObject(result.counts)},
              {u"sets"_s, sets},
              {u"lines"_s, stringArray(result.texts())}});
        break;
    }
    }
    return 0;
}

int runCardList(const CommandContext &context, const ReportArguments &arguments)
{
    // Unlike the report, this builds no ReportResult and shows no progress: it lists straight from
    // listedCards.
    Session &session = context.session;
    const std::optional<QList<ReportSetEntry>> entries = reportEntries(session, arguments);
    if (!entries)
        return 1;
    const QList<SetCards> listed = listedCards(session, *entries, arguments.options);
    switch (context.format) {
    case Format::Text:
        // The list the report window's "Недостающие" shows by set.
        for (const QString &line : CardList::textLines(CardList::bySet(listed)))
            out(line);
        break;
    case Format::Tsv:
        for (const QString &line : CardList::tsvLines(CardList::bySet(listed), u"set"_s))
            out(line);
        break;
    case Format::Json: {
        QJsonArray sets;
        // One slot per rarity, indexed by the card's rarity, so each rarity must be 0 to 2. For
        // example, two commons and a rare give {2, 1, 0}.
        std::array<int, 3> counts{0, 0, 0};
        for (const SetCards &set : listed) {
            QStringList names;
            for (const SetCard &card : set.cards) {
                names.append(card.name);
                ++counts[size_t(card.rarity)];
            }
            sets.append(QJsonObject{{u"caption"_s, set.caption}, {u"cards"_s, stringArray(names)}});
        }
        json({{u"kind"_s, kindKey(arguments.options.kind)},
              {u"rarities"_s, rarityLetters(arguments.options)},
              {u"counts"_s, countsObject(counts)},
              {u"sets"_s, sets}});
        break;
    }
    }
    return 0;
}

// The exchange on a text file as the report window runs it on its text: the confirmation box,
// then, after a partner's report, "====" and the exchange list. With an archive path the box is
// answered Yes and the archive written there.
int runExchange(const CommandContext &context, const QString &textFile, const QString &archivePath)
{
    Session &session = context.session;
    if (!loadScanResults(session))
        return 1;
    // Set only when the whole input was read. Both branches must set it before the check below.
    bool read = false;
    QStringList text;
    // The partner's text may be this tool's own report (UTF-8) as well as the window's (Windows-1251).
    if (textFile == u"-"_s) {
        QFile input;
        read = input.open(stdin, QIODevice::ReadOnly);
        const QByteArray bytes = read ? input.readAll() : QByteArray();
        // An error left on the device after readAll fails the read, even when some bytes arrived.
        read = read && input.error() == QFileDevice::NoError;
        text = Text::splitLines(Text::decodeGuess(bytes));
    } else {
        text = Text::readLinesAnyEncoding(textFile, &read);
    }
    if (!read) {
        err(textFile == u"-"_s ? u"Не удалось прочитать стандартный ввод."_s
                               : u"Не удалось прочитать файл \"%1\"."_s.arg(textFile));
        return 1;
    }
    Progress progress(context.quiet);
    progress.start(100);
    // The session's random source is handed to the exchange together with the catalogue and the
    // found cards.
    const ExchangeResult result = Exchange::run(text, session.catalogue(), session.scanResults().foundCards(),
                                                Exchange::setEntries(session.catalogue()), session.random(),
                                                [&progress](int p) { progress.set(p); });
    progress.end();
    // A text that is not accepted prints nothing to stdout and writes no archive.
    if (result.kind == ExchangeTextKind::NotAccepted) {
        errMessage(result.message());
        return 1;
    }
    // Only the lines after the first three of the exchange list count as cards to receive. A list
    // of five lines gives its last two, and a list of three or fewer gives none.
    const QStringList toReceive = result.exchangeList.size() > 3 ? result.exchangeList.mid(3) : QStringList();
    switch (context.format) {
    case Format::Text:
        // An empty text prints nothing as text but still returns 0, unless an archive was asked
        // for.
        if (result.kind == ExchangeTextKind::Empty)
            break;
        for (const QString &line : result.messageLines)
            out(line);
        // The separator and the exchange list follow only a partner's report. Other accepted texts
        // print just their message lines.
        if (result.kind == ExchangeTextKind::PartnerReport) {
            out(u"===="_s);
            for (const QString &line : result.exchangeList)
                out(line);
        }
        break;
    case Format::Tsv:
        tsvRow({u"list"_s, u"name"_s, u"rarity"_s});
        for (const QString &name : result.toGive)
            tsvRow({u"give"_s, name, rarityKey(RarityOf(name))});
        for (const QString &name : toReceive)
            tsvRow({u"receive"_s, name, rarityKey(RarityOf(name))});
        break;
    case Format::Json:
        json({{u"kind"_s, exchangeKindKey(result.kind)},
              {u"partnerCounts"_s, countsObject(result.partnerCounts)},
              {u"give"_s, stringArray(result.toGive)},
              {u"giveCounts"_s, countsObject(result.giveCounts)},
              {u"receive"_s, stringArray(toReceive)},
              {u"exchangeList"_s, stringArray(result.exchangeList)},
              {u"message"_s, stringArray(result.messageLines)},
              {u"offersArchive"_s, result.offersArchive},
              {u"archive"_s,
               archivePath.isEmpty() || !result.offersArchive ? QJsonValue()
                                                              : QJsonValue(QDir::fromNativeSeparators(archivePath))}});
        break;
    }
    // Without an archive path the command ends after its output.
    if (archivePath.isEmpty())
        return 0;
    // The archive asked for is not there afterwards: a script must not take the old file, or
    // none, for it.
    if (!result.offersArchive) {
        err(u"Архив \"%1\" не записан: карт для обмена нет."_s.arg(QDir::toNativeSeparators(archivePath)));
        return 1;
    }
    // The exchange list goes into the archive as its message only after a partner's report;
    // otherwise the message is empty.
    const QStringList message = result.kind == ExchangeTextKind::PartnerReport ? result.exchangeList : QStringList();
    QString error;
    // cardsFor looks up the cards to give in the scan results to find what goes into the archive.
    if (!ExchangeArchive::write(archivePath, ExchangeArchive::cardsFor(result.toGive, session.scanResults()), message,
                                &error)) {
        errMessage(error);
        return 1;
    }
    return 0;
}

}  // namespace Cli
