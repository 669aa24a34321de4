/*
 * Tests the settings dialog `TFormSetup` through its child widgets, found by object name, starting
 * from a `Settings` value. Results are read back through `settings()`, `collections()` and
 * `userSets()`, which reflect the controls without OK being pressed. Pages are numbered from 1 in
 * tree order. Pages 8 and 9 share one panel, with `ListBoxF`, `EditFName` and the F buttons
 * serving both the collection list and the user set list from `setLists`. Helpers in anonymous
 * namespaces map check boxes to `Settings` members, build numbered list entries and grab sample
 * pictures. `EventCatcher` plays the owner that receives the apply event, and `ModalWatcher`
 * answers message boxes and records them.
 */
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "gui/setup/tformsetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The settings dialog, driven by its controls' names.
class TestFormSetup : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void pageTree();
    void pageIcons();
    void checkBoxes_data();
    void checkBoxes();
    void ranges_data();
    void ranges();
    void okTakesValues_data();
    void okTakesValues();
    void cancelDropsValues();
    void colourFieldKeepsOtherColours();
    void applyPostsMessage();
    void addLimit_data();
    void addLimit();
    void deleteLast_data();
    void deleteLast();
    void moveEntry_data();
    void moveEntry();
    void deleteAsksForCards();
    void exclusions_data();
    void exclusions();
    void lookChangeKeepsUserColours();
    void ownNoImage_data();
    void ownNoImage();
    void noImageSamples_data();
    void noImageSamples();
    void ownSample_data();
    void ownSample();
    void dropRow();
    void dragMovesPressedRow();
    void labelledFieldsLineUp_data();
    void labelledFieldsLineUp();
    void updateCheck_data();
    void updateCheck();
    void nothingCrushed();
    void longNamesKeptWhole();
    void enterStartsNothing();
    void clickShowsSelectedName();
    void enterRenames();
    void savedRowPerList();
    void resetButtons_data();
    void resetButtons();
    void proxyAddress_data();
    void proxyAddress();
};

void TestFormSetup::window()
{
    TFormSetup dialog{Settings{}};
    QCOMPARE(dialog.windowTitle(), u"Настройки"_s);
    // The designed size, grown only where the system's font needs more room.
    QVERIFY(dialog.width() >= 464 && dialog.height() >= 337);
    // An equal minimum and maximum size mean the dialog cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    for (const QString &name : {u"BitBtnHelp"_s, u"BitBtnApply"_s, u"BitBtnOk"_s, u"BitBtnCancel"_s})
        QVERIFY2(dialog.findChild<QPushButton *>(name), qPrintable(name));
    QCOMPARE(dialog.findChild<QPushButton *>(u"BitBtnOk"_s)->text(), u"Готово"_s);
    QCOMPARE(dialog.findChild<QPushButton *>(u"BitBtnCancel"_s)->text(), u"Отмена"_s);
    QCOMPARE(dialog.findChild<QPushButton *>(u"BitBtnApply"_s)->text(), u"Применить"_s);

    // F1 asks for the dialog's help topic (here there is none to show).
    dialog.show();
    // The dialog must be the active window, or F1 would not reach it.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Created before the key press so it records the help message box.
    ModalWatcher watcher;
    QTest::keyClick(&dialog, Qt::Key_F1);
    // The button's key clicks it a moment later, as it shows the press.
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().caption, u"Справка"_s);
}

// The nodes in their order, each showing its panel under its title bar.
void TestFormSetup::pageTree()
{
    TFormSetup dialog{Settings{}};
    auto *tree = dialog.findChild<QTreeWidget *>(u"TreeViewSelectPage"_s);
    QVERIFY(tree);
    const QStringList expected
        = {u"Основные"_s, u">Разное"_s,   u"Интерфейс"_s, u"Цвета"_s,      u">Меню"_s,     u"Карты"_s,
           u"Интернет"_s, u"Избранное"_s, u"Мои сеты"_s,  u">Настройка"_s, u"Исключения"_s};
    // "Избранное" and "Мои сеты" both use `PanelFavorite`. The collection list and the user set
    // list share one panel, switched by page.
    const QStringList panels = {u"PanelMain"_s,     u"PanelOther"_s,        u"PanelInt"_s,    u"PanelColors"_s,
                                u"PanelPopup"_s,    u"PanelCards"_s,        u"PanelNew"_s,    u"PanelFavorite"_s,
                                u"PanelFavorite"_s, u"PanelUserSetSetup"_s, u"PanelExclude"_s};
    QStringList seen;
    QList<QTreeWidgetItem *> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // A leading ">" marks a child node. The iterator walks depth-first, so children follow
        // their parent: "Разное" under "Основные", "Меню" under "Цвета", "Настройка" under "Мои
        // сеты".
        seen.append(((*it)->parent() ? u">"_s : QString()) + (*it)->text(0));
        items.append(*it);
        // Every node that has children must be shown expanded.
        QVERIFY((*it)->childCount() == 0 || (*it)->isExpanded());
    }
    QCOMPARE(seen, expected);
    auto *pages = dialog.findChild<QStackedWidget *>();
    QCOMPARE(pages->currentWidget()->objectName(), u"PanelMain"_s);
    for (int i = 0; i < items.size(); ++i) {
        tree->setCurrentItem(items[i]);
        // Pages are one-based: the i-th node in walk order is page i + 1.
        QCOMPARE(dialog.currentPage(), i + 1);
        QCOMPARE(pages->currentWidget()->objectName(), panels[i]);
        QString title = expected[i];
        // The title bar shows the node's text without the child marker.
        title.remove(u'>');
        QCOMPARE(pages->currentWidget()->findChild<QLabel *>(u"TitleBar"_s)->text(), title);
    }
}

// Every node has its own picture.
void TestFormSetup::pageIcons()
{
    TFormSetup dialog{Settings{}};
    auto *tree = dialog.findChild<QTreeWidget *>(u"TreeViewSelectPage"_s);
    QList<QImage> images;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QIcon icon = (*it)->icon(0);
        QVERIFY2(!icon.isNull(), qPrintable((*it)->text(0)));
        // Converted to one pixel format so two pictures compare equal only by their pixels.
        images.append(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(images.last().size(), QSize(16, 16));
    }
    QCOMPARE(images.size(), TFormSetup::PageCount);
    // Each pair is compared once; for 11 nodes that makes 55 comparisons. A failure names both
    // nodes by their one-based numbers.
    for (int i = 0; i < images.size(); ++i) {
        for (int j = i + 1; j < images.size(); ++j)
            QVERIFY2(images[i] != images[j], qPrintable(u"%1 = %2"_s.arg(i + 1).arg(j + 1)));
    }
}

