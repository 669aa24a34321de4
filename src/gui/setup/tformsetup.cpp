#include "gui/setup/tformsetup.h"

#include "core/files/paths.h"
#include "core/session/wincolor.h"
#include "core/views/viewbuilder.h"
#include "gui/mainwindow/helpwindow.h"
#include "gui/mainwindow/toolicons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int Rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

constexpr int Palette[] = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),   Rgb(0, 0, 128),
    Rgb(128, 0, 128),   Rgb(0, 128, 128),   Rgb(128, 128, 128), Rgb(192, 192, 192), Rgb(255, 0, 0),
    Rgb(0, 255, 0),     Rgb(255, 255, 0),   Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),
    Rgb(255, 255, 255), Rgb(192, 220, 192), Rgb(83, 207, 255),  Rgb(240, 202, 166), Rgb(160, 160, 164),
};
constexpr int PaletteSize = int(std::size(Palette));
constexpr int ColorRole = Qt::UserRole;

struct PageNode {
    int page;
    int parentPage;  // 0: a top node
    const char16_t *text;
};

// The tree in its order.
constexpr PageNode PageNodes[] = {
    {1, 0, u"Основные"}, {2, 1, u"Разное"},     {3, 0, u"Интерфейс"},   {4, 0, u"Цвета"},
    {5, 4, u"Меню"},     {6, 0, u"Карты"},      {7, 0, u"Интернет"},    {8, 0, u"Избранное"},
    {9, 0, u"Мои сеты"}, {10, 9, u"Настройка"}, {11, 0, u"Исключения"},
};

// A placeholder as the samples on page "Карты" show it: scaled down, transparent parts left
// to the page's background. The own style's sample keeps an outline so that an empty pack still
// shows where it would go.
constexpr QSize SampleSize(56, 75);

QPixmap sample(const QImage &picture, bool outlined)
{
    QPixmap pixmap(SampleSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (outlined) {
        p.setPen(QPen(QColor(0x808080), 1, Qt::DashLine));
        p.drawRect(QRect(QPoint(), SampleSize - QSize(1, 1)));
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = picture.size().scaled(SampleSize, Qt::KeepAspectRatio);
    const QPoint at((SampleSize.width() - fitted.width()) / 2, (SampleSize.height() - fitted.height()) / 2);
    p.drawImage(QRect(at, fitted), picture);
    return pixmap;
}

// A radio button with its indicator over its caption, so that four fit side by side over their
// samples without widening the window.
class StackedRadio : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

    QSize sizeHint() const override
    {
        ensurePolished();
        const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
        return QSize(qMax(indicator().width(), caption.width() + 2), indicator().height() + Gap + caption.height() + 1);
    }
    QSize minimumSizeHint() const override { return QSize(indicator().width(), sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = QRect(QPoint((width() - indicator().width()) / 2, 0), indicator());
        p.drawPrimitive(QStyle::PE_IndicatorRadioButton, option);
        const QRect area(0, indicator().height() + Gap, width(), height() - indicator().height() - Gap);
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        p.drawItemText(area, Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), shown, QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = fontMetrics().boundingRect(area, Qt::AlignHCenter | Qt::AlignTop, shown).adjusted(-1, 0, 1, 0);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    static constexpr int Gap = 1;
    QSize indicator() const
    {
        return QSize(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this),
                     style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this));
    }
};

QIcon swatch(int value)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(WinColor::toQColor(value));
    return QIcon(pixmap);
}

}  // namespace

std::pair<int, int> settingRange(int Settings::*field)
{
    for (const SettingKey &key : settingKeys()) {
        const auto *held = std::get_if<int Settings::*>(&key.field);
        if (held && *held == field)
            return {key.min, key.max};
    }
    return {0, 0};
}

ColorField::ColorField(QWidget *parent) : QComboBox(parent)
{
    for (int value : Palette)
        addItem(swatch(value), QString(), value);
    addItem(u"…"_s);  // the colour chooser
    connect(this, &QComboBox::activated, this, &ColorField::chooseOther);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (row != count() - 1)
            m_lastRow = row;
    });
}

int ColorField::color() const
{
    return currentData(ColorRole).toInt();
}

void ColorField::setColor(int value, const QString &description)
{
    int row = findData(value, ColorRole);
    if (row >= PaletteSize && !description.isEmpty())
        setItemText(row, description);
    if (row < 0) {
        row = count() - 1;
        insertItem(row, swatch(value), description, value);
    }
    setCurrentIndex(row);
}

