/*
 * Drives the report window through its widgets and actions, found by object name, to check its
 * defaults, the conditions that enable "Составить", the set-list and edit context menus, the
 * report built into the text area, saving and opening in several encodings, keyboard handling, and
 * its opening from the main window. Most tests build their own session, and fillSession gives it
 * two sets with one owned card to build reports from. Dialogs run modally are met by a
 * ModalWatcher: its inspect hook fills in file dialogs or reads a window while it is up, and its
 * seen list records every modal for the checks that follow.
 */
#include "common/demofolder.h"
#include "common/modalwatcher.h"
#include "core/files/textcodec.h"
#include "core/session/inifile.h"
#include "core/session/session.h"
#include "demo/demodata.h"
#include "gui/mainwindow/unitmain.h"
#include "gui/report/tformreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The report window driven by its controls: defaults, the rules for "Составить", the set list
// menu, a report in the text area, saving and opening, Escape, and its opener in the main window.
class TestFormReport : public QObject
{
    Q_OBJECT

private slots:
    void controls();
    void menus();
    void goRules_data();
    void goRules();
    void groupCommands_data();
    void groupCommands();
    void buildShowsReport();
    void saveAndOpen();
    void openEncodings_data();
    void openEncodings();
    void saveDialog_data();
    void saveDialog();
    void saveFailureNamesTheFile();
    void helpKey();
    void editMenu();
    void escapeCloses();
    void progressCentred();
    void openedFromMainWindow();

private:
    // Sets "S1", "S2" (simple ZP), separator, "B1" (bonus ZP), separator, "O1", "O2" (other).
    static QList<ReportSetEntry> entries();
    // Gives S1 three cards and S2 one, with only A_0_1.JPG in the scan results, so S1's second and
    // third cards are the ones missing in the built reports.
    static void fillSession(Session &session);
    template<typename T>
    static T *child(QWidget &form, const QString &name)
    {
        // Logs the missing name before returning null, so a renamed widget is named in the test
        // output.
        T *widget = form.findChild<T *>(name);
        if (!widget)
            qWarning() << "no" << name;
        return widget;
    }
    static QStringList checkedSets(TFormReport &form);
    static void trigger(TFormReport &form, const QString &name);

    // One temporary folder for the whole test object; saveAndOpen and openedFromMainWindow write
    // under different names in it.
    QTemporaryDir m_root;
};

QList<ReportSetEntry> TestFormReport::entries()
{
    // Separator rows carry the report's separator text with both flags false; controls finds such
    // a row neither enabled nor checkable in the list.
    const QString line = Report::separatorText();
    return {{u"S1"_s, true, true}, {u"S2"_s, true, true}, {line, false, false}, {u"B1"_s, true, true},
            {line, false, false},  {u"O1"_s, true, true}, {u"O2"_s, true, true}};
}

void TestFormReport::fillSession(Session &session)
{
    session.catalogue().setLists
        = {{u"S1"_s, u"A_0_1.JPG=00000001"_s, u"A_1_2.JPG=00000002"_s, u"A_2_3.JPG=00000003"_s},
           {u"S2"_s, u"B_0_1.JPG=00000004"_s}};
    session.scanResults().append(u"/c/A_0_1.JPG"_s, QString());
}

QStringList TestFormReport::checkedSets(TFormReport &form)
{
    QStringList names;
    // Collects the checked entries in list order, so each comparison checks the order too.
    for (const ReportSetEntry &e : form.setEntries()) {
        if (e.checked)
            names.append(e.text);
    }
    return names;
}

void TestFormReport::trigger(TFormReport &form, const QString &name)
{
    QAction *action = form.findChild<QAction *>(name);
    // Records a failure naming the action when no QAction has that object name.
    QVERIFY2(action, qPrintable(name));
    action->trigger();
}

