/*
 * A fixed-size, one-row dialog for choosing a game, with every widget at an absolute position: a
 * combo box of game names, an OK button, a filter toggle and a filter field that appears only when
 * toggled. The combo is refilled from m_games whenever the filter text changes or the field is
 * shown or hidden, and the chosen id is looked up from the combo's current text. Key handling sits
 * in an event filter on every control: Escape always rejects, Enter on the combo accepts, and
 * PageDown opens its list.
 */
#include "gui/selectgame/tformselectgame.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// The pixel sizes add up to the two window widths: 4 + 352 + 4 + 40 + 4 + 40 + 4 = 448 without the
// filter, and 448 + 100 + 4 = 552 with it.
constexpr int Margin = 4;
constexpr int ComboWidth = 352;
constexpr int ButtonWidth = 40;
constexpr int ButtonHeight = 27;
constexpr int FilterWidth = 100;
// The number of rows the opened list shows before it scrolls.
constexpr int DroppedRows = 20;

// The glyphs of the two buttons: a green check mark and a funnel.
QIcon glyph(bool checkMark)
{
    // A 16×16 transparent pixmap; the check mark is drawn as a stroked polyline and the funnel as
    // a filled closed path.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (checkMark) {
        painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    } else {
        QPainterPath funnel;
        funnel.moveTo(1.5, 2.5);
        funnel.lineTo(14.5, 2.5);
        funnel.lineTo(9.5, 8.5);
        funnel.lineTo(9.5, 14.5);
        funnel.lineTo(6.5, 12.5);
        funnel.lineTo(6.5, 8.5);
        funnel.closeSubpath();
        painter.setPen(QPen(QColor(0x30, 0x30, 0x60), 1));
        painter.setBrush(QColor(0x70, 0x90, 0xD0));
        painter.drawPath(funnel);
    }
    return QIcon(pixmap);
}

}  // namespace

