/*
 * Runs runExchange against a plain QWidget carrying the children it looks up by name (four
 * buttons, the MemoReport text edit and a hidden progress bar) and a session from
 * openReportSession with two owned and three missing cards. A ModalWatcher answers message boxes
 * with a set button and records each modal in seen, while typeTarget fills the file dialog's name
 * field and records the dialog's folder, the question's details and whether BitBtnGo was disabled.
 * The tests check the boxes shown, the archive read back with ZipReader, the text handed back in
 * replacement, and that the window ends with its buttons enabled. init gives each test a fresh
 * temporary folder, session and window, and cleanup destroys them.
 */
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/catalogue/catalogue.h"
#include "core/files/ziparchive.h"
#include "core/session/session.h"
#include "gui/report/exchangeflow.h"
#include "gui/report/reportfixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

// A report must start with this header. The "bad header" row shows it is searched for among the
// first non-empty lines.
const QString Header = u"-=- Список всех недостающих карт -=-"_s;
// Names of owned cards, written as files by the fixture. Later entries refer to them with
// lowercase extensions.
const QStringList Owned{u"HAVEA_0_5_NA.JPG"_s, u"HAVEB_1_5_NA.JPG"_s};
const QStringList Missing{u"WANTA_0_5_NA.JPG"_s, u"WANTB_1_5_NA.JPG"_s, u"WANTC_0_6_NA.JPG"_s};

}  // namespace

// The report window's "Обмен": the boxes it shows, the archive dialog, the archive and the text
// that replaces the window's.
class TestExchangeFlow : public QObject
{
    Q_OBJECT

private slots:
    // Run by QtTest before each test, on the one object shared by all tests.
    void init();
    void cleanup();
    void partnerReportWritesArchive();
    void answers_data();
    void answers();
    void exchangeListKeepsText();
    void repeatedNamesCountOnce_data();
    void repeatedNamesCountOnce();

private:
    // Answers the file dialog with the target typed into its name field.
    void typeTarget(ModalWatcher &watcher, const QString &target);

    // Each test gets its own folder, session and window. The session is opened on the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<QWidget> m_window;
    // Set by the watcher: the folder the file dialog opened on, the question's detailed text, and
    // whether BitBtnGo was disabled while a box was up.
    QString m_dialogFolder;
    QString m_details;
    bool m_busyWhileAsking = false;
};

void TestExchangeFlow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_session = std::make_unique<Session>();
    QVERIFY(TestSupport::openReportSession(*m_session, m_dir->path(), Owned, Missing));
    m_window = std::make_unique<QWidget>();
    // Each button's text doubles as its object name, so runExchange can find it.
    for (const QString &name : {u"BitBtnGo"_s, u"BitBtn1"_s, u"BitBtn3"_s, u"BitBtnExcJpg"_s})
        (new QPushButton(name, m_window.get()))->setObjectName(name);
    auto *text = new QTextEdit(m_window.get());
    text->setObjectName(u"MemoReport"_s);
    text->setGeometry(0, 0, 400, 300);
    auto *bar = new QProgressBar(m_window.get());
    bar->setObjectName(u"ProgressBarPrint"_s);
    // Hidden at the start, so the check after a run proves it was hidden again.
    bar->hide();
    m_window->show();
    // Cleared because the object is reused across tests and rows.
    m_dialogFolder.clear();
    m_details.clear();
    m_busyWhileAsking = false;
}

void TestExchangeFlow::cleanup()
{
    // Window, then session, then folder, so the folder is removed only after the session opened on
    // it is gone.
    m_window.reset();
    m_session.reset();
    m_dir.reset();
}

void TestExchangeFlow::typeTarget(ModalWatcher &watcher, const QString &target)
{
    // Captures target by value, because the lambda outlives this call.
    watcher.inspect = [this, target](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            m_dialogFolder = dialog->directory().absolutePath();
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(target);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // Overwritten at every message box, so the value left is from the last box seen.
            m_busyWhileAsking = !m_window->findChild<QPushButton *>(u"BitBtnGo"_s)->isEnabled();
            if (box->objectName() == u"ExchangeQuestion"_s) {
                // Yes must be the default button of the exchange question.
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
                QCOMPARE(box->button(QMessageBox::Yes)->text(), u"Да"_s);
                QCOMPARE(box->button(QMessageBox::No)->text(), u"Нет"_s);
                m_details = box->detailedText();
            }
        }
    };
}

