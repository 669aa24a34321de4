/*
 * Exercises ProgramLock, the lock file a run takes in a folder, giving each case a fresh folder
 * under one temporary root. The tests first pass the lock between two objects in one process. Next
 * they forge lock files naming a live and an ended child process, young and backdated, to see
 * which can be taken over. They also check folders where no lock file can be made, and that the
 * local server name follows the folder itself rather than the spelling of its path.
 */
#include "common/testsupport.h"
#include "core/session/programlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The program folder's lock: who may take it, who holds it, and the local server's name.
class TestProgramLock : public QObject
{
    Q_OBJECT

private slots:
    void heldThenBusy();
    void takenOverOnlyFromGoneProcess_data();
    void takenOverOnlyFromGoneProcess();
    void unavailableRunsWithout();
    void serverNameFollowsFolder();

private:
    QString newFolder();

    QTemporaryDir m_root;
    int m_folders = 0;
};

QString TestProgramLock::newFolder()
{
    const QString dir = m_root.filePath(u"dir%1"_s.arg(++m_folders));
    QDir().mkpath(dir);
    return dir;
}

void TestProgramLock::heldThenBusy()
{
    const QString dir = newFolder();
    ProgramLock first(dir);
    QCOMPARE(first.tryLock(), ProgramLock::Status::Held);
    QCOMPARE(first.filePath(), dir + u"/Pictora.lock"_s);
    QVERIFY(QFile::exists(dir + u"/Pictora.lock"_s));

    // The trailing slash shows both spellings lead to one lock file, so the second object sees the
    // first one's lock.
    ProgramLock second(dir + u'/');
    QCOMPARE(second.tryLock(), ProgramLock::Status::Busy);
    const ProgramLock::Holder holder = second.holder();
    // Within one process the holder read back is this test itself: its pid and executable name.
    QCOMPARE(holder.pid, QCoreApplication::applicationPid());
    QCOMPARE(holder.appName, u"tst_programlock"_s);
    const QString text = second.busyText();
    QVERIFY2(text.contains(QDir::toNativeSeparators(dir + u'/')), qPrintable(text));
    QVERIFY(text.contains(u"tst_programlock"_s));
    QVERIFY(text.contains(QString::number(QCoreApplication::applicationPid())));

    // Unlocking removes the file, after which the second object can take the lock.
    first.unlock();
    QVERIFY(!QFile::exists(dir + u"/Pictora.lock"_s));
    QCOMPARE(second.tryLock(), ProgramLock::Status::Held);
}

void TestProgramLock::takenOverOnlyFromGoneProcess_data()
{
    QTest::addColumn<bool>("processGone");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<ProgramLock::Status>("expected");
    // A lock of a live process stays its own however old it is.
    QTest::newRow("live, new") << false << 0 << ProgramLock::Status::Busy;
    QTest::newRow("live, a day old") << false << 86400 << ProgramLock::Status::Busy;
    QTest::newRow("gone, new") << true << 0 << ProgramLock::Status::Held;
    QTest::newRow("gone, a day old") << true << 86400 << ProgramLock::Status::Held;
}

void TestProgramLock::takenOverOnlyFromGoneProcess()
{
    QFETCH(bool, processGone);
    QFETCH(int, ageSeconds);
    QFETCH(ProgramLock::Status, expected);
    const QString dir = newFolder();
    const QString lockPath = dir + u"/Pictora.lock"_s;
    QProcess sleeper;
    // A real child process supplies a pid; killing it before the lock file is written leaves a pid
    // whose process has ended.
    sleeper.start(u"sleep"_s, {u"30"_s});
    QVERIFY(sleeper.waitForStarted());
    const qint64 pid = sleeper.processId();
    if (processGone) {
        sleeper.kill();
        QVERIFY(sleeper.waitForFinished());
    }
    // The lock file as a process of that number would have left it.
    char host[256] = {};
    // The host name goes into the lock file so that the lock reads as taken on this machine; the
    // buffer's last byte stays zero, so the name is terminated even when cut short.
    gethostname(host, sizeof host - 1);
    QVERIFY(TestSupport::writeFile(lockPath, QByteArray::number(pid) + "\nsleep\n" + QByteArray(host) + '\n'));
    QFile file(lockPath);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Backdating the file shows the decision rests on whether the process still runs, not on the
    // lock's age.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    file.close();
    ProgramLock lock(dir);
    QCOMPARE(lock.tryLock(), expected);
    if (expected == ProgramLock::Status::Busy)
        QCOMPARE(lock.holder().pid, pid);
    // Ends the child in the live cases too, so no sleep process outlasts the test.
    sleeper.kill();
    sleeper.waitForFinished();
}

// A folder where no lock file can be made runs as without a lock.
void TestProgramLock::unavailableRunsWithout()
{
    const QString dir = newFolder();
    // A directory under the lock file's name makes the file impossible to create.
    QVERIFY(QDir().mkdir(dir + u"/Pictora.lock"_s));
    ProgramLock taken(dir);
    QCOMPARE(taken.tryLock(), ProgramLock::Status::Unavailable);

    ProgramLock missing(m_root.filePath(u"no such folder"_s));
    QCOMPARE(missing.tryLock(), ProgramLock::Status::Unavailable);

    // Root bypasses folder permissions, so the read-only case cannot be shown when running as
    // root.
    if (geteuid() == 0)
        QSKIP("a read-only folder is writable for root");
    const QString readOnly = newFolder();
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ProgramLock lock(readOnly);
    QCOMPARE(lock.tryLock(), ProgramLock::Status::Unavailable);
    // Restores write permission so the temporary root can be removed afterwards.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestProgramLock::serverNameFollowsFolder()
{
    const QString dir = newFolder();
    const QString other = newFolder();
    QVERIFY(QFile::link(dir, m_root.filePath(u"link"_s)));
    const QString name = ProgramLock::serverName(dir);
    QVERIFY(name.startsWith(u"pictora-"_s));
    // The name carries no slash even though it is derived from a folder path.
    QVERIFY(!name.contains(u'/'));
    // Three spellings of one folder: a trailing slash, a detour through .., and a symbolic link.
    // All must give one name, so runs reaching the folder by different paths find the same server.
    for (const QString &same : {dir + u'/', dir + u"/../"_s + QFileInfo(dir).fileName(), m_root.filePath(u"link"_s)})
        QCOMPARE(ProgramLock::serverName(same), name);
    QVERIFY(ProgramLock::serverName(other) != name);
}

QTEST_GUILESS_MAIN(TestProgramLock)
#include "tst_programlock.moc"