void TestFormReport::controls()
{
    Session session;
    TFormReport form(session);
    QCOMPARE(form.windowTitle(), u"Отчет"_s);
    // Fixed start size and minimum size; the window must also offer a maximize button.
    QCOMPARE(form.size(), QSize(682, 518));
    QCOMPARE(form.minimumSize(), QSize(464, 360));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    auto *kind = child<QComboBox>(form, u"ComboBoxKind"_s);
    QCOMPARE(kind->count(), 2);
    QCOMPARE(kind->itemText(0), u"недостающие"_s);
    QCOMPARE(kind->itemText(1), u"имеющиеся"_s);
    QCOMPARE(kind->currentIndex(), 0);
    auto *style = child<QComboBox>(form, u"ComboBoxOutStyle"_s);
    QCOMPARE(style->count(), 5);
    QCOMPARE(style->itemText(0), u"только номера карт"_s);
    QCOMPARE(style->itemText(4), u"номера, имена файлов и CRC"_s);
    QCOMPARE(style->currentIndex(), 0);
    // Each tuple is an object name, its caption and its checked state at start; only the forum-tag
    // box starts unchecked.
    const QList<std::tuple<QString, QString, bool>> boxes{
        {u"CheckBoxCommon"_s, u"обычные"_s, true},
        {u"CheckBoxRare"_s, u"редкие"_s, true},
        {u"CheckBoxUnique"_s, u"уникальные"_s, true},
        {u"CheckBoxAutoSelect"_s, u"Автоотбор сетов"_s, true},
        {u"CheckBoxPaint"_s, u"Выделение цветом"_s, true},
        {u"CheckBoxTag"_s, u"Проставить теги цветов форума"_s, false}};
    for (const auto &[name, text, checked] : boxes) {
        auto *box = child<QCheckBox>(form, name);
        QVERIFY2(box, qPrintable(name));
        QCOMPARE(box->text(), text);
        QCOMPARE(box->isChecked(), checked);
    }
    const QList<std::pair<QString, QString>> buttons{{u"BitBtnExcJpg"_s, u"Обмен"_s}, {u"BitBtnGo"_s, u"Составить"_s},
                                                     {u"BitBtn3"_s, u"Открыть"_s},    {u"BitBtn1"_s, u"Сохранить"_s},
                                                     {u"BitBtnHelp"_s, u"Справка"_s}, {u"BitBtnOk"_s, u"Готово"_s}};
    for (const auto &[name, text] : buttons) {
        auto *b = child<QPushButton>(form, name);
        QVERIFY2(b, qPrintable(name));
        QCOMPARE(b->text(), text);
    }
    QStringList labels;
    for (QLabel *label : form.findChildren<QLabel *>())
        labels.append(label->text());
    QCOMPARE(labels, (QStringList{u"Отобрать"_s, u"карты ценности"_s, u"из сетов"_s, u"и вывести"_s}));
    auto *memo = child<QTextEdit>(form, u"MemoReport"_s);
    QCOMPARE(memo->font().pixelSize(), 13);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    auto *progress = child<QProgressBar>(form, u"ProgressBarPrint"_s);
    QVERIFY(progress->isHidden());
    QCOMPARE(progress->minimum(), 0);
    QCOMPARE(progress->maximum(), 100);
    progress->setValue(42);
    // The bar's text is the value, a space and a percent sign.
    QCOMPARE(progress->text(), u"42 %"_s);

    // Without sets nothing can be built; the filled list has every set checked.
    auto *go = child<QPushButton>(form, u"BitBtnGo"_s);
    QVERIFY(!go->isEnabled());
    form.setSetEntries(entries());
    QVERIFY(go->isEnabled());
    auto *list = child<QListWidget>(form, u"CheckListBoxSet"_s);
    QCOMPARE(list->count(), 7);
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Row 2 is a separator: forty dashes, neither enabled nor user-checkable.
    QCOMPARE(list->item(2)->text(), QString(40, u'-'));
    QVERIFY(!list->item(2)->flags().testFlag(Qt::ItemIsEnabled));
    QVERIFY(!list->item(2)->flags().testFlag(Qt::ItemIsUserCheckable));
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    QCOMPARE(checkedSets(form), (QStringList{u"S1"_s, u"S2"_s, u"B1"_s, u"O1"_s, u"O2"_s}));
}