void TestExchangeFlow::partnerReportWritesArchive()
{
    const QString target = m_dir->filePath(u"out.zip"_s);
    // Every message box is answered with Yes.
    ModalWatcher watcher(QMessageBox::Yes);
    typeTarget(watcher, target);
    QString replacement;
    // The header, a blank line, a set line and one entry naming an owned card with a lowercase
    // extension.
    const QString text = QStringList{Header, QString(), u"Простые:"_s, u"#01 - HAVEA_0_5_NA.jpg"_s}.join(u'\n');
    QVERIFY(runExchange(m_window.get(), *m_session, text, &replacement));
    // Three modals: the question, the save dialog and the box saying where the archive went.
    QCOMPARE(watcher.seen.size(), 3);
    QCOMPARE(watcher.seen.at(0).objectName, u"ExchangeQuestion"_s);
    QCOMPARE(watcher.seen.at(0).caption, u"Предложение"_s);
    QCOMPARE(watcher.seen.at(0).icon, QMessageBox::Question);
    // The question starts with the card count and a line of 55 dashes.
    QVERIFY(watcher.seen.at(0).text.startsWith(u"Карточек в списке: 1\n"_s + QString(55, u'-') + u'\n'));
    QVERIFY(watcher.seen.at(0).text.endsWith(u"\nСоздать архив с карточками?"_s));
    QCOMPARE(watcher.seen.at(1).objectName, u"SaveDialogZip"_s);
    QCOMPARE(watcher.seen.at(1).caption, u"Сохранение файла"_s);
    // The save dialog opens in the session's folder.
    QCOMPARE(m_dialogFolder, QDir(m_dir->path()).absolutePath());
    QVERIFY(m_busyWhileAsking);
    // "Подробнее": the cards that leave and come, by set.
    QCOMPARE(m_details.split(u'\n'), (QStringList{u"Вы отдаёте: 1"_s, u"Простые:"_s, u"   HAVEA_0_5_NA.jpg"_s, QString(),
                                                  u"Вы получаете: 1"_s, u"Простые:"_s, u"   WANTA_0_5_NA.jpg"_s}));
    // Where the archive went, once it is written.
    QCOMPARE(watcher.seen.at(2).objectName, u"ArchiveSaved"_s);
    QCOMPARE(watcher.seen.at(2).caption, u"Обмен"_s);
    QCOMPARE(watcher.seen.at(2).icon, QMessageBox::Information);
    QCOMPARE(watcher.seen.at(2).text, u"Архив сохранён: "_s + QDir::toNativeSeparators(target));
    // The replacement text names WANTA, and the same lines go into Message.txt.
    QCOMPARE(replacement,
             (QStringList{u"=== Список карт для обмена ==="_s, u"- Обычные: 1 -"_s, QString(), u"WANTA_0_5_NA.jpg"_s})
                 .join(u'\n'));
    ZipReader zip;
    QVERIFY2(zip.open(target), qPrintable(zip.errorString()));
    // Two entries: the card given, under the name written in the report, then Message.txt.
    QCOMPARE(zip.count(), 2);
    QCOMPARE(zip.name(0), u"HAVEA_0_5_NA.jpg"_s);
    QCOMPARE(zip.name(1), u"Message.txt"_s);
    QCOMPARE(zip.read(1).value_or(QByteArray()),
             TestSupport::text(
                 {u"=== Список карт для обмена ==="_s, u"- Обычные: 1 -"_s, QString(), u"WANTA_0_5_NA.jpg"_s}));
    // The window is as it was: buttons enabled, the text area shown, the progress bar hidden.
    for (auto *button : m_window->findChildren<QPushButton *>())
        QVERIFY(button->isEnabled());
    QVERIFY(m_window->findChild<QTextEdit *>(u"MemoReport"_s)->isVisible());
    QVERIFY(!m_window->findChild<QProgressBar *>(u"ProgressBarPrint"_s)->isVisible());
}

