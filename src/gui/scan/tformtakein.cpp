/*
 * Reports what taking in an archive did. A labelled box holds the partner's message when the
 * result has one, and below it a second box holds ArchiveIntake::summaryLines(result), with one OK
 * button that accepts. Both boxes come from one helper that makes read-only, unwrapped,
 * fixed-pitch text. chooseArchiveToTakeIn is a separate file picker that returns the chosen
 * existing file, or an empty string.
 */
#include "gui/scan/tformtakein.h"

#include "gui/common/dialogplacement.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Builds a read-only text box owned by parent, with one line for each entry of lines.
QPlainTextEdit *memo(QWidget *parent, const QString &name, const QStringList &lines)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setPlainText(lines.join(u'\n'));
    // Tab leaves the text for the next control, so the dialog is walked by keyboard.
    edit->setTabChangesFocus(true);
    return edit;
}

}  // namespace

TFormTakeIn::TFormTakeIn(const QString &archivePath, const ArchiveIntake::Result &result, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"TFormTakeIn"_s);
    setWindowTitle(u"Принять архив - "_s + QFileInfo(archivePath).fileName());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMinimumSize(400, 300);
    // The window starts taller (520 instead of 360) when there is a message, since two boxes then
    // share the height.
    resize(600, result.hasMessage ? 520 : 360);
    auto *layout = new QVBoxLayout(this);
    if (result.hasMessage) {
        auto *title = new QLabel(ArchiveIntake::MessageTitle.toString(), this);
        title->setObjectName(u"LabelMessage"_s);
        QPlainTextEdit *message = memo(this, u"MemoMessage"_s, result.messageLines);
        // The label is the box's buddy, so a mnemonic in its caption moves focus to the box.
        title->setBuddy(message);
        layout->addWidget(title);
        // Both boxes get stretch 1, so they split any extra height evenly.
        layout->addWidget(message, 1);
    }
    auto *title = new QLabel(u"Карты из архива:"_s, this);
    title->setObjectName(u"LabelResult"_s);
    QPlainTextEdit *summary = memo(this, u"MemoResult"_s, ArchiveIntake::summaryLines(result));
    title->setBuddy(summary);
    layout->addWidget(title);
    layout->addWidget(summary, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(u"ButtonOK"_s);
    // The caption is set explicitly, so it reads "OK" whatever text the style gives the standard
    // button.
    ok->setText(u"OK"_s);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Focus starts on OK rather than in a text box, so Enter or Space closes the dialog at once.
    ok->setFocus();
    if (parent)
        centreOver(this, parent->window());
}

QString chooseArchiveToTakeIn(QWidget *parent, const QString &folder)
{
    QFileDialog dialog(parent, u"Принять архив"_s, folder);
    dialog.setObjectName(u"OpenDialogZip"_s);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({u"Архивы (*.zip)"_s, u"Все файлы (*)"_s});
    // A cancelled dialog and an empty selection both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace Pictora
