// "Принять архив…" on the scan's controller: the archive chosen, its cards in the collection folder
// and owned at once, the partner's message and what was taken shown; a damaged archive told.
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/files/textcodec.h"
#include "gui/common/controllerparts.h"
#include "gui/scan/scancontroller.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

class TestTakeIn : public QObject
{
    Q_OBJECT

private slots:
    void takeIn_data();
    void takeIn();
};

void TestTakeIn::takeIn_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("archive") << false;
    QTest::newRow("damaged archive") << true;
}

void TestTakeIn::takeIn()
{
    QFETCH(bool, damaged);
    TestSupport::ControllerParts parts;
    QVERIFY2(parts.ready(), qPrintable(parts.error()));
    ScanController scan(parts.session, {&parts.window, parts.actions.get(), parts.statusBar->progress()});
    QStringList events;
    connect(&scan, &ScanController::viewOutdated, this, [&events] { events << u"viewOutdated"_s; });

    // Two cards of the collection: the first leaves it (the partner has it now), the second stays.
    const QStringList &found = parts.session.scanResults().foundCards();
    QVERIFY(found.size() >= 2);
    const QString lackingFile = parts.session.fileResolver().resolve(found.at(0));
    const QString lacking = QFileInfo(lackingFile).fileName();
    const QString owned = QFileInfo(found.at(1)).fileName();
    const QByteArray picture = TestSupport::readFile(lackingFile);
    QVERIFY(!picture.isEmpty() && QFile::remove(lackingFile));
    scan.rescan(ScanMode::Full);
    QVERIFY(parts.session.scanResults().FindFoundCard(Text::upper(lacking)) < 0);
    events.clear();
    const QString archive = parts.dir() + u"/Обмен.zip"_s;
    QVERIFY(TestSupport::writeZip(archive, {{lacking, picture},
                                            {owned, "another picture"},
                                            {u"../outside.jpg"_s, "x"},
                                            {u"Message.txt"_s, TestSupport::text({u"=== Список карт для обмена ==="_s})}}));
    if (damaged) {
        QByteArray bytes = TestSupport::readFile(archive);
        QVERIFY(TestSupport::corruptCrc(bytes, owned));
        QVERIFY(TestSupport::writeFile(archive, bytes));
    }

    QString message;
    QString summary;
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget *modal) {
        // Typed into the name field, which the dialog's accept reads; a selection made through
        // its folder model can be undone by the model's own late loading on a busy machine.
        if (auto *chooser = qobject_cast<QFileDialog *>(modal))
            chooser->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(archive);
        if (modal->objectName() == u"TFormTakeIn"_s) {
            auto *memo = modal->findChild<QPlainTextEdit *>(u"MemoMessage"_s);
            message = memo ? memo->toPlainText() : u"(none)"_s;
            summary = modal->findChild<QPlainTextEdit *>(u"MemoResult"_s)->toPlainText();
        }
    };
    auto *command = parts.window.findChild<QAction *>(u"MenuItemTakeIn"_s);
    QVERIFY(command);
    QCOMPARE(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    command->trigger();

    QStringList shown;
    for (const ModalWatcher::Seen &seen : std::as_const(watcher.seen))
        shown.append(seen.objectName);
    const QString taken = parts.session.settings().ScanDir + lacking;
    if (damaged) {
        QCOMPARE(shown, (QStringList{u"OpenDialogZip"_s, QString()}));
        QVERIFY2(watcher.seen.last().text.contains(u"повреждён"_s), qPrintable(watcher.seen.last().text));
        QVERIFY(!QFile::exists(taken));
        QVERIFY(events.isEmpty());
        QVERIFY(parts.session.scanResults().FindFoundCard(Text::upper(lacking)) < 0);
        return;
    }
    QCOMPARE(shown, (QStringList{u"OpenDialogZip"_s, u"TFormTakeIn"_s}));
    QCOMPARE(message, u"=== Список карт для обмена ==="_s);
    QVERIFY2(summary.startsWith(u"Принято карт: 1\n  "_s + lacking + u"\nИмя уже занято другим файлом, карта отложена: 1"_s),
             qPrintable(summary));
    QVERIFY2(summary.contains(u"  ../outside.jpg: путь выходит за пределы папки коллекции"_s), qPrintable(summary));
    QCOMPARE(TestSupport::readFile(taken), picture);
    // Owned at once: the rescan of new cards ran and the view is rebuilt.
    QCOMPARE(events, QStringList{u"viewOutdated"_s});
    QVERIFY(parts.session.scanResults().FindFoundCard(Text::upper(lacking)) >= 0);
}

QTEST_MAIN(TestTakeIn)
#include "tst_takein.moc"
