#include "common/filesizelimit.h"
#include "common/testsupport.h"
#include "core/files/savefailure.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The one place every file of the program is saved through: a write that fails, for whatever
// reason, leaves the old file as it was and says why in Russian.
class TestSaveFailure : public QObject
{
    Q_OBJECT

private slots:
    void writeLimit_data();
    void writeLimit();
    void fullFileSystem();
    void causeTexts_data();
    void causeTexts();

private:
    static QByteArray noise(qsizetype size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(QRandomGenerator::global()->bounded(256));
        return bytes;
    }
};

void TestSaveFailure::writeLimit_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<int>("limit");
    // Below Qt's write buffer, the whole new file would only be written by the final flush.
    QTest::newRow("small file") << 300 << 3000 << 1024;
    QTest::newRow("no old file") << 0 << 3000 << 1024;
    QTest::newRow("9 KB over a 9 KB file") << 9 * 1024 << 9 * 1024 + 200 << 4096;
    QTest::newRow("larger than the buffer") << 20 * 1024 << 40 * 1024 << 24 * 1024;
}

// A write limit makes every write past it fail with EFBIG, as a full disk fails with ENOSPC.
void TestSaveFailure::writeLimit()
{
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    QFETCH(int, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Favorite.dat"_s);
    const QByteArray old = noise(oldSize);
    if (oldSize > 0)
        QVERIFY(TestSupport::writeFile(path, old));
    QString cause;
    bool saved = true;
    {
        TestSupport::FileSizeLimit limited{rlim_t(limit)};
        QVERIFY(limited.isSet());
        saved = saveFile(path, noise(newSize), &cause);
    }
    QVERIFY(!saved);
    QCOMPARE(cause, u"Превышен допустимый размер файла"_s);
    QCOMPARE(saveFailureText(path, cause),
             u"Не удалось сохранить файл \"%1\".\rПричина: Превышен допустимый размер файла."_s.arg(path));
    QCOMPARE(QFile::exists(path), oldSize > 0);
    if (oldSize > 0)
        QCOMPARE(TestSupport::readFile(path), old);
    // The temporary file is gone too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), oldSize > 0 ? 1 : 0);
    // Without the limit the same save works.
    const QByteArray fresh = noise(newSize);
    QVERIFY(saveFile(path, fresh, &cause));
    QCOMPARE(TestSupport::readFile(path), fresh);
}

// A real file system with no room left: mounted for the test when it runs as root.
void TestSaveFailure::fullFileSystem()
{
    if (geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    if (QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=2m"_s, u"tmpfs"_s, dir.path()}) != 0)
        QSKIP("cannot mount a file system here");
    const auto unmount = qScopeGuard([&dir] { QProcess::execute(u"umount"_s, {dir.path()}); });
    const QString path = dir.filePath(u"Favorite.dat"_s);
    const QByteArray old = noise(9 * 1024);
    QVERIFY(TestSupport::writeFile(path, old));
    {
        QFile filler(dir.filePath(u"filler"_s));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
    }
    for (const int size : {100, 9 * 1024 + 200, 64 * 1024}) {
        QString cause;
        QVERIFY(!saveFile(path, noise(size), &cause));
        QCOMPARE(cause, u"Нет места на диске"_s);
        QCOMPARE(TestSupport::readFile(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

void TestSaveFailure::causeTexts_data()
{
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QString>("systemText");
    QTest::addColumn<QString>("text");
    QTest::newRow("ENOSPC") << ENOSPC << u"No space left on device"_s << u"Нет места на диске"_s;
    QTest::newRow("EFBIG") << EFBIG << QString() << u"Превышен допустимый размер файла"_s;
    QTest::newRow("EACCES") << EACCES << QString() << u"Нет доступа"_s;
    QTest::newRow("EPERM") << EPERM << QString() << u"Нет доступа"_s;
    QTest::newRow("EROFS") << EROFS << QString() << u"Диск защищён от записи"_s;
    QTest::newRow("EIO") << EIO << QString() << u"Ошибка ввода-вывода"_s;
    QTest::newRow("other, system text") << EMFILE << u"Too many open files"_s << u"Too many open files"_s;
    QTest::newRow("unknown") << 0 << u"Unknown error"_s << u"Ошибка записи"_s;
    QTest::newRow("nothing known") << 0 << QString() << u"Ошибка записи"_s;
}

// The usual causes in Russian, the system's words for the rest, never "Unknown error".
void TestSaveFailure::causeTexts()
{
    QFETCH(int, errorNumber);
    QFETCH(QString, systemText);
    QFETCH(QString, text);
    QCOMPARE(ioErrorText(errorNumber, systemText), text);
}

QTEST_GUILESS_MAIN(TestSaveFailure)
#include "tst_savefailure.moc"
