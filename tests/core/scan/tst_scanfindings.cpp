/*
 * Table-driven tests check what a scan reports besides its counts: a missing or unlistable
 * collection folder, a folder with no card file, no new cards, a number of new cards, or only
 * counts. For each row, findings() builds a collection folder from the FourCards catalogue and
 * puts it into the state named by Before, often with a scan and a save first. It then runs one
 * scan with the row's mode and cache use and checks the status, findingOf, newCards,
 * folderUnavailable, findingNote and findingMessage together. missingFolderKeepsCache checks that
 * a start from Cards.dat with the folder deleted keeps the found cards and counts, and that
 * saveAll writes the same Cards.dat bytes back.
 */
#include "scanfixture.h"

#include "core/scan/scanfindings.h"

#include <QtTest>
#include <unistd.h>

using namespace ScanFixture;

// What a scan has to tell the user besides the counts: a collection folder that is not there, one
// without a single card file, and how many cards a rescan found that were not there before.
class TestScanFindings : public QObject
{
    Q_OBJECT

private slots:
    void findings_data();
    void findings();
    void missingFolderKeepsCache();
};

namespace {

// How the collection folder looks before the scan of a row.
enum class Before { Scanned, StartedFromCache, FolderGone, FolderDenied, Empty, EmptyAndCached, OnlyTheProgram, TwoCardsAdded, FolderChanged };

// One set captioned "Set" with four card names; the rows scan X and Y first and add Z and W later,
// which is where the count of two new cards comes from.
const QStringList FourCards{u"Set"_s, u"X_1_0_5.JPG"_s, u"Y_2_0_5.JPG"_s, u"Z_3_1_5.JPG"_s, u"W_4_0_5.JPG"_s};

}  // namespace

// These declarations let QTest::addColumn and QFETCH carry the enums and the finding type as row
// values.
Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(Pictora::ScanMode)
Q_DECLARE_METATYPE(Pictora::CacheUse)
Q_DECLARE_METATYPE(Pictora::ScanOutcome::Status)
Q_DECLARE_METATYPE(Pictora::ScanFinding)

void TestScanFindings::findings_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<ScanMode>("mode");
    QTest::addColumn<CacheUse>("cache");
    QTest::addColumn<ScanOutcome::Status>("status");
    QTest::addColumn<ScanFinding>("finding");
    QTest::addColumn<int>("newCards");
    QTest::addColumn<QString>("note");
    // The %1 in these notes is filled by findings() with the expected folder in native separators;
    // a note without %1 also means the message must not name the folder.
    const QString missing = u"Папка коллекции не найдена: %1"_s;
    const QString unreadable = u"Папка коллекции недоступна: %1"_s;
    const QString noCards = u"Файлы карт не найдены: положите их в папку коллекции %1"_s;
    // Short aliases keep each row's status readable among the other columns.
    const auto S = ScanOutcome::Scanned;
    const auto F = ScanOutcome::Failed;
    const auto C = ScanOutcome::FromCache;

    // A newCards of -1 marks rows with nothing to compare against: a failed scan, a result from
    // Cards.dat, an empty folder or another folder; 0 and 2 come only from rescans of a folder
    // already scanned in the same session.
    QTest::newRow("folder missing, rescan") << Before::FolderGone << ScanMode::Full << CacheUse::Ignore << F
                                            << ScanFinding::FolderMissing << -1 << missing;
    QTest::newRow("folder missing, new only") << Before::FolderGone << ScanMode::NewOnly << CacheUse::Ignore << F
                                              << ScanFinding::FolderMissing << -1 << missing;
    // The start from Cards.dat shows the last results, and still says the folder is not there.
    QTest::newRow("folder missing, start from Cards.dat") << Before::FolderGone << ScanMode::Full << CacheUse::Load
                                                          << C << ScanFinding::FolderMissing << -1 << missing;
    QTest::newRow("folder unreadable") << Before::FolderDenied << ScanMode::Full << CacheUse::Ignore << F
                                       << ScanFinding::FolderUnreadable << -1 << unreadable;
    QTest::newRow("folder unreadable, start from Cards.dat") << Before::FolderDenied << ScanMode::Full
                                                             << CacheUse::Load << C << ScanFinding::FolderUnreadable
                                                             << -1 << unreadable;
    // Before::Empty saves nothing first, so CacheUse::Load finds no Cards.dat and the scan reads
    // the disk: Scanned rather than FromCache.
    QTest::newRow("empty folder") << Before::Empty << ScanMode::Full << CacheUse::Load << S << ScanFinding::NoCardFiles
                                  << -1 << noCards;
    // Cards.dat of a scan that found no card says the same at the next start.
    QTest::newRow("empty folder, start from Cards.dat") << Before::EmptyAndCached << ScanMode::Full << CacheUse::Load
                                                        << C << ScanFinding::NoCardFiles << -1 << noCards;
    // The folder holds only a program file and Help/Main.html, and neither counts as a card file,
    // so the finding is NoCardFiles, as it is for an empty folder.
    QTest::newRow("only the program") << Before::OnlyTheProgram << ScanMode::Full << CacheUse::Load << S
                                      << ScanFinding::NoCardFiles << -1 << noCards;
    // X and Y were scanned and saved, and nothing changed on disk, so the count of new cards is 0
    // and the note says none are new.
    QTest::newRow("nothing new, full") << Before::Scanned << ScanMode::Full << CacheUse::Ignore << S
                                       << ScanFinding::NothingNew << 0 << u"Новых карт нет"_s;
    QTest::newRow("nothing new, new only") << Before::Scanned << ScanMode::NewOnly << CacheUse::Ignore << S
                                           << ScanFinding::NothingNew << 0 << u"Новых карт нет"_s;
    // The session first loads the saved results, and the Ignore rescan still compares with those
    // loaded results, so it reports nothing new rather than only counts.
    QTest::newRow("nothing new after a start from Cards.dat")
        << Before::StartedFromCache << ScanMode::Full << CacheUse::Ignore << S << ScanFinding::NothingNew << 0
        << u"Новых карт нет"_s;
    // Z and W are added after X and Y were scanned, so both a full scan and a new-only scan count
    // 2 new cards.
    QTest::newRow("two new, full") << Before::TwoCardsAdded << ScanMode::Full << CacheUse::Ignore << S
                                   << ScanFinding::NewCards << 2 << u"Новых карт: 2"_s;
    QTest::newRow("two new, new only") << Before::TwoCardsAdded << ScanMode::NewOnly << CacheUse::Ignore << S
                                       << ScanFinding::NewCards << 2 << u"Новых карт: 2"_s;
    // Results of another folder, or none at all, are nothing to compare with: the counts say it.
    QTest::newRow("another folder") << Before::FolderChanged << ScanMode::Full << CacheUse::Ignore << S
                                    << ScanFinding::Counted << -1 << QString();
    // The row opens a fresh session that loads Cards.dat, so the outcome is FromCache with only
    // counts and no new-card number.
    QTest::newRow("start from Cards.dat") << Before::Scanned << ScanMode::Full << CacheUse::Load << C
                                          << ScanFinding::Counted << -1 << QString();
}

