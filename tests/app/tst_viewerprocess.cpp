#include "common/testsupport.h"
#include "core/collections/favorites.h"
#include "core/session/inifile.h"
#include "demo/demodata.h"

#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// The collection the viewer starts in: three cards of the demo collection.
const QStringList Collection{u"FOREST_1_0_101.JPG"_s, u"FOREST_4_1_101.JPG"_s, u"FOREST_7_0_101.JPG"_s};

// A viewer process that never outlives its test.
class Viewer : public QProcess
{
public:
    ~Viewer() override
    {
        if (state() == QProcess::NotRunning)
            return;
        kill();
        waitForFinished(5000);
    }
};

}  // namespace

// The real viewer as a process on an X server of its own (Xvfb), driven with xdotool as a user
// would: stop signals save as a close does, and a second viewer on the same folder brings the
// first to the front and ends.
class TestViewerProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void stopSignalSaves_data();
    void stopSignalSaves();
    void secondViewerRaisesFirst();
    void secondViewerMeetsOtherHolder();

private:
    // A program folder: the viewer, the demo data, a quiet start in the collection above.
    QString programFolder();
    void startViewer(QProcess &viewer, const QString &dir);
    // xdotool with the arguments: its output, or nothing when it failed or took too long.
    std::optional<QString> xdotool(const QStringList &args, int timeoutMs = 5000);
    // The id of the process's visible window of that name, waited for at most 20 s.
    QString waitForWindow(const QProcess &process, const QString &name);

    QProcess m_xvfb;
    QString m_display;
    QString m_xdotool;
    QTemporaryDir m_root;
    int m_folders = 0;
};

void TestViewerProcess::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
    m_xdotool = QStandardPaths::findExecutable(u"xdotool"_s);
    if (xvfb.isEmpty() || m_xdotool.isEmpty())
        QSKIP("needs Xvfb and xdotool");
    QVERIFY(QFile::exists(QString::fromUtf8(PICTORA_VIEWER)));
    // The server picks a free display and writes its number on descriptor 1; no network.
    m_xvfb.setStandardErrorFile(QProcess::nullDevice());
    m_xvfb.start(xvfb, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x900x24"_s, u"-nolisten"_s, u"tcp"_s});
    QVERIFY(m_xvfb.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine() || m_xvfb.state() != QProcess::Running, 20000);
    const QByteArray number = m_xvfb.readLine().trimmed();
    QVERIFY2(!number.isEmpty(), "Xvfb gave no display");
    m_display = u':' + QString::fromLatin1(number);
}

void TestViewerProcess::cleanupTestCase()
{
    if (m_xvfb.state() == QProcess::NotRunning)
        return;
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(5000))
        m_xvfb.kill();
}

QString TestViewerProcess::programFolder()
{
    const QString dir = m_root.filePath(u"viewer%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    QString error;
    if (!Demo::write(dir, options, &error))
        qFatal("%s", qPrintable(error));
    // The program folder is the viewer's own.
    QFile::copy(QString::fromUtf8(PICTORA_VIEWER), dir + u"/pictora"_s);
    IniFile ini;
    ini.load(dir + u"/Pictora.ini"_s);
    for (const QString &key : {u"ShowSplash"_s, u"ShowLog"_s, u"ShowErrorLog"_s, u"NewVersion"_s})
        ini.writeBool(u"Setup"_s, key, false);
    ini.writeInt(u"View"_s, u"ViewKind"_s, 3);
    ini.writeInt(u"View"_s, u"FavoriteIndex"_s, 0);
    ini.save(dir + u"/Pictora.ini"_s);
    Favorites favorites;
    favorites.replace({{QString::fromUtf16(Favorites::DefaultName), Collection}});
    favorites.save(dir + u"/Favorite.dat"_s);
    return dir;
}

void TestViewerProcess::startViewer(QProcess &viewer, const QString &dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, m_display);
    env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    env.remove(u"SESSION_MANAGER"_s);
    // A sanitizer build checks the window code's leaks in the window tests; the X libraries'
    // own would end this process with another exit code.
    env.insert(u"ASAN_OPTIONS"_s, env.value(u"ASAN_OPTIONS"_s) + u":detect_leaks=0"_s);
    viewer.setProcessEnvironment(env);
    viewer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    viewer.start(dir + u"/pictora"_s, {});
}

std::optional<QString> TestViewerProcess::xdotool(const QStringList &args, int timeoutMs)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, m_display);
    tool.setProcessEnvironment(env);
    tool.start(m_xdotool, args);
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString TestViewerProcess::waitForWindow(const QProcess &process, const QString &name)
{
    const QString found = xdotool({u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--pid"_s,
                                   QString::number(process.processId()), u"--name"_s, name},
                                  20000)
                              .value_or(QString());
    return found.section(u'\n', 0, 0);
}

