/*
 * Builds and runs the modal prompt for the name of a new favourite collection or user set. The
 * constructor lays out the caption, the validated name field, a code-page hint, a red problem
 * label and the buttons, then fills the field with a free default name. Every text change runs
 * check(), which shows problem()'s answer and enables OK only when that answer is empty. ask()
 * wraps construction, placement and exec() and hands back the trimmed name.
 */
#include "gui/collections/newentrydialog.h"

#include "core/files/textcodec.h"
#include "gui/common/dialogplacement.h"
#include "gui/setup/namefield.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Compares the trimmed forms as upper-cased by Text::upper, so names that differ only in
// surrounding spaces or in what Text::upper folds count as the same. An empty list never matches.
bool taken(const QStringList &names, const QString &name)
{
    const QString wanted = Text::upper(name.trimmed());
    for (const QString &existing : names) {
        if (Text::upper(existing.trimmed()) == wanted)
            return true;
    }
    return false;
}

// The usual name, or the first of "… 2", "… 3", … that is free.
QString freeName(const QString &base, const QStringList &names)
{
    QString name = base;
    // With "Новая коллекция" and "Новая коллекция 2" both taken, the loop rejects the base, then
    // "… 2", and returns "… 3".
    for (int n = 2; taken(names, name); ++n)
        name = base + u' ' + QString::number(n);
    return name;
}

}  // namespace

NewEntryDialog::NewEntryDialog(Kind kind, const QStringList &existing, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_existing(existing)
{
    const bool collection = kind == Collection;
    setObjectName(u"FormNewEntry"_s);
    setWindowTitle(collection ? u"Новая коллекция"_s : u"Новый сет"_s);
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(collection ? u"Название коллекции:"_s : u"Название сета:"_s, this);
    caption->setObjectName(u"LabelNewName"_s);
    layout->addWidget(caption);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(u"EditNewName"_s);
    m_edit->setValidator(new NameValidator(m_edit));
    m_edit->setMinimumWidth(280);
    caption->setBuddy(m_edit);
    layout->addWidget(m_edit);
    layout->addWidget(new CodePageHint(m_edit, u"LabelNewNameCodePage"_s, this));
    m_problem = new QLabel(this);
    m_problem->setObjectName(u"LabelNewNameProblem"_s);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(u"QLabel { color: #a00000; }"_s);
    layout->addWidget(m_problem);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(u"ButtonsNewEntry"_s);
    m_buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(u"Отмена"_s);
    layout->addWidget(m_buttons);
    // accepted is acted on only while problem() is empty, whatever the OK button's state, so a
    // blank or taken name never closes the dialog.
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        if (problem().isEmpty())
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_edit, &QLineEdit::textChanged, this, &NewEntryDialog::check);
    showName(m_edit, freeName(collection ? u"Новая коллекция"_s : u"Новый сет"_s, existing));
    // The seeded name is selected so that typing replaces it. check() then sets the label and OK
    // for the starting text.
    m_edit->selectAll();
    check();
}

QString NewEntryDialog::ask(Kind kind, const QStringList &existing, QWidget *window)
{
    NewEntryDialog dialog(kind, existing, window);
    // Sized first so that centreOver() works with the dialog's final width and height.
    dialog.adjustSize();
    centreOver(&dialog, window);
    // Cancel or Escape gives an empty string, which callers read as no name.
    return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
}

QString NewEntryDialog::name() const
{
    // Trimmed, so surrounding spaces never count towards emptiness or duplicates; a name of only
    // spaces is reported as missing.
    return m_edit->text().trimmed();
}

QString NewEntryDialog::problem() const
{
    const QString typed = name();
    if (typed.isEmpty())
        return m_kind == Collection ? u"Введите название коллекции."_s : u"Введите название сета."_s;
    // Checked only against the list given at construction.
    if (taken(m_existing, typed))
        return (m_kind == Collection ? u"Коллекция «"_s : u"Сет «"_s) + typed + u"» уже есть."_s;
    return {};
}

void NewEntryDialog::check()
{
    const QString reason = problem();
    m_problem->setText(reason);
    m_problem->setVisible(!reason.isEmpty());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(reason.isEmpty());
}

}  // namespace Pictora
