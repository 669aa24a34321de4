#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "demo/demodata.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/navbar/navbar.h"
#include "gui/setup/tformsetup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The main window's scans when the collection folder is not there (an unplugged drive).
class TestMainScan : public QObject
{
    Q_OBJECT

private slots:
    void rescanWithoutFolder();
    void startWithoutFolderOrCache();
    void startWithoutFolder();
    void firstStartWithoutCards();
    void rescanFindsNothingNew();
    void chosenFolderIsScanned();

private:
    // The demo program folder, quiet at start, its collection scanned once and kept in Cards.dat.
    QString scannedFolder();
    std::unique_ptr<TFormMain> start(const QString &dir);
    static QString statusLine(const TFormMain &form);

    QTemporaryDir m_root;
    int m_folders = 0;
};

QString TestMainScan::scannedFolder()
{
    const QString dir = m_root.filePath(u"collection%1"_s.arg(++m_folders));
    Demo::Options options;
    options.lettered = false;
    QString error;
    if (!TestSupport::writeDemoFolder(dir, options, TestSupport::quietStart, {}, &error))
        qFatal("%s", qPrintable(error));
    ModalWatcher watcher;
    auto form = start(dir);
    if (!QTest::qWaitFor([&] { return !form->starting(); }, 20000))
        qFatal("the first start did not end");
    form->close();
    return dir;
}

std::unique_ptr<TFormMain> TestMainScan::start(const QString &dir)
{
    auto form = std::make_unique<TFormMain>(dir);
    form->show();
    return form;
}

// The rescan says which folder is missing and leaves the view, the counts and Cards.dat as the
// last scan made them.
void TestMainScan::rescanWithoutFolder()
{
    const QString dir = scannedFolder();
    const QByteArray cache = TestSupport::readFile(dir + u"/Cards.dat"_s);
    QVERIFY(!cache.isEmpty());
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    auto *grid = form->findChild<CardGrid *>();
    QTRY_VERIFY(!grid->isLoading());
    QVERIFY(watcher.seen.isEmpty());
    const QString counts = form->findChild<QLabel *>(u"StatusBarText"_s)->text();
    const QString hint = form->findChild<NavBar *>(u"NavBar"_s)->itemHint(0, 0);
    const QString title = form->windowTitle();
    QVERIFY(grid->loadedCount() > 0);

    QVERIFY(QDir(dir + u"/Cards"_s).removeRecursively());
    form->findChild<QToolButton *>(u"ButtonRescan"_s)->click();
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Ошибка"_s);
    QVERIFY2(watcher.seen.first().text.contains(u'"' + QDir::toNativeSeparators(dir + u"/Cards/"_s) + u'"'),
             qPrintable(watcher.seen.first().text));
    // The totals of the last scan stay, after the note that says why nothing was scanned.
    QCOMPARE(form->findChild<QLabel *>(u"StatusBarText"_s)->text(),
             u"Папка коллекции не найдена: "_s + QDir::toNativeSeparators(dir + u"/Cards/"_s)
                 + counts.mid(counts.indexOf(u"    Всего: "_s)));
    QCOMPARE(form->findChild<NavBar *>(u"NavBar"_s)->itemHint(0, 0), hint);
    QCOMPARE(form->windowTitle(), title);
    QVERIFY(form->findChild<QWidget *>(u"PanelTop"_s)->isEnabled());
    form->close();
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(TestSupport::readFile(dir + u"/Cards.dat"_s), cache);
}

// Without Cards.dat (as after a database update) the start says which folder is missing, still
// shows the catalogue, and writes no empty results that would hide the collection later.
void TestMainScan::startWithoutFolderOrCache()
{
    const QString dir = scannedFolder();
    QVERIFY(QFile::remove(dir + u"/Cards.dat"_s));
    QVERIFY(QDir(dir + u"/Cards"_s).removeRecursively());
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    QCOMPARE(watcher.seen.size(), 1);
    QVERIFY2(watcher.seen.first().text.contains(QDir::toNativeSeparators(dir + u"/Cards/"_s)),
             qPrintable(watcher.seen.first().text));
    QVERIFY(form->findChild<CardGrid *>()->slotCount() > 0);
    QVERIFY(form->windowTitle() != QString::fromUtf16(TFormMain::Caption));
    QVERIFY(form->findChild<QWidget *>(u"NavBar"_s)->isEnabled());
    form->close();
    QVERIFY(!QFile::exists(dir + u"/Cards.dat"_s));
}

