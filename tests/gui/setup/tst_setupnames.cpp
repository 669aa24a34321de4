#include "gui/setup/tformsetup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The name fields of the settings dialog, whose texts go into Favorite.dat and User.dat one a
// line: a collection's name and an own set's name (EditFName on pages 8 and 9) and the user
// group's caption (EditUserSetHeader). They never take control characters, however the text
// comes in, and say at once which characters Windows-1251 cannot hold.
class TestSetupNames : public QObject
{
    Q_OBJECT

private slots:
    void pasted_data();
    void pasted();
    void shownNamesCleaned();
    void codePageHint_data();
    void codePageHint();
    void captionHintOnlyWithMySets();
    void hintCrushesNothing();
    void proxyAddressOnOneLine();
};

namespace {

enum class Way { CtrlV, ShiftInsert, MiddleClick, Drop, Typed };

struct Field {
    const char *row;
    int page;
    const char16_t *name;
};

constexpr Field Fields[] = {
    {"collection name", 8, u"EditFName"},
    {"own set name", 9, u"EditFName"},
    {"group caption", 9, u"EditUserSetHeader"},
};

// The dialog on screen at the page, with two collections, two own sets and the caption.
void showPage(TFormSetup &dialog, int page)
{
    dialog.setLists({{u"Избранное"_s, {}}, {u"Обмен"_s, {}}}, {{u"Сет 1"_s, {}}, {u"Сет 2"_s, {}}}, u"Мои сеты"_s);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        qFatal("the settings dialog was not shown");
    dialog.showPage(page);
}

// Types text as a keyboard of its language would, one key a character.
void type(QLineEdit *edit, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Puts text into the empty field the way the user would.
void enter(QLineEdit *edit, Way way, const QString &text)
{
    edit->setFocus();
    edit->clear();
    switch (way) {
    case Way::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::MiddleClick:
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(4, edit->height() / 2));
        break;
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        const QPointF at(4, edit->height() / 2);
        QDragEnterEvent enterEvent(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(edit, &enterEvent);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(edit, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(edit, &drop);
        break;
    }
    case Way::Typed:
        type(edit, text);
        break;
    }
}

// What the dialog gives the main window for the field after the user took it over ("✎" for a
// name; the caption is taken as it stands).
QString applied(TFormSetup &dialog, const Field &field)
{
    if (field.name == QStringView(u"EditUserSetHeader"))
        return dialog.userCaption();
    dialog.findChild<QPushButton *>(u"ButtonFRename"_s)->click();
    const int row = dialog.findChild<QListWidget *>(u"ListBoxF"_s)->currentRow();
    const QList<ListEntry> list = field.page == 8 ? dialog.collections() : dialog.userSets();
    return list.value(row).name;
}

}  // namespace

void TestSetupNames::pasted_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString twoLines = u"Сеты\r\nиз чата"_s;
    const std::pair<const char *, Way> ways[] = {
        {"Ctrl+V", Way::CtrlV}, {"Shift+Insert", Way::ShiftInsert}, {"middle click", Way::MiddleClick}, {"drop", Way::Drop}};
    for (int f = 0; f < 3; ++f) {
        for (const auto &[wayName, way] : ways)
            QTest::addRow("%s, %s", Fields[f].row, wayName) << f << int(way) << twoLines << u"Сеты из чата"_s;
        QTest::addRow("%s, LF", Fields[f].row) << f << int(Way::CtrlV) << u"Сеты\nиз чата"_s << u"Сеты из чата"_s;
        QTest::addRow("%s, CR", Fields[f].row) << f << int(Way::CtrlV) << u"Сеты\rиз чата"_s << u"Сеты из чата"_s;
        QTest::addRow("%s, tab", Fields[f].row) << f << int(Way::CtrlV) << u"Сеты\tиз чата"_s << u"Сеты из чата"_s;
        QTest::addRow("%s, line with its end", Fields[f].row)
            << f << int(Way::CtrlV) << u"Сеты из чата\r\n"_s << u"Сеты из чата"_s;
        QTest::addRow("%s, other controls", Fields[f].row)
            << f << int(Way::CtrlV) << u"\x1B[1mСеты\x07\x7F\u0085из\x01 чата"_s << u"[1mСеты из чата"_s;
        QTest::addRow("%s, 64 letters and a line end", Fields[f].row)
            << f << int(Way::CtrlV) << QString(64, u'Я') + u"\r\n"_s << QString(64, u'Я');
        QTest::addRow("%s, 65 letters refused", Fields[f].row)
            << f << int(Way::CtrlV) << QString(65, u'Я') << QString();
        QTest::addRow("%s, typed", Fields[f].row) << f << int(Way::Typed) << u"Сеты из чата"_s << u"Сеты из чата"_s;
    }
}

