/*
 * Tests how pictora-cli and pictora-demo deal with their user: command lines they refuse, the
 * --help, --help-all and manual page texts, the progress counter written to a terminal, and
 * pictora-demo's number options. initTestCase writes and scans a demo collection in m_dir for the
 * slots that run pictora-cli, while demoNumbers writes each demo into a fresh folder. The POSIX
 * headers serve only progressOnTerminal, which skips itself on other systems.
 */
#include "common/clirun.h"
#include "common/testsupport.h"
#include "demo/demodata.h"

#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;
using TestSupport::CliRun;
using TestSupport::runCli;

// How the command-line tools meet their user: usage errors, the help and the manual page, the
// progress on a terminal; pictora-demo's numbers.
class TestCliUsage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void usageErrors_data();
    void usageErrors();
    void helpNamesEverything_data();
    void helpNamesEverything();
    void progressOnTerminal_data();
    void progressOnTerminal();
    void demoNumbers_data();
    void demoNumbers();

private:
    CliRun run(const QStringList &args) const { return runCli(m_dir, args); }

    QTemporaryDir m_dir;
};

// The demo collection, scanned.
void TestCliUsage::initTestCase()
{
    Pictora::Demo::Options options;
    options.lettered = false;
    QVERIFY(Pictora::Demo::write(m_dir.path(), options, nullptr));
    QCOMPARE(run({u"scan"_s}).code, 0);
}

void TestCliUsage::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");  // "DIR" stands for the program folder
    QTest::addColumn<QString>("message");
    // --format takes only the three names; any other value is refused with that list.
    QTest::newRow("unknown format") << QStringList{u"status"_s, u"--format"_s, u"xml"_s}
                                    << u"Параметр --format принимает text, tsv или json."_s;
    // --format with nothing after it fails in the command-line parser itself, which is why the
    // message is the general one.
    QTest::newRow("format without value") << QStringList{u"status"_s, u"--format"_s} << u"Неверная командная строка"_s;
    QTest::newRow("extra argument") << QStringList{u"status"_s, u"more"_s} << u"Лишний аргумент \"more\""_s;
    QTest::newRow("owned with a file") << QStringList{u"owned"_s, u"list.txt"_s} << u"Лишний аргумент \"list.txt\""_s;
    QTest::newRow("exchange without file")
        << QStringList{u"exchange"_s, u"--format"_s, u"json"_s} << u"Команда exchange принимает один файл"_s;
    QTest::newRow("exchange with two files")
        << QStringList{u"exchange"_s, u"a.txt"_s, u"b.txt"_s} << u"Команда exchange принимает один файл"_s;
    QTest::newRow("owned, bad rarity") << QStringList{u"owned"_s, u"--rarity"_s, u"x"_s} << u"Параметр --rarity"_s;
    // An empty --rarity is refused like an unknown letter.
    QTest::newRow("missing, bad rarity") << QStringList{u"missing"_s, u"--rarity"_s, u""_s} << u"Параметр --rarity"_s;
    QTest::newRow("find without text") << QStringList{u"find"_s} << u"Команда find принимает текст"_s;
    QTest::newRow("unknown command") << QStringList{u"list"_s} << u"Неизвестная команда \"list\""_s;
    QTest::newRow("unknown option") << QStringList{u"owned"_s, u"--json"_s} << u"Неизвестный параметр \"--json\""_s;
    // --dir must name a folder, so an existing file is refused with its path in the message.
    QTest::newRow("dir is a file") << QStringList{u"--dir"_s, u"DIR/Pictora.ini"_s, u"status"_s}
                                   << u"\"DIR/Pictora.ini\" — файл, а не папка программы."_s;
}

