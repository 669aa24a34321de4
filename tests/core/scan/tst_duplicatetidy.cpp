// Tidying duplicate cards: which copies move, where to, and that nothing is overwritten or lost.
#include "core/scan/duplicatetidy.h"
#include "scanfixture.h"

#include "core/files/textcodec.h"

#include <QDirIterator>
#include <QMap>
#include <QTest>

using namespace ScanFixture;

// Runs DuplicateTidy's plan, apply, freeName and exclusion helpers against a Fixture collection
// holding OneSet's three cards. Each card's content checksum is the one listed for it.
class TestDuplicateTidy : public QObject
{
    Q_OBJECT

private slots:
    void plan_data();
    void plan();
    void planFollowsTheScanLog();
    void applyNeverOverwrites();
    void applyKeepsEveryFile();
    void applyRefusesPathsOutside();
    void exclusion_data();
    void exclusion();
    void freeName_data();
    void freeName();
    void rescanAfterMove();
};

namespace {

// The files below a folder, relative, with their contents.
QMap<QString, QByteArray> filesBelow(const QString &root)
{
    // Keys are paths relative to root. Hidden files are included, so a moved or lost file is not
    // overlooked.
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(root.size()), TestSupport::readFile(path));
    }
    return files;
}

// This is the name of the folder that duplicates move into, directly under the collection root;
// the expected target paths below are built on it.
const QString Dups = QString::fromUtf16(DuplicateTidy::FolderName);

}  // namespace

void TestDuplicateTidy::plan_data()
{
    // Files as "relative path=card whose picture it holds"; my set entries as stored.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("mySet");
    QTest::addColumn<QStringList>("moves");  // "from -> to", relative
    QTest::addColumn<QStringList>("kept");   // relative

    // A card present once, even in a subfolder, is no duplicate, so the plan is empty.
    QTest::newRow("none") << QStringList{u"X_1_0_5.JPG=X_1_0_5.JPG"_s, u"A/Y_2_0_5.JPG=Y_2_0_5.JPG"_s} << QStringList{}
                          << QStringList{} << QStringList{};
    // The copy in A counts and the deeper one moves, keeping its path A/B under the duplicates
    // folder.
    QTest::newRow("folder structure kept")
        << QStringList{u"A/X_1_0_5.JPG=X_1_0_5.JPG"_s, u"A/B/X_1_0_5.JPG=X_1_0_5.JPG"_s} << QStringList{}
        << QStringList{u"A/B/X_1_0_5.JPG -> "_s + Dups + u"/A/B/X_1_0_5.JPG"_s} << QStringList{};
    // The files are listed here subfolder first, yet the root copy is the one counted.
    QTest::newRow("the file of the folder before its subfolder's is counted")
        << QStringList{u"A/B/X_1_0_5.JPG=X_1_0_5.JPG"_s, u"X_1_0_5.JPG=X_1_0_5.JPG"_s} << QStringList{}
        << QStringList{u"A/B/X_1_0_5.JPG -> "_s + Dups + u"/A/B/X_1_0_5.JPG"_s} << QStringList{};
    // A file stands for the card whose checksum its content matches, not the card its name gives.
    // A/X_1_0_5.JPG holds Y's picture, and Y is already owned at the root, so the file moves under
    // its own name.
    QTest::newRow("a wrong name with an owned card's picture")
        << QStringList{u"Y_2_0_5.JPG=Y_2_0_5.JPG"_s, u"A/X_1_0_5.JPG=Y_2_0_5.JPG"_s} << QStringList{}
        << QStringList{u"A/X_1_0_5.JPG -> "_s + Dups + u"/A/X_1_0_5.JPG"_s} << QStringList{};
    // Alone, that same file is the only copy of Y's card and stays.
    QTest::newRow("a wrong name with a card not owned is no duplicate")
        << QStringList{u"A/X_1_0_5.JPG=Y_2_0_5.JPG"_s} << QStringList{} << QStringList{} << QStringList{};
    // Content that matches no card's checksum is no card, so it is no duplicate.
    QTest::newRow("a bad checksum is no duplicate")
        << QStringList{u"X_1_0_5.JPG=X_1_0_5.JPG"_s, u"A/Z_3_1_5.JPG=nothing"_s} << QStringList{} << QStringList{}
        << QStringList{};
    // A copy named by a user set, stored in lower case with a backslash, is kept and reported with
    // the set's name. The other extra copy still moves.
    QTest::newRow("named by my set")
        << QStringList{u"X_1_0_5.JPG=X_1_0_5.JPG"_s, u"A/X_1_0_5.JPG=X_1_0_5.JPG"_s, u"B/X_1_0_5.JPG=X_1_0_5.JPG"_s}
        << QStringList{u"a\\x_1_0_5.jpg"_s} << QStringList{u"B/X_1_0_5.JPG -> "_s + Dups + u"/B/X_1_0_5.JPG"_s}
        << QStringList{u"A/X_1_0_5.JPG"_s};
    // When a file already sits at the target, the planned name gets " (2)" before the extension.
    QTest::newRow("a clash gets (2)")
        << QStringList{u"X_1_0_5.JPG=X_1_0_5.JPG"_s, u"A/X_1_0_5.JPG=X_1_0_5.JPG"_s,
                       Dups + u"/A/X_1_0_5.JPG=nothing"_s}
        << QStringList{} << QStringList{u"A/X_1_0_5.JPG -> "_s + Dups + u"/A/X_1_0_5 (2).JPG"_s} << QStringList{};
    // Clashes are found whatever the letter case. With (2) also taken, the next free name is (3),
    // and the moving file keeps the case of its own extension.
    QTest::newRow("a clash whatever the case, and (2) taken too")
        << QStringList{u"X_1_0_5.JPG=X_1_0_5.JPG"_s, u"A/X_1_0_5.jpg=X_1_0_5.JPG"_s, Dups + u"/A/x_1_0_5.JPG=nothing"_s,
                       Dups + u"/A/X_1_0_5 (2).JPG=nothing"_s}
        << QStringList{} << QStringList{u"A/X_1_0_5.jpg -> "_s + Dups + u"/A/X_1_0_5 (3).jpg"_s} << QStringList{};
    // Each extra copy gets its own path under the duplicates folder.
    QTest::newRow("two copies, one place each")
        << QStringList{u"X_1_0_5.JPG=X_1_0_5.JPG"_s, u"A/X_1_0_5.JPG=X_1_0_5.JPG"_s, u"B/X_1_0_5.JPG=X_1_0_5.JPG"_s}
        << QStringList{}
        << QStringList{u"A/X_1_0_5.JPG -> "_s + Dups + u"/A/X_1_0_5.JPG"_s,
                       u"B/X_1_0_5.JPG -> "_s + Dups + u"/B/X_1_0_5.JPG"_s}
        << QStringList{};
}

