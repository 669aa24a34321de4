/*
 * Builds the settings dialog: a page tree on the left and a stack of panels on the right, filled
 * from a copy of Settings. Check boxes, spin boxes and combo boxes are each registered as a widget
 * paired with a Settings member pointer, so createPages loads them all in one pass and settings()
 * reads them back the same way. Pages 8 and 9 share one panel that edits either collections or
 * user sets, and SwitchEditKind swaps which list that panel edits. "Применить" checks the proxy
 * and posts an ApplySettingsEvent to the parent, while "Готово" checks it and accepts.
 */
#include "gui/setup/tformsetup.h"

#include "core/net/proxyaddress.h"
#include "gui/common/helpwindow.h"
#include "gui/common/messages.h"
#include "gui/common/toolicons.h"
#include "gui/setup/namefield.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// One tree node: page is its 1-based page number and text is its caption.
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

// A row of the group: the label naming field, the field, then whatever the caller adds. Rows that
// follow each other share one form, so that their fields line up and keep the style's distance
// from their labels.
QHBoxLayout *labelledRow(QVBoxLayout *group, const QString &label, QWidget *field, int stretch = 0)
{
    // The last item of the group is reused when it is a form: two spin rows in a row share one
    // form, but a check box added between them starts a new one.
    QFormLayout *form = nullptr;
    if (group->count() > 0)
        form = qobject_cast<QFormLayout *>(group->itemAt(group->count() - 1)->layout());
    if (!form) {
        form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        form->setHorizontalSpacing(8);
        group->addLayout(form);
    }
    auto *row = new QHBoxLayout;
    auto *text = new QLabel(label);
    // The buddy lets a mnemonic in the label move focus to the field.
    text->setBuddy(field);
    row->addWidget(field, stretch);
    // The field sits in its own row layout, so the caller can append a stretch or buttons after
    // it.
    form->addRow(text, row);
    return row;
}

// The labels that begin the rows of a page's groups get one width, so that the fields after them
// start on one line even when they are in different groups.
void alignLabelColumn(QWidget *panel)
{
    // Gathers the label column of every form and column 0 of every grid on the panel, wherever
    // they are nested.
    QList<QLabel *> labels;
    for (QFormLayout *form : panel->findChildren<QFormLayout *>()) {
        for (int row = 0; row < form->rowCount(); ++row) {
            if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole))
                labels.append(qobject_cast<QLabel *>(item->widget()));
        }
    }
    for (QGridLayout *grid : panel->findChildren<QGridLayout *>()) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (QLayoutItem *item = grid->itemAtPosition(row, 0))
                labels.append(qobject_cast<QLabel *>(item->widget()));
        }
    }
    // Items that are not labels became null through qobject_cast and are dropped here.
    labels.removeAll(nullptr);
    int width = 0;
    for (QLabel *label : std::as_const(labels))
        width = qMax(width, label->sizeHint().width());
    for (QLabel *label : std::as_const(labels))
        label->setMinimumWidth(width);
}

}  // namespace

// Searches settingKeys() for the entry whose field holds this int member and returns its bounds.
std::pair<int, int> settingRange(int Settings::*field)
{
    for (const SettingKey &key : settingKeys()) {
        // get_if gives null when the key holds a member of another type.
        const auto *held = std::get_if<int Settings::*>(&key.field);
        if (held && *held == field)
            return {key.min, key.max};
    }
    // A field with no key gets {0, 0}, which holds its spin box at 0.
    return {0, 0};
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
    for (QPushButton *b : {apply, ok, cancel})
        buttons->addWidget(b);
    // m_programDir is read when the button is clicked, so the value passed to setProgramDir after
    // construction is the one used.
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, m_programDir, u"SetupMain"_s); });
    help->setShortcut(QKeySequence::HelpContents);
    connect(apply, &QPushButton::clicked, this, &TFormSetup::ButtonApplyClick);
    // Like Apply, "Готово" checks the proxy first and puts the lists back into kind-0 order before
    // accepting.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!proxyAccepted())
            return;
        SwitchEditKind(0);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The pages must exist before showPage(1) runs below, since it looks up the panels.
    createPages();
    createTree();
    // No button is the default: Enter does nothing but rename in EditFName.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // The first page is shown, while the tree has already selected its first node.
    showPage(1);
    // The window keeps its designed size unless the system's font needs more room for a page.
    setFixedSize(QSize(464, 337).expandedTo(layout->totalMinimumSize()));
}

