/*
 * Builds the report window: a left panel of choices (kind, rarities, a checkable set list, output
 * style, flags), a text area with a progress bar floating over it, and a bottom bar of file,
 * clipboard and help buttons. "Составить" passes setEntries() and options(), with the session's
 * catalogue set lists and found cards, to Report::build and shows the coloured lines it returns.
 * Saving reads the document back into coloured lines (documentLines) or into plain text.
 * CheckBoxCommonClick enables "Составить" only while at least one set entry and at least one
 * rarity are checked, and setBusy swaps the text for the progress bar and disables the buttons
 * during a build. Set list items without flags are separators, and the group menu commands count
 * them to decide which sets to check.
 */
#include "gui/report/tformreport.h"

#include "core/files/savefailure.h"
#include "core/report/reportfiles.h"
#include "core/session/session.h"
#include "gui/common/helpwindow.h"
#include "gui/common/messages.h"
#include "gui/report/exchangeflow.h"
#include "gui/report/reportdialogs.h"
#include "gui/report/tformmissing.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Fixed, so any extra width of the window goes to the text area, which is added with stretch 1.
constexpr int LeftPanelWidth = 232;

QLabel *caption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

QCheckBox *checkBox(const QString &name, const QString &text, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// Auto-default is off so that Enter in the dialog does not click whichever button last had focus.
QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The object name lets PopupMenu2Popup find an edit action with findChild.
QAction *menuAction(QMenu *menu, const QString &name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

// setSetEntries gives separators Qt::NoItemFlags, so any item that is not enabled is a separator
// and every enabled one is a set entry.
bool isSetEntry(const QListWidgetItem *item)
{
    return item->flags().testFlag(Qt::ItemIsEnabled);
}

}  // namespace

// Order matters: the left panel creates m_go and m_exchange and the bottom bar creates m_copy
// before the lambdas and CheckBoxCommonClick below use them.
TFormReport::TFormReport(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(u"TFormReport"_s);
    setWindowTitle(u"Отчет"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(InitialWidth, InitialHeight);
    setMinimumSize(MinimumWidth, MinimumHeight);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *top = new QHBoxLayout;
    top->addWidget(createLeftPanel());

    m_textArea = new QWidget(this);
    auto *areaLayout = new QVBoxLayout(m_textArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_memo = new QTextEdit(m_textArea);
    m_memo->setObjectName(u"MemoReport"_s);
    m_memo->setAcceptRichText(false);
    m_memo->setLineWrapMode(QTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The TypeWriter hint makes Qt fall back to a fixed-pitch face where no font of this name
    // exists.
    QFont font(u"Fixedsys"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    m_memo->setFont(font);
    // A custom menu, so the handler below can show m_editMenu instead of the editor's built-in
    // one.
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    areaLayout->addWidget(m_memo);
    // A child of m_textArea but not of its layout, so it floats; centreProgressBar places it by
    // hand, and setBusy shows it in place of the hidden memo.
    m_progress = new QProgressBar(m_textArea);
    m_progress->setObjectName(u"ProgressBarPrint"_s);
    m_progress->setRange(0, 100);
    m_progress->setFormat(u"%p %"_s);
    m_progress->setAlignment(Qt::AlignCenter);
    m_progress->setFixedSize(240, 20);
    m_progress->hide();
    // The filter catches resizes of the text area itself, which the dialog's resizeEvent alone
    // does not report.
    m_textArea->installEventFilter(this);
    top->addWidget(m_textArea, 1);
    outer->addLayout(top, 1);
    outer->addWidget(createBottomBar());

    createSetMenu();
    createEditMenu();
    // Not while a report or an exchange is under way (they disable "Обмен" meanwhile).
    connect(m_memo, &QTextEdit::textChanged, this,
            [this] { m_copy->setEnabled(m_exchange->isEnabled() && !m_memo->document()->isEmpty()); });
    // The actions' enabled states are refreshed before exec, which blocks until the menu closes.
    connect(m_memo, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu2Popup();
        m_editMenu->exec(m_memo->viewport()->mapToGlobal(pos));
    });
    // The set list is still empty here, so "Составить" starts disabled until setSetEntries fills
    // it.
    CheckBoxCommonClick();
}

QWidget *TFormReport::createLeftPanel()
{
    auto *panel = new QWidget(this);
    panel->setFixedWidth(LeftPanelWidth);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(caption(u"Отобрать"_s, panel));
    m_kind = new QComboBox(panel);
    m_kind->setObjectName(u"ComboBoxKind"_s);
    // options() casts the current index to ReportKind, so these texts must follow that enum's
    // order.
    m_kind->addItems(Report::kindTexts());
    layout->addWidget(m_kind);
    layout->addWidget(caption(u"карты ценности"_s, panel));
    m_common = checkBox(u"CheckBoxCommon"_s, u"обычные"_s, true, panel);
    m_rare = checkBox(u"CheckBoxRare"_s, u"редкие"_s, true, panel);
    m_unique = checkBox(u"CheckBoxUnique"_s, u"уникальные"_s, true, panel);
    layout->addWidget(m_common);
    layout->addWidget(m_rare);
    layout->addWidget(m_unique);
    layout->addWidget(caption(u"из сетов"_s, panel));
    m_sets = new QListWidget(panel);
    m_sets->setObjectName(u"CheckListBoxSet"_s);
    // Extended selection lets several rows be picked for "Отметить выделенные" and "Очистить
    // выделенные"; separators carry no ItemIsSelectable flag and cannot be picked.
    m_sets->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_sets->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_sets, 1);
    layout->addWidget(caption(u"и вывести"_s, panel));
    m_outStyle = new QComboBox(panel);
    m_outStyle->setObjectName(u"ComboBoxOutStyle"_s);
    m_outStyle->addItems(Report::styleTexts());
    layout->addWidget(m_outStyle);
    m_autoSelect = checkBox(u"CheckBoxAutoSelect"_s, u"Автоотбор сетов"_s, true, panel);
    m_paint = checkBox(u"CheckBoxPaint"_s, u"Выделение цветом"_s, true, panel);
    m_tag = checkBox(u"CheckBoxTag"_s, u"Проставить теги цветов форума"_s, false, panel);
    layout->addWidget(m_autoSelect);
    layout->addWidget(m_paint);
    layout->addWidget(m_tag);
    auto *buttons = new QHBoxLayout;
    m_exchange = button(u"BitBtnExcJpg"_s, u"Обмен"_s, panel);
    m_go = button(u"BitBtnGo"_s, u"Составить"_s, panel);
    buttons->addWidget(m_exchange);
    buttons->addWidget(m_go);
    layout->addLayout(buttons);

    // Only the three rarity boxes enter the test, through anyRarity; the other three boxes trigger
    // the same recheck without changing its outcome.
    for (QCheckBox *box : {m_common, m_rare, m_unique, m_autoSelect, m_paint, m_tag})
        connect(box, &QCheckBox::toggled, this, &TFormReport::CheckBoxCommonClick);
    // Fires when the user ticks a set entry; the bulk commands block this signal and set the
    // button themselves.
    connect(m_sets, &QListWidget::itemChanged, this, &TFormReport::CheckBoxCommonClick);
    connect(m_exchange, &QPushButton::clicked, this, &TFormReport::BitBtnExcJpgClick);
    connect(m_go, &QPushButton::clicked, this, &TFormReport::BitBtnGoClick);
    return panel;
}

QWidget *TFormReport::createBottomBar()
{
    auto *bar = new QWidget(this);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    m_open = button(u"BitBtn3"_s, u"Открыть"_s, bar);
    m_save = button(u"BitBtn1"_s, u"Сохранить"_s, bar);
    m_copy = button(u"BitBtnCopy"_s, u"Копировать"_s, bar);
    m_copy->setToolTip(u"Копировать весь текст в буфер обмена"_s);
    // Enabled later by the memo's textChanged handler once there is text.
    m_copy->setEnabled(false);
    m_missing = button(u"BitBtnMissing"_s, u"Недостающие"_s, bar);
    m_missing->setToolTip(u"Список недостающих карт отмеченных сетов и ценностей по сетам или по играм"_s);
    m_help = button(u"BitBtnHelp"_s, u"Справка"_s, bar);
    m_ok = button(u"BitBtnOk"_s, u"Готово"_s, bar);
    layout->addWidget(m_open);
    layout->addWidget(m_save);
    layout->addWidget(m_copy);
    layout->addWidget(m_missing);
    layout->addStretch(1);
    layout->addWidget(m_help);
    layout->addWidget(m_ok);
    connect(m_open, &QPushButton::clicked, this, &TFormReport::BitBtn3Click);
    connect(m_save, &QPushButton::clicked, this, &TFormReport::BitBtn1Click);
    connect(m_copy, &QPushButton::clicked, this, &TFormReport::BitBtnCopyClick);
    connect(m_missing, &QPushButton::clicked, this, &TFormReport::BitBtnMissingClick);
    connect(m_help, &QPushButton::clicked, this, &TFormReport::BitBtnHelpClick);
    // The platform's help key clicks "Справка".
    m_help->setShortcut(QKeySequence::HelpContents);
    // keyPressEvent sends Escape here too, so Escape accepts the dialog instead of rejecting it.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    return bar;
}

void TFormReport::createSetMenu()
{
    m_setMenu = new QMenu(this);
    m_setMenu->setObjectName(u"PopupMenu1"_s);
    QMenu *zp = m_setMenu->addMenu(u"Отметить только ZP"_s);
    zp->setObjectName(u"NOnlyZP"_s);
    // Group commands 0, 1 and 2 for checkGroups; see the rules above it.
    connect(menuAction(zp, u"ZP1"_s, u"Все"_s), &QAction::triggered, this, [this] { checkGroups(0); });
    connect(menuAction(zp, u"N8"_s, u"Простые"_s), &QAction::triggered, this, [this] { checkGroups(1); });
    connect(menuAction(zp, u"N9"_s, u"Бонусные"_s), &QAction::triggered, this, [this] { checkGroups(2); });
    m_setMenu->addSeparator();
    connect(menuAction(m_setMenu, u"N1"_s, u"Отметить все"_s), &QAction::triggered, this, [this] { N1Click(true); });
    connect(menuAction(m_setMenu, u"N2"_s, u"Очистить все"_s), &QAction::triggered, this, [this] { N1Click(false); });
    m_setMenu->addSeparator();
    connect(menuAction(m_setMenu, u"N4"_s, u"Отметить выделенные"_s), &QAction::triggered, this,
            [this] { N4Click(true); });
    connect(menuAction(m_setMenu, u"N5"_s, u"Очистить выделенные"_s), &QAction::triggered, this,
            [this] { N4Click(false); });
    connect(m_sets, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_setMenu->exec(m_sets->viewport()->mapToGlobal(pos)); });
}

void TFormReport::createEditMenu()
{
    // Actions go straight to the editor's slots; their enabled states are set by PopupMenu2Popup
    // each time before the menu shows.
    m_editMenu = new QMenu(this);
    m_editMenu->setObjectName(u"PopupMenu2"_s);
    connect(menuAction(m_editMenu, u"NMUndo"_s, u"Отменить"_s), &QAction::triggered, m_memo, &QTextEdit::undo);
    m_editMenu->addSeparator();
    connect(menuAction(m_editMenu, u"NMCut"_s, u"Вырезать"_s), &QAction::triggered, m_memo, &QTextEdit::cut);
    connect(menuAction(m_editMenu, u"NMCopy"_s, u"Копировать"_s), &QAction::triggered, m_memo, &QTextEdit::copy);
    connect(menuAction(m_editMenu, u"NMPaste"_s, u"Вставить"_s), &QAction::triggered, m_memo, &QTextEdit::paste);
    connect(menuAction(m_editMenu, u"NMDelete"_s, u"Удалить"_s), &QAction::triggered, this,
            [this] { m_memo->textCursor().removeSelectedText(); });
    m_editMenu->addSeparator();
    connect(menuAction(m_editMenu, u"NMSelectAll"_s, u"Выделить все"_s), &QAction::triggered, m_memo,
            &QTextEdit::selectAll);
    m_editMenu->addSeparator();
    // Empties the document, which through textChanged also disables "Копировать".
    connect(menuAction(m_editMenu, u"N13"_s, u"Очистить"_s), &QAction::triggered, m_memo, &QTextEdit::clear);
}

void TFormReport::setSetEntries(const QList<ReportSetEntry> &entries)
{
    // Blocks itemChanged for every item added, so "Составить" is rechecked once at the end.
    const QSignalBlocker blocker(m_sets);
    m_sets->clear();
    for (const ReportSetEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.text, m_sets);
        if (entry.enabled) {
            // Flags must include ItemIsUserCheckable for the check box to show and be tickable.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
        } else {
            // A separator: no check box to tick, nothing to choose.
            item->setFlags(Qt::NoItemFlags);
        }
    }
    CheckBoxCommonClick();
}

QList<ReportSetEntry> TFormReport::setEntries() const
{
    // Inverse of setSetEntries; for example [A ticked, separator, B unticked] gives {A, true,
    // true}, {separator, false, false}, {B, true, false}, since a separator is never reported as
    // checked.
    QList<ReportSetEntry> entries;
    entries.reserve(m_sets->count());
    for (int i = 0; i < m_sets->count(); ++i) {
        const QListWidgetItem *item = m_sets->item(i);
        entries.append({item->text(), isSetEntry(item), isSetEntry(item) && item->checkState() == Qt::Checked});
    }
    return entries;
}

ReportOptions TFormReport::options() const
{
    // ReportOptions is filled from the widgets as they stand at the call; style is the raw combo
    // index.
    ReportOptions o;
    o.kind = ReportKind(m_kind->currentIndex());
    o.common = m_common->isChecked();
    o.rare = m_rare->isChecked();
    o.unique = m_unique->isChecked();
    o.style = m_outStyle->currentIndex();
    o.autoSelect = m_autoSelect->isChecked();
    o.paint = m_paint->isChecked();
    o.tags = m_tag->isChecked();
    return o;
}

bool TFormReport::anyRarity() const
{
    return m_common->isChecked() || m_rare->isChecked() || m_unique->isChecked();
}

bool TFormReport::anySetChecked() const
{
    for (int i = 0; i < m_sets->count(); ++i) {
        const QListWidgetItem *item = m_sets->item(i);
        if (isSetEntry(item) && item->checkState() == Qt::Checked)
            return true;
    }
    return false;
}

void TFormReport::CheckBoxCommonClick()
{
    m_go->setEnabled(anySetChecked() && anyRarity());
}

void TFormReport::N1Click(bool check)
{
    {
        // Signals are blocked for the bulk change, so the button is set below: checking all leaves
        // it following the rarity boxes, clearing all turns it off.
        const QSignalBlocker blocker(m_sets);
        for (int i = 0; i < m_sets->count(); ++i) {
            QListWidgetItem *item = m_sets->item(i);
            if (isSetEntry(item))
                item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_go->setEnabled(check && anyRarity());
}

void TFormReport::N4Click(bool check)
{
    {
        const QSignalBlocker blocker(m_sets);
        for (QListWidgetItem *item : m_sets->selectedItems()) {
            if (isSetEntry(item))
                item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Only the set entries count here, not the rarity boxes.
    m_go->setEnabled(anySetChecked());
}

// command 0 "Все" (up to the last separator), 1 "Простые" (up to the first), 2 "Бонусные"
// (the state flips at each separator, starting unchecked).
void TFormReport::checkGroups(int command)
{
    // The first pass finds both separator positions; with none they stay -1, so commands 0 and 1
    // check nothing (no index is below -1) and command 2 checks nothing since the state never
    // flips.
    int lastSeparator = -1;
    int firstSeparator = -1;
    for (int i = 0; i < m_sets->count(); ++i) {
        if (!isSetEntry(m_sets->item(i))) {
            lastSeparator = i;
            if (firstSeparator < 0)
                firstSeparator = i;
        }
    }
    {
        const QSignalBlocker blocker(m_sets);
        bool state = false;
        // For example, [A, B, separator at 2, C, separator at 4, D]: command 0 checks A, B, C
        // (index below 4); command 1 checks A, B (below 2); command 2 starts unchecked, flips to
        // checked at 2 for C and back at 4 for D.
        for (int i = 0; i < m_sets->count(); ++i) {
            QListWidgetItem *item = m_sets->item(i);
            if (!isSetEntry(item)) {
                state = !state;
                continue;
            }
            bool check = state;
            if (command == 0)
                check = i < lastSeparator;
            else if (command == 1)
                check = i < firstSeparator;
            item->setCheckState(check ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The group commands leave "Составить" as the check marks and rarity boxes now say.
    CheckBoxCommonClick();
}

void TFormReport::setBusy(bool busy)
{
    // While busy the five buttons are disabled, so the processEvents calls of a build cannot start
    // a second build, save or open.
    for (QPushButton *b : {m_go, m_save, m_open, m_exchange, m_missing})
        b->setEnabled(!busy);
    m_copy->setEnabled(!busy && !m_memo->document()->isEmpty());
    // Re-enabling above may turn on "Составить" with nothing checked; the recheck turns it off
    // again.
    if (!busy)
        CheckBoxCommonClick();
    if (busy) {
        // Reset and centred before it is shown, so the bar never shows the previous build's value
        // or place.
        m_progress->setValue(0);
        centreProgressBar();
    }
    m_progress->setVisible(busy);
    m_memo->setVisible(!busy);
}

void TFormReport::centreProgressBar()
{
    // For example, a 400 by 300 area and the 240 by 20 bar give (80, 140).
    m_progress->move((m_textArea->width() - m_progress->width()) / 2,
                     (m_textArea->height() - m_progress->height()) / 2);
}

void TFormReport::BitBtnGoClick()
{
    // A public entry, so it checks the button itself: nothing happens without a checked set and
    // rarity, or while a build already runs.
    if (!m_go->isEnabled())
        return;
    setBusy(true);
    m_memo->clear();
    // Lets the hidden memo and the shown progress bar paint before Report::build blocks.
    QCoreApplication::processEvents();
    const Catalogue &catalogue = m_session.catalogue();
    const ReportResult result = Report::build(catalogue.setLists, m_session.scanResults().foundCards(), setEntries(),
                                              options(), [this](int position) {
                                                  // The bar's range is 0 to 100; processing events
                                                  // keeps the window painting during the build.
                                                  m_progress->setValue(position);
                                                  QCoreApplication::processEvents();
                                              });
    showLines(result.lines);
    setBusy(false);
}

void TFormReport::showLines(const QList<ReportLine> &lines)
{
    // One text block per report line; a single edit block makes the whole report one undo step.
    m_memo->clear();
    QTextCursor cursor(m_memo->document());
    cursor.beginEditBlock();
    QTextCharFormat format;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ReportLine &line = lines.at(i);
        // A block is added only between lines, so the document has no trailing empty line.
        if (i > 0)
            cursor.insertBlock();
        format.setForeground(QColor::fromRgb(line.color));
        // The block keeps the line's colour too, so a line that starts with a run reads back whole.
        cursor.setBlockCharFormat(format);
        cursor.insertText(line.text, format);
        if (line.runs.isEmpty())
            continue;
        // Runs are offsets within the line; a second cursor recolours each range after the text is
        // in, e.g. a line at position 50 with run {4, 3, red} turns characters 54 to 56 red.
        const int start = cursor.block().position();
        QTextCursor run(m_memo->document());
        for (const ReportRun &r : line.runs) {
            QTextCharFormat coloured;
            coloured.setForeground(QColor::fromRgb(r.color));
            run.setPosition(start + r.start);
            run.setPosition(start + r.start + r.length, QTextCursor::KeepAnchor);
            run.mergeCharFormat(coloured);
        }
    }
    cursor.endEditBlock();
    // The header and the summary are what the reader looks at first.
    m_memo->moveCursor(QTextCursor::Start);
    m_memo->verticalScrollBar()->setValue(0);
    // The next words typed are black, whatever colour the text ended in.
    QTextCharFormat black;
    black.setForeground(QColor(Qt::black));
    m_memo->setCurrentCharFormat(black);
}

void TFormReport::showPlainLines(const QStringList &texts)
{
    QList<ReportLine> plain;
    for (const QString &text : texts)
        plain.append({text, ReportColor::Black, {}});
    showLines(plain);
}

QList<ReportLine> TFormReport::documentLines() const
{
    QList<ReportLine> lines;
    // Reverses showLines: the block's char format gives the line colour, and fragments of another
    // colour become runs.
    for (QTextBlock block = m_memo->document()->begin(); block.isValid(); block = block.next()) {
        ReportLine line;
        line.text = block.text();
        const QBrush blockBrush = block.charFormat().foreground();
        // A block with no foreground of its own, such as one typed by hand, takes its colour from
        // its first fragment.
        bool first = blockBrush.style() == Qt::NoBrush;
        if (!first)
            line.color = blockBrush.color().rgba();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            // A fragment without a foreground counts as black.
            const QRgb color = fragment.charFormat().foreground().style() == Qt::NoBrush
                ? ReportColor::Black
                : fragment.charFormat().foreground().color().rgba();
            const int start = fragment.position() - block.position();
            if (first) {
                line.color = color;
                first = false;
            }
            // For example, a red block with fragments "ab" red and "cd" blue gives colour red and
            // one run {2, 2, blue}; two neighbouring fragments of the same other colour give two
            // runs.
            if (color != line.color)
                line.runs.append({start, fragment.length(), color});
        }
        lines.append(line);
    }
    return lines;
}

bool TFormReport::saveTo(const QString &path, bool rtf, QString *error) const
{
    // Only RTF keeps the colours; the text file gets each block's text alone.
    if (rtf)
        return Report::saveRtf(path, documentLines(), error);
    QStringList lines;
    for (QTextBlock block = m_memo->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return Report::saveText(path, lines, error);
}

bool TFormReport::openFrom(const QString &path)
{
    bool ok = false;
    const QStringList lines = Report::openText(path, &ok);
    // On failure the current text is left as it is.
    if (!ok)
        return false;
    showPlainLines(lines);
    return true;
}

QString TFormReport::dialogFolder() const
{
    return m_lastFolder.isEmpty() ? m_session.programDir() : m_lastFolder;
}

void TFormReport::BitBtn1Click()
{
    bool rtf = false;
    const QString target = ReportDialogs::chooseReport(this, dialogFolder(), &rtf);
    if (target.isEmpty())
        return;
    // The folder is remembered before saving, so it is kept even when the save fails.
    m_lastFolder = ReportDialogs::folderOf(target);
    QString error;
    if (!saveTo(target, rtf, &error))
        Messages::error(this, saveFailureText(target, error));
}

void TFormReport::BitBtn3Click()
{
    const QString path = ReportDialogs::chooseText(this, dialogFolder());
    if (path.isEmpty())
        return;
    // As with saving, the folder is remembered whether or not the file opens.
    m_lastFolder = ReportDialogs::folderOf(path);
    if (!openFrom(path))
        Messages::error(this, u"Не удается открыть файл \"%1\"."_s.arg(QDir::toNativeSeparators(path)));
}

void TFormReport::BitBtnExcJpgClick()
{
    // runExchange keeps the buttons disabled while it runs, and puts the exchange list in the
    // text area when it replaces the partner's report.
    runExchange(this, m_session, m_memo->toPlainText(), nullptr, &m_lastFolder);
    // "Недостающие" is not among the buttons re-enabled here.
    for (QPushButton *b : {m_save, m_open, m_exchange})
        b->setEnabled(true);
    // The text may have been replaced during the exchange, so "Копировать" follows the current
    // text.
    m_copy->setEnabled(!m_memo->document()->isEmpty());
    CheckBoxCommonClick();
}

// The whole text for the forum, without its colours.
void TFormReport::BitBtnCopyClick()
{
    QApplication::clipboard()->setText(m_memo->toPlainText());
}

void TFormReport::BitBtnMissingClick()
{
    // The dialog gets a snapshot of the checked sets and options at the time of the click and
    // lives only until exec returns.
    TFormMissing missing(m_session, setEntries(), options(), this);
    missing.exec();
}

void TFormReport::BitBtnHelpClick()
{
    ShowHelpTopic(this, m_session.programDir(), u"Report"_s);
}

void TFormReport::PopupMenu2Popup()
{
    const QTextCursor cursor = m_memo->textCursor();
    // The document counts one more character than its text, so this is the text length: "abc"
    // gives 4 - 1 = 3, and an empty text gives 0.
    const int length = m_memo->document()->characterCount() - 1;
    // mimeData may be null, which the paste test allows for.
    const QMimeData *clipboard = QApplication::clipboard()->mimeData();
    auto set = [this](const char16_t *name, bool enabled) {
        if (QAction *action = m_editMenu->findChild<QAction *>(QString::fromUtf16(name)))
            action->setEnabled(enabled);
    };
    set(u"NMUndo", m_memo->document()->isUndoAvailable());
    set(u"NMCut", cursor.hasSelection());
    set(u"NMCopy", cursor.hasSelection());
    set(u"NMDelete", cursor.hasSelection());
    set(u"NMPaste", clipboard && clipboard->hasText());
    set(u"NMSelectAll", cursor.selectionEnd() - cursor.selectionStart() < length);
    set(u"N13", length > 0);
}

void TFormReport::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through "Готово", so Escape accepts like that button instead of QDialog's reject.
        m_ok->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormReport::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    centreProgressBar();
}

bool TFormReport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textArea && event->type() == QEvent::Resize)
        centreProgressBar();
    // The base result is returned, so the text area still gets its resize.
    return QDialog::eventFilter(watched, event);
}

}  // namespace Pictora
