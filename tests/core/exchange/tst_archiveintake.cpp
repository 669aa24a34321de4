// Taking in a partner's exchange archive: where each card goes, names that try to leave the
// collection folder, clashes kept aside, damaged archives and the partner's message.
#include "common/testsupport.h"
#include "core/exchange/archiveintake.h"
#include "core/files/textcodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtEndian>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;
using Outcome = ArchiveIntake::Outcome;
using TestSupport::Members;

namespace {

// Each card's bytes spell out its name, so every member and every default existing file has
// content of its own. A bare member therefore matches a file that was written from its bare file
// name, which the "same card already there" row relies on.
QByteArray cardBytes(const QString &name)
{
    return "JPEG picture of " + name.toUtf8();
}

// Every file below root, as paths relative to it, sorted.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    // Hidden and System entries are listed too, so a leftover dot-file or temporary file from the
    // intake still appears and breaks the comparison of file lists.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// A folder "root" with the collection folder "Cards/" and the archive "in/Обмен.zip".
struct Fixture {
    // Removing the temporary folder removes everything the intake wrote below it, so each test row
    // starts from an empty tree.
    QTemporaryDir dir;
    QString root() const { return dir.path() + u'/'; }
    QString cards() const { return root() + u"Cards/"_s; }
    // The archive name is Cyrillic, so paths outside ASCII are exercised. It lies in "in/", which
    // is also where the clash folder named after it is expected.
    QString archive() const { return root() + u"in/Обмен.zip"_s; }
};

// Flips a byte of the member's compressed data.
bool corruptData(QByteArray &zip, const QString &memberName)
{
    const QByteArray name = memberName.toUtf8();
    // Searches for ZIP local file headers, the signature "PK" followed by bytes 3 and 4. The i +
    // 30 bound keeps the fixed 30-byte header inside the buffer before its name length (offset 26)
    // and extra-field length (offset 28) are read.
    for (qsizetype i = 0; i + 30 < zip.size(); ++i) {
        if (zip.at(i) == 'P' && zip.at(i + 1) == 'K' && zip.at(i + 2) == 3 && zip.at(i + 3) == 4) {
            const quint16 n = qFromLittleEndian<quint16>(zip.constData() + i + 26);
            const quint16 extra = qFromLittleEndian<quint16>(zip.constData() + i + 28);
            // Only the header whose name equals the member's UTF-8 name is changed; headers of
            // other members are passed over.
            if (zip.mid(i + 30, n) == name) {
                // The member's data begins after the 30-byte header, the name and the extra field,
                // and + 4 picks its fifth byte. For example, a 12-byte name with no extra field
                // puts it at i + 46, and the XOR with 0xFF flips all eight bits.
                const qsizetype data = i + 30 + n + extra + 4;
                zip[data] = char(zip.at(data) ^ 0xFF);
                return true;
            }
        }
    }
    // When no header matches, the caller's QVERIFY fails instead of going on with an undamaged
    // archive.
    return false;
}

}  // namespace

class TestArchiveIntake : public QObject
{
    Q_OBJECT

private slots:
    void refusal_data();
    void refusal();
    void takeIn_data();
    void takeIn();
    void damaged_data();
    void damaged();
    void message();
    void summary();
};

