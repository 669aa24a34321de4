/*
 * Builds the About dialog as one vertical column: the logo, a bold title, the version line, a
 * description, an optional data-folder line and a centred button that accepts the dialog.
 * Everything is set up in the constructor and the dialog keeps no state of its own. Its size is
 * fixed to the size hint once every label is in, so the window fits its text and cannot be
 * resized.
 */
#include "gui/mainwindow/tformabout.h"

#include "gui/common/toolicons.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

TFormAbout::TFormAbout(const QString &versionText, const QString &dataFolderText, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TFormAbout"_s);
    setWindowTitle(u"О программе..."_s);
    auto *layout = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setPixmap(ToolIcons::logo(QSize(320, 160)));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);

    auto *title = new QLabel(u"ZP Pictora Viewer"_s, this);
    QFont font = title->font();
    font.setBold(true);
    // Four points larger than the label's font, e.g. 9 becomes 13.
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // The caller's text follows the fixed prefix as it is.
    auto *version = new QLabel(u"Версия "_s + versionText, this);
    version->setObjectName(u"LabelVersion"_s);
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);

    auto *contacts = new QLabel(u"Просмотр и учёт коллекции карточек игр Zenith Play.\n"
                                u"Вопросы и пожелания пишите на форум сайта."_s,
                                this);
    contacts->setAlignment(Qt::AlignCenter);
    layout->addWidget(contacts);

    // An empty text leaves the line out, and the dialog is that much shorter.
    if (!dataFolderText.isEmpty()) {
        auto *dataFolder = new QLabel(dataFolderText, this);
        dataFolder->setObjectName(u"LabelDataFolder"_s);
        dataFolder->setAlignment(Qt::AlignCenter);
        // Selectable so the path can be copied; it cannot be edited.
        dataFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(dataFolder);
    }

    auto *ok = new QPushButton(u"Готово"_s, this);
    ok->setObjectName(u"ButtonOk"_s);
    // Default, so Enter closes the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Equal stretches on both sides centre the button.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    layout->addLayout(row);
    // Last, after every widget is in, so the size hint counts the optional line.
    setFixedSize(sizeHint());
}

}  // namespace Pictora