// A command line the tool cannot run exits with 2 and says why on stderr, printing nothing else.
void TestCliUsage::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    args.replaceInStrings(u"DIR"_s, m_dir.path());
    message.replace(u"DIR"_s, m_dir.path());
    // Rows that start with --dir go through runCli without m_dir, so only the folder they name is
    // given.
    const CliRun r = args.first() == u"--dir"_s ? runCli(args) : run(args);
    QCOMPARE(r.code, 2);
    QVERIFY(r.out.isEmpty());
    // The message must open stderr in the form TestSupport::cliError gives it; more text may
    // follow.
    QVERIFY2(r.err.startsWith(TestSupport::cliError(message)), qPrintable(r.err));
    // A command line of the wrong shape is followed by the right one.
    const bool shape = message.startsWith(u"Лишний"_s) || message.startsWith(u"Команда"_s)
        || message.startsWith(u"Неизвестн"_s) || message.startsWith(u"Неверная"_s);
    QCOMPARE(r.err.contains(u"\nИспользование: pictora-cli [параметры] catalogue | scan |"_s), shape);
}

void TestCliUsage::helpNamesEverything_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("--help") << u"--help"_s;
    QTest::newRow("man page") << u"man"_s;
}

// The help and the manual page name every command and every option.
void TestCliUsage::helpNamesEverything()
{
    QFETCH(QString, source);
    QString text;
    if (source == u"man"_s) {
        // The page's path comes from the PICTORA_CLI_MAN macro.
        QFile page(QString::fromUtf8(PICTORA_CLI_MAN));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        // troff writes a minus as "\-".
        text = QString::fromUtf8(page.readAll()).replace(u"\\-"_s, u"-"_s);
        // A troff page opens with its .TH title line, which here names section 1.
        QVERIFY(text.startsWith(u".TH PICTORA-CLI 1"_s));
    } else {
        const CliRun r = runCli({source});
        QCOMPARE(r.code, 0);
        text = r.out;
        // Qt's words in it are Russian too, where Qt's translation is installed.
        if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_ru.qm"_s))
            QVERIFY2(text.startsWith(u"Использование: "_s) && text.contains(u"\nПараметры:\n"_s), qPrintable(text));
    }
    // Each command, option and format name must appear somewhere in the text as a substring.
    const QStringList words{u"catalogue"_s,
                            u"scan"_s,
                            u"status"_s,
                            u"stats"_s,
                            u"report"_s,
                            u"owned"_s,
                            u"missing"_s,
                            u"exchange"_s,
                            u"find"_s,
                            u"--dir"_s,
                            u"--format"_s,
                            u"text"_s,
                            u"tsv"_s,
                            u"json"_s,
                            u"--quiet"_s,
                            u"--new-only"_s,
                            u"--rename"_s,
                            u"--owned"_s,
                            u"--rarity"_s,
                            u"--style"_s,
                            u"--tags"_s,
                            u"--set"_s,
                            u"--archive"_s,
                            u"--no-autoselect"_s,
                            u"--version"_s,
                            u"--help"_s,
                            u"--help-all"_s};
    for (const QString &word : words)
        QVERIFY2(text.contains(word), qPrintable(word));

    // --help-all adds Qt's own options; -platform or --qmljsdebugger stands for them, whichever
    // this Qt lists.
    const CliRun all = runCli({u"--help-all"_s});
    QCOMPARE(all.code, 0);
    QVERIFY(all.out.contains(u"--format"_s));
    QVERIFY(all.out.contains(u"-platform"_s) || all.out.contains(u"--qmljsdebugger"_s));
}

void TestCliUsage::progressOnTerminal_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("quiet");
    QTest::newRow("scan") << QStringList{u"scan"_s} << false;
    QTest::newRow("scan --quiet") << QStringList{u"scan"_s, u"--quiet"_s} << true;
    QTest::newRow("report") << QStringList{u"report"_s} << false;
    QTest::newRow("report --quiet") << QStringList{u"report"_s, u"--quiet"_s} << true;
}