QWidget *TFormSetup::addPage(int page, const QString &panelName, const QString &title)
{
    // The panel has no parent until the stack takes it over.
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
    // The lists are indexed by page number minus one and padded with nulls, so pages can be added
    // in any order; adding page 10 to a list of 9 first appends one null slot.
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
    // The page must already have been added, since its panel and layout are looked up by number.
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
    // Indexed by page number, with slot 0 unused. Every parent appears in PageNodes before its
    // children, so byPage[node.parentPage] is already set when a child is created.
    QList<QTreeWidgetItem *> byPage(PageCount + 1, nullptr);
    for (const PageNode &node : PageNodes) {
        QTreeWidgetItem *item
            = node.parentPage ? new QTreeWidgetItem(byPage[node.parentPage]) : new QTreeWidgetItem(m_tree);
        item->setText(0, QString::fromUtf16(node.text));
        // The page number kept in UserRole is what the tree's currentItemChanged handler and
        // proxyAccepted read back.
        item->setData(0, Qt::UserRole, node.page);
        item->setIcon(0, ToolIcons::setupPageIcon(node.page));
        byPage[node.page] = item;
    }
    m_tree->expandAll();
    // The first node is made current before the handler is connected, so this does not call
    // showPage.
    m_tree->setCurrentItem(byPage[1]);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showPage(item->data(0, Qt::UserRole).toInt());
    });
    // A double click expands the whole tree again.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, m_tree, &QTreeWidget::expandAll);
}

