#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/session/session.h"
#include "gui/report/reportfixture.h"
#include "gui/report/tformreport.h"

#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace {

const QStringList Owned{u"HAVEA_0_5_NA.JPG"_s, u"HAVEB_1_5_NA.JPG"_s};
const QString PartnerText = u"Привет!\n-=- Список всех недостающих карт -=-\n\nПростые:\n#01 - HAVEA_0_5_NA.jpg"_s;

}  // namespace

// The report window's text as a collector uses it: a report shown from its beginning, copied for
// the forum, saved where the last file went, and the partner's text brought back after an exchange.
class TestReportText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void reportShowsItsBeginning();
    void copyButton();
    void exchangeUndoneWithCtrlZ();
    void dialogsSuggestNameAndFolder();

private:
    template<typename T>
    T *child(const QString &name)
    {
        T *widget = m_form->findChild<T *>(name);
        if (!widget)
            qWarning() << "no" << name;
        return widget;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<TFormReport> m_form;
};

// A set of 80 cards, two of them owned (files on disk), in one group of class ZP.
void TestReportText::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_session = std::make_unique<Session>();
    QStringList missing;
    for (int i = 0; i < 78; ++i)
        missing.append(u"WANT%1_0_5_NA.JPG"_s.arg(i, 2, 10, QChar(u'0')));
    QVERIFY(TestSupport::openReportSession(*m_session, m_dir->path(), Owned, missing));
    m_form = std::make_unique<TFormReport>(*m_session);
    m_form->setSetEntries(Report::setEntries(m_session->catalogue()));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestReportText::cleanup()
{
    m_form.reset();
    m_session.reset();
    m_dir.reset();
}

// After "Составить" the header is in sight: the caret and the scroll bar at the start.
void TestReportText::reportShowsItsBeginning()
{
    child<QComboBox>(u"ComboBoxOutStyle"_s)->setCurrentIndex(2);
    QTest::mouseClick(child<QPushButton>(u"BitBtnGo"_s), Qt::LeftButton);
    auto *memo = child<QTextEdit>(u"MemoReport"_s);
    QVERIFY(memo->toPlainText().startsWith(u"-=- Список всех недостающих карт -=-\n"_s));
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    QCOMPARE(memo->verticalScrollBar()->value(), 0);
    QCOMPARE(memo->textCursor().position(), 0);
}

// "Копировать" beside "Сохранить" puts the whole text on the clipboard.
void TestReportText::copyButton()
{
    auto *copy = child<QPushButton>(u"BitBtnCopy"_s);
    QVERIFY(copy);
    QCOMPARE(copy->text(), u"Копировать"_s);
    auto *save = child<QPushButton>(u"BitBtn1"_s);
    auto *bar = qobject_cast<QHBoxLayout *>(save->parentWidget()->layout());
    QVERIFY(bar);
    QCOMPARE(bar->indexOf(copy), bar->indexOf(save) + 1);
    QVERIFY(!copy->isEnabled());
    QTest::mouseClick(child<QPushButton>(u"BitBtnGo"_s), Qt::LeftButton);
    QVERIFY(copy->isEnabled());
    QGuiApplication::clipboard()->setText(u"прежнее"_s);
    QTest::mouseClick(copy, Qt::LeftButton);
    const QString text = child<QTextEdit>(u"MemoReport"_s)->toPlainText();
    QVERIFY(text.contains(u"#80"_s));
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

// The exchange list replaces the partner's pasted text as one edit: Ctrl+Z brings the text back.
// The archive written is named in a message.
void TestReportText::exchangeUndoneWithCtrlZ()
{
    auto *memo = child<QTextEdit>(u"MemoReport"_s);
    QGuiApplication::clipboard()->setText(PartnerText);
    memo->setFocus();
    memo->paste();
    QCOMPARE(memo->toPlainText(), PartnerText);
    const QString target = m_dir->filePath(u"out.zip"_s);
    ModalWatcher watcher(QMessageBox::Yes);
    watcher.inspect = [&target](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(target);
    };
    QTest::mouseClick(child<QPushButton>(u"BitBtnExcJpg"_s), Qt::LeftButton);
    QVERIFY(QFile::exists(target));
    QCOMPARE(watcher.seen.size(), 3);
    QCOMPARE(watcher.seen.at(2).objectName, u"ArchiveSaved"_s);
    QCOMPARE(watcher.seen.at(2).text, u"Архив сохранён: "_s + QDir::toNativeSeparators(target));
    const QString list = memo->toPlainText();
    QVERIFY2(list.startsWith(u"=== Список карт для обмена ===\n- Обычные: 1 -\n\nWANT"_s), qPrintable(list));
    for (const ReportLine &line : m_form->documentLines()) {
        QCOMPARE(line.color, ReportColor::Black);
        QVERIFY(line.runs.isEmpty());
    }
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), PartnerText);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(memo->toPlainText(), list);
}

// The save dialogs of the report and of the archive suggest a dated name and open where the
// last file of the window went (the program's folder at first).
void TestReportText::dialogsSuggestNameAndFolder()
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QTest::mouseClick(child<QPushButton>(u"BitBtnGo"_s), Qt::LeftButton);
    QDir(m_dir->path()).mkdir(u"Форум"_s);
    const QString folder = QDir(m_dir->filePath(u"Форум"_s)).absolutePath();
    QStringList folders;
    QStringList names;
    ModalWatcher watcher(QMessageBox::Yes);
    QString type;
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        folders.append(dialog->directory().absolutePath());
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        names.append(name->text());
        if (!type.isEmpty())
            name->setText(folder + u'/' + type);
    };
    type = u"report"_s;
    child<QPushButton>(u"BitBtn1"_s)->click();
    QVERIFY(QFile::exists(folder + u"/report.txt"_s));
    type.clear();
    child<QPushButton>(u"BitBtn1"_s)->click();  // accepted with the name suggested
    QVERIFY2(QFile::exists(folder + u"/Отчет "_s + today + u".txt"_s), qPrintable(names.join(u'|')));
    child<QTextEdit>(u"MemoReport"_s)->setPlainText(PartnerText);
    type = u"cards"_s;
    child<QPushButton>(u"BitBtnExcJpg"_s)->click();
    QVERIFY(QFile::exists(folder + u"/cards.zip"_s));
    QCOMPARE(names.mid(0, 3), (QStringList{u"Отчет "_s + today, u"Отчет "_s + today, u"Обмен "_s + today}));
    QCOMPARE(folders.mid(0, 3), (QStringList{QDir(m_dir->path()).absolutePath(), folder, folder}));
}

QTEST_MAIN(TestReportText)
#include "tst_reporttext.moc"