// With stderr on a terminal the long commands show "\rn/N" there, and wipe it at the end; --quiet
// silences it. (Elsewhere stderr stays empty: the other tests see to that.)
void TestCliUsage::progressOnTerminal()
{
#ifndef Q_OS_UNIX
    QSKIP("A terminal is made with the POSIX pseudo-terminal calls.");
#else
    QFETCH(QStringList, args);
    QFETCH(bool, quiet);
    // O_NOCTTY keeps the new pseudo-terminal from becoming this process's controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // The slave side can be opened only after grantpt and unlockpt succeed.
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString terminal = QString::fromLocal8Bit(ptsname(master));
    QProcess process;
    // Only stderr goes to the terminal; stdout stays a pipe, so whether progress shows must depend
    // on stderr alone.
    process.setStandardErrorFile(terminal);
    process.start(QString::fromUtf8(PICTORA_CLI), QStringList{u"--dir"_s, m_dir.path()} + args);
    // Closing the write channel gives the tool end of input at once instead of leaving it waiting.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // The normal output still goes to stdout.
    QVERIFY(!process.readAllStandardOutput().isEmpty());
    QByteArray shown;
    // In non-blocking mode, read returns -1 once the buffered bytes are taken, which ends the loop
    // instead of waiting for output that will not come.
    fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, n);
    close(master);
    if (quiet) {
        QVERIFY2(shown.isEmpty(), shown.constData());
        return;
    }
    const QString text = QString::fromUtf8(shown);
    // Each step is a carriage return followed by done/total.
    const QRegularExpression step(u"\r(\\d+)/(\\d+)"_s);
    QRegularExpressionMatch last;
    for (const QRegularExpressionMatch &m : step.globalMatch(text))
        last = m;
    QVERIFY2(last.hasMatch(), qPrintable(text));
    // The last step shown must be the final one, with n equal to N, as in \r5/5.
    QCOMPARE(last.captured(1), last.captured(2));
    QVERIFY2(text.endsWith(u'\r'), qPrintable(text));  // the line wiped
#endif
}

void TestCliUsage::demoNumbers_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // --sets and --cards take whole numbers only; a word, a fraction, empty text and trailing
    // letters are all refused.
    QTest::newRow("sets word") << QStringList{u"--sets"_s, u"many"_s} << 2 << u"Параметр --sets"_s;
    QTest::newRow("sets fraction") << QStringList{u"--sets"_s, u"1.5"_s} << 2 << u"Параметр --sets"_s;
    QTest::newRow("cards empty") << QStringList{u"--cards"_s, u""_s} << 2 << u"Параметр --cards"_s;
    QTest::newRow("cards with letters") << QStringList{u"--cards"_s, u"10x"_s} << 2 << u"Параметр --cards"_s;
    // --owned takes a finite decimal written with a point, so a word, nan and 0,5 with a comma are
    // refused.
    QTest::newRow("owned word") << QStringList{u"--owned"_s, u"half"_s} << 2 << u"Параметр --owned"_s;
    QTest::newRow("owned not finite") << QStringList{u"--owned"_s, u"nan"_s} << 2 << u"Параметр --owned"_s;
    QTest::newRow("owned comma") << QStringList{u"--owned"_s, u"0,5"_s} << 2 << u"Параметр --owned"_s;
    QTest::newRow("numbers") << QStringList{u"--sets"_s,  u"2"_s,   u"--cards"_s, u"3"_s,
                                            u"--owned"_s, u"0.5"_s, u"--plain"_s}
                             << 0 << QString();
}

// pictora-demo takes numbers only: anything else is a usage error told in Russian.
void TestCliUsage::demoNumbers()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The target folder goes last, after the options.
    const CliRun r = TestSupport::runProgram(QString::fromUtf8(PICTORA_DEMO), args + QStringList{dir.path()});
    QCOMPARE(r.code, code);
    // Qt's own warnings about the environment may come first.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Pictora.zip exists only after success, so a refused option writes nothing there.
    QCOMPARE(QFile::exists(dir.filePath(u"Pictora.zip"_s)), code == 0);
}

QTEST_GUILESS_MAIN(TestCliUsage)
#include "tst_cliusage.moc"
