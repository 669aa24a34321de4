/*
 * Builds the colour pages of the setup dialog, where each colour is picked in a ColorField. A
 * ColorField is a combo box whose rows are the fixed palette, then any extra colours, then a last
 * row that opens a colour chooser. Colours travel as ints packed like Rgb, and each row keeps that
 * int under ColorRole. createColorPages lays the fields out and records each one with its Settings
 * member in m_colors. createColorResets then looks up those fields and buttons by object name, so
 * it has to run after them. The eight look fields follow panelLookDefaults for the chosen panel
 * style, through the reset buttons and lookChanged.
 */
#include "gui/setup/tformsetup.h"

#include "core/session/wincolor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Packs the channels with red in the low byte: Rgb(33, 93, 198) is 33 + 93*256 + 198*65536 =
// 12999969. A channel above 255 would spill into the next one.
constexpr int Rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// The fixed rows at the top of every ColorField, in this order. Rows at index PaletteSize and
// beyond are extras added by setColor, followed by the chooser row.
constexpr int Palette[] = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),   Rgb(0, 0, 128),
    Rgb(128, 0, 128),   Rgb(0, 128, 128),   Rgb(128, 128, 128), Rgb(192, 192, 192), Rgb(255, 0, 0),
    Rgb(0, 255, 0),     Rgb(255, 255, 0),   Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),
    Rgb(255, 255, 255), Rgb(192, 220, 192), Rgb(83, 207, 255),  Rgb(240, 202, 166), Rgb(160, 160, 164),
};
// 20 entries, so rows 0 to 19 are palette rows and a row of 20 or more is an extra or the chooser.
constexpr int PaletteSize = int(std::size(Palette));
constexpr int ColorRole = Qt::UserRole;

// A 16 by 12 pixel sample filled with the colour, used as the icon of palette and extra rows.
QIcon swatch(int value)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(WinColor::toQColor(value));
    return QIcon(pixmap);
}

}  // namespace

// Palette rows carry only a swatch and no text. The chooser row is appended last and has no colour
// data.
ColorField::ColorField(QWidget *parent) : QComboBox(parent)
{
    for (int value : Palette)
        addItem(swatch(value), QString(), value);
    addItem(u"…"_s);  // the colour chooser
    // activated is emitted only for the user's own choices, so setCurrentIndex calls made in code
    // never open the chooser.
    connect(this, &QComboBox::activated, this, &ColorField::chooseOther);
    // Keeps the last row that holds a real colour, so chooseOther can open the dialog at it and go
    // back to it on cancel. The chooser row itself is never stored.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (row != count() - 1)
            m_lastRow = row;
    });
}

int ColorField::color() const
{
    return currentData(ColorRole).toInt();
}

// Selects the row carrying value. A palette row keeps its blank text, and an existing extra row
// takes description when one is given. A colour not yet listed gets a row inserted just above the
// chooser, which keeps the extras between palette and chooser. Example: with the chooser at row
// 20, a new colour goes in at 20 and the chooser moves to 21.
void ColorField::setColor(int value, const QString &description)
{
    int row = findData(value, ColorRole);
    if (row >= PaletteSize && !description.isEmpty())
        setItemText(row, description);
    // findData gave -1 here, so the colour is new; count() - 1 is the chooser's row before the
    // insert.
    if (row < 0) {
        row = count() - 1;
        insertItem(row, swatch(value), description, value);
    }
    setCurrentIndex(row);
}

// Removes the extra row for value unless it is a palette row, the chooser row or the current
// selection. An unlisted value gives -1 and nothing happens.
void ColorField::removeExtra(int value)
{
    const int row = findData(value, ColorRole);
    if (row >= PaletteSize && row < count() - 1 && row != currentIndex())
        removeItem(row);
}

// Only the chooser row matters here. The dialog starts at the colour of the last real row. A valid
// choice is selected through setColor, which adds an extra row when needed. Cancel returns to the
// last real row, so the chooser row never stays selected.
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

// Gives the eight defaults of a panel look in m_lookFields order: side colour 1 and 2, header 1
// and 2, body 1 and 2, header font, body font. Styles 1 to 6 each have a set, and any other value,
// 0 included, gets the silver set.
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