void TestFormReport::menus()
{
    Session session;
    TFormReport form(session);
    // Lists a menu's items, writing "-" for each separator, so the menu's layout is compared along
    // with its captions.
    auto texts = [](QMenu *menu) {
        QStringList result;
        for (QAction *a : menu->actions())
            result.append(a->isSeparator() ? u"-"_s : a->text());
        return result;
    };
    auto *setMenu = form.findChild<QMenu *>(u"PopupMenu1"_s);
    QVERIFY(setMenu);
    QCOMPARE(texts(setMenu),
             (QStringList{u"Отметить только ZP"_s, u"-"_s, u"Отметить все"_s, u"Очистить все"_s, u"-"_s,
                          u"Отметить выделенные"_s, u"Очистить выделенные"_s}));
    // The first item, "Отметить только ZP", opens a submenu with its three choices.
    QCOMPARE(texts(setMenu->actions().first()->menu()), (QStringList{u"Все"_s, u"Простые"_s, u"Бонусные"_s}));
    auto *editMenu = form.findChild<QMenu *>(u"PopupMenu2"_s);
    QVERIFY(editMenu);
    QCOMPARE(texts(editMenu),
             (QStringList{u"Отменить"_s, u"-"_s, u"Вырезать"_s, u"Копировать"_s, u"Вставить"_s, u"Удалить"_s, u"-"_s,
                          u"Выделить все"_s, u"-"_s, u"Очистить"_s}));
}

void TestFormReport::goRules_data()
{
    QTest::addColumn<QStringList>("rarityOff");  // boxes unchecked by a click first
    QTest::addColumn<QString>("command");        // menu item triggered, or empty
    QTest::addColumn<QList<int>>("highlight");   // rows highlighted before the command
    QTest::addColumn<bool>("enabled");
    // Rule 1: with every rarity box unchecked the build button is disabled; one box left checked
    // is enough.
    QTest::newRow("rule 1: all rarities off")
        << QStringList{u"CheckBoxCommon"_s, u"CheckBoxRare"_s, u"CheckBoxUnique"_s} << QString() << QList<int>{}
        << false;
    QTest::newRow("rule 1: one rarity left")
        << QStringList{u"CheckBoxCommon"_s, u"CheckBoxRare"_s} << QString() << QList<int>{} << true;
    // Rule 2: some set must be checked; N2 clears all, N1 checks all, and N1 still leaves the
    // button disabled when no rarity is left.
    QTest::newRow("rule 2: clear all") << QStringList{} << u"N2"_s << QList<int>{} << false;
    QTest::newRow("rule 2: check all") << QStringList{} << u"N1"_s << QList<int>{} << true;
    QTest::newRow("rule 2: check all, no rarity")
        << QStringList{u"CheckBoxCommon"_s, u"CheckBoxRare"_s, u"CheckBoxUnique"_s} << u"N1"_s << QList<int>{} << false;
    // Rule 3 does not look at the rarity boxes.
    QTest::newRow("rule 3: check highlighted, no rarity")
        << QStringList{u"CheckBoxCommon"_s, u"CheckBoxRare"_s, u"CheckBoxUnique"_s} << u"N4"_s << QList<int>{0} << true;
    // Rows 0 to 6 include the separators; clearing them all leaves no set checked, while clearing
    // only rows 0 and 1 keeps B1, O1 and O2 checked, so the button stays enabled.
    QTest::newRow("rule 3: clear every highlighted")
        << QStringList{} << u"N5"_s << QList<int>{0, 1, 2, 3, 4, 5, 6} << false;
    QTest::newRow("rule 3: clear some highlighted") << QStringList{} << u"N5"_s << QList<int>{0, 1} << true;
}

void TestFormReport::goRules()
{
    QFETCH(QStringList, rarityOff);
    QFETCH(QString, command);
    QFETCH(QList<int>, highlight);
    QFETCH(bool, enabled);
    Session session;
    TFormReport form(session);
    form.setSetEntries(entries());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Each box starts checked, so one click unchecks it.
    for (const QString &name : rarityOff)
        child<QCheckBox>(form, name)->click();
    auto *list = child<QListWidget>(form, u"CheckListBoxSet"_s);
    for (int row : highlight)
        list->item(row)->setSelected(true);
    if (command == u"N4"_s) {
        // What is highlighted gets checked: clear everything first.
        trigger(form, u"N2"_s);
    }
    if (!command.isEmpty())
        trigger(form, command);
    QCOMPARE(child<QPushButton>(form, u"BitBtnGo"_s)->isEnabled(), enabled);
}

void TestFormReport::groupCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("checked");
    // From all five sets checked, ZP1 leaves S1, S2 and B1, N8 the simple S1 and S2, and N9 the
    // bonus B1.
    QTest::newRow("Все") << u"ZP1"_s << QStringList{u"S1"_s, u"S2"_s, u"B1"_s};
    QTest::newRow("Простые") << u"N8"_s << QStringList{u"S1"_s, u"S2"_s};
    QTest::newRow("Бонусные") << u"N9"_s << QStringList{u"B1"_s};
    // N4 after N2 leaves only the highlighted S2 and O1; N5 unchecks them and keeps S1, B1 and O2.
    QTest::newRow("Отметить выделенные") << u"N4"_s << QStringList{u"S2"_s, u"O1"_s};
    QTest::newRow("Очистить выделенные") << u"N5"_s << QStringList{u"S1"_s, u"B1"_s, u"O2"_s};
}

