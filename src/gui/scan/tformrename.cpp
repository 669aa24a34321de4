/*
 * Asks whether one card file should be renamed: on the left a 126×168 preview, on the right the
 * card number and set caption in bold, then the current file name with an arrow to the proposed
 * name. "Да" accepts and "Нет" rejects; the file itself is only read for the preview and never
 * renamed here.
 */
#include "gui/scan/tformrename.h"

#include "core/files/paths.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

TFormRename::TFormRename(const QString &file, int cardNumber, const QString &setCaption, const QString &newName,
                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"TFormRename"_s);
    setWindowTitle(u"Переименование"_s);
    auto *layout = new QHBoxLayout(this);

    auto *image = new QLabel(this);
    image->setObjectName(u"Image"_s);
    image->setFixedSize(126, 168);
    image->setFrameStyle(QFrame::Box | QFrame::Plain);
    image->setAlignment(Qt::AlignCenter);
    // The whole image is decoded once; a missing or unreadable file gives a null image and the
    // placeholder text below.
    QImageReader reader(file);
    const QImage picture = reader.read();
    if (!picture.isNull())
        image->setPixmap(QPixmap::fromImage(picture.scaled(126, 168, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    else
        image->setText(u"Нет\nизображения"_s);
    layout->addWidget(image);

    auto *right = new QVBoxLayout;
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(u"Это карта №"_s, this), 0, 0);
    auto *labelN = new QLabel(QString::number(cardNumber), this);
    labelN->setObjectName(u"LabelN"_s);
    grid->addWidget(labelN, 0, 1);
    grid->addWidget(new QLabel(u"из сета"_s, this), 1, 0);
    auto *labelC = new QLabel(setCaption, this);
    labelC->setObjectName(u"LabelC"_s);
    // One bold copy of labelC's font is applied to both value labels, the number and the caption.
    QFont bold = labelC->font();
    bold.setBold(true);
    labelN->setFont(bold);
    labelC->setFont(bold);
    grid->addWidget(labelC, 1, 1);
    grid->setColumnStretch(1, 1);
    right->addLayout(grid);
    auto *question = new QLabel(u"Переименовать файл?"_s, this);
    right->addWidget(question);
    // Only the file-name part of the current path is shown, while newName is shown exactly as
    // passed.
    auto *names = new QLabel(Paths::fileNameOf(file) + u" → "_s + newName, this);
    names->setObjectName(u"LabelNames"_s);
    names->setWordWrap(true);
    // Mouse selection lets the names be copied; word wrap splits long names over several lines.
    names->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(names);
    right->addStretch(1);

    auto *buttons = new QHBoxLayout;
    auto *yes = new QPushButton(u"Да"_s, this);
    yes->setObjectName(u"ButtonYes"_s);
    // "Да" is the default button, so Enter answers yes.
    yes->setDefault(true);
    auto *no = new QPushButton(u"Нет"_s, this);
    no->setObjectName(u"ButtonNo"_s);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    right->addLayout(buttons);
    layout->addLayout(right);
    // Only the width has a minimum; the height follows the layout.
    setMinimumWidth(380);
}

}  // namespace Pictora
