/*
 * Builds the program's message boxes and its save-file question. Each box passes its text through
 * displayText, renames its buttons with russianAnswers, is widened to its caption by fitCaption,
 * and runs application-modal with exec(). chooseSaveFile runs a file dialog prepared by the
 * caller, with Qt's overwrite prompt turned off, and asks its own replace question instead.
 */
#include "gui/common/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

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

int captionWidth(const QString &caption)
{
    // Title bars commonly draw their text bold; beside it the window's icon and buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    // A caption measuring 200 pixels in bold gives 320, the width of the spacer.
    return QFontMetrics(font).horizontalAdvance(caption) + CaptionRoom;
}

namespace {

// A box with a short text would be narrower than its caption, which the title bar then shortens
// ("Доба…тинок"); a spacer across the box keeps it wide enough.
void fitCaption(QMessageBox &box)
{
    // QMessageBox arranges itself in a grid. The zero-height spacer takes a new bottom row
    // spanning every column, so it sets a minimum width only. Without a grid layout, the box is
    // left as it is.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

void show(QWidget *parent, const QString &text, const QString &caption, QMessageBox::Icon icon)
{
    QMessageBox box(icon, caption, displayText(text), QMessageBox::Ok, parent);
    russianAnswers(box);
    fitCaption(box);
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

bool showWithChoice(QWidget *parent, const QString &text, const QString &caption, QMessageBox::Icon icon,
                    const QString &choice)
{
    QMessageBox box(icon, caption, displayText(text), QMessageBox::Ok, parent);
    // An added button is not a standard answer that exec() could return, so the result comes from
    // comparing clickedButton() with it.
    QPushButton *chosen = box.addButton(choice, QMessageBox::ActionRole);
    russianAnswers(box);
    fitCaption(box);
    box.setDefaultButton(QMessageBox::Ok);
    // Enter and Escape both mean OK, so closing from the keyboard never counts as choosing the
    // extra button.
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == chosen;
}

namespace {

bool askWithDefault(QWidget *parent, const QString &text, const QString &caption, QMessageBox::StandardButton answer)
{
    QMessageBox box(QMessageBox::Question, caption, displayText(text), QMessageBox::Yes | QMessageBox::No, parent);
    russianAnswers(box);
    fitCaption(box);
    // answer decides which button Enter presses. Escape answers No, the box's only rejecting
    // button, so only a real Yes returns true.
    box.setDefaultButton(answer);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

bool ask(QWidget *parent, const QString &text, const QString &caption)
{
    return askWithDefault(parent, text, caption, QMessageBox::Yes);
}

bool askToRemove(QWidget *parent, const QString &text, const QString &caption)
{
    return askWithDefault(parent, text, caption, QMessageBox::No);
}

void russianAnswers(QMessageBox &box)
{
    const std::pair<QMessageBox::StandardButton, QString> answers[] = {
        {QMessageBox::Yes, u"Да"_s}, {QMessageBox::No, u"Нет"_s}, {QMessageBox::Ok, u"OK"_s},
        {QMessageBox::Cancel, u"Отмена"_s}};
    for (const auto &[button, text] : answers) {
        // button() returns null for buttons the box does not have, so only the ones present are
        // renamed.
        if (QAbstractButton *b = box.button(button))
            b->setText(text);
    }
}

QString chooseSaveFile(QFileDialog &dialog)
{
    QWidget *parent = dialog.parentWidget();
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own overwrite prompt is off; the replace question below takes its place with the
    // program's texts.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString target = dialog.selectedFiles().constFirst();
    const QFileInfo info(target);
    // A path typed into a folder that does not exist is refused with an error instead of being
    // returned.
    if (!info.dir().exists()) {
        error(parent, u"Папка \"%1\" не существует."_s.arg(QDir::toNativeSeparators(info.path())));
        return {};
    }
    if (info.exists()) {
        QMessageBox box(QMessageBox::Question, dialog.windowTitle(), info.fileName() + u" уже существует.\nЗаменить его?"_s,
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setObjectName(u"ReplaceQuestion"_s);
        russianAnswers(box);
        box.setWindowModality(Qt::ApplicationModal);
        // Anything but "Да", including closing the box, cancels the save.
        if (box.exec() != QMessageBox::Yes)
            return {};
    }
    return target;
}

}  // namespace Pictora::Messages
