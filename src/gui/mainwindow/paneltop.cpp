#include "gui/mainwindow/paneltop.h"

#include "core/catalogue/cardname.h"
#include "core/views/gridlayout.h"
#include "core/views/rarityfilter.h"
#include "core/session/settings.h"
#include "gui/mainwindow/toolicons.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

QString scaleText(int step)
{
    return QString::number(GridLayout::percentOf(step)) + u'%';
}

}  // namespace

PanelTop::PanelTop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"PanelTop"_s);
    setFixedHeight(Height);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 4, 1);
    layout->setSpacing(1);
    ButtonBackward = addButton(u"ButtonBackward"_s, u"Назад"_s, ToolIcons::icon(ToolIcons::Back));
    ButtonForward = addButton(u"ButtonForward"_s, u"Вперед"_s, ToolIcons::icon(ToolIcons::Forward));
    ButtonRescan = addButton(u"ButtonRescan"_s, u"Поиск карт"_s, ToolIcons::icon(ToolIcons::Rescan));
    ButtonFavorites = addButton(u"ButtonFavorites"_s, u"Избранное"_s, ToolIcons::icon(ToolIcons::Favorites));
    ButtonFilter = addButton(u"ButtonFilter"_s, u"Фильтр"_s, ToolIcons::filterGlyph(RarityFilter::All));
    ButtonReport = addButton(u"ButtonReport"_s, u"Отчет"_s, ToolIcons::icon(ToolIcons::Report));
    ButtonSetup = addButton(u"ButtonSetup"_s, u"Настройка"_s, ToolIcons::icon(ToolIcons::Setup));
    ButtonHelp = addButton(u"ButtonHelp"_s, u"Справка"_s, ToolIcons::icon(ToolIcons::Help));
    ButtonAbout = addButton(u"ButtonAbout"_s, u"О программе..."_s, ToolIcons::icon(ToolIcons::About));
    ButtonBackward->setEnabled(false);
    ButtonForward->setEnabled(false);
    layout->addStretch(1);

    LabelScale = new QLabel(scaleText(Settings::DefaultScale), this);
    LabelScale->setObjectName(u"LabelScale"_s);
    LabelScale->setAlignment(Qt::AlignCenter);
    LabelScale->setMinimumWidth(44);
    LabelScale->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(LabelScale);
    TrackBarScale = new QSlider(Qt::Horizontal, this);
    TrackBarScale->setObjectName(u"TrackBarScale"_s);
    TrackBarScale->setRange(0, Settings::MaxScale);
    TrackBarScale->setValue(Settings::DefaultScale);
    TrackBarScale->setPageStep(5);
    TrackBarScale->setFixedWidth(140);
    TrackBarScale->setToolTip(u"Масштаб"_s);
    TrackBarScale->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(TrackBarScale);
    // While the thumb moves only the label follows; the main window applies the step.
    connect(TrackBarScale, &QSlider::valueChanged, this, [this](int step) { LabelScale->setText(scaleText(step)); });

    BarPopupMenuRefresh = new QMenu(this);
    BarPopupMenuRefresh->setObjectName(u"BarPopupMenuRefresh"_s);
    MenuItemRescanFull = BarPopupMenuRefresh->addAction(u"Полностью"_s);
    MenuItemRescanFull->setObjectName(u"MenuItemRescanFull"_s);
    MenuItemRescanNew = BarPopupMenuRefresh->addAction(u"Только новые карты"_s);
    MenuItemRescanNew->setObjectName(u"MenuItemRescanNew"_s);
    ButtonRescan->setMenu(BarPopupMenuRefresh);
    ButtonRescan->setPopupMode(QToolButton::MenuButtonPopup);

    BarPopupMenuFilter = new QMenu(this);
    BarPopupMenuFilter->setObjectName(u"BarPopupMenuFilter"_s);
    NFilterAll = BarPopupMenuFilter->addAction(u"Все"_s);
    NFilterAll->setObjectName(u"NFilterAll"_s);
    BarPopupMenuFilter->addSeparator();
    const char16_t *names[3] = {u"NFilterCommon", u"NFilterRare", u"NFilterUnique"};
    for (int r = 0; r < 3; ++r) {
        NFilter[r] = BarPopupMenuFilter->addAction(rarityName(quint8(r)));
        NFilter[r]->setObjectName(QString::fromUtf16(names[r]));
        NFilter[r]->setCheckable(true);
    }
    ButtonFilter->setMenu(BarPopupMenuFilter);
    ButtonFilter->setPopupMode(QToolButton::MenuButtonPopup);

    BarPopupMenuScale = new QMenu(this);
    BarPopupMenuScale->setObjectName(u"BarPopupMenuScale"_s);
    for (int step : {5, 15, 25, 35})
        BarPopupMenuScale->addAction(scaleText(step), this, [this, step] { emit scaleChosen(step); });
    auto popupScale = [this](const QPoint &) { BarPopupMenuScale->popup(QCursor::pos()); };
    connect(TrackBarScale, &QWidget::customContextMenuRequested, this, popupScale);
    connect(LabelScale, &QWidget::customContextMenuRequested, this, popupScale);
}

QToolButton *PanelTop::addButton(const QString &name, const QString &hint, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setFixedHeight(Height - 2);
    button->setFocusPolicy(Qt::TabFocus);
    layout()->addWidget(button);
    m_hints.append({button, hint});
    return button;
}

void PanelTop::applyLook(int style)
{
    for (const auto &[button, hint] : std::as_const(m_hints)) {
        button->setAutoRaise(style != 0);
        button->setStyleSheet(style == 2 ? u"QToolButton { border: 1px solid transparent; padding: 2px; }"
                                           u"QToolButton:hover { border: 1px solid palette(mid); }"_s
                                         : QString());
    }
    LabelScale->setFrameStyle(style == 2 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void PanelTop::showFilter(int mask)
{
    for (int r = 0; r < 3; ++r)
        NFilter[r]->setChecked(mask & (1 << r));
    ButtonFilter->setIcon(ToolIcons::filterGlyph(mask));
}

void PanelTop::showScale(int step)
{
    TrackBarScale->setValue(step);
    LabelScale->setText(scaleText(step));
}

void PanelTop::setHintsShown(bool shown)
{
    for (const auto &[button, hint] : std::as_const(m_hints))
        button->setToolTip(shown ? hint : QString());
}

}  // namespace Pictora