namespace {
// Row i of this table is the `Settings` member for row i of `checkBoxes_data`. The 23 entries must
// keep the same order as the names and captions there, or a box is checked against the wrong
// setting.
bool Settings::*checkField(int i)
{
    static constexpr bool Settings::*fields[] = {
        &Settings::ShowSplash,        &Settings::ShowFavCount,
        &Settings::StatusBarPercent,  &Settings::AddFileNameToHint,
        &Settings::ShowRSS,           &Settings::AutoScroll,
        &Settings::GoDblClick,        &Settings::ScrollByRow,
        &Settings::ShowErrorLog,      &Settings::SaveLog,
        &Settings::ShowLog,           &Settings::SaveRestrict,
        &Settings::FitWidth,          &Settings::ShowButtonHint,
        &Settings::ShowCardHint,      &Settings::ShowLargeIcons,
        &Settings::ShowExpandButtons, &Settings::Bar,
        &Settings::NewVersion,        &Settings::UseProxy,
        &Settings::ConfirmUserAdd,    &Settings::ShowUserCardByGame,
        &Settings::WatchFolder,
    };
    // `i` comes only from the data rows' `field` column, 0 to 22.
    return fields[i];
}
}  // namespace

void TestFormSetup::checkBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("field");  // the row of checkField()
    // Control names in the same order as `checkField` and the captions below.
    const char *names[] = {
        "CheckBoxSplash",
        "CheckBoxShowFavCount",
        "CheckBoxStatusPercent",
        "CheckBoxAddFileNameToHint",
        "CheckBoxRSS",
        "CheckBoxAutoScroll",
        "CheckBoxDblClick",
        "CheckBoxScrollRow",
        "CheckBoxErrorLog",
        "CheckBoxSaveLog",
        "CheckBoxRename",
        "CheckBoxSaveRestrict",
        "CheckBoxH",
        "CheckBoxButtonHints",
        "CheckBoxShowHints",
        "CheckBoxGroupIcons",
        "CheckBoxGroupExpandIcons",
        "CheckBoxShowBar",
        "CheckBoxNewVersion",
        "CheckBoxProxy",
        "CheckBoxConfirmUserAdd",
        "CheckBoxUserCardByGames",
        "CheckBoxWatchFolder",
    };
    const char16_t *captions[] = {
        u"Показывать экран приветствия",
        u"Показывать количество карт в меню Избранного",
        u"Добавлять значение количества карт в процентах",
        u"Добавлять имя файла в подсказку",
        u"Показывать иконку RSS",
        u"Автопрокрутка",
        u"Переход по двойному клику",
        u"Прокрутка мышью по ряду",
        u"Показывать лог при ошибках",
        u"Сохранять лог сканирования карт",
        u"Запросы на переименование карт",
        u"Запрет записи",
        u"подгонять по ширине",
        u"Подсказки к кнопкам",
        u"Подсказки к картам",
        u"Иконки групп",
        u"Иконки развертывания",
        u"Показывать бар",
        u"Проверка новой версии при старте",
        u"Использовать прокси сервер",
        u"Подтверждать добавление карт",
        u"Показывать карты при просмотре по играм",
        u"Следить за папкой коллекции",
    };
    // Names, captions and fields are paired by index, so the three arrays must stay the same
    // length.
    for (int i = 0; i < int(std::size(names)); ++i)
        QTest::newRow(names[i]) << QString::fromLatin1(names[i]) << QString::fromUtf16(captions[i]) << i;
}

// Each check box shows its setting and gives back what the user made of it.
void TestFormSetup::checkBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, field);
    bool Settings::*member = checkField(field);
    // Both starting values are tried, so a box that ignores its setting or inverts it fails on one
    // of them.
    for (bool value : {false, true}) {
        Settings s;
        s.*member = value;
        TFormSetup dialog(s);
        auto *box = dialog.findChild<QCheckBox *>(name);
        QVERIFY(box);
        QCOMPARE(box->text(), caption);
        QCOMPARE(box->isChecked(), value);
        // A click changes `settings()` at once, with no OK: the dialog reads its controls when
        // asked.
        box->click();
        QCOMPARE(dialog.settings().*member, !value);
    }
}

void TestFormSetup::ranges_data()
{
    QTest::addColumn<QString>("name");
    // `key` is the setting's name in `settingKeys()`, the table that gives the clamping range.
    QTest::addColumn<QString>("key");
    QTest::newRow("SpinEditH") << u"SpinEditH"_s << u"HSpacing"_s;
    QTest::newRow("SpinEditV") << u"SpinEditV"_s << u"VSpacing"_s;
    QTest::newRow("ComboBoxStyleToolbar") << u"ComboBoxStyleToolbar"_s << u"StyleToolBar"_s;
    QTest::newRow("ComboBoxStyleLeftPanel") << u"ComboBoxStyleLeftPanel"_s << u"Style"_s;
}

// A number field allows what reading Pictora.ini clamps to, a list has one item per value.
void TestFormSetup::ranges()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    const SettingKey *found = nullptr;
    // A linear search; if a key occurred twice, the last one would be used.
    for (const SettingKey &k : settingKeys()) {
        if (QString::fromUtf16(k.key) == key)
            found = &k;
    }
    QVERIFY(found);
    TFormSetup dialog{Settings{}};
    if (auto *spin = dialog.findChild<QSpinBox *>(name)) {
        QCOMPARE(spin->minimum(), found->min);
        QCOMPARE(spin->maximum(), found->max);
    } else {
        auto *combo = dialog.findChild<QComboBox *>(name);
        QVERIFY(combo);
        // A list must have one item per value from 0 to max. A max of 6 means 7 items, as the
        // style index 6 in `okTakesValues` needs.
        QCOMPARE(found->min, 0);
        QCOMPARE(combo->count(), found->max + 1);
    }
}

void TestFormSetup::okTakesValues_data()
{
    QTest::addColumn<int>("hSpacing");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("noImageKind");
    QTest::newRow("low") << 2 << 0 << 0;
    QTest::newRow("high") << 32 << 6 << 3;
}