TFormSelectGame::TFormSelectGame(const QStringList &gameList, QWidget *parent) : QDialog(parent), m_games(gameList)
{
    setObjectName(u"TFormSelectGame"_s);
    setWindowTitle(u"Выбор игры"_s);
    // A fixed border: no sizing, no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    m_comboBoxGame = new QComboBox(this);
    m_comboBoxGame->setObjectName(u"ComboBoxGame"_s);
    m_comboBoxGame->setEditable(false);
    m_comboBoxGame->setMaxVisibleItems(DroppedRows);
    // Styles that pop the list up over the field (Fusion among them) ignore the row count;
    // the plain drop-down list keeps it.
    m_comboBoxGame->setStyleSheet(u"QComboBox { combobox-popup: 0; }"_s);
    // The combo is centred vertically using its size hint, with integer division: a hint 22 high
    // gives a top of (41 − 22) / 2 = 9.
    const int comboHeight = m_comboBoxGame->sizeHint().height();
    m_comboBoxGame->setGeometry(Margin, (ClientHeight - comboHeight) / 2, ComboWidth, comboHeight);

    // Both buttons are 27 high, so their top is (41 − 27) / 2 = 7.
    const int buttonTop = (ClientHeight - ButtonHeight) / 2;
    m_bitBtn1 = new QPushButton(glyph(true), QString(), this);
    m_bitBtn1->setObjectName(u"BitBtn1"_s);
    m_bitBtn1->setToolTip(u"OK"_s);
    // BitBtn1 starts at x = 2·4 + 352 = 360 and BitBtn2 at 3·4 + 352 + 40 = 404.
    m_bitBtn1->setGeometry(2 * Margin + ComboWidth, buttonTop, ButtonWidth, ButtonHeight);
    m_bitBtn2 = new QPushButton(glyph(false), QString(), this);
    m_bitBtn2->setObjectName(u"BitBtn2"_s);
    m_bitBtn2->setToolTip(u"Фильтр"_s);
    m_bitBtn2->setGeometry(3 * Margin + ComboWidth + ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
    // No default button: Enter takes the list's entry while the list has the focus, and clicks a
    // button only while that button has it.
    for (QPushButton *button : {m_bitBtn1, m_bitBtn2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    m_editFilter = new QLineEdit(this);
    m_editFilter->setObjectName(u"EditFilter"_s);
    const int editHeight = m_editFilter->sizeHint().height();
    // The filter starts at x = 448, the right edge of the narrow window, so it fits only once the
    // width grows to 552. It also starts hidden.
    m_editFilter->setGeometry(WidthWithoutFilter, (ClientHeight - editHeight) / 2, FilterWidth, editHeight);
    m_editFilter->hide();

    setTabOrder(m_comboBoxGame, m_bitBtn1);
    setTabOrder(m_bitBtn1, m_bitBtn2);
    setTabOrder(m_bitBtn2, m_editFilter);
    // The combo's popup view is filtered too, so Escape still rejects while the list is open,
    // because that view then receives the keys.
    for (QObject *control :
         {static_cast<QObject *>(m_comboBoxGame), static_cast<QObject *>(m_comboBoxGame->view()),
          static_cast<QObject *>(m_bitBtn1), static_cast<QObject *>(m_bitBtn2), static_cast<QObject *>(m_editFilter)})
        control->installEventFilter(this);

    connect(m_bitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_bitBtn2, &QPushButton::clicked, this, &TFormSelectGame::BitBtn2Click);
    // Every change of the filter text refills the list at once.
    connect(m_editFilter, &QLineEdit::textChanged, this, &TFormSelectGame::RefillGames);

    // The size is fixed from the start; showFilterField switches it between the two widths.
    setFixedSize(WidthWithoutFilter, ClientHeight);
    // m_filterShown is still false here, so the first fill lists every game.
    RefillGames();
    m_comboBoxGame->setFocus();
}

void TFormSelectGame::setFilter(const QString &text, bool shown)
{
    // The text is set first and its textChanged refill runs under the old visibility;
    // showFilterField then refills once more with the new one.
    m_editFilter->setText(text);
    showFilterField(shown);
}

QString TFormSelectGame::filterText() const
{
    return m_editFilter->text();
}

QString TFormSelectGame::chosenGameId() const
{
    // The id is looked up by display text, so an empty list gives an empty current text.
    return m_games.gameIdOf(m_comboBoxGame->currentText());
}

void TFormSelectGame::BitBtn2Click()
{
    // Flips whichever state is current.
    showFilterField(!m_filterShown);
}

void TFormSelectGame::showFilterField(bool shown)
{
    m_filterShown = shown;
    m_editFilter->setVisible(shown);
    // The width switches between 448 and 552 and the height stays 41.
    setFixedSize(shown ? WidthWithFilter : WidthWithoutFilter, ClientHeight);
    RefillGames();
}

void TFormSelectGame::RefillGames()
{
    // The list is cleared before adding, then the first row is selected, or index −1 when the
    // filter matches nothing.
    m_comboBoxGame->clear();
    m_comboBoxGame->addItems(m_games.filtered(m_filterShown ? m_editFilter->text() : QString()));
    m_comboBoxGame->setCurrentIndex(m_comboBoxGame->count() > 0 ? 0 : -1);
}

// The window sees every key before the control that has the focus.
bool TFormSelectGame::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key so the watched control never sees it.
    if (event->type() == QEvent::KeyPress && keyPressed(watched, static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TFormSelectGame::keyPressed(QObject *watched, int key)
{
    if (key == Qt::Key_Escape) {
        // An open list is closed before the dialog is rejected.
        m_comboBoxGame->hidePopup();
        reject();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // A focused button takes Enter as its click; the filter field ignores it.
    if (enter && (watched == m_bitBtn1 || watched == m_bitBtn2)) {
        // click() emits clicked, so Enter on BitBtn1 accepts and Enter on BitBtn2 toggles the
        // filter.
        static_cast<QPushButton *>(watched)->click();
        return true;
    }
    if (watched != m_comboBoxGame)
        return false;  // the dropped-down list and the filter field keep their keys
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return true;
    // PageDown on the closed combo opens its list.
    case Qt::Key_PageDown:
        m_comboBoxGame->showPopup();
        return true;
    default:
        return false;
    }
}

}  // namespace Pictora