void ColorField::removeExtra(int value)
{
    const int row = findData(value, ColorRole);
    if (row >= PaletteSize && row < count() - 1 && row != currentIndex())
        removeItem(row);
}

std::array<int, 8> panelLookDefaults(int style)
{
    constexpr int Gray = Rgb(128, 128, 128), Silver = Rgb(192, 192, 192), White = Rgb(255, 255, 255),
                  Navy = Rgb(0, 0, 128), Black = 0, XpBlue = Rgb(33, 93, 198), XpLight = Rgb(214, 223, 247),
                  XpPale = Rgb(198, 211, 247), XpSky = Rgb(123, 162, 231), XpDeep = Rgb(99, 117, 214);
    switch (style) {
    case 1:  // the settings file's defaults
        return {Gray, Gray, White, White, White, White, Navy, Black};
    case 2:
        return {XpSky, XpDeep, White, XpPale, XpLight, XpLight, XpBlue, XpBlue};
    case 3:
        return {Gray, Gray, Silver, Silver, Gray, Gray, Black, White};
    case 4:
        return {White, White, Silver, Silver, White, White, Black, Black};
    case 5:
        return {White, Rgb(166, 202, 240), Rgb(166, 202, 240), Navy, White, White, White, Navy};
    case 6:
        return {XpDeep, XpSky, White, XpPale, XpLight, XpLight, XpBlue, XpBlue};
    default:
        return {Silver, Silver, White, White, White, White, Black, Black};
    }
}

void TFormSetup::createColorResets()
{
    const QString names[] = {u"ColorLeft1"_s, u"ColorLeft2"_s, u"ColorHeader1"_s,    u"ColorHeader2"_s,
                             u"ColorBody1"_s, u"ColorBody2"_s, u"ColorHeaderFont"_s, u"ColorBodyFont"_s};
    for (int i = 0; i < 8; ++i)
        m_lookFields[i] = findChild<ColorField *>(names[i]);
    m_styleDefaults = panelLookDefaults(m_settings.Style);
    // Which of the eight fields each reset button puts back.
    const std::pair<QString, QList<int>> resets[]
        = {{u"ButtonColorReset1"_s, {0, 1}}, {u"ButtonColorReset2"_s, {2, 3, 6}}, {u"ButtonColorReset3"_s, {4, 5, 7}}};
    for (const auto &[name, fields] : resets) {
        connect(findChild<QPushButton *>(name), &QPushButton::clicked, this, [this, fields] {
            for (int i : fields)
                m_lookFields[i]->setColor(m_styleDefaults[i], u"D"_s);
        });
    }
    auto *combo = findChild<QComboBox *>(u"ComboBoxStyleLeftPanel"_s);
    connect(combo, &QComboBox::currentIndexChanged, this, &TFormSetup::lookChanged);
}

// Only the fields still at the old look's defaults follow the new look.
void TFormSetup::lookChanged(int style)
{
    const std::array<int, 8> next = panelLookDefaults(style);
    for (int i = 0; i < 8; ++i) {
        if (m_lookFields[i]->color() != m_styleDefaults[i])
            continue;
        m_lookFields[i]->setColor(next[i], u"D"_s);
        m_lookFields[i]->removeExtra(m_styleDefaults[i]);
    }
    m_styleDefaults = next;
}

void ColorField::chooseOther(int row)
{
    if (row != count() - 1)
        return;
    const QColor chosen = QColorDialog::getColor(WinColor::toQColor(itemData(m_lastRow, ColorRole).toInt()), this);
    if (chosen.isValid())
        setColor(WinColor::fromQColor(chosen));
    else
        setCurrentIndex(m_lastRow);
}