void TestArchiveIntake::refusal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("relative");
    QTest::newRow("bare card") << u"ZP_0_001.jpg"_s << false << u"ZP_0_001.jpg"_s;
    QTest::newRow("Cyrillic") << u"Звери_1_002.jpg"_s << false << u"Звери_1_002.jpg"_s;
    QTest::newRow("folders") << u"Игра/Сет/ZP_0_001.jpg"_s << false << u"Игра/Сет/ZP_0_001.jpg"_s;
    // Backslashes count as folder separators and come out as forward slashes in the relative path.
    QTest::newRow("backslash folders") << u"Игра\\Сет\\a.jpg"_s << false << u"Игра/Сет/a.jpg"_s;
    // Only a whole ".." component is refused; two dots at the start of a file name are allowed.
    QTest::newRow("dots in a name") << u"..a.jpg"_s << false << u"..a.jpg"_s;
    QTest::newRow("empty") << QString() << true << QString();
    // A name made only of blanks is refused, like an empty one.
    QTest::newRow("blank") << u"  "_s << true << QString();
    QTest::newRow("parent") << u"../x.jpg"_s << true << QString();
    QTest::newRow("parent at the end") << u"a/.."_s << true << QString();
    QTest::newRow("absolute") << u"/abs.jpg"_s << true << QString();
    QTest::newRow("absolute backslash") << u"\\abs.jpg"_s << true << QString();
    // A leading "//" is refused, as is a single leading slash or backslash.
    QTest::newRow("share") << u"//server/x.jpg"_s << true << QString();
    QTest::newRow("drive") << u"C:\\x.jpg"_s << true << QString();
    // A drive letter is refused even when no separator follows the colon.
    QTest::newRow("drive relative") << u"c:x.jpg"_s << true << QString();
    // A colon anywhere in the name is refused, not only one after a drive letter.
    QTest::newRow("colon") << u"a/b:c.jpg"_s << true << QString();
    // Parents written with backslashes, or with a mix of both separators, are caught once
    // backslashes are read as separators.
    QTest::newRow("backslash parents") << u"a\\..\\..\\x.jpg"_s << true << QString();
    QTest::newRow("mixed parents") << u"a/..\\x.jpg"_s << true << QString();
    // "." components and empty components are refused rather than collapsed.
    QTest::newRow("current folder") << u"./x.jpg"_s << true << QString();
    QTest::newRow("empty folder") << u"a//x.jpg"_s << true << QString();
    QTest::newRow("control") << u"a\u0001.jpg"_s << true << QString();
}

void TestArchiveIntake::refusal()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    QFETCH(QString, relative);
    // An empty reason means the name is accepted; any text means it is refused.
    QCOMPARE(!ArchiveIntake::refusalOf(name).isEmpty(), refused);
    // The relative path is compared only for accepted names, since refused rows carry no expected
    // path.
    if (!refused)
        QCOMPARE(ArchiveIntake::relativePathOf(name), relative);
}