void TestFormSetup::okTakesValues()
{
    QFETCH(int, hSpacing);
    QFETCH(int, style);
    QFETCH(int, noImageKind);
    Settings s;
    // The start values differ from both data rows (8 against 2 and 32, 1 against 0 and 6, 1
    // against 0 and 3), so an unchanged field cannot pass.
    s.HSpacing = 8;
    s.Style = 1;
    s.NoImageKind = 1;
    s.Color1 = 0x123456;  // no palette colour: an extra entry of its field
    TFormSetup dialog(s);
    dialog.findChild<QSpinBox *>(u"SpinEditH"_s)->setValue(hSpacing);
    dialog.findChild<QComboBox *>(u"ComboBoxStyleLeftPanel"_s)->setCurrentIndex(style);
    // Index in this array equals the `NoImageKind` value the radio button stands for.
    const QString radios[] = {u"RBNoCardOriginal"_s, u"RBNoCardSimple"_s, u"RBNoCardTransparent"_s, u"RBNoCardOwn"_s};
    // The starting `NoImageKind` of 1 must already check the second radio button.
    QVERIFY(dialog.findChild<QAbstractButton *>(radios[1])->isChecked());
    dialog.findChild<QAbstractButton *>(radios[noImageKind])->click();
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"BitBtnOk"_s), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Settings out = dialog.settings();
    QCOMPARE(out.HSpacing, hSpacing);
    QCOMPARE(out.Style, style);
    QCOMPARE(out.NoImageKind, noImageKind);
    // The colour outside the palette survives OK unchanged.
    QCOMPARE(out.Color1, 0x123456);
}

void TestFormSetup::cancelDropsValues()
{
    // Both ways out are tried on a fresh dialog: the Cancel button, and Escape sent to a check
    // box, which the dialog still treats as cancelling.
    for (bool escape : {false, true}) {
        TFormSetup dialog{Settings{}};
        dialog.show();
        // A change is made first, so there is something for cancelling to drop.
        dialog.findChild<QCheckBox *>(u"CheckBoxSplash"_s)->click();
        if (escape)
            QTest::keyClick(dialog.findChild<QCheckBox *>(u"CheckBoxSplash"_s), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.findChild<QPushButton *>(u"BitBtnCancel"_s), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }
}

// The palette in its order; the menu reset puts its colours in as defaults.
void TestFormSetup::colourFieldKeepsOtherColours()
{
    Settings s;
    s.GradientStart = 0x0000FF;  // red
    TFormSetup dialog(s);
    auto *bar1 = dialog.findChild<ColorField *>(u"ColorBar1"_s);
    QVERIFY(bar1);
    // Red is palette entry 9 in this field.
    QCOMPARE(bar1->currentIndex(), 9);
    // Palette values pack three bytes with the first in the lowest; entry 16 holds 192, 220, 192.
    QCOMPARE(bar1->itemData(16).toInt(), 192 | 220 << 8 | 192 << 16);
    // The menu reset changes `ColorBar1` while leaving `ColorBar2` at 0, and the new colour
    // reaches `settings()` at once.
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"cxButton4"_s), Qt::LeftButton);
    QCOMPARE(bar1->color(), 14204335);
    QCOMPARE(bar1->currentText(), u"D"_s);
    QCOMPARE(dialog.findChild<ColorField *>(u"ColorBar2"_s)->color(), 0);
    QCOMPARE(dialog.settings().GradientStart, 14204335);
}

// Stands in for the dialog's owner. It records the `editKind` of each apply event it gets and
// ignores every other custom event.
class EventCatcher : public QWidget
{
public:
    QList<int> kinds;

protected:
    void customEvent(QEvent *event) override
    {
        // The cast is sound only because events of this type are always `ApplySettingsEvent`.
        if (event->type() == QEvent::Type(MsgApplySettings))
            kinds.append(static_cast<ApplySettingsEvent *>(event)->editKind);
    }
};

// "Применить" posts message 2233 to the owner with the list kind shown, and leaves the dialog open.
void TestFormSetup::applyPostsMessage()
{
    EventCatcher owner;
    // The owner is passed as the parent, which is where the apply event is posted.
    TFormSetup dialog(Settings{}, &owner);
    dialog.show();
    // Page 9, the user sets, sets the list kind to 1; after Apply it is back to 0.
    dialog.showPage(9);
    QCOMPARE(dialog.editKind(), 1);
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"BitBtnApply"_s), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.editKind(), 0);
    // Posted events are delivered only now. The recorded kind 1 shows the event carries the kind
    // from before Apply reset it.
    QCoreApplication::sendPostedEvents(&owner, MsgApplySettings);
    QCOMPARE(owner.kinds, QList<int>{1});
}

namespace {
// Entries named "0", "1", … in order, each listing `cards` copies of one card name; the default is
// none.
QList<ListEntry> entries(int count, int cards = 0)
{
    QList<ListEntry> list;
    for (int i = 0; i < count; ++i)
        list.append({QString::number(i), QStringList(cards, u"C.JPG"_s)});
    return list;
}

// The entries' names in order, for comparing list contents at once.
QStringList names(const QList<ListEntry> &list)
{
    QStringList out;
    for (const ListEntry &e : list)
        out.append(e.name);
    return out;
}

QPushButton *button(const TFormSetup &dialog, const QString &name)
{
    return dialog.findChild<QPushButton *>(name);
}
}  // namespace

void TestFormSetup::addLimit_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("collections") << 8;
    QTest::newRow("my sets") << 9;
}

// 128 entries disable add; deleting one enables it again.
void TestFormSetup::addLimit()
{
    QFETCH(int, page);
    TFormSetup dialog{Settings{}};
    // Both lists are filled to 128, so either page starts at the limit.
    dialog.setLists(entries(128), entries(128), u"Мои сеты"_s);
    dialog.showPage(page);
    QVERIFY(!button(dialog, u"ButtonFAdd"_s)->isEnabled());
    // 128 entries disable Add, one fewer enables it, and adding again disables it. The new entry's
    // default name, which differs per page, shows in `EditFName`.
    button(dialog, u"ButtonFDelete"_s)->click();
    QVERIFY(button(dialog, u"ButtonFAdd"_s)->isEnabled());
    button(dialog, u"ButtonFAdd"_s)->click();
    QVERIFY(!button(dialog, u"ButtonFAdd"_s)->isEnabled());
    QCOMPARE(dialog.findChild<QLineEdit *>(u"EditFName"_s)->text(), page == 8 ? u"Новая коллекция"_s : u"Новый сет"_s);
}

void TestFormSetup::deleteLast_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("deletable");
    QTest::newRow("the last collection stays") << 8 << false;
    QTest::newRow("the last user set goes") << 9 << true;
}