TFormSetup::TFormSetup(const Settings &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(u"FormSetup"_s);
    setWindowTitle(u"Настройки"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *top = new QHBoxLayout;
    layout->addLayout(top, 1);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(u"TreeViewSelectPage"_s);
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(130);
    // Narrower steps leave room for the node icons beside the deepest captions.
    m_tree->setIndentation(14);
    top->addWidget(m_tree);
    m_pages = new QStackedWidget(this);
    top->addWidget(m_pages, 1);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto *help = new QPushButton(u"Справка"_s, this);
    help->setObjectName(u"BitBtnHelp"_s);
    buttons->addWidget(help);
    buttons->addStretch(1);
    auto *apply = new QPushButton(u"Применить"_s, this);
    apply->setObjectName(u"BitBtnApply"_s);
    auto *ok = new QPushButton(u"Готово"_s, this);
    ok->setObjectName(u"BitBtnOk"_s);
    auto *cancel = new QPushButton(u"Отмена"_s, this);
    cancel->setObjectName(u"BitBtnCancel"_s);
    for (QPushButton *b : {apply, ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, m_programDir, u"SetupMain"_s); });
    connect(apply, &QPushButton::clicked, this, &TFormSetup::ButtonApplyClick);
    connect(ok, &QPushButton::clicked, this, [this] {
        SwitchEditKind(0);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    createPages();
    createTree();
    showPage(1);
    // The window keeps its designed size unless the system's font needs more room for a page.
    setFixedSize(QSize(464, 337).expandedTo(layout->totalMinimumSize()));
}

QWidget *TFormSetup::addPage(int page, const QString &panelName, const QString &title)
{
    auto *panel = new QWidget;
    panel->setObjectName(panelName);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QLabel(title, panel);
    bar->setObjectName(u"TitleBar"_s);
    // White bold text on the desktop colour, like the system's own caption bars.
    bar->setStyleSheet(u"QLabel { color: white; font-weight: bold; background: #3a6ea5; padding: 2px; }"_s);
    layout->addWidget(bar);
    m_pages->addWidget(panel);
    while (m_panels.size() < page) {
        m_panels.append(nullptr);
        m_titles.append(nullptr);
        m_pageLayouts.append(nullptr);
    }
    m_panels[page - 1] = panel;
    m_titles[page - 1] = bar;
    m_pageLayouts[page - 1] = layout;
    return panel;
}

QVBoxLayout *TFormSetup::group(int page, const QString &caption)
{
    auto *box = new QGroupBox(caption, m_panels[page - 1]);
    auto *layout = new QVBoxLayout(box);
    // Tight, so that the longest page fits the fixed window.
    layout->setContentsMargins(8, 2, 8, 4);
    layout->setSpacing(0);
    m_pageLayouts[page - 1]->addWidget(box);
    return layout;
}

void TFormSetup::createTree()
{
    QList<QTreeWidgetItem *> byPage(PageCount + 1, nullptr);
    for (const PageNode &node : PageNodes) {
        QTreeWidgetItem *item
            = node.parentPage ? new QTreeWidgetItem(byPage[node.parentPage]) : new QTreeWidgetItem(m_tree);
        item->setText(0, QString::fromUtf16(node.text));
        item->setData(0, Qt::UserRole, node.page);
        item->setIcon(0, ToolIcons::setupPageIcon(node.page));
        byPage[node.page] = item;
    }
    m_tree->expandAll();
    m_tree->setCurrentItem(byPage[1]);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showPage(item->data(0, Qt::UserRole).toInt());
    });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, m_tree, &QTreeWidget::expandAll);
}

void TFormSetup::createPages()
{
    createMainPages();
    createLookPages();
    createOtherPages();
    // Pages whose lists take the height as it comes keep their controls at the top.
    for (QVBoxLayout *layout : std::as_const(m_pageLayouts)) {
        if (layout && !(layout->expandingDirections() & Qt::Vertical))
            layout->addStretch(1);
    }
    for (auto [box, field] : std::as_const(m_checks))
        box->setChecked(m_settings.*field);
    for (auto [spin, field] : std::as_const(m_spins)) {
        const auto [min, max] = settingRange(field);
        spin->setRange(min, max);
        spin->setValue(m_settings.*field);
    }
    for (auto [combo, field] : std::as_const(m_combos))
        combo->setCurrentIndex(qBound(0, m_settings.*field, combo->count() - 1));
    for (auto [field, member] : std::as_const(m_colors))
        field->setColor(m_settings.*member);
    m_noImageKinds.value(qBound(0, m_settings.NoImageKind, 3))->setChecked(true);
    createColorResets();
}

void TFormSetup::addCheck(QVBoxLayout *layout, const QString &name, const QString &caption, bool Settings::*field)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    layout->addWidget(box);
    m_checks.append({box, field});
}

