#pragma once

#include <QMessageBox>
#include <QString>

class QFileDialog;

namespace Pictora {

// Task-modal message boxes with the program's own texts. Lines inside a message are broken by CR.
namespace Messages {

void show(QWidget *parent, const QString &text, const QString &caption, QMessageBox::Icon icon);
void error(QWidget *parent, const QString &text);  // caption "Ошибка", error icon
void warning(QWidget *parent, const QString &text, const QString &caption);
// A message with "OK" and one more button, which reads choice (such as "Настройки…"); true when
// the user pressed that one.
bool showWithChoice(QWidget *parent, const QString &text, const QString &caption, QMessageBox::Icon icon,
                    const QString &choice);
// A question with Yes and No; true when the answer is Yes.
bool ask(QWidget *parent, const QString &text, const QString &caption);
// The same for a question that removes or clears: "Нет" is the default, so that Enter keeps
// what is there.
bool askToRemove(QWidget *parent, const QString &text, const QString &caption);
// The box's buttons in the program's language ("Да", "Нет", "OK", "Отмена"), whatever
// translations Qt has.
void russianAnswers(QMessageBox &box);
// How wide a box must be for its title bar to show caption whole: the text and the room of the
// window's icon and buttons. Every box made here is at least that wide.
constexpr int CaptionRoom = 120;
int captionWidth(const QString &caption);

// Runs a save dialog whose questions are the program's own: a folder that is not there is an
// error, and a file already there is replaced only after "Да" (caption: the dialog's title).
// The file chosen; empty when the user cancelled or said "Нет".
QString chooseSaveFile(QFileDialog &dialog);

}  // namespace Messages
}  // namespace Pictora
