// pictora-cli: the program's core without windows. Prints the program's own texts in UTF-8.
#include "core/catalogue/cardname.h"
#include "core/collections/statistics.h"
#include "core/exchange/exchange.h"
#include "core/exchange/exchangearchive.h"
#include "core/files/partnertext.h"
#include "core/files/textcodec.h"
#include "core/report/reportbuilder.h"
#include "core/scan/scanner.h"
#include "core/session/datafolder.h"
#include "core/session/programlock.h"
#include "core/session/qttranslation.h"
#include "core/session/session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

void write(FILE *stream, const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void out(const QString &line)
{
    write(stdout, line);
}

void err(const QString &line)
{
    write(stderr, line);
}

// A message from the core, whose lines a lone CR breaks.
void errMessage(const QString &message)
{
    err(Text::withLineFeeds(message));
}

QString classText(int groupClass)
{
    switch (groupClass) {
    case GroupClassZP:
        return u"ZP"_s;
    case GroupClassOther:
        return u"прочие"_s;
    default:
        return u"программа"_s;
    }
}

bool loadCatalogue(Session &session)
{
    const Session::CatalogueResult result = session.loadCatalogue();
    if (result.status != Session::CatalogueResult::Loaded) {
        errMessage(result.error);
        return false;
    }
    return true;
}

int runCatalogue(Session &session)
{
    if (!loadCatalogue(session))
        return 1;
    const Catalogue &catalogue = session.catalogue();
    out(u"Версия базы данных: %1"_s.arg(catalogue.databaseVersion));
    for (int g = 0; g < catalogue.groups.size(); ++g) {
        const CatalogueGroup &group = catalogue.groups.at(g);
        out(u"Группа \"%1\": класс %2, сетов: %3"_s.arg(group.caption, classText(catalogue.groupClasses.value(g)))
                .arg(group.setIndexes.size()));
    }
    int counts[4] = {0, 0, 0, 0};
    for (const QStringList &set : catalogue.setLists) {
        for (qsizetype i = 1; i < set.size(); ++i) {
            const quint8 rarity = RarityOf(set.at(i));
            ++counts[rarity <= RarityUnique ? rarity : 3];
        }
    }
    out(u"Сетов: %1, карт: %2"_s.arg(catalogue.setLists.size()).arg(catalogue.cardCount()));
    for (int r = 0; r < 3; ++r)
        out(u"%1: %2"_s.arg(rarityName(quint8(r))).arg(counts[r]));
    if (counts[3])
        out(u"Без редкости: %1"_s.arg(counts[3]));
    out(u"Игр: %1, новостных лент: %2"_s.arg(catalogue.gameList.size()).arg(catalogue.rssChannels.size()));
    return 0;
}

// Answers every rename question the same way, as the --rename option says.
class CliScanHooks : public ScanHooks
{
public:
    explicit CliScanHooks(bool rename) : m_rename(rename) { }
    bool askRename(const RenameQuestion &) override { return m_rename; }
    void renameTargetExists(const QString &message) override { errMessage(message); }

private:
    bool m_rename;
};

int runScan(Session &session, ScanMode mode, bool rename)
{
    if (!loadCatalogue(session))
        return 1;
    CliScanHooks hooks(rename);
    CollectionScanner scanner(session, hooks);
    const ScanOutcome outcome = scanner.ScanCollection(CacheUse::Ignore, mode);
    if (outcome.status == ScanOutcome::Failed) {
        errMessage(outcome.error);
        return 1;
    }
    QStringList writeErrors = outcome.writeErrors;
    QString error;
    if (!session.writeProtected() && !session.saveScanCache(&error))
        writeErrors.append(error);
    for (const QString &line : outcome.log)
        out(line);
    out(session.statusCountsText());
    for (const QString &text : std::as_const(writeErrors))
        errMessage(text);
    return writeErrors.isEmpty() ? 0 : 1;
}

// The catalogue and the results of the last scan, as the window has them after its start. These
// commands only read: a damaged Cards.dat is told and left as it is for the next scan.
bool loadScanResults(Session &session)
{
    if (!loadCatalogue(session))
        return false;
    if (!QFile::exists(session.filePath(u"Cards.dat"_s))) {
        err(u"Нет результатов поиска карт (Cards.dat): выполните поиск командой scan."_s);
        return false;
    }
    ScanHooks hooks;
    const ScanOutcome outcome = CollectionScanner(session, hooks).readCacheOnly();
    if (outcome.status == ScanOutcome::Failed) {
        errMessage(outcome.error);
        return false;
    }
    return true;
}

int runStatus(Session &session)
{
    if (!loadScanResults(session))
        return 1;
    out(session.statusCountsText());
    return 0;
}

// The statistics window's table: the column titles after an empty first cell, then one line per
// row with its title; cells separated by tabs, as the window's labels show them.
int runStats(Session &session)
{
    if (!loadScanResults(session))
        return 1;
    const StatisticsTable table = statisticsTable(sessionStatTotals(session), session.countsStyle());
    out(u'\t' + StatisticsTable::columnTitles().join(u'\t'));
    const QStringList rows = StatisticsTable::rowTitles();
    for (int r = 0; r < StatisticsTable::Rows; ++r) {
        QString line = rows.at(r);
        for (const QString &cell : table.cells[size_t(r)])
            line += u'\t' + cell;
        out(line);
    }
    return 0;
}

struct ReportArguments {
    ReportOptions options;
    QStringList sets;  // captions to check; all sets when empty
};

// The report window's text after "Составить" with the choices given: every line as the window
// holds it, the colours left out.
int runReport(Session &session, const ReportArguments &arguments)
{
    if (!loadScanResults(session))
        return 1;
    QList<ReportSetEntry> entries = Report::setEntries(session.catalogue());
    if (!arguments.sets.isEmpty()) {
        for (ReportSetEntry &entry : entries)
            entry.checked = entry.enabled && arguments.sets.contains(entry.text);
        for (const QString &caption : arguments.sets) {
            const bool known = std::any_of(entries.cbegin(), entries.cend(), [&caption](const ReportSetEntry &e) {
                return e.enabled && e.text == caption;
            });
            if (!known) {
                err(u"Сет \"%1\" не найден."_s.arg(caption));
                return 1;
            }
        }
    }
    const ReportResult result
        = Report::build(session.catalogue().setLists, session.scanResults().foundCards(), entries, arguments.options);
    for (const ReportLine &line : result.lines)
        out(line.text);
    return 0;
}

// The exchange on a text file as the report window runs it on its text: the confirmation box,
// then, after a partner's report, "====" and the exchange list. With an archive path the box is
// answered Yes and the archive written there.
int runExchangeCommand(Session &session, const QString &textFile, const QString &archivePath)
{
    if (!loadScanResults(session))
        return 1;
    bool read = false;
    // The partner's text may be this tool's own report (UTF-8) as well as the window's (Windows-1251).
    const QStringList text = Text::readLinesAnyEncoding(textFile, &read);
    if (!read) {
        err(u"Не удалось прочитать файл \"%1\"."_s.arg(textFile));
        return 1;
    }
    const ExchangeResult result = Exchange::run(text, session.catalogue(), session.scanResults().foundCards(),
                                                Exchange::setEntries(session.catalogue()), session.random());
    if (result.kind == ExchangeTextKind::Empty)
        return 0;
    if (result.kind == ExchangeTextKind::NotAccepted) {
        err(result.message());
        return 1;
    }
    for (const QString &line : result.messageLines)
        out(line);
    if (result.kind == ExchangeTextKind::PartnerReport) {
        out(u"===="_s);
        for (const QString &line : result.exchangeList)
            out(line);
    }
    if (archivePath.isEmpty() || !result.offersArchive)
        return 0;
    const QStringList message = result.kind == ExchangeTextKind::PartnerReport ? result.exchangeList : QStringList();
    QString error;
    if (!ExchangeArchive::write(archivePath, ExchangeArchive::cardsFor(result.toGive, session.scanResults()), message,
                                &error)) {
        errMessage(error);
        return 1;
    }
    return 0;
}

// A command that writes or moves files holds the program folder's lock while it runs, and
// refuses while a viewer (or another such command) holds it. A folder where no lock can be made
// runs without one.
bool lockFolder(ProgramLock &lock)
{
    if (lock.tryLock() != ProgramLock::Status::Busy)
        return true;
    errMessage(lock.busyText());
    return false;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The viewer's name: the per-user data folder is named after it.
    QCoreApplication::setApplicationName(QString::fromUtf16(ApplicationName));
    installQtTranslation();
    QCoreApplication::setApplicationVersion(QString::fromUtf16(ProgramVersion));
    // A file that cannot be written is told on stderr with its reason; the log line would repeat it.
    QLoggingCategory::setFilterRules(u"pictora.io.warning=false"_s);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"ZP Pictora Viewer без окон: база карт, поиск, отчёты, обмен."_s);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    QCommandLineOption dirOption(
        u"dir"_s, u"Папка программы (Pictora.zip, Pictora.ini, Cards.dat); без него папка данных программы."_s,
        u"DIR"_s);
    parser.addOption(dirOption);
    QCommandLineOption newOnlyOption(u"new-only"_s,
                                     u"scan: только новые карты (известные по Cards.dat не читаются)."_s);
    QCommandLineOption renameOption(
        u"rename"_s, u"scan: ответ на вопросы о переименовании, yes или no (по умолчанию no)."_s, u"yes|no"_s, u"no"_s);
    QCommandLineOption archiveOption(u"archive"_s, u"exchange: записать архив с карточками в этот файл."_s,
                                     u"OUT.zip"_s);
    parser.addOption(newOnlyOption);
    parser.addOption(renameOption);
    QCommandLineOption ownedOption(u"owned"_s, u"report: имеющиеся карты (по умолчанию недостающие)."_s);
    QCommandLineOption rarityOption(u"rarity"_s, u"report: ценности, буквы c, r, u (по умолчанию cru)."_s, u"LETTERS"_s,
                                    u"cru"_s);
    QCommandLineOption styleOption(u"style"_s, u"report: вид вывода 0..4 (по умолчанию 0)."_s, u"N"_s, u"0"_s);
    QCommandLineOption tagsOption(u"tags"_s, u"report: теги цветов форума."_s);
    QCommandLineOption noAutoSelectOption(u"no-autoselect"_s, u"report: без автоотбора сетов."_s);
    QCommandLineOption setOption(u"set"_s, u"report: сет по названию; можно несколько (по умолчанию все)."_s,
                                 u"CAPTION"_s);
    parser.addOptions({ownedOption, rarityOption, styleOption, tagsOption, noAutoSelectOption, setOption});
    parser.addOption(archiveOption);
    parser.addPositionalArgument(u"command"_s, u"catalogue | scan | status | stats | report | exchange FILE"_s);
    // Usage errors exit with 2, data errors with 1.
    if (!parser.parse(QCoreApplication::arguments())) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            err(u"Неизвестный параметр \"%1%2\". Справка: pictora-cli --help."_s.arg(
                unknown.first().size() == 1 ? u"-"_s : u"--"_s, unknown.first()));
        else
            err(u"Неверная командная строка (%1). Справка: pictora-cli --help."_s.arg(parser.errorText()));
        return 2;
    }
    if (parser.isSet(helpOption))
        parser.showHelp(0);
    if (parser.isSet(versionOption)) {
        out(u"pictora-cli "_s + QCoreApplication::applicationVersion());
        return 0;
    }

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) {
        err(u"Не задана команда. Команды: catalogue, scan, status, stats, report, exchange."_s);
        return 2;
    }
    // Without --dir, the viewer's data folder: beside the program or the user's own.
    QString dir;
    if (parser.isSet(dirOption)) {
        dir = parser.value(dirOption);
    } else {
        const DataFolder data = chooseDataFolder(currentDataFolderPlaces());
        if (!data.error.isEmpty())
            errMessage(data.error);
        dir = data.dir;
    }
    if (!QFileInfo(dir).isDir()) {
        err(u"Папка \"%1\" не найдена."_s.arg(dir));
        return 2;
    }
    Session session;
    session.open(QDir(dir).absolutePath());
    const QString command = args.first();
    ProgramLock lock(session.programDir());
    if (command == u"catalogue"_s)
        return runCatalogue(session);
    if (command == u"scan"_s) {
        const QString rename = parser.value(renameOption);
        if (rename != u"yes"_s && rename != u"no"_s) {
            err(u"Параметр --rename принимает yes или no."_s);
            return 2;
        }
        if (!lockFolder(lock))
            return 1;
        return runScan(session, parser.isSet(newOnlyOption) ? ScanMode::NewOnly : ScanMode::Full, rename == u"yes"_s);
    }
    if (command == u"status"_s)
        return runStatus(session);
    if (command == u"stats"_s)
        return runStats(session);
    if (command == u"report"_s) {
        ReportArguments arguments;
        ReportOptions &o = arguments.options;
        o.kind = parser.isSet(ownedOption) ? ReportKind::Owned : ReportKind::Missing;
        const QString letters = parser.value(rarityOption);
        o.common = letters.contains(u'c');
        o.rare = letters.contains(u'r');
        o.unique = letters.contains(u'u');
        bool styleOk = false;
        o.style = parser.value(styleOption).toInt(&styleOk);
        o.tags = parser.isSet(tagsOption);
        o.autoSelect = !parser.isSet(noAutoSelectOption);
        arguments.sets = parser.values(setOption);
        if (letters.isEmpty() || letters.contains(QRegularExpression(u"[^cru]"_s))) {
            err(u"Параметр --rarity принимает буквы c, r, u (хотя бы одну)."_s);
            return 2;
        }
        if (!styleOk || o.style < 0 || o.style > 4) {
            err(u"Параметр --style принимает число от 0 до 4."_s);
            return 2;
        }
        return runReport(session, arguments);
    }
    if (command == u"exchange"_s) {
        if (args.size() != 2) {
            err(u"Команда exchange принимает один файл: exchange FILE [--archive OUT.zip]."_s);
            return 2;
        }
        if (parser.isSet(archiveOption) && !lockFolder(lock))
            return 1;
        return runExchangeCommand(session, args.at(1), parser.value(archiveOption));
    }
    err(u"Неизвестная команда \"%1\"."_s.arg(command));
    return 2;
}