void TFormSetup::createPages()
{
    createMainPages();
    createColorPages();
    createCardsPage();
    createOtherPages();
    // Pages whose lists take the height as it comes keep their controls at the top.
    for (QVBoxLayout *layout : std::as_const(m_pageLayouts)) {
        // Pages whose layout does not grow vertically get a trailing stretch. The null layout slot
        // of page 9 is skipped.
        if (layout && !(layout->expandingDirections() & Qt::Vertical))
            layout->addStretch(1);
    }
    for (QWidget *panel : std::as_const(m_panels))
        alignLabelColumn(panel);
    // Values are loaded only after every page is built, so every registered widget is filled.
    for (auto [box, field] : std::as_const(m_checks))
        box->setChecked(m_settings.*field);
    for (auto [spin, field] : std::as_const(m_spins)) {
        const auto [min, max] = settingRange(field);
        // The range is set before the value, because QSpinBox's default range of 0 to 99 would
        // otherwise clamp larger values.
        spin->setRange(min, max);
        spin->setValue(m_settings.*field);
    }
    for (auto [combo, field] : std::as_const(m_combos))
        combo->setCurrentIndex(qBound(0, m_settings.*field, combo->count() - 1));
    for (auto [field, member] : std::as_const(m_colors))
        field->setColor(m_settings.*member);
    // The stored kind is clamped to 0..3 before it selects a button.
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

QPushButton *TFormSetup::addSignButton(QHBoxLayout *row, const QString &name, const QString &sign, const QString &hint)
{
    auto *button = new QPushButton(sign);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Sign buttons are held at 28 pixels wide, whatever their text.
    button->setFixedWidth(28);
    row->addWidget(button);
    return button;
}

void TFormSetup::createMainPages()
{

    addPage(PageCollectionFolder, u"PanelMain"_s, u"Основные"_s);
    QVBoxLayout *folder = group(PageCollectionFolder, u"Корневая папка коллекции"_s);
    auto *pathRow = new QHBoxLayout;
    folder->addLayout(pathRow);
    // The path is read-only; it changes only through the folder chooser button.
    m_editPath = new QLineEdit(m_settings.ScanDir);
    m_editPath->setObjectName(u"EditPath"_s);
    m_editPath->setReadOnly(true);
    pathRow->addWidget(m_editPath);
    m_buttonChooseFolder = addSignButton(pathRow, u"cxButton1"_s, u"…"_s, u"Выбрать папку"_s);
    connect(m_buttonChooseFolder, &QPushButton::clicked, this, &TFormSetup::chooseCollectionFolder);
    // The update button and its result label go straight into the first page's layout, below the
    // folder group rather than inside it.
    auto *update = new QPushButton(u"Проверить обновления сейчас"_s, m_panels[0]);
    update->setObjectName(u"cxButton2"_s);
    m_pageLayouts[0]->addWidget(update);
    connect(update, &QPushButton::clicked, this, &TFormSetup::checkUpdatesNow);
    m_labelUpdateResult = new QLabel(m_panels[0]);
    m_labelUpdateResult->setObjectName(u"LabelUpdateResult"_s);
    m_labelUpdateResult->setWordWrap(true);
    m_labelUpdateResult->setTextFormat(Qt::PlainText);
    m_labelUpdateResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The result label starts hidden.
    m_labelUpdateResult->hide();
    m_pageLayouts[0]->addWidget(m_labelUpdateResult);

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
    addCheck(other, u"CheckBoxWatchFolder"_s, u"Следить за папкой коллекции"_s, &Settings::WatchFolder);

    addPage(3, u"PanelInt"_s, u"Интерфейс"_s);
    QVBoxLayout *spacing = group(3, u"Расстояния между картинками"_s);
    // Registers each spin box; its range and value are set later in createPages.
    auto spin = [this](QVBoxLayout *layout, const QString &name, const QString &label, int Settings::*field) {
        auto *box = new QSpinBox;
        box->setObjectName(name);
        // The stretch after the spin box keeps it at its hinted width.
        labelledRow(layout, label, box)->addStretch(1);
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
        auto *box = new QComboBox;
        box->setObjectName(name);
        box->addItems(items);
        // Stretch 1 lets the combo take the rest of the row.
        labelledRow(layout, label, box, 1);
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

void TFormSetup::createOtherPages()
{
    addPage(7, u"PanelNew"_s, u"Интернет"_s);
    addCheck(group(7, u"Обновление"_s), u"CheckBoxNewVersion"_s, u"Проверка новой версии при старте"_s,
             &Settings::NewVersion);
    QVBoxLayout *proxy = group(7, u"Прокси"_s);
    addCheck(proxy, u"CheckBoxProxy"_s, u"Использовать прокси сервер"_s, &Settings::UseProxy);
    m_editProxy = new QLineEdit(m_settings.ProxyAddress);
    m_editProxy->setObjectName(u"EditProxy"_s);
    // Pictora.ini holds the address on one line.
    m_editProxy->setValidator(new NameValidator(m_editProxy, NameValidator::NoLimit));
    labelledRow(proxy, u"Адрес:"_s, m_editProxy);

    // Pages 8 and 9 show the same panel, for collections and for my sets.
    addPage(8, u"PanelFavorite"_s, u"Избранное"_s);
    createListPage();
    // After addPage(8) the lists hold 8 entries; this append makes slot 9 (index 8) the same panel
    // and title, and the null layout keeps createPages from adding a second stretch for it.
    m_panels.append(m_panels[7]);
    m_titles.append(m_titles[7]);
    m_pageLayouts.append(nullptr);

    // addPage pads the lists from 9 entries to 10.
    addPage(10, u"PanelUserSetSetup"_s, u"Настройка"_s);
    QVBoxLayout *sets = group(10, u"Мои сеты"_s);
    addCheck(sets, u"CheckBoxConfirmUserAdd"_s, u"Подтверждать добавление карт"_s, &Settings::ConfirmUserAdd);
    addCheck(sets, u"CheckBoxUserCardByGames"_s, u"Показывать карты при просмотре по играм"_s,
             &Settings::ShowUserCardByGame);

    addPage(11, u"PanelExclude"_s, u"Исключения"_s);
    createExcludePage();
}

void TFormSetup::showCollectionFolder()
{
    showPage(PageCollectionFolder);
    // Focus goes to the chooser, since the path field itself is read-only.
    m_buttonChooseFolder->setFocus();
}

void TFormSetup::showPage(int page)
{
    // Page numbers outside 1..PageCount are ignored.
    if (page < 1 || page > PageCount)
        return;
    if (page == 8 || page == 9) {
        // Saves the row of the kind being left, before the switch. A list with no current row (−1)
        // is saved as 0.
        m_savedIndex[m_editKind] = qMax(0, m_listF->currentRow());
        // Page 8 selects kind 0 (collections) and page 9 selects kind 1 (user sets).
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
    // Pages 8 and 9 both show the panel stored at index 7.
    m_pages->setCurrentWidget(m_panels[page - 1]);
}

void TFormSetup::SwitchEditKind(int kind)
{
    // Switching to the current kind does nothing; without this check a second call would swap the
    // lists back.
    if (kind == m_editKind)
        return;
    m_editKind = kind;
    // The swap keeps the list being edited in m_editList and the other one in m_otherList.
    std::swap(m_editList, m_otherList);
    std::swap(m_editOrigins, m_otherOrigins);
}

Settings TFormSetup::settings() const
{
    // The copy starts from m_settings, so fields without a widget keep their values.
    Settings s = m_settings;
    for (auto [box, field] : m_checks)
        s.*field = box->isChecked();
    for (auto [spin, field] : m_spins)
        s.*field = spin->value();
    for (auto [combo, field] : m_combos)
        s.*field = combo->currentIndex();
    for (auto [color, field] : m_colors)
        s.*field = color->color();
    // The kind is the highest index from 1 up whose button is checked, or 0 when none of them is.
    s.NoImageKind = 0;
    for (int kind = 1; kind < m_noImageKinds.size(); ++kind) {
        if (m_noImageKinds[kind]->isChecked())
            s.NoImageKind = kind;
    }
    s.NoImage = m_editOwnNoImage->text();
    s.ProxyAddress = m_editProxy->text();
    // An empty path leaves ScanDir as it was; otherwise a trailing slash is ensured, so "C:/Cards"
    // becomes "C:/Cards/".
    if (!m_editPath->text().isEmpty()) {
        s.ScanDir = m_editPath->text();
        if (!s.ScanDir.endsWith(u'/'))
            s.ScanDir += u'/';
    }
    // The exclusions are rebuilt in the order of the list rows.
    s.ExcludeFolders.clear();
    for (int row = 0; row < m_listEx->count(); ++row)
        s.ExcludeFolders.append(m_listEx->item(row)->text());
    return s;
}

// A proxy that is to be used must be one the downloads can use; what was typed is kept as it is.
bool TFormSetup::proxyAccepted()
{
    // The check box is found by object name; if it is missing, the proxy counts as not used.
    auto *useProxy = findChild<QCheckBox *>(u"CheckBoxProxy"_s);
    QString cause;
    if (!useProxy || !useProxy->isChecked() || parseProxyAddress(m_editProxy->text(), &cause))
        return true;
    // The pattern "*" with a recursive match returns every node. Making node 7 current shows the
    // Internet page through the tree's handler.
    const QList<QTreeWidgetItem *> nodes = m_tree->findItems(u"*"_s, Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem *node : nodes) {
        if (node->data(0, Qt::UserRole).toInt() == 7)
            m_tree->setCurrentItem(node);
    }
    // The cause gets an upper-case first letter and a full stop, followed by the expected address
    // form.
    Messages::warning(this,
                      cause.left(1).toUpper() + cause.mid(1)
                          + u".\rАдрес указывается в виде хост:порт, например 127.0.0.1:3128."_s,
                      u"Настройки"_s);
    // Focus returns to the address with all of it selected, and false stops both apply and accept.
    m_editProxy->setFocus();
    m_editProxy->selectAll();
    return false;
}

void TFormSetup::ButtonApplyClick()
{
    if (!proxyAccepted())
        return;
    // The shown kind is remembered, the lists are put in kind-0 order, and the kind is carried in
    // the event, so the controller can switch back once the apply is done.
    const int shown = m_editKind;
    SwitchEditKind(0);
    // The event is posted, so it is handled by the event loop after this click returns. Without a
    // parent nothing is applied.
    if (parent())
        QCoreApplication::postEvent(parent(), new ApplySettingsEvent(shown));
}

}  // namespace Pictora
