#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

class ScanResults;

// The exchange archive: the card files given to the partner, then, after a partner's report,
// "Message.txt" with the exchange list.
class ExchangeArchive
{
public:
    struct Card {
        QString memberName;  // the catalogue name with "jpg" as its extension
        QString file;        // the user's file on disk
    };

    // The user's file of each name: the first found card of that name. A name without one gets
    // an empty file, which write() reports.
    static QList<Card> cardsFor(const QStringList &names, ScanResults &results);
    // "Message.txt" as written: Windows-1251, each line followed by CR LF.
    static QByteArray messageBytes(const QStringList &lines);

    // Writes the archive: the card members in order, each with its file's modification time,
    // then "Message.txt" stamped with now unless messageLines is empty. The archive is written to
    // a temporary file and renamed over path only when complete; false, with the user's text in
    // error, when a card file cannot be read or the archive cannot be written.
    static bool write(const QString &path, const QList<Card> &cards, const QStringList &messageLines,
                      QString *error = nullptr, const QDateTime &now = QDateTime::currentDateTime());

    static constexpr QStringView MessageName = u"Message.txt";
};

}  // namespace Pictora