void TFormSetup::createMainPages()
{

    addPage(1, u"PanelMain"_s, u"Основные"_s);
    QVBoxLayout *folder = group(1, u"Корневая папка коллекции"_s);
    auto *pathRow = new QHBoxLayout;
    folder->addLayout(pathRow);
    m_editPath = new QLineEdit(m_settings.ScanDir);
    m_editPath->setObjectName(u"EditPath"_s);
    m_editPath->setReadOnly(true);
    pathRow->addWidget(m_editPath);
    auto *choose = new QPushButton(u"…"_s);
    choose->setObjectName(u"cxButton1"_s);
    choose->setToolTip(u"Выбрать папку"_s);
    choose->setFixedWidth(SignButtonWidth);
    pathRow->addWidget(choose);
    connect(choose, &QPushButton::clicked, this, &TFormSetup::chooseCollectionFolder);
    auto *update = new QPushButton(u"Проверить обновления сейчас"_s, m_panels[0]);
    update->setObjectName(u"cxButton2"_s);
    m_pageLayouts[0]->addWidget(update);
    connect(update, &QPushButton::clicked, this, &TFormSetup::checkUpdatesNow);

    addPage(2, u"PanelOther"_s, u"Разное"_s);
    QVBoxLayout *looks = group(2, u"Внешний вид"_s);
    addCheck(looks, u"CheckBoxSplash"_s, u"Показывать экран приветствия"_s, &Settings::ShowSplash);
    addCheck(looks, u"CheckBoxShowFavCount"_s, u"Показывать количество карт в меню Избранного"_s,
             &Settings::ShowFavCount);
    addCheck(looks, u"CheckBoxStatusPercent"_s, u"Добавлять значение количества карт в процентах"_s,
             &Settings::StatusBarPercent);
    addCheck(looks, u"CheckBoxAddFileNameToHint"_s, u"Добавлять имя файла в подсказку"_s, &Settings::AddFileNameToHint);
    addCheck(looks, u"CheckBoxRSS"_s, u"Показывать иконку RSS"_s, &Settings::ShowRSS);
    QVBoxLayout *control = group(2, u"Управление"_s);
    addCheck(control, u"CheckBoxAutoScroll"_s, u"Автопрокрутка"_s, &Settings::AutoScroll);
    addCheck(control, u"CheckBoxDblClick"_s, u"Переход по двойному клику"_s, &Settings::GoDblClick);
    addCheck(control, u"CheckBoxScrollRow"_s, u"Прокрутка мышью по ряду"_s, &Settings::ScrollByRow);
    QVBoxLayout *other = group(2, u"Разное"_s);
    addCheck(other, u"CheckBoxErrorLog"_s, u"Показывать лог при ошибках"_s, &Settings::ShowErrorLog);
    addCheck(other, u"CheckBoxSaveLog"_s, u"Сохранять лог сканирования карт"_s, &Settings::SaveLog);
    addCheck(other, u"CheckBoxRename"_s, u"Запросы на переименование карт"_s, &Settings::ShowLog);
    addCheck(other, u"CheckBoxSaveRestrict"_s, u"Запрет записи"_s, &Settings::SaveRestrict);

    addPage(3, u"PanelInt"_s, u"Интерфейс"_s);
    QVBoxLayout *spacing = group(3, u"Расстояния между картинками"_s);
    auto spin = [this](QVBoxLayout *layout, const QString &name, const QString &label, int Settings::*field) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(label));
        auto *box = new QSpinBox;
        box->setObjectName(name);
        row->addWidget(box);
        row->addStretch(1);
        layout->addLayout(row);
        m_spins.append({box, field});
    };
    spin(spacing, u"SpinEditH"_s, u"По горизонтали:"_s, &Settings::HSpacing);
    spin(spacing, u"SpinEditV"_s, u"По вертикали:"_s, &Settings::VSpacing);
    addCheck(spacing, u"CheckBoxH"_s, u"подгонять по ширине"_s, &Settings::FitWidth);
    QVBoxLayout *hints = group(3, u"Подсказки"_s);
    addCheck(hints, u"CheckBoxButtonHints"_s, u"Подсказки к кнопкам"_s, &Settings::ShowButtonHint);
    addCheck(hints, u"CheckBoxShowHints"_s, u"Подсказки к картам"_s, &Settings::ShowCardHint);
    QVBoxLayout *styles = group(3, u"Стили"_s);
    auto combo = [this](QVBoxLayout *layout, const QString &name, const QString &label, const QStringList &items,
                        int Settings::*field) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(label));
        auto *box = new QComboBox;
        box->setObjectName(name);
        box->addItems(items);
        row->addWidget(box, 1);
        layout->addLayout(row);
        m_combos.append({box, field});
    };
    combo(styles, u"ComboBoxStyleToolbar"_s, u"Панель инструментов:"_s, {u"Standart"_s, u"Flat"_s, u"Ultra Flat"_s},
          &Settings::StyleToolBar);
    combo(styles, u"ComboBoxStyleLeftPanel"_s, u"Боковая панель:"_s,
          {u"Standart [Explorer]"_s, u"Advanced [Explorer]"_s, u"XP [Explorer]"_s, u"Base [SideBar]"_s,
           u"Flat [SideBar]"_s, u"Office [SideBar]"_s, u"XP [SideBar]"_s},
          &Settings::Style);
    QVBoxLayout *icons = group(3, u"Иконки"_s);
    addCheck(icons, u"CheckBoxGroupIcons"_s, u"Иконки групп"_s, &Settings::ShowLargeIcons);
    addCheck(icons, u"CheckBoxGroupExpandIcons"_s, u"Иконки развертывания"_s, &Settings::ShowExpandButtons);
}

