#pragma once

#include <QNetworkReply>
#include <QString>

namespace Pictora {

// Why a download failed, beyond a connection that could not be made or broke.
enum class TransferError {
    None,
    HttpStatus,  // the server answered with a status other than 2xx
    TooLarge,    // the body passed MaxBytes
    TimedOut,    // the whole transfer took longer than its deadline
};

// What went wrong with one request, as the network layer left it.
struct NetFailure {
    TransferError transfer = TransferError::None;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int httpStatus = 0;
    QString host;
    QString detail;  // the network library's own words, shown only as a detail
    QString proxy;   // the named proxy the request went through ("host:port"), empty for none
};

// One sentence in Russian saying what went wrong ("Не удалось соединиться с сервером «host»"),
// without the library's words. A request that ended without any error but brought nothing is an
// empty answer.
QString netErrorSentence(const NetFailure &failure);
// The sentence and, on a second line, the library's words: "Подробности: Connection refused".
QString netErrorText(const NetFailure &failure);

// A sentence followed by its detail on a second line; the sentence alone when there is none.
QString withDetail(const QString &sentence, const QString &detail);

// A news feed the XML reader rejected: "Лента новостей «caption» не прочитана: ошибка в XML
// (строка 3)" with the reader's words as the detail.
QString xmlErrorText(const QString &caption, qint64 line, const QString &detail);

}  // namespace Pictora
