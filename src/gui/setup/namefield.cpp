/*
 * NameValidator runs every input through Text::cleanTypedName and refuses it only when it is
 * longer than the current limit. The limit starts at the typing maximum, and showName raises it to
 * the length of a longer text being shown, so that text is not refused. CodePageHint watches one
 * line edit and shows Text::codePageWarning for its text, hiding itself when the warning is empty
 * or the field is hidden.
 */
#include "gui/setup/namefield.h"

#include "core/files/typedname.h"

#include <QEvent>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

// The validator is parented to the edit, so it is destroyed with it. The limit starts at the
// typing maximum.
NameValidator::NameValidator(QLineEdit *edit, int maxTyped) : QValidator(edit), m_maxTyped(maxTyped), m_limit(maxTyped)
{
}

// The line edit takes the changed input of a state other than Invalid as the field's text, for
// every way text enters it; an input past the limit is refused whole.
QValidator::State NameValidator::validate(QString &input, int &pos) const
{
    // The cursor goes through the cleaning as a qsizetype, so it can move as characters change,
    // and is narrowed back afterwards.
    qsizetype cursor = pos;
    input = Text::cleanTypedName(input, &cursor);
    pos = int(cursor);
    // NoLimit (0) accepts any length. With a limit of 64, a 65-character result is Invalid and the
    // edit keeps its previous text.
    return m_limit == NoLimit || input.size() <= m_limit ? Acceptable : Invalid;
}

void NameValidator::allowShown(const QString &text) const
{
    // The limit never drops below the typing maximum: showing an 80-character name sets it to 80,
    // and a later 10-character name sets it back to 64. A field with no limit is left alone.
    // m_limit is mutable because this method is const.
    if (m_maxTyped != NoLimit)
        m_limit = qMax(m_maxTyped, int(text.size()));
}

void showName(QLineEdit *edit, const QString &text)
{
    // The limit is raised before setText, because setText also passes through the validator.
    // Fields without a NameValidator just get the text.
    if (const auto *names = dynamic_cast<const NameValidator *>(edit->validator()))
        names->allowShown(text);
    edit->setText(text);
}

CodePageHint::CodePageHint(QLineEdit *edit, const QString &objectName, QWidget *parent) : QLabel(parent), m_edit(edit)
{
    setObjectName(objectName);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setStyleSheet(u"QLabel { color: #a00000; }"_s);
    // Watches the edit itself, so the hint also reacts to the field being shown or hidden, not
    // only to text changes.
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, &CodePageHint::follow);
    // Called once at the start so the hint matches the field's initial text.
    follow();
}

bool CodePageHint::eventFilter(QObject *watched, QEvent *event)
{
    // Only visibility changes of the watched edit trigger a refresh, and the event is always
    // passed on.
    if (watched == m_edit && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        follow();
    return QLabel::eventFilter(watched, event);
}

void CodePageHint::follow()
{
    // A hidden field yields an empty warning, which hides the hint.
    const QString warning = m_edit->isHidden() ? QString() : Text::codePageWarning(m_edit->text());
    setText(warning);
    setVisible(!warning.isEmpty());
}

}  // namespace Pictora