void TFormSetup::createLookPages()
{
    auto color = [this](QGridLayout *grid, int row, int column, const QString &name, const QString &label,
                        int Settings::*field) {
        grid->addWidget(new QLabel(label), row, column);
        auto *box = new ColorField;
        box->setObjectName(name);
        grid->addWidget(box, row, column + 1);
        m_colors.append({box, field});
    };
    // Two colours side by side, the font colour below them, the reset button at the right end.
    auto colorGroup = [&](int page, const QString &caption) {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(2);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        group(page, caption)->addLayout(grid);
        return grid;
    };
    auto reset = [](QGridLayout *grid, int row, const QString &name) {
        auto *button = new QPushButton(u"Сброс"_s);
        button->setObjectName(name);
        button->setAutoDefault(false);
        grid->addWidget(button, row, 4);
    };
    addPage(4, u"PanelColors"_s, u"Цвета"_s);
    QGridLayout *main = colorGroup(4, u"Главное окно"_s);
    color(main, 0, 0, u"ColorBackground"_s, u"Фон:"_s, &Settings::ColorMain);
    main->addItem(new QSpacerItem(0, 0), 0, 2, 1, 3);
    QGridLayout *left = colorGroup(4, u"Боковая панель"_s);
    color(left, 0, 0, u"ColorLeft1"_s, u"Цвет 1:"_s, &Settings::Color1);
    color(left, 0, 2, u"ColorLeft2"_s, u"Цвет 2:"_s, &Settings::Color2);
    reset(left, 0, u"ButtonColorReset1"_s);
    QGridLayout *header = colorGroup(4, u"Заголовок группы"_s);
    color(header, 0, 0, u"ColorHeader1"_s, u"Цвет 1:"_s, &Settings::GroupHeader1);
    color(header, 0, 2, u"ColorHeader2"_s, u"Цвет 2:"_s, &Settings::GroupHeader2);
    color(header, 1, 0, u"ColorHeaderFont"_s, u"Шрифт:"_s, &Settings::GroupHeaderFontColor);
    reset(header, 1, u"ButtonColorReset2"_s);
    QGridLayout *body = colorGroup(4, u"Группа"_s);
    color(body, 0, 0, u"ColorBody1"_s, u"Цвет 1:"_s, &Settings::GroupBody1);
    color(body, 0, 2, u"ColorBody2"_s, u"Цвет 2:"_s, &Settings::GroupBody2);
    color(body, 1, 0, u"ColorBodyFont"_s, u"Шрифт:"_s, &Settings::GroupBackgroundFontColor);
    reset(body, 1, u"ButtonColorReset3"_s);

    addPage(5, u"PanelPopup"_s, u"Меню"_s);
    QGridLayout *menu = colorGroup(5, u"Контекстное меню"_s);
    auto *bar = new QCheckBox(u"Показывать бар"_s);
    bar->setObjectName(u"CheckBoxShowBar"_s);
    menu->addWidget(bar, 0, 0, 1, 5);
    m_checks.append({bar, &Settings::Bar});
    color(menu, 1, 0, u"ColorBar1"_s, u"Цвет 1:"_s, &Settings::GradientStart);
    color(menu, 1, 2, u"ColorBar2"_s, u"Цвет 2:"_s, &Settings::GradientEnd);
    reset(menu, 1, u"cxButton4"_s);
    auto *menuReset = findChild<QPushButton *>(u"cxButton4"_s);
    menuReset->setToolTip(u"Сброс"_s);
    connect(menuReset, &QPushButton::clicked, this, [this] {
        findChild<ColorField *>(u"ColorBar1"_s)->setColor(14204335, u"D"_s);
        findChild<ColorField *>(u"ColorBar2"_s)->setColor(WinColor::Black, u"D"_s);
    });

    addPage(6, u"PanelCards"_s, u"Карты"_s);
    QVBoxLayout *missing = group(6, u"Отсутствующие карты"_s);
    auto *kinds = new QButtonGroup(this);
    // Each style's radio button over the picture a missing common card gets in that style.
    auto *samples = new QGridLayout;
    samples->setHorizontalSpacing(2);
    missing->addLayout(samples);
    const QMargins margins = missing->contentsMargins();
    missing->setContentsMargins(qMin(margins.left(), 5), margins.top(), qMin(margins.right(), 5), margins.bottom());
    struct Style {
        QString radio, caption, image;
    };
    const Style styles[] = {{u"RBNoCardOriginal"_s, u"Оригинальные"_s, u"ImageNoCardOriginal"_s},
                            {u"RBNoCardSimple"_s, u"Простые"_s, u"ImageNoCardSimple"_s},
                            {u"RBNoCardTransparent"_s, u"Прозрачные"_s, u"ImageNoCardTransparent"_s},
                            {u"RBNoCardOwn"_s, u"Собственые:"_s, u"ImageNoCardOwn"_s}};
    for (int style = 0; style < 4; ++style) {
        auto *radio = new StackedRadio(styles[style].caption);
        radio->setObjectName(styles[style].radio);
        kinds->addButton(radio);
        samples->addWidget(radio, 0, style, Qt::AlignHCenter);
        m_noImageKinds.append(radio);
        auto *image = new QLabel;
        image->setObjectName(styles[style].image);
        image->setFixedSize(SampleSize);
        image->installEventFilter(this);
        if (style != Placeholders::Own)
            image->setPixmap(sample(m_placeholders.picture(PlaceholderCommon, style), false));
        samples->addWidget(image, 1, style, Qt::AlignHCenter);
        m_noImageSamples.append(image);
    }
    auto *ownRow = new QHBoxLayout;
    missing->addLayout(ownRow);
    m_editOwnNoImage = new QLineEdit(m_settings.NoImage);
    m_editOwnNoImage->setObjectName(u"EditOwnNoImage"_s);
    m_editOwnNoImage->setReadOnly(true);
    m_editOwnNoImage->setMaxLength(64);
    ownRow->addWidget(m_editOwnNoImage, 1);
    auto *pack = new QPushButton(u"…"_s);
    pack->setObjectName(u"ButtonSelectOwnNoImage"_s);
    pack->setToolTip(u"Выбрать файл"_s);
    pack->setFixedWidth(SignButtonWidth);
    connect(pack, &QPushButton::clicked, this, &TFormSetup::chooseOwnNoImage);
    ownRow->addWidget(pack);
    auto *clear = new QPushButton(u"×"_s);
    clear->setObjectName(u"cxButton3"_s);
    clear->setToolTip(u"Очистить"_s);
    clear->setFixedWidth(SignButtonWidth);
    connect(clear, &QPushButton::clicked, m_editOwnNoImage, &QLineEdit::clear);
    ownRow->addWidget(clear);
    connect(m_editOwnNoImage, &QLineEdit::textChanged, this, &TFormSetup::showOwnSample);
    showOwnSample();
}