void TestFormReport::groupCommands()
{
    QFETCH(QString, command);
    QFETCH(QStringList, checked);
    Session session;
    TFormReport form(session);
    form.setSetEntries(entries());
    auto *list = child<QListWidget>(form, u"CheckListBoxSet"_s);
    // A click on the separator between highlights nothing; S2 and O1 are highlighted.
    for (int row : {1, 2, 5})
        list->item(row)->setSelected(true);
    // N4 only adds checks, so N2 first clears the list to make its effect visible.
    if (command == u"N4"_s)
        trigger(form, u"N2"_s);
    trigger(form, command);
    QCOMPARE(checkedSets(form), checked);
}

void TestFormReport::buildShowsReport()
{
    Session session;
    fillSession(session);
    TFormReport form(session);
    // S2's entry has its last flag false, and its missing card B_0_1.JPG does not appear in the
    // report.
    form.setSetEntries({{u"S1"_s, true, true}, {Report::separatorText(), false, false}, {u"S2"_s, true, false}});
    // Style 2 with forum tags gives numbered lines with file names, each wrapped in a BBCode
    // colour tag.
    child<QComboBox>(form, u"ComboBoxOutStyle"_s)->setCurrentIndex(2);
    child<QCheckBox>(form, u"CheckBoxTag"_s)->click();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(child<QPushButton>(form, u"BitBtnGo"_s), Qt::LeftButton);
    auto *memo = child<QTextEdit>(form, u"MemoReport"_s);
    // The second line counts the missing cards by rarity: one rare and one unique, as A_0_1.JPG is
    // owned; file extensions come out in lower case.
    QCOMPARE(memo->toPlainText().split(u'\n'),
             (QStringList{u"-=- Список всех недостающих карт -=-"_s, u"- Обычные: 0 - Редкие: 1 - Уникальные: 1 -"_s,
                          QString(), u"[color=Brown]S1:[/color]"_s, u"[color=Blue]#02 - A_1_2.jpg[/color]"_s,
                          u"[color=Red]#03 - A_2_3.jpg[/color]"_s}));
    QVERIFY(memo->isVisible());
    QVERIFY(child<QProgressBar>(form, u"ProgressBarPrint"_s)->isHidden());
    QCOMPARE(child<QProgressBar>(form, u"ProgressBarPrint"_s)->value(), 100);
    // documentLines keeps each line's colour: navy for the count line, maroon for the set heading
    // (tagged Brown), blue for the rare card and red for the unique one.
    const QList<ReportLine> lines = form.documentLines();
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(1).color, ReportColor::Navy);
    QCOMPARE(lines.at(3).color, ReportColor::Maroon);
    QCOMPARE(lines.at(4).color, ReportColor::Blue);
    QCOMPARE(lines.at(5).color, ReportColor::Red);
    // After a build, "Составить", "Сохранить", "Открыть" and "Обмен" are all enabled.
    for (const char *name : {"BitBtnGo", "BitBtn1", "BitBtn3", "BitBtnExcJpg"})
        QVERIFY(child<QPushButton>(form, QString::fromLatin1(name))->isEnabled());

    // Style 0: the title's maroon line with the rare and unique numbers recoloured.
    child<QComboBox>(form, u"ComboBoxOutStyle"_s)->setCurrentIndex(0);
    // A second click on the tag box turns the tags off again.
    child<QCheckBox>(form, u"CheckBoxTag"_s)->click();
    QTest::mouseClick(child<QPushButton>(form, u"BitBtnGo"_s), Qt::LeftButton);
    const QList<ReportLine> style0 = form.documentLines();
    // In style 0 the numbers share one maroon line; runs recolour "#02" from offset 0 blue and
    // "#03" from offset 5 red, since "#02, " is five characters long.
    QCOMPARE(style0.last().text, u"#02, #03"_s);
    QCOMPARE(style0.last().color, ReportColor::Maroon);
    QCOMPARE(style0.last().runs.size(), 2);
    QCOMPARE(style0.last().runs.at(0).start, 0);
    QCOMPARE(style0.last().runs.at(0).color, ReportColor::Blue);
    QCOMPARE(style0.last().runs.at(1).start, 5);
    QCOMPARE(style0.last().runs.at(1).color, ReportColor::Red);
}