void TestDuplicateTidy::plan()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, mySet);
    QFETCH(QStringList, moves);
    QFETCH(QStringList, kept);
    Fixture f({OneSet});
    for (const QString &file : files)
        f.card(file.section(u'=', 0, 0), file.section(u'=', 1));
    Session &session = f.open();
    if (!mySet.isEmpty())
        session.userSets().sets.append({u"Обмен"_s, mySet});
    const DuplicatePlan plan = DuplicateTidy::plan(session);
    QVERIFY2(plan.error.isEmpty(), qPrintable(plan.error));
    QStringList planned;
    for (const DuplicateMove &move : plan.moves)
        planned.append(move.from.mid(f.root.size()) + u" -> "_s + move.to.mid(f.root.size()));
    // Subfolders come in the order the system lists them.
    planned.sort();
    QCOMPARE(planned, moves);
    QStringList stays;
    for (const DuplicateKept &k : plan.kept) {
        stays.append(k.file.mid(f.root.size()));
        QCOMPARE(k.reason, u"входит в сет \"Обмен\""_s);
    }
    QCOMPARE(stays, kept);
    // The fixture sets no excluded folders, so every plan proposes excluding the duplicates
    // folder, even one with no moves.
    QVERIFY(plan.addsExclusion);
    for (const DuplicateMove &move : plan.moves) {
        // move.kept is the copy that stays and must exist. renamed is true exactly when a " (n)"
        // suffix was needed.
        QVERIFY(QFileInfo::exists(move.kept));
        QCOMPARE(move.renamed, move.to.contains(u" ("_s));
    }
    // Planning moves nothing.
    QCOMPARE(filesBelow(f.root).size(), files.size());
}