void TFormSetup::setProgramDir(const QString &dir)
{
    m_programDir = dir;
    showOwnSample();
}

void TFormSetup::showOwnSample()
{
    const QString stored = m_editOwnNoImage->text();
    // Without the program folder the stored path names nothing yet.
    m_placeholders.loadPack(stored.isEmpty() || m_programDir.isEmpty() ? QString()
                                                                       : m_programDir + Paths::fromDisk(stored));
    m_noImageSamples[Placeholders::Own]->setPixmap(
        sample(m_placeholders.picture(PlaceholderCommon, Placeholders::Own), true));
}

void TFormSetup::createOtherPages()
{
    addPage(7, u"PanelNew"_s, u"Интернет"_s);
    addCheck(group(7, u"Обновление"_s), u"CheckBoxNewVersion"_s, u"Проверка новой версии при старте"_s,
             &Settings::NewVersion);
    QVBoxLayout *proxy = group(7, u"Прокси"_s);
    addCheck(proxy, u"CheckBoxProxy"_s, u"Использовать прокси сервер"_s, &Settings::UseProxy);
    auto *proxyRow = new QHBoxLayout;
    proxy->addLayout(proxyRow);
    proxyRow->addWidget(new QLabel(u"Адрес:"_s));
    m_editProxy = new QLineEdit(m_settings.ProxyAddress);
    m_editProxy->setObjectName(u"EditProxy"_s);
    proxyRow->addWidget(m_editProxy);

    // Pages 8 and 9 show the same panel, for collections and for my sets.
    addPage(8, u"PanelFavorite"_s, u"Избранное"_s);
    createListPage();
    m_panels.append(m_panels[7]);
    m_titles.append(m_titles[7]);
    m_pageLayouts.append(nullptr);

    addPage(10, u"PanelUserSetSetup"_s, u"Настройка"_s);
    QVBoxLayout *sets = group(10, u"Мои сеты"_s);
    addCheck(sets, u"CheckBoxConfirmUserAdd"_s, u"Подтверждать добавление карт"_s, &Settings::ConfirmUserAdd);
    addCheck(sets, u"CheckBoxUserCardByGames"_s, u"Показывать карты при просмотре по играм"_s,
             &Settings::ShowUserCardByGame);

    addPage(11, u"PanelExclude"_s, u"Исключения"_s);
    createExcludePage();
}