QString TestMainScan::statusLine(const TFormMain &form)
{
    const auto *label = form.findChild<QLabel *>(u"StatusBarText"_s);
    return label->toolTip().isEmpty() ? label->text() : label->toolTip();
}

namespace {

// Answers the message boxes by the button that reads choice, and closes the settings dialog that
// a button may open, noting the page it opened on.
class ChoiceAnswerer : public QObject
{
public:
    explicit ChoiceAnswerer(const QString &choice) : m_choice(choice)
    {
        connect(&m_timer, &QTimer::timeout, this, &ChoiceAnswerer::poll);
        m_timer.start(10);
    }

    QList<ModalWatcher::Seen> messages;
    QList<int> setupPages;
    // Edits the settings dialog, which is then closed by "Готово"; without it, by "Отмена".
    std::function<void(TFormSetup *)> editSetup;

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || m_handled.contains(w))
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                m_handled.insert(w);
                ModalWatcher::Seen seen{box->objectName(), box->windowTitle(), box->text(), box->icon(), {}};
                QAbstractButton *answer = box->buttons().value(0);
                for (QAbstractButton *b : box->buttons()) {
                    seen.buttons.append(b->text());
                    if (b->text() == m_choice)
                        answer = b;
                }
                messages.append(seen);
                QMetaObject::invokeMethod(answer, &QAbstractButton::click, Qt::QueuedConnection);
            } else if (auto *setup = qobject_cast<TFormSetup *>(w)) {
                m_handled.insert(w);
                setupPages.append(setup->currentPage());
                if (editSetup) {
                    editSetup(setup);
                    QMetaObject::invokeMethod(setup->findChild<QPushButton *>(u"BitBtnOk"_s), &QPushButton::click,
                                              Qt::QueuedConnection);
                } else {
                    QMetaObject::invokeMethod(setup, &QDialog::reject, Qt::QueuedConnection);
                }
            } else if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isModal()) {
                m_handled.insert(w);
                QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
            }
        }
    }

    QString m_choice;
    QTimer m_timer;
    QSet<QObject *> m_handled;
};

}  // namespace

// With Cards.dat but without the collection folder, the start shows the last results and says
// which folder is missing; the message's button opens the settings on the page where the folder
// is chosen. Nothing of the last results is lost.
void TestMainScan::startWithoutFolder()
{
    const QString dir = scannedFolder();
    const QByteArray cache = TestSupport::readFile(dir + u"/Cards.dat"_s);
    QString totals;
    {
        ModalWatcher watcher;
        auto form = start(dir);
        QTRY_VERIFY(!form->starting());
        const QString line = statusLine(*form);
        totals = line.mid(line.indexOf(u"Всего: "_s));
        form->close();
    }
    QVERIFY(totals.startsWith(u"Всего: "_s));
    QVERIFY(QDir(dir + u"/Cards"_s).removeRecursively());

    ChoiceAnswerer answerer(u"Настройки…"_s);
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    QTRY_COMPARE(answerer.setupPages.size(), 1);
    QCOMPARE(answerer.setupPages.first(), 1);
    QCOMPARE(answerer.messages.size(), 1);
    const QString folder = QDir::toNativeSeparators(dir + u"/Cards/"_s);
    QVERIFY2(answerer.messages.first().text.contains(u'"' + folder + u'"'), qPrintable(answerer.messages.first().text));
    QCOMPARE(answerer.messages.first().buttons, (QStringList{u"OK"_s, u"Настройки…"_s}));
    const QString line = statusLine(*form);
    QVERIFY2(line.startsWith(u"Папка коллекции не найдена: "_s + folder), qPrintable(line));
    QVERIFY2(line.endsWith(totals), qPrintable(line));
    QVERIFY(form->findChild<CardGrid *>()->slotCount() > 0);
    form->close();
    QCOMPARE(answerer.messages.size(), 1);
    QCOMPARE(TestSupport::readFile(dir + u"/Cards.dat"_s), cache);
}