void TestFormReport::saveAndOpen()
{
    Session session;
    fillSession(session);
    TFormReport form(session);
    form.setSetEntries({{u"S1"_s, true, true}});
    // BitBtnGoClick builds the report directly, without showing the window.
    form.BitBtnGoClick();
    const QString txt = m_root.filePath(u"report.txt"_s);
    const QString rtf = m_root.filePath(u"report.rtf"_s);
    // The second argument chooses RTF.
    QVERIFY(form.saveTo(txt, false));
    QVERIFY(form.saveTo(rtf, true));
    QFile file(txt);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The text file holds style 0's report in Text::encode's bytes with CRLF line ends.
    QCOMPARE(bytes,
             Text::encode(u"-=- Список всех недостающих карт -=-\r\n- Обычные: 0 - Редкие: 1 - Уникальные: 1 -\r\n"
                          u"\r\nS1:\r\n#02, #03\r\n"_s));
    QFile rich(rtf);
    QVERIFY(rich.open(QIODevice::ReadOnly));
    const QByteArray rtfBytes = rich.readAll();
    // The RTF declares code page 1251, and its colour table holds the maroon, blue and red used by
    // the lines.
    QVERIFY(rtfBytes.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    QVERIFY(rtfBytes.contains("\\red128\\green0\\blue0;"));
    QVERIFY(rtfBytes.contains("\\red0\\green0\\blue255;"));
    QVERIFY(rtfBytes.contains("\\red255\\green0\\blue0;"));

    // "Открыть" brings the Windows-1251 lines back, plain.
    QFile other(m_root.filePath(u"partner.txt"_s));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write(Text::encode(u"=== Список карт для обмена ===\r\n\r\nA_0_1.jpg\r\n"_s));
    other.close();
    // The opened file replaces the memo's text, CRLF ends become newlines, and every line is
    // black.
    QVERIFY(form.openFrom(other.fileName()));
    QCOMPARE(child<QTextEdit>(form, u"MemoReport"_s)->toPlainText(), u"=== Список карт для обмена ===\n\nA_0_1.jpg"_s);
    for (const ReportLine &line : form.documentLines())
        QCOMPARE(line.color, ReportColor::Black);
    // A file that does not exist makes openFrom return false.
    QVERIFY(!form.openFrom(m_root.filePath(u"missing.txt"_s)));
}

void TestFormReport::openEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = u"-=- Список всех недостающих карт -=-\r\n\r\nS1:\r\n#01 - ЁЖИК_0_1.jpg\r\n"_s;
    // The same report text three ways: UTF-8 with the EF BB BF mark, UTF-8 without it, and
    // Text::encode's bytes; the name holds Cyrillic letters the decodings must get right.
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-8 without one") << text.toUtf8();
    QTest::newRow("Windows-1251") << Text::encode(text);
}

