/*
 * Starts the main window on a temporary folder that holds a settings file and an empty Cards
 * folder but no database archive, once for each data layout, and checks what the window says about
 * where its data belongs. A ModalWatcher is set up before the window, so it records every modal
 * dialog, and its inspect hook reads the data-folder label out of any dialog that has one. In the
 * per-user layout, the status line and the About box must both name the folder. In the portable
 * layout, neither may do so.
 */
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/session/datafolder.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/mainwindow/unitmain.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Registers DataLayout with the meta-type system, which QTest::addColumn and QFETCH need before
// they can carry it as a column of data rows.
Q_DECLARE_METATYPE(DataLayout)

// Where the data folder is, told by the main window: in the per-user layout the About box names
// the folder and, while there is no card database, the empty grid's status line says where the
// files go; the portable layout keeps both as they were.
class TestDataFolderNote : public QObject
{
    Q_OBJECT

private slots:
    void aboutAndStatusLine_data();
    void aboutAndStatusLine();
};

void TestDataFolderNote::aboutAndStatusLine_data()
{
    QTest::addColumn<DataLayout>("layout");
    QTest::newRow("per-user") << DataLayout::PerUser;
    QTest::newRow("portable") << DataLayout::Portable;
}

void TestDataFolderNote::aboutAndStatusLine()
{
    QFETCH(DataLayout, layout);
    QTemporaryDir root;
    // The trailing slash is needed because "Cards" and "Pictora.ini" are appended below with no
    // separator.
    const QString dir = root.filePath(u"ZP Pictora Viewer/"_s);
    QVERIFY(QDir().mkpath(dir + u"Cards"_s));
    QVERIFY(TestSupport::writeFile(dir + u"Pictora.ini"_s,
                                   TestSupport::text({u"[Setup]"_s, u"ScanDir=Cards\\"_s, u"ShowSplash=0"_s})));
    const bool perUser = layout == DataLayout::PerUser;

    ModalWatcher watcher;
    QString dataFolder;
    watcher.inspect = [&](QWidget *modal) {
        if (auto *label = modal->findChild<QLabel *>(u"LabelDataFolder"_s))
            dataFolder = label->text();
    };
    TFormMain form(dir, layout);
    if (form.showAtStart())
        form.show();
    QTRY_VERIFY(!form.starting());
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().text, u"Не найдена база данных (Pictora.zip)."_s);

    auto *status = form.findChild<StatusCountsLabel *>();
    QVERIFY(status);
    // When the label has a tooltip, the tooltip is checked instead of the text, so the whole line
    // is tested even where the label shows a shortened form.
    const QString line = status->toolTip().isEmpty() ? status->text() : status->toolTip();
    QCOMPARE(line.contains(u"Положите Pictora.zip в папку "_s), perUser);
    if (perUser)
        QVERIFY2(line.endsWith(u"ZP Pictora Viewer, файлы карт — в её папку Cards"_s), qPrintable(line));

    form.findChild<QToolButton *>(u"ButtonAbout"_s)->click();
    QCOMPARE(watcher.seen.size(), 2);
    QCOMPARE(watcher.seen.last().caption, u"О программе..."_s);
    // dataFolder stays an empty QString unless some dialog has the label, so the portable row
    // passes only if the About box shows no such label text; the per-user row expects the text
    // perUserAboutText builds from the folder and its Cards subfolder.
    QCOMPARE(dataFolder, perUser ? perUserAboutText(dir, dir + u"Cards/"_s) : QString());
}

QTEST_MAIN(TestDataFolderNote)
#include "tst_datafoldernote.moc"