void TestFormSetup::deleteLast()
{
    QFETCH(int, page);
    QFETCH(bool, deletable);
    TFormSetup dialog{Settings{}};
    // One entry in each list. The collection list keeps its last entry, while the user set list
    // may become empty.
    dialog.setLists(entries(1), entries(1), QString());
    dialog.showPage(page);
    QCOMPARE(button(dialog, u"ButtonFDelete"_s)->isEnabled(), deletable);
    button(dialog, u"ButtonFDelete"_s)->click();
    if (deletable) {
        QCOMPARE(dialog.findChild<QListWidget *>(u"ListBoxF"_s)->count(), 0);
        QVERIFY(dialog.findChild<QLineEdit *>(u"EditFName"_s)->text().isEmpty());
        QVERIFY(!button(dialog, u"ButtonFRename"_s)->isEnabled());
        // The user sets are read after moving to page 8; with none left, the list is empty.
        dialog.showPage(8);
        QVERIFY(dialog.userSets().isEmpty());
    }
}

void TestFormSetup::moveEntry_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    // Moving row 0 onto row 3 shifts the rest up: 1, 2, 3, 0.
    QTest::newRow("0 onto 3") << 0 << 3 << QStringList{u"1"_s, u"2"_s, u"3"_s, u"0"_s};
    QTest::newRow("3 onto 0") << 3 << 0 << QStringList{u"3"_s, u"0"_s, u"1"_s, u"2"_s};
    // Up on row 2 and down on row 1 both swap the middle pair, giving 0, 2, 1, 3.
    QTest::newRow("up") << 2 << -1 << QStringList{u"0"_s, u"2"_s, u"1"_s, u"3"_s};
    QTest::newRow("down") << 1 << -2 << QStringList{u"0"_s, u"2"_s, u"1"_s, u"3"_s};
}

// to -1 presses up on row from, -2 down.
void TestFormSetup::moveEntry()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    TFormSetup dialog{Settings{}};
    dialog.setLists(entries(4), {}, QString());
    dialog.showPage(8);
    auto *list = dialog.findChild<QListWidget *>(u"ListBoxF"_s);
    list->setCurrentRow(from);
    if (to == -1)
        button(dialog, u"ButtonFUp"_s)->click();
    else if (to == -2)
        button(dialog, u"ButtonFDown"_s)->click();
    else
        dialog.MoveEntry(from, to);
    QCOMPARE(names(dialog.collections()), order);
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    QCOMPARE(rows, order);
    // The selection follows the moved entry, whose name is its original row number.
    QCOMPARE(list->currentItem()->text(), QString::number(from));
    list->setCurrentRow(3);
    // On the last row Down is disabled.
    QVERIFY(!button(dialog, u"ButtonFDown"_s)->isEnabled());
}

// A collection with cards is deleted only after the question.
void TestFormSetup::deleteAsksForCards()
{
    TFormSetup dialog{Settings{}};
    // Two collections with three cards each, so deleting either one asks first.
    dialog.setLists(entries(2, 3), {}, QString());
    dialog.showPage(8);
    {
        // Answering No leaves both collections. The question names the first row, "0", and its
        // count of 3.
        ModalWatcher watcher(QMessageBox::No);
        button(dialog, u"ButtonFDelete"_s)->click();
        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen.first().caption, u"Внимание"_s);
        QCOMPARE(watcher.seen.first().text, u"Коллекция \"0\" содержит карты (3)\nДействительно удалить?"_s);
        QCOMPARE(dialog.collections().size(), 2);
    }
    ModalWatcher watcher(QMessageBox::Yes);
    // Answered Yes, the same delete removes "0" and leaves "1".
    button(dialog, u"ButtonFDelete"_s)->click();
    QCOMPARE(names(dialog.collections()), QStringList{u"1"_s});
}

void TestFormSetup::exclusions_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("addable");
    QTest::addColumn<QStringList>("rows");
    // 80 characters, longer than any typing limit, to show the path is kept whole.
    const QString deep = QString(80, u'a');
    QTest::newRow("below") << u"/cards/Sub/Deep"_s << u"Sub/Deep"_s << true << QStringList{u"OLD"_s, u"Sub/Deep"_s};
    // "/CARDS/old" becomes "old", which matches the listed "OLD" when case is ignored, so Add
    // stays disabled.
    QTest::newRow("listed in another case") << u"/CARDS/old"_s << u"old"_s << false << QStringList{u"OLD"_s};
    // A folder outside the collection folder, or that folder itself, gives an empty field, and
    // nothing can be added.
    QTest::newRow("outside") << u"/other/Sub"_s << QString() << false << QStringList{u"OLD"_s};
    QTest::newRow("the root itself") << u"/cards"_s << QString() << false << QStringList{u"OLD"_s};
    // Whole, however long, and sorted without regard to case.
    QTest::newRow("long name") << u"/cards/"_s + deep << deep << true << QStringList{deep, u"OLD"_s};
}

// A folder below the collection folder becomes its relative path; the same folder in another
// case cannot be added twice.
void TestFormSetup::exclusions()
{
    QFETCH(QString, chosen);
    QFETCH(QString, field);
    QFETCH(bool, addable);
    QFETCH(QStringList, rows);
    Settings s;
    s.ScanDir = u"/cards/"_s;
    s.ExcludeFolders = {u"OLD"_s};
    TFormSetup dialog(s);
    // Maps the chosen absolute folder to a path relative to `ScanDir` "/cards/", ignoring case.
    const QString part = dialog.excludedPart(chosen);
    QCOMPARE(part, field);
    auto *edit = dialog.findChild<QLineEdit *>(u"EditExFolder"_s);
    edit->setText(part);
    QCOMPARE(button(dialog, u"ButtonExAdd"_s)->isEnabled(), addable);
    // Delete is enabled because "OLD" is already listed.
    QVERIFY(button(dialog, u"ButtonExDelete"_s)->isEnabled());
    // Clicked even where Add is disabled; a disabled button ignores `click()`, so the list stays
    // as it was.
    button(dialog, u"ButtonExAdd"_s)->click();
    QCOMPARE(dialog.settings().ExcludeFolders, rows);
}