// Whatever way a text with line breaks comes in, the field holds one line, and so does the name
// taken from it.
void TestSetupNames::pasted()
{
    QFETCH(int, field);
    QFETCH(int, way);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    if (Way(way) == Way::MiddleClick && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection to paste with the middle button");
    const Field &f = Fields[field];
    TFormSetup dialog{Settings{}};
    showPage(dialog, f.page);
    dialog.findChild<QListWidget *>(u"ListBoxF"_s)->setCurrentRow(1);
    auto *edit = dialog.findChild<QLineEdit *>(QString::fromUtf16(f.name));
    QVERIFY(edit && edit->isVisible());
    enter(edit, Way(way), text);
    QCOMPARE(edit->text(), expected);
    QCOMPARE(applied(dialog, f), expected);
}

// Names read from a file written elsewhere (a tab, an escape) reach neither the fields nor,
// through the dialog, the main window with their control characters.
void TestSetupNames::shownNamesCleaned()
{
    TFormSetup dialog{Settings{}};
    dialog.setLists({{u"A\tB"_s, {u"X.JPG"_s}}}, {{u"C\x1B" "D"_s, {}}}, u"Мои\tсеты\x01"_s);
    dialog.showPage(8);
    QCOMPARE(dialog.findChild<QLineEdit *>(u"EditFName"_s)->text(), u"A B"_s);
    dialog.showPage(9);
    QCOMPARE(dialog.findChild<QLineEdit *>(u"EditFName"_s)->text(), u"CD"_s);
    QCOMPARE(dialog.findChild<QLineEdit *>(u"EditUserSetHeader"_s)->text(), u"Мои сеты"_s);
    dialog.showPage(8);
    QCOMPARE(dialog.collections(), (QList<ListEntry>{{u"A B"_s, {u"X.JPG"_s}}}));
    QCOMPARE(dialog.userSets().value(0).name, u"CD"_s);
    QCOMPARE(dialog.userCaption(), u"Мои сеты"_s);
}

void TestSetupNames::codePageHint_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("listed");  // empty: no hint
    for (int f = 0; f < 3; ++f) {
        QTest::addRow("%s, typed smile", Fields[f].row) << f << int(Way::Typed) << u"Сет ☺"_s << u"☺"_s;
        QTest::addRow("%s, pasted", Fields[f].row)
            << f << int(Way::CtrlV) << u"Café ☺ 😀 ☺"_s << u"é ☺ 😀"_s;
        QTest::addRow("%s, invisible", Fields[f].row) << f << int(Way::CtrlV) << u"Сет\u200B"_s << u"U+200B"_s;
        QTest::addRow("%s, code page only", Fields[f].row)
            << f << int(Way::Typed) << u"Сет №1 «Ёлка» €?"_s << QString();
    }
}

// The hint beside the field names what would be stored as "?", the text stays as typed, and the
// hint goes when the text is mended.
void TestSetupNames::codePageHint()
{
    QFETCH(int, field);
    QFETCH(int, way);
    QFETCH(QString, text);
    QFETCH(QString, listed);
    const Field &f = Fields[field];
    const QString hintName = f.name == QStringView(u"EditFName") ? u"LabelFNameWarning"_s : u"LabelUserSetHeaderWarning"_s;
    TFormSetup dialog{Settings{}};
    showPage(dialog, f.page);
    auto *edit = dialog.findChild<QLineEdit *>(QString::fromUtf16(f.name));
    auto *hint = dialog.findChild<QLabel *>(hintName);
    QVERIFY(hint);
    QVERIFY(!hint->isVisible());
    enter(edit, Way(way), text);
    QCOMPARE(edit->text(), text);
    QCOMPARE(hint->isVisible(), !listed.isEmpty());
    if (!listed.isEmpty()) {
        QCOMPARE(hint->text(),
                 u"Символы, которых нет в кодировке Windows-1251, будут сохранены как «?»: "_s + listed);
    }
    QCOMPARE(applied(dialog, f), text);
    edit->selectAll();
    type(edit, u"Сет"_s);
    QVERIFY(!hint->isVisible());
}

