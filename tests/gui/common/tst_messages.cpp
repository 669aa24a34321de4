/*
 * Calls each Messages helper on a throwaway parent window and uses a ModalWatcher to record the
 * boxes it raises: buttons, caption, text, and the default button and width read through inspect.
 * buttons compares the sorted button labels and checks that the default comes first in the
 * expected list. captionShownWhole checks that a box is at least Messages::captionWidth of its
 * caption wide. saveQuestions enters a path into a non-native QFileDialog, then compares the
 * questions chooseSaveFile raises after that dialog with the row's list.
 */
#include "common/modalwatcher.h"
#include "gui/common/messages.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Every question and message the program shows answers in Russian, whatever translations Qt
// has; the save dialogs ask their own questions.
class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void saveQuestions_data();
    void saveQuestions();
    void captionShownWhole_data();
    void captionShownWhole();
};

void TestMessages::buttons_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");  // the default button first
    QTest::newRow("question") << u"ask"_s << QStringList{u"Да"_s, u"Нет"_s};
    // A question about removing defaults to "Нет", the reverse of a plain question.
    QTest::newRow("question that removes") << u"remove"_s << QStringList{u"Нет"_s, u"Да"_s};
    QTest::newRow("error") << u"error"_s << QStringList{u"OK"_s};
    QTest::newRow("warning") << u"warning"_s << QStringList{u"OK"_s};
    QTest::newRow("message") << u"show"_s << QStringList{u"OK"_s};
    QTest::newRow("message with a choice") << u"choice"_s << QStringList{u"OK"_s, u"Настройки…"_s};
}

void TestMessages::buttons()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    QWidget window;
    ModalWatcher watcher;
    QString defaultButton;
    // "&" marks a mnemonic, so it is stripped to compare labels as they read on screen.
    watcher.inspect = [&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->defaultButton())
            defaultButton = box->defaultButton()->text().remove(u'&');
    };
    if (kind == u"ask"_s)
        Messages::ask(&window, u"Удалить?"_s, u"Удаление"_s);
    else if (kind == u"remove"_s)
        Messages::askToRemove(&window, u"Удалить?"_s, u"Удаление"_s);
    else if (kind == u"error"_s)
        Messages::error(&window, u"Ошибка"_s);
    else if (kind == u"warning"_s)
        Messages::warning(&window, u"Внимание"_s, u"Внимание"_s);
    else if (kind == u"choice"_s)
        QVERIFY(!Messages::showWithChoice(&window, u"Нет папки"_s, u"Ошибка"_s, QMessageBox::Critical, u"Настройки…"_s));
    else
        Messages::show(&window, u"Готово"_s, u"Сообщение"_s, QMessageBox::Information);
    // Exactly one box per helper call.
    QCOMPARE(watcher.seen.size(), 1);
    QStringList buttons = watcher.seen.first().buttons;
    for (QString &b : buttons)
        b.remove(u'&');
    // The order of buttons in the box is not checked, so both lists are sorted. Only the default
    // is pinned, by the expected list's first entry.
    buttons.sort();
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(buttons, sorted);
    // Enter answers with the default: "Да" asks on, "Нет" keeps what a removal would take.
    if (expected.size() > 1)
        QCOMPARE(defaultButton, expected.first());
}

void TestMessages::captionShownWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("adding pictures") << u"show"_s << u"Добавление картинок"_s;
    QTest::newRow("a long question") << u"ask"_s << u"Удаление всех карточек из коллекции"_s;
}

// A short text does not make the box narrower than its caption.
void TestMessages::captionShownWhole()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QWidget window;
    ModalWatcher watcher;
    int width = 0;
    watcher.inspect = [&](QWidget *modal) { width = modal->width(); };
    if (kind == u"ask"_s)
        Messages::ask(&window, u"Да?"_s, caption);
    else
        Messages::show(&window, u"Выбрано картинок: 1\rДобавлено картинок: 1"_s, caption, QMessageBox::NoIcon);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, caption);
    // The box's width is compared with captionWidth of the same caption, so a short body text
    // cannot make it narrower than its title.
    QVERIFY2(width >= Messages::captionWidth(caption), qPrintable(u"%1 < %2"_s.arg(width).arg(Messages::captionWidth(caption))));
}

void TestMessages::saveQuestions_data()
{
    QTest::addColumn<QString>("existing");  // "file", "folder" or nothing at the target
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QStringList>("questions");
    // Each expected question is its caption, its text and its sorted button labels, joined by "|"
    // the same way the test body joins what the watcher saw.
    const QString replace = u"Сохранение|saved.txt уже существует.\nЗаменить его?|Да Нет"_s;
    QTest::newRow("new file") << QString() << int(QMessageBox::Yes) << true << QStringList();
    QTest::newRow("file there, replaced") << u"file"_s << int(QMessageBox::Yes) << true << QStringList{replace};
    QTest::newRow("file there, kept") << u"file"_s << int(QMessageBox::No) << false << QStringList{replace};
    // The test fills %1 with the native path of the folder that does not exist.
    QTest::newRow("no such folder") << u"missing folder"_s << int(QMessageBox::Ok) << false
                                    << QStringList{u"Ошибка|Папка \"%1\" не существует.|OK"_s};
}

// The save dialogs confirm nothing themselves: the program asks, in its own words and buttons.
void TestMessages::saveQuestions()
{
    QFETCH(QString, existing);
    QFETCH(int, answer);
    QFETCH(bool, chosen);
    QFETCH(QStringList, questions);
    QTemporaryDir dir;
    QString target = dir.filePath(u"saved.txt"_s);
    if (existing == u"file"_s) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (existing == u"missing folder"_s) {
        target = dir.filePath(u"нет/saved.txt"_s);
        for (QString &q : questions)
            q = q.arg(QDir::toNativeSeparators(dir.filePath(u"нет"_s)));
    }
    QWidget window;
    QFileDialog dialog(&window, u"Сохранение"_s, dir.path());
    // Non-native, so the file name field can be found by its object name and filled in.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Each message box is answered with the row's answer, for example No in "file there, kept",
    // which makes chooseSaveFile return an empty string.
    ModalWatcher watcher{QMessageBox::StandardButton(answer)};
    // The file dialog is itself a modal the watcher sees. inspect fills its name field with the
    // target.
    watcher.inspect = [&](QWidget *modal) {
        if (modal == &dialog)
            dialog.findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(target);
    };
    const QString result = Messages::chooseSaveFile(dialog);
    QCOMPARE(result, chosen ? target : QString());
    QStringList seen;
    // The first modal seen is the file dialog, so it is skipped. The rest are the program's own
    // questions in order, and "new file" expects none.
    for (const ModalWatcher::Seen &s : std::as_const(watcher.seen).mid(1)) {
        QStringList buttons = s.buttons;
        buttons.sort();
        seen.append(s.caption + u'|' + s.text + u'|' + buttons.join(u' '));
    }
    QCOMPARE(seen, questions);
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
