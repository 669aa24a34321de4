// pictora-cli: the program's core without windows. Prints the program's own texts in UTF-8, or
// tables and JSON for scripts.
#include "cli/commands.h"
#include "cli/output.h"
#include "core/platform/platform.h"
#include "core/scan/scanner.h"
#include "core/session/datafolder.h"
#include "core/session/programlock.h"
#include "core/session/qttranslation.h"
#include "core/session/session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;
using namespace Cli;

namespace {

// Appended to every usage error.
const QString HelpHint = u"Справка: pictora-cli --help."_s;
// Used twice: in the usage line that follows each usage error, and as the help's description of
// the positional argument.
const QString CommandLineText = u"catalogue | scan | status | stats | report | owned | missing | exchange FILE | find TEXT "
                                u"| take-in ARCHIVE | duplicates"_s;

// The commands and what each does, as the help shows them.
const QString CommandsText = u"Команды:\n"
                             u"  catalogue       сведения о базе карт: группы, сеты, карты по ценности\n"
                             u"  scan            поиск карт в папке коллекции (пишет Cards.dat)\n"
                             u"  status          итоги последнего поиска, как в строке состояния\n"
                             u"  stats           таблица окна статистики; с --history рост коллекции\n"
                             u"  report          отчёт для форума, как в окне отчёта\n"
                             u"  owned           имеющиеся карты по сетам, по одному имени файла в строке\n"
                             u"  missing         недостающие карты по сетам, по одному имени файла в строке\n"
                             u"  exchange FILE   обмен по отчёту или списку партнёра; FILE \"-\" — стандартный ввод\n"
                             u"  find TEXT       сеты, игры и карты по части названия, номеру или имени файла\n"
                             u"  take-in ARCHIVE принять архив партнёра: карты в папку коллекции, затем поиск новых карт\n"
                             u"  duplicates      лишние копии карт; с --move они переносятся в папку \"Дубликаты\""_s;

// A command line the tool cannot run: the message with where the help is, then how a command
// line goes. Exit code 2.
int usageError(const QString &message)
{
    err(message + u' ' + HelpHint);
    errLine(u"Использование: pictora-cli [параметры] "_s + CommandLineText);
    return 2;
}

// A command that writes or moves files holds the program folder's lock while it runs, and
// refuses while a viewer (or another such command) holds it. A folder where no lock can be made
// runs without one.
bool lockFolder(ProgramLock &lock)
{
    // The ProgramLock object lives in main until the command returns, so whatever lock is taken
    // here spans the whole command.
    if (lock.tryLock() != ProgramLock::Status::Busy)
        return true;
    errMessage(lock.busyText());
    return false;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Done first, before anything can be printed.
    Platform::useUtf8Console();
    QCoreApplication app(argc, argv);
    // The viewer's name: the per-user data folder is named after it.
    QCoreApplication::setApplicationName(QString::fromUtf16(ApplicationName));
    installQtTranslation();
    QCoreApplication::setApplicationVersion(QString::fromUtf16(ProgramVersion));
    // A file that cannot be written is told on stderr with its reason; the log line would repeat it.
    QLoggingCategory::setFilterRules(u"pictora.io.warning=false"_s);
    // The help's own words ("Использование", the standard options) in Russian like the rest, when
    // Qt's translation is installed.
    QTranslator qtTexts;
    // When the qtbase translation is not found, load fails and the help's standard words stay in
    // English; nothing else depends on them.
    if (qtTexts.load(QLocale(QLocale::Russian), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"ZP Pictora Viewer без окон: база карт, поиск, отчёты, обмен.\n\n"_s
                                     + CommandsText);
    // In Qt 6, addHelpOption also adds --help-all, which is why that name is looked up later
    // without its own option object.
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    QCommandLineOption dirOption(
        u"dir"_s, u"Папка программы (Pictora.zip, Pictora.ini, Cards.dat); без него папка данных программы."_s,
        u"DIR"_s);
    parser.addOption(dirOption);
    // The default is text; formatOf checks the value only after the command line's shape has
    // passed.
    QCommandLineOption formatOption(
        u"format"_s,
        u"Вид вывода: text (тексты программы), tsv (таблица с табуляциями) или json (по умолчанию text)."_s,
        u"text|tsv|json"_s, u"text"_s);
    QCommandLineOption quietOption(u"quiet"_s, u"Не показывать ход работы в терминале."_s);
    parser.addOptions({formatOption, quietOption});
    QCommandLineOption newOnlyOption(u"new-only"_s,
                                     u"scan: только новые карты (известные по Cards.dat не читаются)."_s);
    QCommandLineOption renameOption(
        u"rename"_s, u"scan: ответ на вопросы о переименовании, yes или no (по умолчанию no)."_s, u"yes|no"_s, u"no"_s);
    QCommandLineOption archiveOption(u"archive"_s, u"exchange: записать архив с карточками в этот файл."_s,
                                     u"OUT.zip"_s);
    parser.addOption(newOnlyOption);
    parser.addOption(renameOption);
    QCommandLineOption historyOption(u"history"_s,
                                     u"stats: рост коллекции по History.txt, по строке на каждый поиск карт."_s);
    parser.addOption(historyOption);
    QCommandLineOption ownedOption(u"owned"_s, u"report: имеющиеся карты (по умолчанию недостающие)."_s);
    QCommandLineOption rarityOption(
        u"rarity"_s, u"report, owned, missing: ценности, буквы c, r, u (по умолчанию cru)."_s, u"LETTERS"_s, u"cru"_s);
    QCommandLineOption styleOption(u"style"_s, u"report: вид вывода 0..4 (по умолчанию 0)."_s, u"N"_s, u"0"_s);
    QCommandLineOption tagsOption(u"tags"_s, u"report: теги цветов форума."_s);
    QCommandLineOption noAutoSelectOption(u"no-autoselect"_s, u"report: без автоотбора сетов."_s);
    QCommandLineOption setOption(
        u"set"_s, u"report, owned, missing: сет по названию; можно несколько (по умолчанию все)."_s, u"CAPTION"_s);
    parser.addOptions({ownedOption, rarityOption, styleOption, tagsOption, noAutoSelectOption, setOption});
    parser.addOption(archiveOption);
    QCommandLineOption moveOption(
        u"move"_s, u"duplicates: перенести лишние копии в папку \"Дубликаты\" и заново найти карты."_s);
    parser.addOption(moveOption);
    parser.addPositionalArgument(u"команда"_s, CommandLineText);
    // Usage errors exit with 2, data errors with 1.
    if (!parser.parse(QCoreApplication::arguments())) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return usageError(u"Неизвестный параметр \"%1%2\"."_s.arg(unknown.first().size() == 1 ? u"-"_s : u"--"_s,
                                                                      unknown.first()));
        return usageError(u"Неверная командная строка (%1)."_s.arg(parser.errorText()));
    }
    if (parser.isSet(helpOption)) {
        // Through our own output: UTF-8 on every console, Windows too.
        QString help = parser.helpText();
        // helpText ends with a line feed and out adds one more, so the last one is chopped to
        // avoid an empty line.
        if (help.endsWith(u'\n'))
            help.chop(1);
        out(help);
        return 0;
    }
    if (parser.isSet(u"help-all"_s))
        parser.process(app);  // shows the help with Qt's own options and exits
    if (parser.isSet(versionOption)) {
        out(u"pictora-cli "_s + QCoreApplication::applicationVersion());
        return 0;
    }

    // The first positional argument is the command and the rest are its operands; they are checked
    // before any folder is opened.
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return usageError(u"Не задана команда."_s);
    const QString command = args.first();
    static const QStringList commands{u"catalogue"_s, u"scan"_s,  u"status"_s,  u"stats"_s,
                                      u"report"_s,    u"owned"_s, u"missing"_s, u"exchange"_s,
                                      u"find"_s,      u"take-in"_s, u"duplicates"_s};
    if (!commands.contains(command))
        return usageError(u"Неизвестная команда \"%1\"."_s.arg(command));
    // exchange and take-in take exactly one operand, and find takes one or more. find's words are
    // later joined with spaces, so "find red dragon" searches for "red dragon".
    if (command == u"exchange"_s && args.size() != 2)
        return usageError(u"Команда exchange принимает один файл: exchange FILE [--archive OUT.zip]."_s);
    if (command == u"find"_s && args.size() < 2)
        return usageError(u"Команда find принимает текст: find TEXT."_s);
    if (command == u"take-in"_s && args.size() != 2)
        return usageError(u"Команда take-in принимает один архив: take-in ARCHIVE."_s);
    if (command != u"exchange"_s && command != u"find"_s && command != u"take-in"_s && args.size() > 1)
        return usageError(u"Лишний аргумент \"%1\": команда %2 не принимает аргументов."_s.arg(args.at(1), command));
    // Checked after the operands, so a wrong command or operand is reported before a wrong format.
    const std::optional<Format> format = formatOf(parser.value(formatOption));
    if (!format) {
        err(u"Параметр --format принимает text, tsv или json."_s);
        return 2;
    }
    // Without --dir, the viewer's data folder: beside the program or the user's own.
    QString dir;
    // --dir is used as given; the only check is whether it is a folder.
    if (parser.isSet(dirOption)) {
        dir = parser.value(dirOption);
    } else {
        // An error from chooseDataFolder is printed but does not stop the run: its dir is still
        // tried, and the folder check below decides.
        const DataFolder data = chooseDataFolder(currentDataFolderPlaces());
        if (!data.error.isEmpty())
            errMessage(data.error);
        dir = data.dir;
    }
    // A missing folder, or a file given as the folder, exits with 2, like any other command-line
    // error.
    if (!QFileInfo(dir).isDir()) {
        if (QFileInfo(dir).exists())
            err(u"\"%1\" — файл, а не папка программы."_s.arg(dir));
        else
            err(u"Папка \"%1\" не найдена."_s.arg(dir));
        return 2;
    }
    Session session;
    // Opened by absolute path, so a relative --dir such as "." is resolved once against the
    // current directory.
    session.open(QDir(dir).absolutePath());
    const CommandContext context{session, *format, parser.isSet(quietOption)};
    // The lock is made for every command but taken only by those that write or move files: scan
    // and take-in always, exchange with --archive, duplicates with --move. The reading commands
    // run beside a viewer.
    ProgramLock lock(session.programDir());
    if (command == u"catalogue"_s)
        return runCatalogue(context);
    if (command == u"scan"_s) {
        // --rename is checked only for scan; other commands ignore a bad value.
        const QString rename = parser.value(renameOption);
        if (rename != u"yes"_s && rename != u"no"_s) {
            err(u"Параметр --rename принимает yes или no."_s);
            return 2;
        }
        // The lock is taken after the options are checked, so a usage error is never hidden behind
        // a busy folder.
        if (!lockFolder(lock))
            return 1;
        return runScan(context, parser.isSet(newOnlyOption) ? ScanMode::NewOnly : ScanMode::Full, rename == u"yes"_s);
    }
    if (command == u"status"_s)
        return runStatus(context);
    if (command == u"find"_s)
        return runFind(context, args.mid(1).join(u' '));
    if (command == u"stats"_s)
        return parser.isSet(historyOption) ? runHistory(context) : runStats(context);
    if (command == u"exchange"_s) {
        if (parser.isSet(archiveOption) && !lockFolder(lock))
            return 1;
        return runExchange(context, args.at(1), parser.value(archiveOption));
    }
    if (command == u"take-in"_s) {
        if (!lockFolder(lock))
            return 1;
        return runTakeIn(context, args.at(1));
    }
    if (command == u"duplicates"_s) {
        if (parser.isSet(moveOption) && !lockFolder(lock))
            return 1;
        return runDuplicates(context, parser.isSet(moveOption));
    }
    // report, owned and missing.
    ReportArguments arguments;
    ReportOptions &o = arguments.options;
    // report chooses owned or missing by --owned, while the owned and missing commands fix the
    // kind by their own name.
    if (command == u"report"_s)
        o.kind = parser.isSet(ownedOption) ? ReportKind::Owned : ReportKind::Missing;
    else
        o.kind = command == u"owned"_s ? ReportKind::Owned : ReportKind::Missing;
    const QString letters = parser.value(rarityOption);
    // Each letter switches one rarity on: --rarity cr gives common and rare, not unique.
    o.common = letters.contains(u'c');
    o.rare = letters.contains(u'r');
    o.unique = letters.contains(u'u');
    bool styleOk = false;
    // toInt reports failure through styleOk, so a value such as 2x is refused instead of being
    // taken as 0.
    o.style = parser.value(styleOption).toInt(&styleOk);
    o.tags = parser.isSet(tagsOption);
    o.autoSelect = !parser.isSet(noAutoSelectOption);
    arguments.sets = parser.values(setOption);
    // The letters must be non-empty and may only be c, r or u. So cru and rc pass, while cx or an
    // empty value exit with 2.
    if (letters.isEmpty() || letters.contains(QRegularExpression(u"[^cru]"_s))) {
        err(u"Параметр --rarity принимает буквы c, r, u (хотя бы одну)."_s);
        return 2;
    }
    if (!styleOk || o.style < 0 || o.style > 4) {
        err(u"Параметр --style принимает число от 0 до 4."_s);
        return 2;
    }
    // owned and missing print plain per-set lists through runCardList; only report builds the
    // forum report.
    if (command == u"report"_s)
        return runReport(context, arguments);
    return runCardList(context, arguments);
}