void TestArchiveIntake::takeIn_data()
{
    // members: archive member names, each holding cardBytes(name) unless "name=text" gives it.
    // existing: files below the fixture's root before ("path=text"; text defaults as above).
    // outcomes: "member|outcome" for every entry in order.
    // files: every file below the root afterwards.
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QStringList>("files");
    const QString archive = u"in/Обмен.zip"_s;
    const QString aside = u"in/Обмен (конфликты)/"_s;
    // Each expected file list includes the archive itself, which the intake leaves in place.
    QTest::newRow("new cards")
        << QStringList{u"ZP_0_001.jpg"_s, u"ZP_1_002.jpg"_s} << QStringList{}
        << QStringList{u"ZP_0_001.jpg|taken"_s, u"ZP_1_002.jpg|taken"_s}
        << QStringList{u"Cards/ZP_0_001.jpg"_s, u"Cards/ZP_1_002.jpg"_s, archive};
    QTest::newRow("folders kept")
        << QStringList{u"Игра/ZP_0_001.jpg"_s, u"Игра\\Сет\\ZP_0_002.jpg"_s} << QStringList{}
        << QStringList{u"Игра/ZP_0_001.jpg|taken"_s, u"Игра\\Сет\\ZP_0_002.jpg|taken"_s}
        << QStringList{u"Cards/Игра/ZP_0_001.jpg"_s, u"Cards/Игра/Сет/ZP_0_002.jpg"_s, archive};
    // The existing folder "ИГРА" takes the member's "игра", so folder names match without regard
    // to letter case. "СЕТ" then goes into the "Сет" folder that the member before it created.
    QTest::newRow("folder in another case")
        << QStringList{u"игра/ZP_0_001.jpg"_s, u"Сет/ZP_0_003.jpg"_s, u"СЕТ/ZP_0_004.jpg"_s}
        << QStringList{u"Cards/ИГРА/ZP_0_002.jpg"_s}
        << QStringList{u"игра/ZP_0_001.jpg|taken"_s, u"Сет/ZP_0_003.jpg|taken"_s, u"СЕТ/ZP_0_004.jpg|taken"_s}
        << QStringList{u"Cards/ИГРА/ZP_0_001.jpg"_s, u"Cards/ИГРА/ZP_0_002.jpg"_s, u"Cards/Сет/ZP_0_003.jpg"_s,
                       u"Cards/Сет/ZP_0_004.jpg"_s, archive};
    // A different file under the same name is not overwritten. The partner's card goes to a folder
    // beside the archive, named after the archive with " (конфликты)", under the member's own
    // name.
    QTest::newRow("clash kept aside")
        << QStringList{u"ZP_0_001.jpg"_s} << QStringList{u"Cards/ZP_0_001.jpg=mine"_s}
        << QStringList{u"ZP_0_001.jpg|aside"_s}
        << QStringList{u"Cards/ZP_0_001.jpg"_s, archive, aside + u"ZP_0_001.jpg"_s};
    // The clash is found even though the two names differ only in case, and the card kept aside
    // keeps the member's spelling.
    QTest::newRow("clash in another case")
        << QStringList{u"zp_0_001.jpg"_s} << QStringList{u"Cards/ZP_0_001.JPG=mine"_s}
        << QStringList{u"zp_0_001.jpg|aside"_s}
        << QStringList{u"Cards/ZP_0_001.JPG"_s, archive, aside + u"zp_0_001.jpg"_s};
    // When the clash folder already holds that name, the new copy becomes "ZP_0_001 (2).jpg", with
    // the number placed before the extension. The earlier copy stays as it is.
    QTest::newRow("clash aside twice")
        << QStringList{u"ZP_0_001.jpg"_s}
        << QStringList{u"Cards/ZP_0_001.jpg=mine"_s, aside + u"ZP_0_001.jpg=earlier"_s}
        << QStringList{u"ZP_0_001.jpg|aside"_s}
        << QStringList{u"Cards/ZP_0_001.jpg"_s, archive, aside + u"ZP_0_001 (2).jpg"_s, aside + u"ZP_0_001.jpg"_s};
    // The existing file holds the same bytes as the member, so the outcome is "present" and
    // nothing new is written.
    QTest::newRow("same card already there")
        << QStringList{u"ZP_0_001.jpg"_s} << QStringList{u"Cards/ZP_0_001.jpg"_s}
        << QStringList{u"ZP_0_001.jpg|present"_s} << QStringList{u"Cards/ZP_0_001.jpg"_s, archive};
    // Refused names write nothing, and the intake goes on afterwards: the card that follows them
    // is still taken.
    QTest::newRow("names leaving the folder")
        << QStringList{u"../x.jpg"_s, u"/abs.jpg"_s, u"C:\\x.jpg"_s, u"a\\..\\..\\x.jpg"_s, u"ZP_0_001.jpg"_s}
        << QStringList{}
        << QStringList{u"../x.jpg|refused"_s, u"/abs.jpg|refused"_s, u"C:\\x.jpg|refused"_s,
                       u"a\\..\\..\\x.jpg|refused"_s, u"ZP_0_001.jpg|taken"_s}
        << QStringList{u"Cards/ZP_0_001.jpg"_s, archive};
    // The folder member "Папка/" gets no entry at all. Message.txt is skipped when it lies inside
    // a folder.
    QTest::newRow("other members skipped")
        << QStringList{u"readme.txt"_s, u"Папка/"_s, u"ZP_0_001.jpg"_s, u"Игра/Message.txt"_s} << QStringList{}
        << QStringList{u"readme.txt|skipped"_s, u"ZP_0_001.jpg|taken"_s, u"Игра/Message.txt|skipped"_s}
        << QStringList{u"Cards/ZP_0_001.jpg"_s, archive};
}

