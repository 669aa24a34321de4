/*
 * Builds and writes an exchange's zip archive. cardsFor pairs each chosen name with the scan's
 * found file for it. It resolves and stores the path in the scan results when only the cached path
 * is known. write then packs those files in the given order and appends the encoded message lines.
 */
#include "core/exchange/exchangearchive.h"

#include "core/exchange/exchange.h"
#include "core/files/textcodec.h"
#include "core/files/ziparchive.h"
#include "core/scan/fileresolver.h"
#include "core/scan/scanresults.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

QList<ExchangeArchive::Card> ExchangeArchive::cardsFor(const QStringList &names, ScanResults &results)
{
    QList<Card> cards;
    FileResolver resolver;
    for (const QString &name : names) {
        Card card{Exchange::writtenName(name), {}};
        // A name the scan did not find keeps an empty file, so write() fails on it, naming the
        // member.
        const int index = results.FindFoundCard(name);
        if (index >= 0) {
            card.file = results.foundFiles().at(index);
            if (card.file.isEmpty()) {
                // Read from the scan cache: the real file may differ in case.
                card.file = resolver.resolve(results.foundCards().at(index));
                // When resolving finds nothing, the cached path is used as is and results stay
                // unchanged; a found path is stored back so later calls skip the resolver.
                if (card.file.isEmpty())
                    card.file = results.foundCards().at(index);
                else
                    results.setFoundFile(index, card.file);
            }
        }
        cards.append(card);
    }
    return cards;
}

QByteArray ExchangeArchive::messageBytes(const QStringList &lines)
{
    return Text::encode(Text::joinLines(lines));
}

bool ExchangeArchive::write(const QString &path, const QList<Card> &cards, const QStringList &messageLines,
                            QString *error, const QDateTime &now)
{
    // The text is stored only when the caller passed somewhere to put it, so error may be null.
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    ZipWriter zip;
    if (!zip.create(path))
        return fail(zip.errorString());
    for (const Card &card : cards) {
        QFile file(card.file);
        // An empty path has nothing to show, so the message names the card's member name instead.
        if (card.file.isEmpty() || !file.open(QIODevice::ReadOnly))
            return fail(u"Не удалось открыть файл \"%1\".\r%2"_s.arg(card.file.isEmpty() ? card.memberName : card.file,
                                                                     file.errorString()));
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail(u"Не удалось прочитать файл \"%1\".\r%2"_s.arg(card.file, file.errorString()));
        const QDateTime modified = QFileInfo(file).lastModified();
        if (!zip.add(card.memberName, data, modified))
            return fail(zip.errorString());
    }
    // The message has no file of its own, so it takes the given time.
    if (!messageLines.isEmpty() && !zip.add(MessageName.toString(), messageBytes(messageLines), now))
        return fail(zip.errorString());
    if (!zip.commit())
        return fail(zip.errorString());
    return true;
}

}  // namespace Pictora