void TestScanFindings::findings()
{
    QFETCH(Before, before);
    QFETCH(ScanMode, mode);
    QFETCH(CacheUse, cache);
    QFETCH(ScanOutcome::Status, status);
    QFETCH(ScanFinding, finding);
    QFETCH(int, newCards);
    QFETCH(QString, note);
    Fixture f({FourCards}, {u"ShowLog=0"_s});
    // The folder the messages must name; it starts as the collection folder and changes only in
    // the OnlyTheProgram and FolderChanged cases.
    QString folder = f.root;
    // An empty folder is scanned and saved, so Cards.dat holds a result with no card; f.open()
    // then starts the session that will load it.
    if (before == Before::EmptyAndCached) {
        QCOMPARE(f.scan().status, ScanOutcome::Scanned);
        QVERIFY(f.session->saveAll().isEmpty());
        QVERIFY(QFile::exists(f.path(u"Cards.dat"_s)));
        f.open();
    } else if (before != Before::Empty && before != Before::OnlyTheProgram) {
        f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
        f.card(u"Sub/Folder/Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
        QCOMPARE(f.scan().status, ScanOutcome::Scanned);
        QVERIFY(f.session->saveAll().isEmpty());
        // A start from Cards.dat begins with a session of its own.
        if (cache == CacheUse::Load || before == Before::StartedFromCache)
            f.open();
    }
    // The second step changes the folder after that save, so the row's scan sees the change
    // against the earlier results.
    switch (before) {
    case Before::Scanned:
    case Before::Empty:
    case Before::EmptyAndCached:
        break;
    case Before::StartedFromCache:
        // Loading Cards.dat here puts the saved results in place before the row's Ignore rescan,
        // which then compares with them.
        QCOMPARE(f.scan(ScanMode::Full, CacheUse::Load).status, ScanOutcome::FromCache);
        break;
    case Before::FolderGone:
        QVERIFY(QDir(f.root).removeRecursively());
        break;
    case Before::FolderDenied:
        // Permission bits do not stop the root user, so an unlistable folder cannot be made and
        // the row is skipped.
        if (geteuid() == 0)
            QSKIP("root lists every folder");
        // Only the owner's write bit stays: without read and execute bits the folder cannot be
        // listed.
        QVERIFY(QFile::setPermissions(f.root, QFileDevice::WriteOwner));
        break;
    case Before::OnlyTheProgram:
        // The first start: the collection folder is the program folder, which holds no card file.
        QVERIFY(QDir(f.root).removeRecursively());
        f.open();
        // The expected folder becomes the program folder itself, and ScanDir is pointed at it, so
        // the note names that path rather than the collection folder.
        folder = f.path(QString());
        f.session->settings().ScanDir = folder;
        QVERIFY(TestSupport::writeFile(f.path(u"pictora"_s), "program"));
        QVERIFY(QDir().mkpath(f.path(u"Help"_s)));
        QVERIFY(TestSupport::writeFile(f.path(u"Help/Main.html"_s), "<html></html>"));
        break;
    case Before::TwoCardsAdded:
        f.card(u"A/Z_3_1_5.JPG"_s, u"Z_3_1_5.JPG"_s);
        f.card(u"W_4_0_5.JPG"_s, u"W_4_0_5.JPG"_s);
        break;
    case Before::FolderChanged:
        // ScanDir now points to Other/, which holds a single card; the saved results belong to
        // another folder, so the finding is Counted.
        folder = f.path(u"Other/"_s);
        f.session->settings().ScanDir = folder;
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(TestSupport::writeFile(folder + u"X_1_0_5.JPG"_s, content(u"X_1_0_5.JPG"_s)));
        break;
    }
    // The guard gives the folder back its read and execute bits when the test function ends,
    // whether the checks below pass or return early.
    const auto restore = qScopeGuard([&] {
        if (before == Before::FolderDenied)
            QFile::setPermissions(f.root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });

    const ScanOutcome outcome = f.scan(mode, cache);
    QCOMPARE(outcome.status, status);
    QCOMPARE(findingOf(outcome), finding);
    QCOMPARE(outcome.newCards, newCards);
    // folderUnavailable holds for exactly the two folder findings, and is false for every other
    // finding in the table.
    QCOMPARE(outcome.folderUnavailable(),
             finding == ScanFinding::FolderMissing || finding == ScanFinding::FolderUnreadable);
    // A note with %1 is filled with the folder in native separators; the others, including the
    // empty note of Counted rows, are compared as written.
    QCOMPARE(findingNote(outcome, folder), note.contains(u"%1"_s) ? note.arg(QDir::toNativeSeparators(folder)) : note);
    // Only the messages about the folder name it.
    const QString message = findingMessage(outcome, folder);
    // The message names the folder in double quotes exactly when the note template names it.
    QCOMPARE(message.contains(u'"' + QDir::toNativeSeparators(folder) + u'"'), note.contains(u"%1"_s));
    // For a failed scan the message shown is the outcome's error text itself.
    if (status == ScanOutcome::Failed)
        QCOMPARE(message, outcome.error);
}

// A start from Cards.dat without the collection folder keeps the results of the last scan, and
// the shutdown writes them back as they were.
void TestScanFindings::missingFolderKeepsCache()
{
    // One set, two card files, scanned and saved, so Cards.dat holds two found cards.
    Fixture f({OneSet});
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"Z_3_1_5.JPG"_s, u"Z_3_1_5.JPG"_s);
    QCOMPARE(f.scan().status, ScanOutcome::Scanned);
    QVERIFY(f.session->saveAll().isEmpty());
    // The found list, owned counts and Cards.dat bytes are kept to compare after the folder is
    // gone.
    const QStringList found = f.found();
    QCOMPARE(found.size(), 2);
    const QByteArray cache = TestSupport::readFile(f.path(u"Cards.dat"_s));
    const RarityCounts owned = f.session->ownedCounts();
    QVERIFY(QDir(f.root).removeRecursively());

    // A new session loads Cards.dat while the folder no longer exists.
    f.open();
    const ScanOutcome outcome = f.scan(ScanMode::Full, CacheUse::Load);
    QCOMPARE(outcome.status, ScanOutcome::FromCache);
    QCOMPARE(findingOf(outcome), ScanFinding::FolderMissing);
    QCOMPARE(f.found(), found);
    QCOMPARE(f.session->ownedCounts(), owned);
    QVERIFY(f.session->saveAll().isEmpty());
    // The byte comparison shows the shutdown writes Cards.dat back exactly as the last scan left
    // it.
    QCOMPARE(TestSupport::readFile(f.path(u"Cards.dat"_s)), cache);
}

QTEST_GUILESS_MAIN(TestScanFindings)
#include "tst_scanfindings.moc"