void TFormSetup::showPage(int page)
{
    if (page < 1 || page > PageCount)
        return;
    if (page == 8 || page == 9) {
        m_savedIndex[m_editKind] = qMax(0, m_listF->currentRow());
        SwitchEditKind(page - 8);
        const bool sets = m_editKind == 1;
        m_titles[7]->setText(sets ? u"Мои сеты"_s : u"Избранное"_s);
        m_buttonFAdd->setToolTip(sets ? u"Добавить сет"_s : u"Добавить Коллекцию"_s);
        m_buttonFAdd->setIcon(sets ? ToolIcons::setItemIcon(9) : ToolIcons::icon(ToolIcons::Favorites));
        m_buttonFDelete->setToolTip(sets ? u"Удалить сет"_s : u"Удалить Коллекцию"_s);
        m_buttonFRename->setToolTip(sets ? u"Переименовать сет"_s : u"Переименовать Коллекцию"_s);
        m_labelUserSetHeader->setVisible(sets);
        m_editUserSetHeader->setVisible(sets);
        fillList();
    }
    m_page = page;
    m_pages->setCurrentWidget(m_panels[page - 1]);
}

void TFormSetup::SwitchEditKind(int kind)
{
    if (kind == m_editKind)
        return;
    m_editKind = kind;
    std::swap(m_editList, m_otherList);
}

Settings TFormSetup::settings() const
{
    Settings s = m_settings;
    for (auto [box, field] : m_checks)
        s.*field = box->isChecked();
    for (auto [spin, field] : m_spins)
        s.*field = spin->value();
    for (auto [combo, field] : m_combos)
        s.*field = combo->currentIndex();
    for (auto [color, field] : m_colors)
        s.*field = color->color();
    s.NoImageKind = 0;
    for (int kind = 1; kind < m_noImageKinds.size(); ++kind) {
        if (m_noImageKinds[kind]->isChecked())
            s.NoImageKind = kind;
    }
    s.NoImage = m_editOwnNoImage->text();
    s.ProxyAddress = m_editProxy->text();
    if (!m_editPath->text().isEmpty()) {
        s.ScanDir = m_editPath->text();
        if (!s.ScanDir.endsWith(u'/'))
            s.ScanDir += u'/';
    }
    s.ExcludeFolders.clear();
    for (int row = 0; row < m_listEx->count(); ++row)
        s.ExcludeFolders.append(m_listEx->item(row)->text());
    return s;
}

void TFormSetup::ButtonApplyClick()
{
    const int shown = m_editKind;
    SwitchEditKind(0);
    if (parent())
        QCoreApplication::postEvent(parent(), new ApplySettingsEvent(shown));
}

}  // namespace Pictora