// "Открыть" takes a partner's text in UTF-8, with or without a byte-order mark, as well as in
// Windows-1251, and the exchange reads it as a partner's report.
void TestFormReport::openEncodings()
{
    QFETCH(QByteArray, bytes);
    Session session;
    fillSession(session);
    TFormReport form(session);
    form.setSetEntries({{u"S1"_s, true, true}});
    QTemporaryDir dir;
    const QString path = dir.filePath(u"partner.txt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ModalWatcher watcher;
    // The hook types the path into the file dialog's name field, which relies on Qt's own dialog,
    // whose line edit is named fileNameEdit.
    watcher.inspect = [&path](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(path);
    };
    form.findChild<QPushButton *>(u"BitBtn3"_s)->click();
    QCOMPARE(watcher.seen.size(), 1);
    // The open dialog is the only modal so far and has the object name OpenDialog1.
    QCOMPARE(watcher.seen.at(0).objectName, u"OpenDialog1"_s);
    QCOMPARE(child<QTextEdit>(form, u"MemoReport"_s)->toPlainText(),
             u"-=- Список всех недостающих карт -=-\n\nS1:\n#01 - ЁЖИК_0_1.jpg"_s);
    // The exchange's box counts the one card: no "Недопустимый заголовок".
    form.findChild<QPushButton *>(u"BitBtnExcJpg"_s)->click();
    QCOMPARE(watcher.seen.size(), 2);
    // The exchange's box is the second modal; its count of one card shows the opened text was read
    // as a report.
    QVERIFY2(watcher.seen.at(1).text.startsWith(u"Карточек в списке: 1\n"_s), qPrintable(watcher.seen.at(1).text));
}

void TestFormReport::saveDialog_data()
{
    QTest::addColumn<int>("type");  // 0 text, 1 RTF
    QTest::addColumn<QString>("suffix");
    QTest::newRow("text") << 0 << u"txt"_s;
    QTest::newRow("rtf") << 1 << u"rtf"_s;
}

// "Сохранить": the type chosen in the dialog gives the extension and the format.
void TestFormReport::saveDialog()
{
    QFETCH(int, type);
    QFETCH(QString, suffix);
    Session session;
    fillSession(session);
    TFormReport form(session);
    form.setSetEntries({{u"S1"_s, true, true}});
    form.BitBtnGoClick();
    QTemporaryDir dir;
    QString title;
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        title = dialog->windowTitle();
        // Picks the filter by index, 0 text and 1 RTF; selectNameFilter emits no filterSelected,
        // so the signal is sent by hand as a user's choice would send it.
        const QString filter = dialog->nameFilters().value(type);
        dialog->selectNameFilter(filter);
        emit dialog->filterSelected(filter);
        // Typed as a user would: selecting a file of another folder completes only later.
        dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(dir.filePath(u"saved"_s));
    };
    form.findChild<QPushButton *>(u"BitBtn1"_s)->click();
    QCOMPARE(title, u"Сохранение отчета"_s);
    // The name was typed without an extension; the file found carries the chosen filter's suffix.
    QFile file(dir.filePath(u"saved."_s + suffix));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(QDir(dir.path()).entryList().join(u' ')));
    const QByteArray bytes = file.readAll();
    // Only the RTF type writes an RTF header; the text type starts with the encoded title line.
    QCOMPARE(bytes.startsWith("{\\rtf1"), type == 1);
    if (type == 0)
        QVERIFY(bytes.startsWith(Text::encode(u"-=- Список всех недостающих карт -=-\r\n"_s)));
}

// A report that cannot be written says which file and why, in Russian.
void TestFormReport::saveFailureNamesTheFile()
{
    Session session;
    fillSession(session);
    TFormReport form(session);
    form.setSetEntries({{u"S1"_s, true, true}});
    form.BitBtnGoClick();
    // A folder nobody can create files in, not even the system's administrator.
    const QString target = u"/proc/отчет.txt"_s;
    if (!QFileInfo(u"/proc"_s).isDir())
        QSKIP("no /proc here");
    ModalWatcher watcher(QMessageBox::Yes);
    watcher.inspect = [&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(target);
    };
    form.findChild<QPushButton *>(u"BitBtn1"_s)->click();
    // Two modals: the save dialog, then the error box captioned "Ошибка".
    QCOMPARE(watcher.seen.size(), 2);
    QCOMPARE(watcher.seen.at(1).caption, u"Ошибка"_s);
    const QString text = watcher.seen.at(1).text;
    // The first line names the path, quoted and with native separators.
    QVERIFY2(text.startsWith(u"Не удалось сохранить файл \"%1\".\n"_s.arg(QDir::toNativeSeparators(target))),
             qPrintable(text));
}

// F1 asks for the report window's help topic (here there is none to show).
void TestFormReport::helpKey()
{
    Session session;
    TFormReport form(session);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ModalWatcher watcher;
    QTest::keyClick(&form, Qt::Key_F1);
    // The button's key clicks it a moment later, as it shows the press.
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Справка"_s);
}