// A folder with only the program, its help and the card database: the first scan finds no card
// file, and the status line and a message, shown once, say where the card files go.
void TestMainScan::firstStartWithoutCards()
{
    const QString demo = m_root.filePath(u"demo%1"_s.arg(++m_folders));
    QString error;
    QVERIFY2(Demo::write(demo, Demo::Options(), &error), qPrintable(error));
    const QString dir = m_root.filePath(u"program%1/"_s.arg(m_folders));
    QVERIFY(QDir().mkpath(dir + u"Help"_s));
    QVERIFY(QFile::copy(demo + u"/Pictora.zip"_s, dir + u"Pictora.zip"_s));
    QVERIFY(TestSupport::writeFile(dir + u"pictora"_s, "program"));
    QVERIFY(TestSupport::writeFile(dir + u"Help/Main.html"_s, "<html></html>"));

    const QString folder = QDir::toNativeSeparators(dir);
    for (int run = 1; run <= 2; ++run) {
        ChoiceAnswerer answerer(u"OK"_s);
        auto form = start(dir);
        QTRY_VERIFY(!form->starting());
        QCOMPARE(answerer.messages.size(), run == 1 ? 1 : 0);
        if (run == 1) {
            QVERIFY2(answerer.messages.first().text.contains(u'"' + folder + u'"'),
                     qPrintable(answerer.messages.first().text));
            QCOMPARE(answerer.messages.first().buttons, (QStringList{u"OK"_s, u"Настройки…"_s}));
        }
        const QString line = statusLine(*form);
        QVERIFY2(line.startsWith(u"Файлы карт не найдены: положите их в папку коллекции "_s + folder), qPrintable(line));
        form->close();
        QVERIFY(answerer.setupPages.isEmpty());
    }
    QVERIFY(TestSupport::readFile(dir + u"Pictora.ini"_s).contains("ShowNoCardsHint=0\r\n"));
}

// A rescan that finds no card the collection did not have says so in the status line.
void TestMainScan::rescanFindsNothingNew()
{
    const QString dir = scannedFolder();
    ModalWatcher watcher;
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    const QString line = statusLine(*form);
    const QString totals = line.mid(line.indexOf(u"Всего: "_s));
    QVERIFY(!line.startsWith(u"Новых карт"_s));
    form->findChild<QToolButton *>(u"ButtonRescan"_s)->click();
    QTRY_VERIFY(form->findChild<QWidget *>(u"PanelTop"_s)->isEnabled());
    QCOMPARE(statusLine(*form), u"Новых карт нет    "_s + totals);
    QVERIFY(watcher.seen.isEmpty());
    form->close();
}

// The folder chosen in the settings that the message opened is scanned at once.
void TestMainScan::chosenFolderIsScanned()
{
    const QString dir = scannedFolder();
    QString counts;
    {
        ModalWatcher watcher;
        auto form = start(dir);
        QTRY_VERIFY(!form->starting());
        counts = statusLine(*form);
        form->close();
    }
    QVERIFY(QDir(dir).rename(u"Cards"_s, u"Moved"_s));

    ChoiceAnswerer answerer(u"Настройки…"_s);
    answerer.editSetup = [&](TFormSetup *setup) {
        setup->findChild<QLineEdit *>(u"EditPath"_s)->setText(dir + u"/Moved/"_s);
    };
    auto form = start(dir);
    QTRY_VERIFY(!form->starting());
    QTRY_COMPARE(answerer.setupPages.size(), 1);
    QTRY_COMPARE(statusLine(*form), counts);
    QCOMPARE(answerer.messages.size(), 1);
    form->close();
    QVERIFY(TestSupport::readFile(dir + u"/Pictora.ini"_s).contains("ScanDir=Moved\\\r\n"));
}

QTEST_MAIN(TestMainScan)
#include "tst_mainscan.moc"