void TestArchiveIntake::takeIn()
{
    QFETCH(QStringList, members);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, outcomes);
    QFETCH(QStringList, files);
    Fixture fixture;
    QVERIFY(QDir().mkpath(fixture.cards()));
    QVERIFY(QDir().mkpath(fixture.root() + u"in"_s));
    // A "path=text" entry writes that text. A bare path gets cardBytes of its file name, which is
    // what a bare member with that name would hold.
    for (const QString &file : std::as_const(existing)) {
        const QString path = file.section(u'=', 0, 0);
        const QByteArray bytes = file.contains(u'=') ? file.section(u'=', 1).toUtf8()
                                                     : cardBytes(QFileInfo(path).fileName());
        // Creates the parent folders for files placed below Cards or in the clash folder.
        QVERIFY(QDir().mkpath(QFileInfo(fixture.root() + path).path()));
        QVERIFY(TestSupport::writeFile(fixture.root() + path, bytes));
    }
    Members zip;
    // Each member holds cardBytes of its full member name, folders and backslashes included; the
    // byte check after the intake compares against exactly that.
    for (const QString &member : std::as_const(members))
        zip.append({member, cardBytes(member)});
    QVERIFY(TestSupport::writeZip(fixture.archive(), zip));

    // result.ok must be true even when some entries are refused or skipped.
    const ArchiveIntake::Result result = ArchiveIntake::takeIn(fixture.archive(), fixture.cards());
    QVERIFY2(result.ok, qPrintable(result.error));
    QStringList got;
    for (const ArchiveIntake::Entry &entry : result.entries) {
        got.append(entry.member + u'|' + ArchiveIntake::outcomeKey(entry.outcome));
        // Refused and skipped entries must carry a reason.
        if (entry.outcome == Outcome::Refused || entry.outcome == Outcome::Skipped)
            QVERIFY(!entry.reason.isEmpty());
    }
    QCOMPARE(got, outcomes);
    // The expected list is sorted because filesBelow returns sorted paths, while the rows list
    // them in any order.
    files.sort();
    QCOMPARE(filesBelow(fixture.root()), files);
    // A taken or kept card holds the partner's bytes; what was there before is unchanged.
    for (const ArchiveIntake::Entry &entry : result.entries) {
        // entry.file is where the card was written, either under Cards or in the clash folder.
        if (entry.outcome == Outcome::Taken || entry.outcome == Outcome::KeptAside)
            QCOMPARE(TestSupport::readFile(entry.file), cardBytes(entry.member));
    }
    for (const QString &file : std::as_const(existing)) {
        // Only files given explicit text are read back; these are the ones a clash must leave
        // untouched.
        if (file.contains(u'='))
            QCOMPARE(TestSupport::readFile(fixture.root() + file.section(u'=', 0, 0)), file.section(u'=', 1).toUtf8());
    }
}

void TestArchiveIntake::damaged_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("errorPart");
    // The truncated archive and the plain text expect different open errors. Damage inside any
    // member, the message included, expects the same wording.
    QTest::newRow("truncated") << u"truncated"_s << u"Не удалось открыть архив"_s;
    QTest::newRow("not a zip") << u"text"_s << u"не является ZIP-архивом"_s;
    QTest::newRow("member CRC") << u"crc"_s << u"повреждён"_s;
    QTest::newRow("member data") << u"data"_s << u"повреждён"_s;
    QTest::newRow("message CRC") << u"message"_s << u"повреждён"_s;
}

void TestArchiveIntake::damaged()
{
    QFETCH(QString, damage);
    QFETCH(QString, errorPart);
    Fixture fixture;
    QVERIFY(QDir().mkpath(fixture.cards()));
    QVERIFY(QDir().mkpath(fixture.root() + u"in"_s));
    // Pictures that do not compress, so that a changed byte is a changed byte of the picture.
    QByteArray noise(4096, '\0');
    // A 32-bit state step whose top byte fills each of the 4096 bytes, giving data that barely
    // compresses.
    quint32 state = 1;
    for (char &c : noise) {
        state = state * 134775813 + 1;
        c = char(state >> 24);
    }
    // The second card differs from the first by one trailing byte, and all member damage is aimed
    // after the first card. A failure found late must still leave nothing behind.
    const Members members{{u"ZP_0_001.jpg"_s, noise},
                          {u"ZP_0_002.jpg"_s, noise + "2"},
                          {u"Message.txt"_s, TestSupport::text({u"=== Список карт для обмена ==="_s})}};
    QVERIFY(TestSupport::writeZip(fixture.archive(), members));
    QByteArray bytes = TestSupport::readFile(fixture.archive());
    // Cutting 40 bytes removes the tail of the file, where a ZIP keeps its central directory.
    if (damage == u"truncated"_s)
        bytes.chop(40);
    else if (damage == u"text"_s)
        bytes = "not an archive";
    else if (damage == u"crc"_s)
        QVERIFY(TestSupport::corruptCrc(bytes, u"ZP_0_002.jpg"_s));
    else if (damage == u"data"_s)
        QVERIFY(corruptData(bytes, u"ZP_0_002.jpg"_s));
    else
        QVERIFY(TestSupport::corruptCrc(bytes, u"Message.txt"_s));
    QVERIFY(TestSupport::writeFile(fixture.archive(), bytes));

    const ArchiveIntake::Result result = ArchiveIntake::takeIn(fixture.archive(), fixture.cards());
    // Any damage fails the whole intake: there are no entries, and the summary is only the error
    // line.
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(errorPart), qPrintable(result.error));
    QVERIFY(result.entries.isEmpty());
    QCOMPARE(ArchiveIntake::summaryLines(result), QStringList{result.error});
    // Nothing was written: not the whole first card, not a part of the second.
    QCOMPARE(filesBelow(fixture.cards()), QStringList{});
    // "in/" still holds only the archive, so no clash folder or temporary file was made either.
    QCOMPARE(filesBelow(fixture.root() + u"in"_s), QStringList{u"Обмен.zip"_s});
}