void TestDuplicateTidy::planFollowsTheScanLog()
{
    // C/Z_3_1_5.JPG holds Y's picture. With Y at the root and X in both A and B, that makes two
    // extra copies.
    Fixture f({OneSet}, {u"ShowLog=1"_s});
    f.card(u"B/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"A/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    f.card(u"C/Z_3_1_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    const ScanOutcome outcome = f.scan();
    const qsizetype at = outcome.log.indexOf(u"-=- Дубликаты карточек (2) -=-"_s);
    QVERIFY(at > 0);
    const DuplicatePlan plan = DuplicateTidy::plan(*f.session);
    QStringList lines;
    for (const DuplicateMove &move : plan.moves)
        lines.append(DuplicateTidy::relativeText(move.from, f.root) + u" ("_s + move.card + u')');
    // The plan lists its moves in the same order and text as the two log lines after the header:
    // the path relative to root, then the card in brackets.
    QCOMPARE(lines, outcome.log.mid(at + 1, 2));
    // The counted copies are the scan's.
    for (const DuplicateMove &move : plan.moves)
        QVERIFY(f.session->scanResults().foundFiles().contains(move.kept)
                || f.session->scanResults().foundCards().contains(move.kept));
}

void TestDuplicateTidy::applyNeverOverwrites()
{
    Fixture f({OneSet});
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"A/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    Session &session = f.open();
    const DuplicatePlan plan = DuplicateTidy::plan(session);
    QCOMPARE(plan.moves.size(), 1);
    // A file comes in the way after the list was shown.
    f.file(Dups + u"/A/X_1_0_5.JPG"_s, "someone else's");
    // apply checks the target again at move time, so the intruding file is untouched and the copy
    // lands at (2).
    const QList<DuplicateMoveResult> results = DuplicateTidy::apply(plan.moves, f.root);
    QCOMPARE(results.size(), 1);
    QVERIFY2(results.first().moved, qPrintable(results.first().error));
    QCOMPARE(results.first().to, f.root + Dups + u"/A/X_1_0_5 (2).JPG"_s);
    QCOMPARE(TestSupport::readFile(f.root + Dups + u"/A/X_1_0_5.JPG"_s), QByteArray("someone else's"));
    QCOMPARE(TestSupport::readFile(results.first().to), content(u"X_1_0_5.JPG"_s));
    QVERIFY(!QFileInfo::exists(f.root + u"A/X_1_0_5.JPG"_s));
}

void TestDuplicateTidy::applyKeepsEveryFile()
{
    Fixture f({OneSet});
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"A/B/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"A/Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    f.card(u"Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    Session &session = f.open();
    const QMap<QString, QByteArray> before = filesBelow(f.root);
    DuplicatePlan plan = DuplicateTidy::plan(session);
    QCOMPARE(plan.moves.size(), 2);
    // One copy has gone by the time of the move: reported, the rest still moves.
    QVERIFY(QFile::remove(f.root + u"A/B/X_1_0_5.JPG"_s));
    // Results come one per planned move, whether the move succeeded or failed.
    const QList<DuplicateMoveResult> results = DuplicateTidy::apply(plan.moves, f.root);
    QCOMPARE(results.size(), 2);
    int moved = 0;
    for (const DuplicateMoveResult &r : results) {
        if (r.moved)
            ++moved;
        else
            QVERIFY(!r.error.isEmpty());
    }
    QCOMPARE(moved, 1);
    const QMap<QString, QByteArray> after = filesBelow(f.root);
    // Only the deleted file is gone. The Y copy now lives under the duplicates folder, and the
    // root copies are unchanged.
    QCOMPARE(after.size(), before.size() - 1);
    QVERIFY(after.contains(Dups + u"/A/Y_2_0_5.JPG"_s));
    QCOMPARE(after.value(u"X_1_0_5.JPG"_s), before.value(u"X_1_0_5.JPG"_s));
    QCOMPARE(after.value(u"Y_2_0_5.JPG"_s), before.value(u"Y_2_0_5.JPG"_s));
}

void TestDuplicateTidy::applyRefusesPathsOutside()
{
    Fixture f({OneSet});
    f.card(u"A/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    const QString outside = QFileInfo(f.root + u"../elsewhere.JPG"_s).absoluteFilePath();
    // One target climbs out of the duplicates folder with ".."; the other lies inside the
    // collection but outside that folder. Both are refused with an error, and the source stays
    // put.
    DuplicateMove move{f.root + u"A/X_1_0_5.JPG"_s, f.root + Dups + u"/../../elsewhere.JPG"_s, {}, {}, false};
    DuplicateMove intoKept{f.root + u"A/X_1_0_5.JPG"_s, f.root + u"A/Other.JPG"_s, {}, {}, false};
    const QList<DuplicateMoveResult> results = DuplicateTidy::apply({move, intoKept}, f.root);
    for (const DuplicateMoveResult &r : results) {
        QVERIFY(!r.moved);
        QVERIFY(!r.error.isEmpty());
    }
    QVERIFY(!QFileInfo::exists(outside));
    QVERIFY(QFileInfo::exists(f.root + u"A/X_1_0_5.JPG"_s));
}

void TestDuplicateTidy::exclusion_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("added");
    // Only a top-level entry naming the folder counts, in any letter case. A subfolder of that
    // name is a different folder, so the name is appended at the end.
    QTest::newRow("empty") << QStringList{} << QStringList{Dups} << true;
    QTest::newRow("others") << QStringList{u"Old"_s, u"A/B"_s} << QStringList{u"Old"_s, u"A/B"_s, Dups} << true;
    QTest::newRow("there") << QStringList{Dups, u"Old"_s} << QStringList{Dups, u"Old"_s} << false;
    QTest::newRow("there in other case") << QStringList{u"дубликаты"_s} << QStringList{u"дубликаты"_s} << false;
    QTest::newRow("a subfolder of that name is another folder")
        << QStringList{u"A/"_s + Dups} << QStringList{u"A/"_s + Dups, Dups} << true;
}

void TestDuplicateTidy::exclusion()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, added);
    QStringList list = before;
    QCOMPARE(DuplicateTidy::addExclusion(list), added);
    QCOMPARE(list, after);
    // Exactly once, however often it is asked.
    QVERIFY(!DuplicateTidy::addExclusion(list));
    QCOMPARE(list, after);
    // Once the list holds the folder, excluded reports it as excluded.
    QVERIFY(DuplicateTidy::excluded(list));
}

void TestDuplicateTidy::freeName_data()
{
    QTest::addColumn<QStringList>("present");  // files in the folder
    QTest::addColumn<QStringList>("taken");    // planned already, upper-cased names
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    // The suffix goes before the last dot of the file name, or at the end when there is no
    // extension. Files present in any case and names already planned are both skipped.
    QTest::newRow("free") << QStringList{} << QStringList{} << u"X.JPG"_s << u"X.JPG"_s;
    QTest::newRow("there") << QStringList{u"X.JPG"_s} << QStringList{} << u"X.JPG"_s << u"X (2).JPG"_s;
    QTest::newRow("there in other case") << QStringList{u"x.jpg"_s} << QStringList{} << u"X.JPG"_s << u"X (2).JPG"_s;
    QTest::newRow("(2) taken") << QStringList{u"X.JPG"_s, u"X (2).JPG"_s} << QStringList{} << u"X.JPG"_s
                               << u"X (3).JPG"_s;
    QTest::newRow("planned") << QStringList{u"X.JPG"_s} << QStringList{u"X (2).JPG"_s} << u"X.JPG"_s << u"X (3).JPG"_s;
    QTest::newRow("no extension") << QStringList{u"X"_s} << QStringList{} << u"X"_s << u"X (2)"_s;
    QTest::newRow("dots in the name") << QStringList{u"A.B.JPG"_s} << QStringList{} << u"A.B.JPG"_s << u"A.B (2).JPG"_s;
}

void TestDuplicateTidy::freeName()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, taken);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // The dot in this folder's name shows that only the file name's last dot places the suffix.
    const QString folder = dir.path() + u"/D.X/"_s;
    QDir().mkpath(folder);
    for (const QString &name : present)
        TestSupport::writeFile(folder + name, "x");
    QStringList takenPaths;
    for (const QString &name : taken)
        takenPaths.append(Text::upper(folder + name));
    QCOMPARE(DuplicateTidy::freeName(folder + target, takenPaths), folder + expected);
}