void TFormSetup::createColorPages()
{
    // Puts the label at column and the field at column + 1, so two pairs fill columns 0 to 3 and
    // leave column 4 for a reset button. The buddy lets the label's mnemonic focus the field.
    auto color = [this](QGridLayout *grid, int row, int column, const QString &name, const QString &label,
                        int Settings::*field) {
        auto *text = new QLabel(label);
        grid->addWidget(text, row, column);
        auto *box = new ColorField;
        box->setObjectName(name);
        text->setBuddy(box);
        grid->addWidget(box, row, column + 1);
        m_colors.append({box, field});
    };
    // Two colours side by side, the font colour below them, the reset button at the right end.
    auto colorGroup = [&](int page, const QString &caption) {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(2);
        // Columns 1 and 3 hold the fields, so they take the spare width while labels and buttons
        // keep their natural width.
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        group(page, caption)->addLayout(grid);
        return grid;
    };
    // Only places the button. Its click is connected in createColorResets for the three
    // ButtonColorReset buttons, and below for the menu one.
    auto reset = [](QGridLayout *grid, int row, const QString &name) {
        auto *button = new QPushButton(u"Сброс"_s);
        button->setObjectName(name);
        grid->addWidget(button, row, 4);
    };
    addPage(4, u"PanelColors"_s, u"Цвета"_s);
    QGridLayout *main = colorGroup(4, u"Главное окно"_s);
    color(main, 0, 0, u"ColorBackground"_s, u"Фон:"_s, &Settings::ColorMain);
    // The main window has one colour. The spacer spans columns 2 to 4, where the other groups have
    // their second colour and reset button.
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
    // The check box spans all five columns of the first row.
    menu->addWidget(bar, 0, 0, 1, 5);
    // Recorded with its Settings member, as the colour fields are in m_colors.
    m_checks.append({bar, &Settings::Bar});
    color(menu, 1, 0, u"ColorBar1"_s, u"Цвет 1:"_s, &Settings::GradientStart);
    color(menu, 1, 2, u"ColorBar2"_s, u"Цвет 2:"_s, &Settings::GradientEnd);
    reset(menu, 1, u"cxButton4"_s);
    // reset returns nothing, so the button is looked up again by its object name.
    auto *menuReset = findChild<QPushButton *>(u"cxButton4"_s);
    menuReset->setToolTip(u"Сброс"_s);
    // The menu colours reset to fixed values, whatever the panel style, unlike the three look
    // resets.
    connect(menuReset, &QPushButton::clicked, this, [this] {
        findChild<ColorField *>(u"ColorBar1"_s)->setColor(14204335, u"D"_s);
        findChild<ColorField *>(u"ColorBar2"_s)->setColor(WinColor::Black, u"D"_s);
    });
}

// Collects the eight look fields in the order panelLookDefaults uses and connects each reset
// button to its share of them.
void TFormSetup::createColorResets()
{
    const QString names[] = {u"ColorLeft1"_s, u"ColorLeft2"_s, u"ColorHeader1"_s,    u"ColorHeader2"_s,
                             u"ColorBody1"_s, u"ColorBody2"_s, u"ColorHeaderFont"_s, u"ColorBodyFont"_s};
    for (int i = 0; i < 8; ++i)
        m_lookFields[i] = findChild<ColorField *>(names[i]);
    // m_styleDefaults holds the defaults of the look now chosen. Resets restore them, and
    // lookChanged compares the fields against them.
    m_styleDefaults = panelLookDefaults(m_settings.Style);
    // Which of the eight fields each reset button puts back.
    const std::pair<QString, QList<int>> resets[]
        = {{u"ButtonColorReset1"_s, {0, 1}}, {u"ButtonColorReset2"_s, {2, 3, 6}}, {u"ButtonColorReset3"_s, {4, 5, 7}}};
    for (const auto &[name, fields] : resets) {
        // fields is captured by value because resets is a local array that ends with this
        // function.
        connect(findChild<QPushButton *>(name), &QPushButton::clicked, this, [this, fields] {
            for (int i : fields)
                m_lookFields[i]->setColor(m_styleDefaults[i], u"D"_s);
        });
    }
    // The combo's row index is passed on as the style number, so row 0 gets the default silver
    // set.
    auto *combo = findChild<QComboBox *>(u"ComboBoxStyleLeftPanel"_s);
    connect(combo, &QComboBox::currentIndexChanged, this, &TFormSetup::lookChanged);
}

// Only the fields still at the old look's defaults follow the new look.
void TFormSetup::lookChanged(int style)
{
    // Example: side colour 1 still at Gray under style 1 takes XpSky on a switch to style 2, while
    // a field the user set to red stays red. removeExtra then drops the old default's extra row.
    // Gray is a palette colour and keeps its row, and the new current row is never removed.
    const std::array<int, 8> next = panelLookDefaults(style);
    for (int i = 0; i < 8; ++i) {
        if (m_lookFields[i]->color() != m_styleDefaults[i])
            continue;
        m_lookFields[i]->setColor(next[i], u"D"_s);
        m_lookFields[i]->removeExtra(m_styleDefaults[i]);
    }
    // Updated last, so the next switch compares against the look now shown.
    m_styleDefaults = next;
}

}  // namespace Pictora
