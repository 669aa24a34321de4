#pragma once

#include <QMessageBox>
#include <QString>

namespace Pictora {

// Task-modal message boxes with the program's own texts. Lines inside a message are broken by CR.
namespace Messages {

void show(QWidget *parent, const QString &text, const QString &caption, QMessageBox::Icon icon);
void error(QWidget *parent, const QString &text);  // caption "Ошибка", error icon
void warning(QWidget *parent, const QString &text, const QString &caption);
// A question with Yes and No; true when the answer is Yes.
bool ask(QWidget *parent, const QString &text, const QString &caption);

}  // namespace Messages
}  // namespace Pictora
