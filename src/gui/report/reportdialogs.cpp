/*
 * Builds and runs the report window's file dialogs, each with its own object name and opened in
 * the folder given. Also derives the suggested file names and the folder for the next dialog.
 */
#include "gui/report/reportdialogs.h"

#include "gui/common/messages.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace Pictora::ReportDialogs {

QString suggestedName(const QString &stem)
{
    // The date is in ISO form, year-month-day, and no extension is added.
    return stem + u' ' + QDate::currentDate().toString(Qt::ISODate);
}

QString folderOf(const QString &file)
{
    return QFileInfo(file).absolutePath();
}

QString chooseReport(QWidget *parent, const QString &folder, bool *rtf)
{
    QFileDialog dialog(parent, u"Сохранение отчета"_s, folder);
    dialog.setObjectName(u"SaveDialog1"_s);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters{u"Текстовые файлы (*.txt)"_s, u"Файлы RTF (*.rtf)"_s};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(u"txt"_s);
    // Switching the filter switches the default suffix, so a name typed without an extension gets
    // the chosen type; filters.at(1) is the RTF entry.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString &filter) {
        dialog.setDefaultSuffix(filter == filters.at(1) ? u"rtf"_s : u"txt"_s);
    });
    dialog.selectFile(suggestedName(u"Отчет"_s));
    const QString target = Messages::chooseSaveFile(dialog);
    // Read after the dialog closes, so it tells the last filter selected, even when the dialog was
    // cancelled and the target is empty.
    if (rtf)
        *rtf = dialog.selectedNameFilter() == filters.at(1);
    return target;
}

QString chooseText(QWidget *parent, const QString &folder)
{
    QFileDialog dialog(parent, u"Открыть файл"_s, folder);
    dialog.setObjectName(u"OpenDialog1"_s);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(u"Текстовые файлы (*.txt)"_s);
    // A rejected dialog or an empty selection gives the empty string that stands for cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString chooseArchive(QWidget *parent, const QString &folder)
{
    QFileDialog dialog(parent, u"Сохранение файла"_s, folder);
    dialog.setObjectName(u"SaveDialogZip"_s);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(u"Архивы (*.zip)"_s);
    dialog.setDefaultSuffix(u"zip"_s);
    dialog.selectFile(suggestedName(u"Обмен"_s));
    return Messages::chooseSaveFile(dialog);
}

}  // namespace Pictora::ReportDialogs
