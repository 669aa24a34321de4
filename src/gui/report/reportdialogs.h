#pragma once

#include <QString>

class QWidget;

namespace Pictora {

// The report window's file dialogs. Each opens in the folder given (the caller keeps the folder
// its files went to last, for the run) and the save dialogs suggest a name with today's date,
// without an extension, so that the type chosen in the dialog gives it.
namespace ReportDialogs {

// "Отчет 2026-12-13", "Обмен 2026-12-13".
QString suggestedName(const QString &stem);
// The folder of a file chosen, to open the next dialog in.
QString folderOf(const QString &file);

// "Сохранение отчета" (SaveDialog1): the file chosen, empty when cancelled; rtf tells the type.
QString chooseReport(QWidget *parent, const QString &folder, bool *rtf);
// "Открыть файл" (OpenDialog1): an existing text file, empty when cancelled.
QString chooseText(QWidget *parent, const QString &folder);
// "Сохранение файла" (SaveDialogZip): the exchange archive, empty when cancelled.
QString chooseArchive(QWidget *parent, const QString &folder);

}  // namespace ReportDialogs
}  // namespace Pictora