void TestFormReport::editMenu()
{
    Session session;
    TFormReport form(session);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *memo = child<QTextEdit>(form, u"MemoReport"_s);
    auto *menu = form.findChild<QMenu *>(u"PopupMenu2"_s);
    QMap<QString, bool> enabled;
    // Opens the edit menu as a right click on the memo would; the zero-delay timer fires inside
    // the menu's event loop, records each action's enabled state by object name and closes the
    // menu, so control comes back to the test.
    auto openMenu = [&] {
        enabled.clear();
        QTimer::singleShot(0, menu, [&] {
            for (QAction *a : menu->actions()) {
                if (!a->isSeparator())
                    enabled.insert(a->objectName(), a->isEnabled());
            }
            menu->close();
        });
        emit memo->customContextMenuRequested(QPoint(5, 5));
    };
    openMenu();
    // With an empty memo, N13, copy and select all are disabled.
    QCOMPARE(enabled.value(u"N13"_s), false);
    QCOMPARE(enabled.value(u"NMCopy"_s), false);
    QCOMPARE(enabled.value(u"NMSelectAll"_s), false);
    memo->setPlainText(u"abc"_s);
    openMenu();
    // Text without a selection enables N13 and select all, but not cut.
    QCOMPARE(enabled.value(u"N13"_s), true);
    QCOMPARE(enabled.value(u"NMSelectAll"_s), true);
    QCOMPARE(enabled.value(u"NMCut"_s), false);
    memo->selectAll();
    openMenu();
    // With everything selected, select all is disabled while cut and delete are enabled.
    QCOMPARE(enabled.value(u"NMSelectAll"_s), false);
    QCOMPARE(enabled.value(u"NMCut"_s), true);
    QCOMPARE(enabled.value(u"NMDelete"_s), true);
    // N13 empties the memo.
    trigger(static_cast<TFormReport &>(form), u"N13"_s);
    QVERIFY(memo->toPlainText().isEmpty());
}

void TestFormReport::escapeCloses()
{
    Session session;
    TFormReport form(session);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Escape pressed inside the text area still closes the window.
    QTest::keyClick(child<QTextEdit>(form, u"MemoReport"_s), Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void TestFormReport::progressCentred()
{
    Session session;
    TFormReport form(session);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *bar = child<QProgressBar>(form, u"ProgressBarPrint"_s);
    // At two sizes the progress bar must sit centred in its parent, rounding down as integer
    // division does.
    for (const QSize size : {QSize(700, 520), QSize(903, 611)}) {
        form.resize(size);
        // QTRY_ waits for the window system to apply the resize.
        QTRY_COMPARE(form.size(), size);
        const QWidget *area = bar->parentWidget();
        QCOMPARE(bar->x(), (area->width() - bar->width()) / 2);
        QCOMPARE(bar->y(), (area->height() - bar->height()) / 2);
    }
}

void TestFormReport::openedFromMainWindow()
{
    const QString dir = m_root.filePath(u"collection"_s);
    Demo::Options options;
    options.lettered = false;
    QString error;
    // Writes a demo collection whose ini turns AutoScroll on, so the bounds timer's state after
    // the report can be checked against that setting.
    QVERIFY2(TestSupport::writeDemoFolder(
                 dir, options, TestSupport::quietStart,
                 [](IniFile &ini) { ini.writeBool(u"Setup"_s, u"AutoScroll"_s, true); }, &error),
             qPrintable(error));
    ModalWatcher watcher;
    QStringList sets;
    bool timerActive = true;
    auto form = std::make_unique<TFormMain>(dir);
    auto *timer = form->findChild<QTimer *>(u"TimerBounds"_s);
    QVERIFY(timer);
    // Read while the report is modal: its checked sets and whether TimerBounds is running.
    watcher.inspect = [&](QWidget *modal) {
        if (auto *report = qobject_cast<TFormReport *>(modal)) {
            sets = checkedSets(*report);
            timerActive = timer->isActive();
        }
    };
    form->show();
    // Waits up to 20 seconds for the main window's start-up to finish.
    QTRY_VERIFY_WITH_TIMEOUT(!form->starting(), 20000);
    // The report window already exists as a child of the main window before the action opens it.
    QVERIFY(form->findChild<TFormReport *>(u"TFormReport"_s));
    form->findChild<QAction *>(u"ActionReport"_s)->trigger();
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Отчет"_s);
    // The timer is stopped while the report is shown and afterwards again matches the AutoScroll
    // setting.
    QVERIFY(!timerActive);
    QCOMPARE(timer->isActive(), form->session().settings().AutoScroll);
    const QList<ReportSetEntry> expected = Report::setEntries(form->session().catalogue());
    // The report opens with at least one set checked, and as many sets checked as the catalogue
    // has enabled entries.
    QVERIFY(!sets.isEmpty());
    QCOMPARE(sets.size(),
             std::count_if(expected.cbegin(), expected.cend(), [](const ReportSetEntry &e) { return e.enabled; }));
}

QTEST_MAIN(TestFormReport)
#include "tst_formreport.moc"