void TestDuplicateTidy::rescanAfterMove()
{
    Fixture f({OneSet}, {u"ShowLog=1"_s});
    f.card(u"X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"A/X_1_0_5.JPG"_s, u"X_1_0_5.JPG"_s);
    f.card(u"Y_2_0_5.JPG"_s, u"Y_2_0_5.JPG"_s);
    const ScanOutcome first = f.scan();
    // There is one duplicate: the copy of X in A.
    QVERIFY(first.log.contains(u"-=- Дубликаты карточек (1) -=-"_s));
    const RarityCounts owned = f.session->scanResults().owned;
    const DuplicatePlan plan = DuplicateTidy::plan(*f.session);
    // The exclusion goes into the session's settings before the move, so the rescan skips the
    // duplicates folder.
    QVERIFY(DuplicateTidy::addExclusion(f.session->settings().ExcludeFolders));
    DuplicateTidy::apply(plan.moves, f.root);
    const ScanOutcome second = f.scan();
    // The counted copies stayed in place, so two cards are found and the owned counts match the
    // first scan.
    QCOMPARE(second.log.size(), 3);  // no duplicates left, the moved copy is not found
    QCOMPARE(second.log.at(1), u"Найдено карточек: 2"_s);
    QCOMPARE(f.session->scanResults().owned, owned);
    // Nothing is left to move, and the folder is already excluded, so no exclusion is proposed.
    QVERIFY(DuplicateTidy::plan(*f.session).moves.isEmpty());
    QVERIFY(!DuplicateTidy::plan(*f.session).addsExclusion);
}

QTEST_GUILESS_MAIN(TestDuplicateTidy)
#include "tst_duplicatetidy.moc"