// The caption's hint shows with the caption, on the page of my sets only; the name's hint follows
// the selected row.
void TestSetupNames::captionHintOnlyWithMySets()
{
    TFormSetup dialog{Settings{}};
    dialog.setLists({{u"Избранное ☺"_s, {}}, {u"Обмен"_s, {}}}, {{u"Сет"_s, {}}}, u"Мои сеты ☺"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *captionHint = dialog.findChild<QLabel *>(u"LabelUserSetHeaderWarning"_s);
    auto *nameHint = dialog.findChild<QLabel *>(u"LabelFNameWarning"_s);
    dialog.showPage(8);
    QVERIFY(!captionHint->isVisible());
    QVERIFY(nameHint->isVisible());
    dialog.findChild<QListWidget *>(u"ListBoxF"_s)->setCurrentRow(1);
    QVERIFY(!nameHint->isVisible());
    dialog.showPage(9);
    QVERIFY(captionHint->isVisible());
    QVERIFY(!nameHint->isVisible());
    dialog.showPage(8);
    QVERIFY(!captionHint->isVisible());
}

// With both hints showing at their longest, every control of the page keeps the room it needs.
void TestSetupNames::hintCrushesNothing()
{
    TFormSetup dialog{Settings{}};
    const QString odd = u"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ĀāĂăĄąĆćĈĉĊċČčĎďĐđĒēĔĕĖėĘęĚěĜĝĞğĠġĢģĤĥĦħĨĩ"_s;
    dialog.setLists({{odd, {}}}, {{odd, {}}}, odd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.showPage(9);
    QCoreApplication::processEvents();
    QVERIFY(dialog.findChild<QLabel *>(u"LabelUserSetHeaderWarning"_s)->isVisible());
    QVERIFY(dialog.findChild<QLabel *>(u"LabelFNameWarning"_s)->isVisible());
    for (const QString &name : {u"EditUserSetHeader"_s, u"ListBoxF"_s, u"EditFName"_s, u"ButtonFAdd"_s,
                                u"ButtonFDelete"_s, u"ButtonFUp"_s, u"ButtonFDown"_s, u"ButtonFRename"_s,
                                u"LabelUserSetHeaderWarning"_s, u"LabelFNameWarning"_s}) {
        auto *widget = dialog.findChild<QWidget *>(name);
        QVERIFY2(widget->isVisible(), qPrintable(name));
        const QSize needed = widget->minimumSizeHint();
        const int neededHeight = widget->hasHeightForWidth() ? widget->heightForWidth(widget->width()) : needed.height();
        QVERIFY2(widget->height() >= neededHeight && widget->width() >= needed.width(),
                 qPrintable(u"%1 is %2×%3, needs %4×%5"_s.arg(name)
                                .arg(widget->width())
                                .arg(widget->height())
                                .arg(needed.width())
                                .arg(neededHeight)));
    }
}

// The proxy address goes into Pictora.ini as one line: a pasted line break cannot start another key.
void TestSetupNames::proxyAddressOnOneLine()
{
    TFormSetup dialog{Settings{}};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.showPage(7);
    auto *edit = dialog.findChild<QLineEdit *>(u"EditProxy"_s);
    enter(edit, Way::CtrlV, u"proxy:3128\r\nScanDir=/\r\n"_s);
    QCOMPARE(dialog.settings().ProxyAddress, u"proxy:3128 ScanDir=/"_s);
}

QTEST_MAIN(TestSetupNames)
#include "tst_setupnames.moc"