void TestViewerProcess::stopSignalSaves_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A card removed from the collection through the window is in Favorite.dat after the signal, and
// the rest of the close's saving is done too.
void TestViewerProcess::stopSignalSaves()
{
    QFETCH(int, signalNumber);
    const QString dir = programFolder();
    Viewer viewer;
    startViewer(viewer, dir);
    QVERIFY(viewer.waitForStarted());
    const QString window = waitForWindow(viewer, u"Избранное \\(3/3\\)"_s);
    QVERIFY2(!window.isEmpty(), "the viewer's window did not appear");
    QVERIFY(QFile::exists(dir + u"/Pictora.lock"_s));

    // Ctrl with a double click on the first card removes it. On a loaded machine the two clicks
    // can reach the X server further apart than a double click allows; they are then two single
    // clicks, which change nothing, and the double click is given again.
    const auto titleEnds = [&](const QString &end) {
        return xdotool({u"getwindowname"_s, window}).value_or(QString()).endsWith(end);
    };
    for (int attempt = 0; attempt < 3 && !titleEnds(u"Избранное (2/2)"_s); ++attempt) {
        QVERIFY(titleEnds(u"Избранное (3/3)"_s));
        QVERIFY(xdotool({u"mousemove"_s, u"--window"_s, window, u"260"_s, u"130"_s, u"keydown"_s, u"ctrl"_s,
                         u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"60"_s, u"1"_s, u"keyup"_s, u"ctrl"_s}));
        QTest::qWait(0);
        for (int waited = 0; waited < 5000 && !titleEnds(u"Избранное (2/2)"_s); waited += 100)
            QTest::qWait(100);
    }
    QVERIFY(titleEnds(u"Избранное (2/2)"_s));

    ::kill(pid_t(viewer.processId()), signalNumber);
    QVERIFY(viewer.waitForFinished(20000));
    QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(viewer.exitCode(), 0);
    Favorites saved;
    QVERIFY(saved.load(dir + u"/Favorite.dat"_s));
    QCOMPARE(saved.cards(0), Collection.mid(1));
    // Written only by the end of a run: the scan cache and the window's place in the settings.
    QVERIFY(QFile::exists(dir + u"/Cards.dat"_s));
    IniFile ini;
    QVERIFY(ini.load(dir + u"/Pictora.ini"_s));
    QCOMPARE(ini.readInt(u"Window"_s, u"Width"_s, -1), 734);
    QVERIFY(!QFile::exists(dir + u"/Pictora.lock"_s));
}

// The second viewer asks the first to come to the front (it takes the keyboard focus) and ends.
void TestViewerProcess::secondViewerRaisesFirst()
{
    const QString dir = programFolder();
    Viewer first;
    startViewer(first, dir);
    QVERIFY(first.waitForStarted());
    const QString window = waitForWindow(first, u"Избранное \\(3/3\\)"_s);
    QVERIFY(!window.isEmpty());
    const QString focusBefore = xdotool({u"getwindowfocus"_s}).value_or(QString());

    Viewer second;
    startViewer(second, dir);
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    if (focusBefore != window)
        QTRY_COMPARE_WITH_TIMEOUT(xdotool({u"getwindowfocus"_s}).value_or(QString()), window, 10000);

    first.terminate();
    QVERIFY(first.waitForFinished(20000));
    QCOMPARE(first.exitCode(), 0);
}

// A lock held by another program (the command-line tool scanning) cannot be asked to raise a
// window: the viewer says so and ends without touching the folder.
void TestViewerProcess::secondViewerMeetsOtherHolder()
{
    const QString dir = programFolder();
    QLockFile other(dir + u"/Pictora.lock"_s);
    other.setStaleLockTime(0);
    QVERIFY(other.tryLock(0));
    Viewer viewer;
    startViewer(viewer, dir);
    QVERIFY(viewer.waitForStarted());
    const QString box = waitForWindow(viewer, u"Ошибка"_s);
    QVERIFY2(!box.isEmpty(), "no message");
    QVERIFY(xdotool({u"mousemove"_s, u"--window"_s, box, u"10"_s, u"10"_s, u"key"_s, u"Return"_s}));
    QVERIFY(viewer.waitForFinished(20000));
    QCOMPARE(viewer.exitCode(), 1);
    QVERIFY(!QFile::exists(dir + u"/Cards.dat"_s));
}

QTEST_GUILESS_MAIN(TestViewerProcess)
#include "tst_viewerprocess.moc"