void TestExchangeFlow::answers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("lastLine");
    // The question answered No. The other rows end at an information or error box before any
    // question.
    QTest::newRow("No") << Header + u"\n#01 - HAVEA_0_5_NA.jpg"_s << int(QMessageBox::No) << u"ExchangeQuestion"_s
                        << u"Предложение"_s << u"Создать архив с карточками?"_s;
    QTest::newRow("nothing to give") << Header + u"\n#01 - WANTA_0_5_NA.jpg"_s << int(QMessageBox::Yes)
                                     << u"ExchangeMessage"_s << u"Предложение"_s << u"Нет вариантов обмена"_s;
    // The forum colour tags of the program's own report are read through: the rare card is asked for.
    QTest::newRow("colour tags, No") << Header + u"\n[color=Blue]#02 - HAVEB_1_5_NA.jpg[/color]"_s
                                     << int(QMessageBox::No) << u"ExchangeQuestion"_s << u"Предложение"_s
                                     << u"Создать архив с карточками?"_s;
    QTest::newRow("tag of another colour glued to the name")
        << Header + u"\n[color=Green]HAVEB_1_5_NA.jpg"_s << int(QMessageBox::Yes) << u"ExchangeMessage"_s
        << u"Предложение"_s << u"Нет вариантов обмена"_s;
    // The error box has no object name, so only its caption and last line are checked.
    QTest::newRow("bad header") << u"\nПривет\nHAVEA_0_5_NA.jpg"_s << int(QMessageBox::Yes) << QString() << u"Ошибка"_s
                                << u"Заголовок ищется в первых 10 непустых строках текста."_s;
}

// Whatever is answered short of a written archive, nothing is written and the text stays.
void TestExchangeFlow::answers()
{
    QFETCH(QString, text);
    QFETCH(int, answer);
    QFETCH(QString, boxName);
    QFETCH(QString, caption);
    QFETCH(QString, lastLine);
    // The row's button answers every box.
    ModalWatcher watcher{QMessageBox::StandardButton(answer)};
    typeTarget(watcher, m_dir->filePath(u"out.zip"_s));
    // Preset so any write to replacement would show.
    QString replacement = u"kept"_s;
    QVERIFY(!runExchange(m_window.get(), *m_session, text, &replacement));
    QCOMPARE(replacement, u"kept"_s);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).objectName, boxName);
    QCOMPARE(watcher.seen.at(0).caption, caption);
    // Only the box's last line is compared.
    QCOMPARE(watcher.seen.at(0).text.split(u'\n').constLast(), lastLine);
    QVERIFY(!QFile::exists(m_dir->filePath(u"out.zip"_s)));
    QVERIFY(m_busyWhileAsking);
    for (auto *button : m_window->findChildren<QPushButton *>())
        QVERIFY(button->isEnabled());

    // Only blank lines: nothing is shown at all.
    ModalWatcher silent;
    // Blank text is rejected with no box at all, which the fresh watcher confirms.
    QVERIFY(!runExchange(m_window.get(), *m_session, u"\n  \n"_s, &replacement));
    QVERIFY(silent.seen.isEmpty());
}

