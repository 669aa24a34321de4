// TFormSetup: the folders the scan skips and the collection folder.
#include "gui/setup/tformsetup.h"

#include "core/files/paths.h"
#include "core/files/textcodec.h"
#include "gui/common/messages.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// The excluded folders sort without regard to case, as they are compared.
class FolderItem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;

    // Compares without regard to case, with the exact comparison breaking ties, so "Photos" and
    // "photos" still get a fixed order: 'P' sorts before 'p'.
    bool operator<(const QListWidgetItem &other) const override
    {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};

}  // namespace

// Builds page 10: the sorted list of excluded folders from the settings, a read-only field filled
// by the folder chooser, and buttons to choose, add and remove. UpdateExcludeButtons keeps the
// buttons in step with the field and the selection.
void TFormSetup::createExcludePage()
{
    QWidget *panel = m_panels[10];
    m_listEx = new QListWidget(panel);
    m_listEx->setObjectName(u"ListBoxEx"_s);
    // Sorting is on before the items go in, so each FolderItem is placed by its operator<.
    m_listEx->setSortingEnabled(true);
    for (const QString &folder : m_settings.ExcludeFolders)
        m_listEx->addItem(new FolderItem(folder));
    // Selecting the first row lets Remove work at once. An empty list leaves no row selected.
    if (m_listEx->count() > 0)
        m_listEx->setCurrentRow(0);
    m_pageLayouts[10]->addWidget(m_listEx);
    auto *row = new QHBoxLayout;
    m_pageLayouts[10]->addLayout(row);
    m_editExFolder = new QLineEdit(panel);
    m_editExFolder->setObjectName(u"EditExFolder"_s);
    // Filled only by the chooser (at most 1024 characters), so no length limit that would cut it.
    m_editExFolder->setReadOnly(true);
    row->addWidget(m_editExFolder, 1);
    QPushButton *choose = addSignButton(row, u"ButtonExFolder"_s, u"…"_s, u"Выбрать папку"_s);
    m_buttonExAdd = addSignButton(row, u"ButtonExAdd"_s, u"+"_s, u"Добавить папку"_s);
    m_buttonExDelete = addSignButton(row, u"ButtonExDelete"_s, u"−"_s, u"Убрать папку"_s);
    connect(choose, &QPushButton::clicked, this, &TFormSetup::ButtonExFolderClick);
    connect(m_buttonExAdd, &QPushButton::clicked, this, &TFormSetup::ButtonExAddClick);
    connect(m_buttonExDelete, &QPushButton::clicked, this, &TFormSetup::ButtonExDeleteClick);
    connect(m_editExFolder, &QLineEdit::textChanged, this, &TFormSetup::UpdateExcludeButtons);
    connect(m_listEx, &QListWidget::currentRowChanged, this, &TFormSetup::UpdateExcludeButtons);
    // Sets the first state, since the connected signals fire only on later changes.
    UpdateExcludeButtons();
}

// Add needs a non-empty folder that is not yet listed, compared through Text::upper so case does
// not count; the scan stops at the first match. Remove needs a selected row.
void TFormSetup::UpdateExcludeButtons()
{
    const QString folder = m_editExFolder->text();
    bool listed = false;
    for (int row = 0; row < m_listEx->count() && !listed; ++row)
        listed = Text::upper(m_listEx->item(row)->text()) == Text::upper(folder);
    m_buttonExAdd->setEnabled(!folder.isEmpty() && !listed);
    m_buttonExDelete->setEnabled(m_listEx->currentRow() >= 0);
}

// Returns the part of a chosen folder that follows the collection root, matched in upper case
// after both pass through Paths::withSlash. It is cut to 1024 characters and loses a final '/'. An
// empty root, or a folder outside it, gives an empty string, which leaves Add disabled.
QString TFormSetup::excludedPart(const QString &folder) const
{
    const QString root = Paths::withSlash(m_editPath->text());
    const QString path = Paths::withSlash(folder);
    if (root.isEmpty() || !Text::upper(path).startsWith(Text::upper(root)))
        return {};
    QString rest = path.mid(root.size()).left(1024);
    if (rest.endsWith(u'/'))
        rest.chop(1);
    return rest;
}

void TFormSetup::ButtonExFolderClick()
{
    // The chooser opens at the collection path. Cancel gives an empty string and leaves the field
    // as it was.
    const QString folder = QFileDialog::getExistingDirectory(this, u"Выбор папки для исключения"_s, m_editPath->text());
    if (!folder.isEmpty())
        m_editExFolder->setText(excludedPart(folder));
}

void TFormSetup::ButtonExAddClick()
{
    // Repeats the button's own check, so a call while Add is disabled adds nothing.
    if (!m_buttonExAdd->isEnabled())
        return;
    m_listEx->addItem(new FolderItem(m_editExFolder->text()));
    m_editExFolder->clear();
    UpdateExcludeButtons();
}

// The selection stays at the same position, or moves to the new last row: removing row 4 of 5
// selects row 3.
void TFormSetup::ButtonExDeleteClick()
{
    const int row = m_listEx->currentRow();
    if (row < 0)
        return;
    delete m_listEx->takeItem(row);
    if (m_listEx->count() > 0)
        m_listEx->setCurrentRow(qMin(row, m_listEx->count() - 1));
    UpdateExcludeButtons();
}

void TFormSetup::chooseCollectionFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, u"Выбор корневой папки"_s, m_editPath->text());
    if (!folder.isEmpty())
        m_editPath->setText(folder);
}

// Returns the file's part after the program folder, matched in upper case, cut to 1024 characters
// and passed through Paths::toDisk. A file outside that folder gives an empty string.
QString TFormSetup::ownNoImagePart(const QString &file) const
{
    if (m_programDir.isEmpty() || !Text::upper(file).startsWith(Text::upper(m_programDir)))
        return {};
    return Paths::toDisk(file.mid(m_programDir.size()).left(1024));
}

void TFormSetup::chooseOwnNoImage()
{
    // The dialog opens in the program folder and lists only zip archives.
    QFileDialog dialog(this, u"Открыть файл"_s, m_programDir, u"Архивы (*.zip)"_s);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(u"zip"_s);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_editOwnNoImage->setText(ownNoImagePart(dialog.selectedFiles().first()));
}

// The label is hidden whenever its text is empty.
void TFormSetup::showUpdateResult(const QString &text)
{
    m_labelUpdateResult->setText(text);
    m_labelUpdateResult->setVisible(!text.isEmpty());
}

// Does nothing without an m_updateCheck callable. Its return value says whether something was
// installed; if so, the user may close the program at once. m_closeRequested is set before
// accept() ends the dialog.
void TFormSetup::checkUpdatesNow()
{
    if (!m_updateCheck)
        return;
    showUpdateResult(u"Проверка…"_s);
    const bool installed = m_updateCheck();
    // A check that told nothing (none could start) leaves no "Проверка…" behind.
    if (m_labelUpdateResult->text() == u"Проверка…"_s)
        showUpdateResult(QString());
    if (!installed)
        return;
    if (!Messages::ask(this,
                       u"Загрузка Pictora.zip завершена.\rНовая база данных будет доступна\rтолько после "
                       u"перезапуска.\rЗакрыть программу сейчас?"_s,
                       u"Обновление"_s))
        return;
    m_closeRequested = true;
    SwitchEditKind(0);
    accept();
}

}  // namespace Pictora
