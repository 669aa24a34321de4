#include "gui/common/messages.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora::Messages {

namespace {

QString displayText(QString text)
{
    // A lone CR breaks the line in the program's texts.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace

void show(QWidget *parent, const QString &text, const QString &caption, QMessageBox::Icon icon)
{
    QMessageBox box(icon, caption, displayText(text), QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void error(QWidget *parent, const QString &text)
{
    show(parent, text, u"Ошибка"_s, QMessageBox::Critical);
}

void warning(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, text, caption, QMessageBox::Warning);
}

bool ask(QWidget *parent, const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption, displayText(text), QMessageBox::Yes | QMessageBox::No, parent);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace Pictora::Messages