// Choosing "Flat [SideBar]" after "Standart [Explorer]" moves only the fields left at the defaults.
void TestFormSetup::lookChangeKeepsUserColours()
{
    // Each look has eight colours. From `resetButtons_data`: 0 and 1 are the panel, 2 and 3 the
    // header, 4 and 5 the body, 6 the header font and 7 the body font.
    const std::array<int, 8> standard = panelLookDefaults(0);
    const std::array<int, 8> flat = panelLookDefaults(4);
    Settings s;
    s.Style = 0;
    // Every colour is at the standard default except `Color2`, so the change must tell the two
    // apart field by field.
    s.Color1 = standard[0];
    s.Color2 = 0x123456;  // the user's own
    s.GroupHeader1 = standard[2];
    s.GroupHeader2 = standard[3];
    s.GroupBody1 = standard[4];
    s.GroupBody2 = standard[5];
    s.GroupHeaderFontColor = standard[6];
    s.GroupBackgroundFontColor = standard[7];
    TFormSetup dialog(s);
    dialog.findChild<QComboBox *>(u"ComboBoxStyleLeftPanel"_s)->setCurrentIndex(4);
    const Settings out = dialog.settings();
    QCOMPARE(out.Color1, flat[0]);
    QCOMPARE(out.Color2, 0x123456);
    QCOMPARE(out.GroupHeader1, flat[2]);
    QCOMPARE(out.GroupBody2, flat[5]);
    QCOMPARE(out.GroupHeaderFontColor, flat[6]);
    QCOMPARE(out.GroupBackgroundFontColor, flat[7]);
    // Overwritten, then reset: the panel reset puts the Flat default back regardless of what the
    // user set.
    dialog.findChild<ColorField *>(u"ColorLeft2"_s)->setColor(0x654321);
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"ButtonColorReset1"_s), Qt::LeftButton);
    QCOMPARE(dialog.settings().Color2, flat[1]);
}

void TestFormSetup::ownNoImage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("stored");
    // A pack below the program folder is stored by its relative path, with backslash separators.
    QTest::newRow("inside") << u"/prog/Packs/my.zip"_s << u"Packs\\my.zip"_s;
    // "/PROG/" matches the program folder "/prog/" when case is ignored.
    QTest::newRow("other case") << u"/PROG/a.zip"_s << u"a.zip"_s;
    QTest::newRow("outside") << u"/elsewhere/a.zip"_s << QString();
}

// A placeholder pack is kept by its path below the program folder; one outside it empties the field.
void TestFormSetup::ownNoImage()
{
    QFETCH(QString, file);
    QFETCH(QString, stored);
    TFormSetup dialog{Settings{}};
    // Ends with a slash, as the stored paths are taken relative to it.
    dialog.setProgramDir(u"/prog/"_s);
    QCOMPARE(dialog.ownNoImagePart(file), stored);
    QVERIFY(dialog.findChild<QPushButton *>(u"ButtonSelectOwnNoImage"_s));
}

namespace {
// Returns a null image when the label does not exist. Conversion gives every sample one pixel
// format, so equal pictures compare equal.
QImage sampleImage(const TFormSetup &dialog, const QString &name)
{
    auto *label = dialog.findChild<QLabel *>(name);
    return label ? label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// The index in this list equals `NoImageKind`.
const QStringList SampleNames
    = {u"ImageNoCardOriginal"_s, u"ImageNoCardSimple"_s, u"ImageNoCardTransparent"_s, u"ImageNoCardOwn"_s};
}  // namespace

void TestFormSetup::noImageSamples_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<bool>("opaqueMiddle");  // the picture covers the sample's middle
    QTest::newRow("original") << 0 << u"RBNoCardOriginal"_s << true;
    QTest::newRow("simple") << 1 << u"RBNoCardSimple"_s << true;
    QTest::newRow("transparent") << 2 << u"RBNoCardTransparent"_s << false;
    QTest::newRow("own, no pack") << 3 << u"RBNoCardOwn"_s << false;
}

// Each style's radio button stands over a small picture of a missing common card in that style;
// a click on the picture chooses the style.
void TestFormSetup::noImageSamples()
{
    QFETCH(int, style);
    QFETCH(QString, radio);
    QFETCH(bool, opaqueMiddle);
    Settings start;
    // The dialog starts on another style, so clicking the picture must change the choice: style 0
    // starts at 3, the rest at 0.
    start.NoImageKind = style == 0 ? 3 : 0;
    TFormSetup dialog{start};
    dialog.show();
    // Page 6 is "Карты", the page of `PanelCards`.
    dialog.showPage(6);
    auto *label = dialog.findChild<QLabel *>(SampleNames[style]);
    auto *choice = dialog.findChild<QRadioButton *>(radio);
    QVERIFY(label && choice);
    const QImage image = sampleImage(dialog, SampleNames[style]);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() <= 60 && image.height() <= 80);
    // Only the opaque styles cover the middle pixel fully; the transparent style and an own style
    // without a pack leave it see-through.
    QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)) == 255, opaqueMiddle);
    for (int other = 0; other < SampleNames.size(); ++other) {
        if (other != style)
            QVERIFY2(image != sampleImage(dialog, SampleNames[other]), qPrintable(SampleNames[other]));
    }
    // Under its radio button, wholly on the page and clear of the other radio buttons.
    QWidget *page = dialog.findChild<QWidget *>(u"PanelCards"_s);
    // Both rectangles are mapped to page coordinates, so their positions compare regardless of
    // nesting.
    const QRect picture(label->mapTo(page, QPoint()), label->size());
    const QRect caption(choice->mapTo(page, QPoint()), choice->size());
    QVERIFY(page->rect().contains(picture));
    QVERIFY(caption.bottom() < picture.top());
    // Centred under the radio button within 2 px.
    QVERIFY(qAbs(caption.center().x() - picture.center().x()) <= 2);
    // The radio button is at least as wide as its text needs.
    QVERIFY(choice->width() >= choice->sizeHint().width());
    for (auto *other : page->findChildren<QRadioButton *>()) {
        if (other != choice)
            QVERIFY2(!QRect(other->mapTo(page, QPoint()), other->size()).intersects(caption),
                     qPrintable(other->objectName()));
    }

    QVERIFY(!choice->isChecked());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(choice->isChecked());
    QCOMPARE(dialog.settings().NoImageKind, style);
    // A right click leaves the choice as it is.
    QTest::mouseClick(label, Qt::RightButton);
    QCOMPARE(dialog.settings().NoImageKind, style);
}

void TestFormSetup::ownSample_data()
{
    QTest::addColumn<bool>("storedFirst");  // the settings name the pack before the program folder is known
    QTest::newRow("chosen in the dialog") << false;
    QTest::newRow("from the settings") << true;
}

