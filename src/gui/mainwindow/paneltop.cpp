#include "gui/mainwindow/paneltop.h"

#include "core/session/settings.h"
#include "gui/common/hints.h"
#include "gui/mainwindow/mainactions.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int ArrowWidth = 9;

// The zoom label: it shows the step and opens the zoom menu on a click, so it is drawn as a
// drop-down list (an arrow at its right end) and never looks like a field that takes typing.
class ScaleLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        const QRect inside = contentsRect();
        option.rect = QRect(inside.right() + 1, inside.top(), ArrowWidth, inside.height());
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
    }
};

}  // namespace

PanelTop::PanelTop(const MainActions &actions, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"PanelTop"_s);
    setFixedHeight(Height);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 4, 1);
    layout->setSpacing(1);
    addButtons(actions);
    layout->addStretch(1);
    addScaleControls(actions);
}

void PanelTop::addButtons(const MainActions &actions)
{
    for (const MainActions::ToolButton &command : actions.toolBar()) {
        auto *button = new QToolButton(this);
        button->setObjectName(command.name);
        button->setDefaultAction(command.action);
        button->setIconSize(QSize(24, 24));
        button->setFixedHeight(Height - 2);
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolTipDuration(HintShowMs);
        button->installEventFilter(this);
        if (command.menu) {
            button->setMenu(command.menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        layout()->addWidget(button);
        m_buttons.append(button);
    }
}

void PanelTop::addScaleControls(const MainActions &actions)
{
    m_labelScale = new ScaleLabel(MainActions::scaleText(Settings::DefaultScale), this);
    m_labelScale->setObjectName(u"LabelScale"_s);
    m_labelScale->setAlignment(Qt::AlignCenter);
    m_labelScale->setMinimumWidth(44 + ArrowWidth);
    // Room for the arrow, which the label draws itself.
    m_labelScale->setContentsMargins(2, 0, ArrowWidth + 2, 0);
    m_labelScale->setFocusPolicy(Qt::NoFocus);
    m_labelScale->setCursor(Qt::PointingHandCursor);
    m_labelScale->setToolTip(u"Масштаб"_s);
    m_labelScale->setToolTipDuration(HintShowMs);
    m_labelScale->setContextMenuPolicy(Qt::CustomContextMenu);
    m_labelScale->installEventFilter(this);
    layout()->addWidget(m_labelScale);
    m_trackBarScale = new QSlider(Qt::Horizontal, this);
    m_trackBarScale->setObjectName(u"TrackBarScale"_s);
    m_trackBarScale->setRange(0, Settings::MaxScale);
    m_trackBarScale->setValue(Settings::DefaultScale);
    m_trackBarScale->setPageStep(5);
    // It gives up half its width before the find field beside the tool bar is squeezed.
    m_trackBarScale->setMinimumWidth(70);
    m_trackBarScale->setMaximumWidth(140);
    m_trackBarScale->setToolTip(u"Масштаб"_s);
    m_trackBarScale->setAccessibleName(u"Масштаб"_s);
    m_trackBarScale->setToolTipDuration(HintShowMs);
    m_trackBarScale->setContextMenuPolicy(Qt::CustomContextMenu);
    m_trackBarScale->installEventFilter(this);
    static_cast<QHBoxLayout *>(layout())->addWidget(m_trackBarScale, 1);
    // While the thumb moves only the label follows; the step applies when the mouse button is
    // released or Enter is pressed.
    connect(m_trackBarScale, &QSlider::valueChanged, this,
            [this](int step) { m_labelScale->setText(MainActions::scaleText(step)); });

    for (QAction *entry : actions.scaleSteps)
        connect(entry, &QAction::triggered, this, [this, entry] { emit scaleChosen(entry->data().toInt()); });
    QMenu *menu = actions.menuScale;
    auto popupScale = [menu](const QPoint &) { menu->popup(QCursor::pos()); };
    connect(m_trackBarScale, &QWidget::customContextMenuRequested, this, popupScale);
    connect(m_labelScale, &QWidget::customContextMenuRequested, this, popupScale);
    m_menuScale = menu;
}

QList<QWidget *> PanelTop::tabOrder() const
{
    QList<QWidget *> order(m_buttons.cbegin(), m_buttons.cend());
    order.append(m_trackBarScale);
    return order;
}

void PanelTop::applyLook(int style)
{
    for (QToolButton *button : std::as_const(m_buttons)) {
        button->setAutoRaise(style != 0);
        // The ultra-flat buttons draw no frame of their own, so keyboard focus needs one.
        button->setStyleSheet(style == 2 ? u"QToolButton { border: 1px solid transparent; padding: 2px; }"
                                           u"QToolButton:hover { border: 1px solid palette(mid); }"
                                           u"QToolButton:focus { border: 1px solid palette(highlight); }"
                                           // The drop-down part is as flat as the button.
                                           u"QToolButton[popupMode=\"1\"] { padding-right: 12px; }"
                                           u"QToolButton::menu-button { border: 1px solid transparent; width: 11px; }"
                                           u"QToolButton::menu-button:hover { border: 1px solid palette(mid); }"_s
                                         : QString());
    }
    m_labelScale->setFrameStyle(style == 2 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // The track bar follows: the platform's own, a flat groove and handle, or lines only.
    static const QString TrackBarLooks[] = {
        QString(),
        u"QSlider::groove:horizontal { height: 4px; background: palette(mid); }"
        u"QSlider::handle:horizontal { width: 9px; margin: -6px 0; background: palette(button);"
        u" border: 1px solid palette(dark); }"_s,
        u"QSlider::groove:horizontal { height: 1px; background: palette(dark); }"
        u"QSlider::handle:horizontal { width: 7px; margin: -7px 0; background: palette(base);"
        u" border: 1px solid palette(dark); }"
        u"QSlider::handle:horizontal:hover { border: 1px solid palette(highlight); }"_s,
    };
    m_trackBarScale->setStyleSheet(TrackBarLooks[qBound(0, style, 2)]);
}

void PanelTop::showScale(int step)
{
    m_trackBarScale->setValue(step);
    m_labelScale->setText(MainActions::scaleText(step));
}

void PanelTop::setHintsShown(bool shown)
{
    m_hintsShown = shown;
}

bool PanelTop::eventFilter(QObject *watched, QEvent *event)
{
    // A left click on the zoom label opens the zoom menu beneath it, as a drop-down list does.
    if (watched == m_labelScale && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_menuScale->popup(m_labelScale->mapToGlobal(m_labelScale->rect().bottomLeft()));
        return true;
    }
    if (watched == m_trackBarScale) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // After the slider has taken the release, so the value is the final one.
            QMetaObject::invokeMethod(
                this, [this] { emit scaleChosen(m_trackBarScale->value()); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit scaleChosen(m_trackBarScale->value());
                return true;
            }
        }
        return false;
    }
    // Down or Alt+Down on a button with a drop-down opens it, as on a drop-down list.
    if (event->type() == QEvent::KeyPress) {
        auto *button = qobject_cast<QToolButton *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (button && button->menu() && button->isEnabled() && key->key() == Qt::Key_Down
            && !(key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier))) {
            QMetaObject::invokeMethod(button, &QToolButton::showMenu, Qt::QueuedConnection);
            return true;
        }
    }
    // The buttons keep their hints; the setting only decides whether they show.
    if (event->type() == QEvent::ToolTip && !m_hintsShown)
        return true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace Pictora
