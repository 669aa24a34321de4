#include "gui/setup/tformsetup.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// The settings dialog's pages as the user sees them at the dialog's fixed size: nothing cut off,
// labels clear of their fields, fields and check boxes on common lines. The same checks run at a
// doubled scale (see tests/CMakeLists.txt).
class TestSetupLayout : public QObject
{
    Q_OBJECT

private slots:
    void page_data();
    void page();
};

namespace {

// Fewer pixels than this between a label and its field read as one word.
constexpr int LabelGap = 6;
constexpr int PictureGap = 3;

QString describe(const QWidget *widget)
{
    return u"%1 %2 (%3)"_s.arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                               widget->property("text").toString());
}

QRect rectIn(const QWidget *widget, const QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint()), widget->size());
}

// The controls the page lays out: the page's children and those of its group boxes, not the
// parts inside a control (a spin box's line edit, a list's scroll bars).
QList<QWidget *> laidOut(QWidget *page)
{
    QList<QWidget *> out;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        QWidget *parent = widget->parentWidget();
        if (widget->isVisible() && (parent == page || qobject_cast<QGroupBox *>(parent)))
            out.append(widget);
    }
    return out;
}

bool isFieldLabel(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    return label && label->text().endsWith(u':');
}

}  // namespace

void TestSetupLayout::page_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");  // a collection's or set's name, shown in the name field
    const QStringList titles = {u"Основные"_s, u"Разное"_s,    u"Интерфейс"_s, u"Цвета"_s,
                                u"Меню"_s,     u"Карты"_s,     u"Интернет"_s,  u"Избранное"_s,
                                u"Мои сеты"_s, u"Настройка"_s, u"Исключения"_s};
    for (int page = 1; page <= TFormSetup::PageCount; ++page)
        QTest::addRow("%d %s", page, qPrintable(titles[page - 1])) << page << u"Коллекция"_s;
    // The warning under the name field about characters the file cannot hold.
    QTest::newRow("8 with the warning") << 8 << u"Коллекция ★"_s;
    QTest::newRow("9 with the warning") << 9 << u"Сет ★"_s;
}

void TestSetupLayout::page()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    TFormSetup dialog{Settings{}};
    dialog.setLists({{name, {}}, {u"Вторая"_s, {}}}, {{name, {}}}, u"Мои сеты"_s);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.showPage(page);
    QCoreApplication::processEvents();
    QWidget *panel = dialog.findChild<QStackedWidget *>()->currentWidget();

    // The dialog fits the screen and keeps its buttons and pages whole.
    QVERIFY(dialog.screen()->availableGeometry().size().boundedTo(dialog.frameSize()) == dialog.frameSize());
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->parentWidget() == &dialog)
            QVERIFY2(dialog.rect().contains(rectIn(widget, &dialog)), qPrintable(describe(widget)));
    }

    const QList<QWidget *> controls = laidOut(panel);
    QVERIFY(!controls.isEmpty());
    for (QWidget *widget : controls) {
        // Inside the page, and inside its group's frame, below the group's caption.
        QWidget *parent = widget->parentWidget();
        QVERIFY2(parent->contentsRect().contains(widget->geometry()),
                 qPrintable(u"%1 is at %2,%3 %4×%5, outside %6"_s.arg(describe(widget))
                                .arg(widget->x())
                                .arg(widget->y())
                                .arg(widget->width())
                                .arg(widget->height())
                                .arg(describe(parent))));
        QVERIFY2(panel->rect().contains(rectIn(widget, panel)), qPrintable(describe(widget)));
        // Its text whole.
        const QSize needed = widget->minimumSizeHint();
        const bool fixedWidth = widget->minimumWidth() == widget->maximumWidth();
        QVERIFY2((fixedWidth || widget->width() >= needed.width()) && widget->height() >= needed.height(),
                 qPrintable(u"%1 is %2×%3, needs %4×%5"_s.arg(describe(widget))
                                .arg(widget->width())
                                .arg(widget->height())
                                .arg(needed.width())
                                .arg(needed.height())));
        // Clear of the controls beside it.
        for (QWidget *other : controls) {
            if (other != widget && other->parentWidget() == parent)
                QVERIFY2(!widget->geometry().intersects(other->geometry()),
                         qPrintable(describe(widget) + u" overlaps "_s + describe(other)));
        }
    }

    // Pictures are sharp and keep some room from the controls above and below them.
    for (QWidget *widget : controls) {
        const auto *picture = qobject_cast<QLabel *>(widget);
        if (!picture || picture->pixmap().isNull())
            continue;
        // Drawn for the screen's pixels, not enlarged from fewer.
        QCOMPARE(picture->pixmap().devicePixelRatio(), widget->devicePixelRatioF());
        const QRect p = widget->geometry();
        for (QWidget *other : controls) {
            const QRect o = other->geometry();
            if (other == widget || other->parentWidget() != widget->parentWidget() || o.right() < p.left()
                || o.left() > p.right())
                continue;
            const int gap = o.top() > p.bottom() ? o.top() - p.bottom() - 1 : p.top() - o.bottom() - 1;
            QVERIFY2(gap >= PictureGap,
                     qPrintable(u"%1: %2 px from %3"_s.arg(describe(widget)).arg(gap).arg(describe(other))));
        }
    }

    // Each field's label names its field and keeps its distance; the fields of the labels in one
    // column start on one line, in every group of the page.
    QMap<int, int> fieldStarts;  // by the label's left edge
    for (QWidget *widget : controls) {
        if (!isFieldLabel(widget))
            continue;
        auto *label = static_cast<QLabel *>(widget);
        QWidget *field = label->buddy();
        QVERIFY2(field && field->isVisible(), qPrintable(describe(label)));
        const QRect l = rectIn(label, panel);
        const QRect f = rectIn(field, panel);
        QVERIFY2(f.left() - l.right() - 1 >= LabelGap,
                 qPrintable(u"%1: %2 px from its field"_s.arg(describe(label)).arg(f.left() - l.right() - 1)));
        QVERIFY2(qAbs(l.center().y() - f.center().y()) <= 2, qPrintable(describe(label)));
        const int start = fieldStarts.value(l.left(), f.left());
        QVERIFY2(start == f.left(),
                 qPrintable(u"%1: its field starts at %2, others at %3"_s.arg(describe(label)).arg(f.left()).arg(start)));
        fieldStarts.insert(l.left(), f.left());
    }

    // Check boxes and labels that begin a row of a group begin at the group's left edge.
    for (QWidget *widget : controls) {
        if (!isFieldLabel(widget) && !qobject_cast<QCheckBox *>(widget))
            continue;
        QWidget *parent = widget->parentWidget();
        if (!qobject_cast<QGroupBox *>(parent))
            continue;
        int left = parent->width();
        for (QWidget *other : controls) {
            if (other->parentWidget() == parent)
                left = qMin(left, other->x());
        }
        bool beginsRow = true;
        for (QWidget *other : controls) {
            if (other->parentWidget() == parent && other->x() < widget->x()
                && other->geometry().bottom() >= widget->y() && other->y() <= widget->geometry().bottom())
                beginsRow = false;
        }
        if (beginsRow)
            QCOMPARE(widget->x(), left);
    }
}

QTEST_MAIN(TestSetupLayout)
#include "tst_setuplayout.moc"