// The own style's sample shows the common card of the pack in EditOwnNoImage, and an empty frame
// once the field is cleared.
void TestFormSetup::ownSample()
{
    QFETCH(bool, storedFirst);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"Packs"_s));
    // A red picture saved as JPEG into the pack's "Common.jpg", so its middle can be told from an
    // empty frame.
    QImage red(126, 168, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(red.save(&buffer, "JPG"));
    QVERIFY(TestSupport::writeZip(dir.filePath(u"Packs/my.zip"_s), {{u"Common.jpg"_s, jpeg}}));

    Settings start;
    if (storedFirst)
        start.NoImage = u"Packs\\my.zip"_s;
    TFormSetup dialog{start};
    // Taken before the program folder is known. It captures the empty frame the own style shows
    // while no pack can be found.
    const QImage empty = sampleImage(dialog, u"ImageNoCardOwn"_s);
    // The trailing slash is needed because pack paths are taken relative to the folder.
    dialog.setProgramDir(dir.path() + u'/');
    auto *edit = dialog.findChild<QLineEdit *>(u"EditOwnNoImage"_s);
    if (!storedFirst) {
        QCOMPARE(sampleImage(dialog, u"ImageNoCardOwn"_s), empty);
        // The field gets the relative form "Packs\my.zip", the same text the stored setting holds.
        edit->setText(dialog.ownNoImagePart(dir.filePath(u"Packs/my.zip"_s)));
    }
    QCOMPARE(edit->text(), u"Packs\\my.zip"_s);
    const QImage shown = sampleImage(dialog, u"ImageNoCardOwn"_s);
    QVERIFY(shown != empty);
    const QRgb middle = shown.pixel(shown.width() / 2, shown.height() / 2);
    // JPEG is lossy, so the middle is checked against thresholds instead of pure red.
    QVERIFY(qRed(middle) > 200 && qGreen(middle) < 60 && qBlue(middle) < 60);

    // `cxButton3` empties the pack field, which turns the sample back to the empty frame.
    QTest::mouseClick(button(dialog, u"cxButton3"_s), Qt::LeftButton);
    QVERIFY(edit->text().isEmpty());
    const QImage cleared = sampleImage(dialog, u"ImageNoCardOwn"_s);
    QCOMPARE(cleared, empty);
    QCOMPARE(qAlpha(cleared.pixel(cleared.width() / 2, cleared.height() / 2)), 0);
    // Counts the visible pixels on the top row; any at all show a frame is drawn around the
    // transparent middle.
    int frame = 0;
    for (int x = 0; x < cleared.width(); ++x)
        frame += qAlpha(cleared.pixel(x, 0)) > 0;
    QVERIFY(frame > 0);
}

// A drop lands on the row under the mouse, held within the list.
void TestFormSetup::dropRow()
{
    TFormSetup dialog{Settings{}};
    dialog.setLists(entries(4), {}, QString());
    dialog.show();
    dialog.showPage(8);
    auto *list = dialog.findChild<QListWidget *>(u"ListBoxF"_s);
    // All rows are this height, so row k starts at k times it.
    const int height = list->sizeHintForRow(0);
    QCOMPARE(dialog.dropRow(0), 0);
    // Just past three rows lands on row 3. A point far below clamps to the last of the 4 rows, and
    // a negative one to row 0.
    QCOMPARE(dialog.dropRow(height * 3 + 1), 3);
    QCOMPARE(dialog.dropRow(height * 40), 3);
    QCOMPARE(dialog.dropRow(-5), 0);
}

// The row dragged is the one pressed: the selection does not follow the pointer over the
// neighbouring rows before the drag starts.
void TestFormSetup::dragMovesPressedRow()
{
    TFormSetup dialog{Settings{}};
    dialog.setLists(entries(4), {}, QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.showPage(8);
    auto *list = dialog.findChild<QListWidget *>(u"ListBoxF"_s);
    QWidget *viewport = list->viewport();
    const QRect first = list->visualItemRect(list->item(0));
    // Pressed just above the first row's bottom, so a small move crosses into the second row.
    const QPoint press(first.center().x(), first.bottom() - 1);
    QTest::mousePress(viewport, Qt::LeftButton, {}, press);
    QCOMPARE(list->currentRow(), 0);
    // Into the second row, still short of the drag distance.
    const QPoint below = press + QPoint(0, qMin(QApplication::startDragDistance() - 1, first.height() / 2 + 1));
    QVERIFY(list->indexAt(below).row() == 1);
    // Sent directly, with the left button held and no button changing, as a hover-drag would be.
    QMouseEvent move(QEvent::MouseMove, below, viewport->mapToGlobal(below), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &move);
    QCOMPARE(list->currentRow(), 0);
    // The name field still shows the pressed row's name, so the selection did not move.
    QCOMPARE(dialog.findChild<QLineEdit *>(u"EditFName"_s)->text(), dialog.collections().at(0).name);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, below);
}

void TestFormSetup::labelledFieldsLineUp_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("spacing") << 3 << QStringList{u"SpinEditH"_s, u"SpinEditV"_s};
    QTest::newRow("styles") << 3 << QStringList{u"ComboBoxStyleToolbar"_s, u"ComboBoxStyleLeftPanel"_s};
    QTest::newRow("proxy") << 7 << QStringList{u"EditProxy"_s};
}

// The fields of one group start at one line, clear of their labels.
void TestFormSetup::labelledFieldsLineUp()
{
    QFETCH(int, page);
    QFETCH(QStringList, fields);
    TFormSetup dialog{Settings{}};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.showPage(page);
    QList<int> starts;
    for (const QString &name : std::as_const(fields)) {
        auto *field = dialog.findChild<QWidget *>(name);
        QVERIFY2(field && field->isVisible(), qPrintable(name));
        const QPoint at = field->mapTo(&dialog, QPoint(0, 0));
        starts.append(at.x());
        // The nearest label on the field's left, on the same row.
        int gap = 1000;
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            const QRect r(label->mapTo(&dialog, QPoint(0, 0)), label->size());
            // A visible label ending left of the field and overlapping its rows. The gap counts
            // the clear pixels between them.
            if (label->isVisible() && r.right() < at.x() && r.bottom() >= at.y() && r.top() <= at.y() + field->height())
                gap = qMin(gap, at.x() - r.right() - 1);
        }
        QVERIFY2(gap >= 6 && gap < 1000, qPrintable(u"%1: %2 px"_s.arg(name).arg(gap)));
    }
    // Every field of the group starts at the same x as the first.
    for (int x : std::as_const(starts))
        QCOMPARE(x, starts.first());
}

