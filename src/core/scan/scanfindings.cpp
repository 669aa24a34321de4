/*
 * Turns a scan outcome into a finding, then into a short status-line note or a longer message that
 * names the collection folder in native separators. findingOf decides the finding; findingNote and
 * findingMessage each switch on it, so both agree on what the outcome means.
 */
#include "core/scan/scanfindings.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

// The folder state is checked first, so a Failed outcome with a missing folder still yields
// FolderMissing rather than Counted.
ScanFinding findingOf(const ScanOutcome &outcome)
{
    switch (outcome.folder) {
    case ScanOutcome::Folder::Listed:
        break;
    case ScanOutcome::Folder::Missing:
        return ScanFinding::FolderMissing;
    case ScanOutcome::Folder::Unreadable:
        return ScanFinding::FolderUnreadable;
    }
    // NoDatabase, or Failed with a listed folder, has no file counts worth reporting.
    if (outcome.status != ScanOutcome::Scanned && outcome.status != ScanOutcome::FromCache)
        return ScanFinding::Counted;
    if (outcome.filesFound == 0)
        return ScanFinding::NoCardFiles;
    if (outcome.newCards == 0)
        return ScanFinding::NothingNew;
    // newCards is -1 when there were no earlier results of this folder, so that case falls to
    // Counted and shows no note.
    return outcome.newCards > 0 ? ScanFinding::NewCards : ScanFinding::Counted;
}

QString findingNote(const ScanOutcome &outcome, const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    switch (findingOf(outcome)) {
    case ScanFinding::Counted:
        break;
    case ScanFinding::FolderMissing:
        return u"Папка коллекции не найдена: "_s + shown;
    case ScanFinding::FolderUnreadable:
        return u"Папка коллекции недоступна: "_s + shown;
    case ScanFinding::NoCardFiles:
        return u"Файлы карт не найдены: положите их в папку коллекции "_s + shown;
    case ScanFinding::NothingNew:
        return u"Новых карт нет"_s;
    case ScanFinding::NewCards:
        return u"Новых карт: %1"_s.arg(outcome.newCards);
    }
    // Counted breaks out of the switch and ends here, giving the empty note.
    return {};
}

QString findingMessage(const ScanOutcome &outcome, const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    // A failed scan left the last results as they were; a start from Cards.dat shows them.
    const QString results = outcome.status == ScanOutcome::Failed
        ? u"\rПоиск карт не выполнен, прежние результаты не изменены."_s
        : u"\rПоказаны результаты последнего поиска карт."_s;
    // Only the two folder findings get the results line appended; NoCardFiles ends with its own
    // advice instead.
    switch (findingOf(outcome)) {
    case ScanFinding::FolderMissing:
        return u"Папка коллекции \"%1\" не найдена.\rПроверьте, подключён ли диск, или выберите папку коллекции в "
               u"настройках."_s.arg(shown)
            + results;
    case ScanFinding::FolderUnreadable:
        return u"Невозможно прочитать папку коллекции \"%1\"."_s.arg(shown) + results;
    case ScanFinding::NoCardFiles:
        return u"В папке коллекции \"%1\" нет ни одного файла карт.\rПоложите файлы карт (*.jpg) в эту папку или в "
               u"её подпапки и повторите поиск карт (клавиша R) либо выберите другую папку коллекции в настройках."_s
            .arg(shown);
    case ScanFinding::Counted:
    case ScanFinding::NothingNew:
    case ScanFinding::NewCards:
        break;
    }
    return {};
}

}  // namespace Pictora