void TestArchiveIntake::message()
{
    Fixture fixture;
    QVERIFY(QDir().mkpath(fixture.cards()));
    QVERIFY(QDir().mkpath(fixture.root() + u"in"_s));
    const QStringList lines{u"=== Список карт для обмена ==="_s, u"- Обычные: 1 -"_s, QString(), u"ZP_0_003.jpg"_s};
    const QByteArray bytes = TestSupport::text(lines);
    // The message is written as CR LF text. takeIn must still return the lines exactly as they
    // were given.
    QVERIFY(bytes.contains("\r\n"));
    QVERIFY(!bytes.contains("\xD0"));  // Windows-1251, not UTF-8
    QVERIFY(TestSupport::writeZip(fixture.archive(), {{u"ZP_0_001.jpg"_s, cardBytes(u"ZP_0_001.jpg"_s)},
                                                      {u"Message.txt"_s, bytes}}));
    const ArchiveIntake::Result result = ArchiveIntake::takeIn(fixture.archive(), fixture.cards());
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(result.hasMessage);
    // The empty third line is kept in messageLines.
    QCOMPARE(result.messageLines, lines);
    QCOMPARE(result.entries.size(), 1);  // the message is not a member to take
    // Only the card lands in Cards; the message is not written out as a file.
    QCOMPARE(filesBelow(fixture.cards()), QStringList{u"ZP_0_001.jpg"_s});
}

void TestArchiveIntake::summary()
{
    ArchiveIntake::Result result;
    result.ok = true;
    // Each entry is member, outcome, written file and reason; the refused entry has no file.
    result.entries = {{u"a.jpg"_s, Outcome::Taken, u"/c/a.jpg"_s, {}},
                      {u"b.jpg"_s, Outcome::KeptAside, u"/in/x (конфликты)/b.jpg"_s, {}},
                      {u"../c.jpg"_s, Outcome::Refused, {}, u"путь выходит за пределы папки коллекции (\"..\")"_s}};
    // Each outcome group is a count line followed by its members, indented two spaces. A card kept
    // aside shows an arrow and its path in native separators; a refused card shows its reason
    // after a colon.
    QCOMPARE(ArchiveIntake::summaryLines(result),
             (QStringList{u"Принято карт: 1"_s, u"  a.jpg"_s, u"Имя уже занято другим файлом, карта отложена: 1"_s,
                          u"  b.jpg → "_s + QDir::toNativeSeparators(u"/in/x (конфликты)/b.jpg"_s),
                          u"Отклонено (имя выводит за пределы папки коллекции или недопустимо): 1"_s,
                          u"  ../c.jpg: путь выходит за пределы папки коллекции (\"..\")"_s}));
    result.entries.clear();
    // With no entries, the summary is a single line instead of empty groups.
    QCOMPARE(ArchiveIntake::summaryLines(result), QStringList{u"В архиве нет рисунков карт."_s});
}

QTEST_GUILESS_MAIN(TestArchiveIntake)
#include "tst_archiveintake.moc"