void TestFormSetup::updateCheck_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("nothing new") << false << int(QMessageBox::Yes) << false;
    QTest::newRow("installed, stay") << true << int(QMessageBox::No) << false;
    QTest::newRow("installed, close") << true << int(QMessageBox::Yes) << true;
}

// After a database download the dialog asks whether to close the program.
void TestFormSetup::updateCheck()
{
    QFETCH(bool, installed);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    TFormSetup dialog{Settings{}};
    dialog.show();
    int checks = 0;
    // Counts the calls and reports whether a new database was installed, in place of a real
    // download.
    dialog.setUpdateCheck([&] {
        ++checks;
        return installed;
    });
    ModalWatcher watcher{QMessageBox::StandardButton(answer)};
    // `cxButton2` runs the check once. Only an installed database leads to the question.
    button(dialog, u"cxButton2"_s)->click();
    QCOMPARE(checks, 1);
    QCOMPARE(watcher.seen.size(), installed ? 1 : 0);
    if (installed) {
        QCOMPARE(watcher.seen.first().caption, u"Обновление"_s);
        QCOMPARE(
            watcher.seen.first().text,
            u"Загрузка Pictora.zip завершена.\nНовая база данных будет доступна\nтолько после перезапуска.\nЗакрыть программу сейчас?"_s);
    }
    QCOMPARE(dialog.closeRequested(), closes);
    // While the dialog stays open, its result stays 0; closing on Yes accepts it.
    QCOMPARE(dialog.result(), closes ? int(QDialog::Accepted) : 0);
}

// On every page, every control gets at least the room it needs to show its text whole.
void TestFormSetup::nothingCrushed()
{
    TFormSetup dialog{Settings{}};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (int page = 1; page <= TFormSetup::PageCount; ++page) {
        dialog.showPage(page);
        // Lets the new page's layout settle before sizes are read.
        QCoreApplication::processEvents();
        for (QWidget *widget : dialog.findChildren<QWidget *>()) {
            // Hidden widgets, scroll area internals, scroll bars and Qt's own helper widgets are
            // left out; their sizes are not the dialog's layout.
            if (!widget->isVisible() || qobject_cast<QAbstractScrollArea *>(widget->parentWidget())
                || widget->inherits("QScrollBar") || widget->objectName().startsWith(u"qt_"_s))
                continue;
            // Widths set on purpose (the sign buttons, the tree) are what they are.
            const bool fixedWidth = widget->minimumWidth() == widget->maximumWidth();
            const QSize needed = widget->minimumSizeHint();
            // Height is always checked; width is checked unless fixed.
            QVERIFY2((fixedWidth || widget->width() >= needed.width()) && widget->height() >= needed.height(),
                     qPrintable(u"page %1: %2 %3 is %4×%5, needs %6×%7"_s.arg(page)
                                    .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                                    .arg(widget->width())
                                    .arg(widget->height())
                                    .arg(needed.width())
                                    .arg(needed.height())));
        }
    }
}

// Names and paths longer than the typing limit, written by another program or by hand, pass
// through the dialog whole; typing stops at 64 characters.
void TestFormSetup::longNamesKeptWhole()
{
    // 80 characters, past the 64-character typing limit.
    const QString longName = QString(80, u'К');
    Settings s;
    s.NoImage = u"Packs\\"_s + longName + u".zip"_s;
    TFormSetup dialog(s);
    QList<ListEntry> sets = entries(2);
    sets[0].name = longName;
    dialog.setLists(entries(1), sets, longName);
    dialog.showPage(9);
    // Renaming with the field unchanged must keep all 80 characters, both in the set and in the
    // caption.
    button(dialog, u"ButtonFRename"_s)->click();
    QCOMPARE(dialog.userSets().first().name, longName);
    QCOMPARE(dialog.userCaption(), longName);
    QCOMPARE(dialog.settings().NoImage, s.NoImage);

    auto *name = dialog.findChild<QLineEdit *>(u"EditFName"_s);
    // Moves to the other entry, so the typing below is fresh input, not the long name.
    dialog.findChild<QListWidget *>(u"ListBoxF"_s)->setCurrentRow(1);
    name->clear();
    QTest::keyClicks(name, QString(70, u'x'));
    // Typing 70 characters keeps only the first 64.
    QCOMPARE(name->text(), QString(64, u'x'));
}