// A partner's exchange list: the archive holds the requested cards the user has, no Message.txt,
// and the window's text is not replaced.
void TestExchangeFlow::exchangeListKeepsText()
{
    const QString target = m_dir->filePath(u"list.zip"_s);
    ModalWatcher watcher(QMessageBox::Yes);
    typeTarget(watcher, target);
    QString replacement = u"kept"_s;
    // CRLF line ends, and one name in lowercase that must match the owned HAVEB file regardless of
    // case.
    const QString text
        = u"=== Список карт для обмена ===\r\n- Обычные: 1 -\r\n\r\nhaveb_1_5_na.jpg\r\nWANTA_0_5_NA.jpg\r\n"_s;
    QVERIFY(!runExchange(m_window.get(), *m_session, text, &replacement));
    QCOMPARE(replacement, u"kept"_s);
    QCOMPARE(watcher.seen.size(), 3);
    // Two names in the list: the lowercase HAVEB and WANTA.
    QVERIFY(watcher.seen.at(0).text.startsWith(u"Карточек в ответном списке: 2\n"_s));
    // Only the part given is shown, with the catalogue's spelling of the name.
    QCOMPARE(m_details.split(u'\n'), (QStringList{u"Вы отдаёте: 1"_s, u"Простые:"_s, u"   HAVEB_1_5_NA.jpg"_s}));
    QCOMPARE(watcher.seen.at(2).text, u"Архив сохранён: "_s + QDir::toNativeSeparators(target));
    ZipReader zip;
    QVERIFY2(zip.open(target), qPrintable(zip.errorString()));
    // One entry, no Message.txt. Its bytes are the ones the fixture wrote, the file's own name.
    QCOMPARE(zip.count(), 1);
    QCOMPARE(zip.name(0), u"HAVEB_1_5_NA.jpg"_s);
    QCOMPARE(zip.read(0).value_or(QByteArray()), QByteArray("HAVEB_1_5_NA.JPG"));
}

void TestExchangeFlow::repeatedNamesCountOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("members");
    // HAVEA also stands in a second set: the partner's report names it under both.
    QTest::newRow("partner's report")
        << QStringList{Header, u"Простые:"_s, u"#01 - HAVEA_0_5_NA.jpg"_s, u"Ещё:"_s, u"#01 - HAVEA_0_5_NA.jpg"_s}.join(
               u'\n')
        << u"Карточек в списке: 1"_s << QStringList{u"HAVEA_0_5_NA.jpg"_s, u"Message.txt"_s};
    QTest::newRow("exchange list") << QStringList{u"=== Список карт для обмена ==="_s,
                                                  u"- Обычные: 3 -"_s,
                                                  QString(),
                                                  u"HAVEA_0_5_NA.jpg"_s,
                                                  u"havea_0_5_na.jpg"_s,
                                                  u"HAVEA_0_5_NA.jpg"_s}
                                          .join(u'\n')
                                   << u"Карточек в ответном списке: 1"_s << QStringList{u"HAVEA_0_5_NA.jpg"_s};
}

// A card named more than once, or standing in two sets, counts once: the box, Message.txt and the
// archive agree.
void TestExchangeFlow::repeatedNamesCountOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(QStringList, members);
    Catalogue &catalogue = m_session->catalogue();
    // Adds a second set to group 0 that holds HAVEA again plus a new card, WANTD.
    catalogue.groups[0].setIndexes.append(1);
    catalogue.setLists.append({u"Ещё"_s, u"HAVEA_0_5_NA.JPG=0000ABCD"_s, u"WANTD_0_5_NA.JPG=0000ABCD"_s});
    const QString target = m_dir->filePath(u"out.zip"_s);
    ModalWatcher watcher(QMessageBox::Yes);
    typeTarget(watcher, target);
    QString replacement;
    // The result is not checked: it differs between the two rows.
    runExchange(m_window.get(), *m_session, text, &replacement);
    QCOMPARE(watcher.seen.size(), 3);
    const QStringList lines = watcher.seen.at(0).text.split(u'\n');
    QCOMPARE(lines.at(0), box);
    QCOMPARE(lines.at(6), u"Найдено среди имеющихся: 1"_s);
    ZipReader zip;
    QVERIFY2(zip.open(target), qPrintable(zip.errorString()));
    QStringList names;
    for (int i = 0; i < zip.count(); ++i)
        names.append(zip.name(i));
    QCOMPARE(names, members);
    // Only the partner's report row writes Message.txt. Its four lines list one card, as the
    // replacement does.
    if (members.contains(u"Message.txt"_s)) {
        const QStringList list = replacement.split(u'\n');
        QCOMPARE(list.at(1), u"- Обычные: 1 -"_s);
        QCOMPARE(list.size(), 4);
        QCOMPARE(zip.read(1).value_or(QByteArray()), TestSupport::text(list));
    }
}

QTEST_MAIN(TestExchangeFlow)
#include "tst_exchangeflow.moc"