// With no default button, Enter in the tree or the path field neither checks for updates nor
// closes the dialog.
void TestFormSetup::enterStartsNothing()
{
    TFormSetup dialog{Settings{}};
    int checks = 0;
    dialog.setUpdateCheck([&] {
        ++checks;
        return false;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Both Return and Enter are sent to each widget. Neither may reach the update check or close
    // the dialog.
    for (const QString &name : {u"TreeViewSelectPage"_s, u"EditPath"_s}) {
        auto *widget = dialog.findChild<QWidget *>(name);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClick(widget, Qt::Key_Enter);
    }
    QCOMPARE(checks, 0);
    QVERIFY(dialog.isVisible());
}

namespace {
// The dialog on screen at the collections page, row 1 of count selected.
std::pair<QListWidget *, QLineEdit *> showCollectionsPage(TFormSetup &dialog, int count)
{
    dialog.setLists(entries(count), {}, QString());
    dialog.show();
    // `qFatal` is used because `QVERIFY` returns from the function it is in, which a function
    // returning a pair cannot do.
    if (!QTest::qWaitForWindowExposed(&dialog))
        qFatal("the settings dialog was not shown");
    dialog.showPage(8);
    auto *list = dialog.findChild<QListWidget *>(u"ListBoxF"_s);
    // Row 1 is selected, so a click elsewhere would change the selection.
    list->setCurrentRow(1);
    return {list, dialog.findChild<QLineEdit *>(u"EditFName"_s)};
}
}  // namespace

// A click on the selected row shows its name again in place of what was typed.
void TestFormSetup::clickShowsSelectedName()
{
    TFormSetup dialog{Settings{}};
    const auto [list, name] = showCollectionsPage(dialog, 3);
    name->setText(u"набрано"_s);
    // A click on the already selected row 1 replaces the typed text with its name, "1".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(name->text(), u"1"_s);
}

// Enter in EditFName renames the selected entry and gives the focus back to the list.
void TestFormSetup::enterRenames()
{
    TFormSetup dialog{Settings{}};
    const auto [list, name] = showCollectionsPage(dialog, 2);
    name->setFocus();
    // Selecting all first makes the typed text replace the name "1".
    name->selectAll();
    QTest::keyClicks(name, u"Trade"_s);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(names(dialog.collections()), (QStringList{u"0"_s, u"Trade"_s}));
    // The focus moves back after the key event, so it is polled.
    QTRY_VERIFY(list->hasFocus());
    QVERIFY(dialog.isVisible());
}

// Each list page comes back with the row it had when the other one was shown.
void TestFormSetup::savedRowPerList()
{
    TFormSetup dialog{Settings{}};
    dialog.setLists(entries(4), entries(3), QString());
    auto *list = dialog.findChild<QListWidget *>(u"ListBoxF"_s);
    dialog.showPage(8);
    list->setCurrentRow(2);
    dialog.showPage(9);
    // Both pages share one list widget. Page 9 starts on row 0, while page 8 gets back its row 2
    // and its name.
    QCOMPARE(list->currentRow(), 0);
    list->setCurrentRow(1);
    dialog.showPage(8);
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(dialog.findChild<QLineEdit *>(u"EditFName"_s)->text(), u"2"_s);
    dialog.showPage(9);
    QCOMPARE(list->currentRow(), 1);
}

void TestFormSetup::resetButtons_data()
{
    QTest::addColumn<QString>("reset");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<int>>("defaults");  // indexes into the look's eight colours
    QTest::newRow("panel") << u"ButtonColorReset1"_s << QStringList{u"ColorLeft1"_s, u"ColorLeft2"_s}
                           << QList<int>{0, 1};
    QTest::newRow("header") << u"ButtonColorReset2"_s
                            << QStringList{u"ColorHeader1"_s, u"ColorHeader2"_s, u"ColorHeaderFont"_s}
                            << QList<int>{2, 3, 6};
    QTest::newRow("body") << u"ButtonColorReset3"_s << QStringList{u"ColorBody1"_s, u"ColorBody2"_s, u"ColorBodyFont"_s}
                          << QList<int>{4, 5, 7};
}

// Each reset button puts back its own fields, and only those, in the chosen look's colours.
void TestFormSetup::resetButtons()
{
    QFETCH(QString, reset);
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, defaults);
    Settings s;
    // Style 5 picks the look whose defaults are compared below.
    s.Style = 5;
    TFormSetup dialog(s);
    const QList<ColorField *> all = dialog.findChildren<ColorField *>();
    QCOMPARE(all.size(), 11);  // the colour fields only, not the other drop-downs
    for (ColorField *field : all)
        field->setColor(0x010203);
    button(dialog, reset)->click();
    const std::array<int, 8> office = panelLookDefaults(5);
    for (ColorField *field : all) {
        const int at = fields.indexOf(field->objectName());
        // Fields named in the row get the look's default at the given index; every other field
        // keeps the marker.
        QCOMPARE(field->color(), at >= 0 ? office[defaults[at]] : 0x010203);
    }
}

// A proxy that is switched on must be an address the downloads can use: "Готово" and
// "Применить" refuse anything else with the reason, on the page of the field; an accepted address
// is kept exactly as typed.
void TestFormSetup::proxyAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("useProxy");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("refusal");  // empty: accepted
    QTest::newRow("host and port") << u"127.0.0.1:3128"_s << true << u"BitBtnOk"_s << QString();
    QTest::newRow("http scheme") << u"http://127.0.0.1:3128"_s << true << u"BitBtnOk"_s << QString();
    QTest::newRow("ipv6") << u"[::1]:3128"_s << true << u"BitBtnApply"_s << QString();
    QTest::newRow("colons") << u"::::"_s << true << u"BitBtnOk"_s << u"Неверный адрес прокси сервера \"::::\"."_s;
    QTest::newRow("colons, apply") << u"::::"_s << true << u"BitBtnApply"_s
                                   << u"Неверный адрес прокси сервера \"::::\"."_s;
    // 99999 is above 65535 and 0 below 1, so both get the port reason.
    QTest::newRow("port too large") << u"host:99999"_s << true << u"BitBtnOk"_s
                                    << u"Порт прокси сервера должен быть числом от 1 до 65535."_s;
    QTest::newRow("port 0") << u"host:0"_s << true << u"BitBtnOk"_s
                            << u"Порт прокси сервера должен быть числом от 1 до 65535."_s;
    QTest::newRow("empty") << QString() << true << u"BitBtnOk"_s << u"Не указан адрес прокси сервера."_s;
    // With the proxy switched off, even an invalid address is accepted as typed.
    QTest::newRow("unused") << u"::::"_s << false << u"BitBtnOk"_s << QString();
}

void TestFormSetup::proxyAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, useProxy);
    QFETCH(QString, button);
    QFETCH(QString, refusal);
    EventCatcher owner;
    TFormSetup dialog(Settings{}, &owner);
    dialog.show();
    dialog.findChild<QCheckBox *>(u"CheckBoxProxy"_s)->setChecked(useProxy);
    auto *edit = dialog.findChild<QLineEdit *>(u"EditProxy"_s);
    edit->setText(address);
    // Created after the fields are filled, so it records only what the button shows.
    ModalWatcher watcher;
    QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
    // Delivers any apply event now, so a refused Apply can be checked to have sent nothing.
    QCoreApplication::sendPostedEvents(&owner, MsgApplySettings);
    if (refusal.isEmpty()) {
        QVERIFY(watcher.seen.isEmpty());
        QCOMPARE(dialog.settings().ProxyAddress, address);
        if (button == u"BitBtnOk"_s)
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        else
            QCOMPARE(owner.kinds.size(), 1);
        return;
    }
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).caption, u"Настройки"_s);
    QCOMPARE(watcher.seen.at(0).icon, QMessageBox::Warning);
    // The message is the reason followed by one line showing the expected form.
    QCOMPARE(watcher.seen.at(0).text, refusal + u"\nАдрес указывается в виде хост:порт, например 127.0.0.1:3128."_s);
    QVERIFY(dialog.isVisible());
    QVERIFY(owner.kinds.isEmpty());
    // A refusal brings the "Интернет" page forward, where `EditProxy` is, with its tree node
    // selected.
    QCOMPARE(dialog.findChild<QStackedWidget *>()->currentWidget()->objectName(), u"PanelNew"_s);
    QCOMPARE(dialog.findChild<QTreeWidget *>(u"TreeViewSelectPage"_s)->currentItem()->text(0), u"Интернет"_s);
    QCOMPARE(edit->text(), address);
}

QTEST_MAIN(TestFormSetup)
#include "tst_formsetup.moc"
