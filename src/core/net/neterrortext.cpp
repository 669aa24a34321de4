/*
 * Turns network and feed failures into Russian sentences for the user. netErrorSentence checks the
 * transfer failure first, then the proxy sentence when a proxy is named, and falls back to the
 * host sentence; an empty string from proxySentence means "say nothing about the proxy".
 * netErrorText and xmlErrorText both pass their sentence through withDetail, which adds the detail
 * on a line of its own.
 */
#include "core/net/neterrortext.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Adds a reason in brackets only for the status codes listed; for example, 503 gives "Сервер
// ответил ошибкой 503 (сбой на сервере)", while 302 gives the bare sentence.
QString httpStatusSentence(int status)
{
    const QString sentence = u"Сервер ответил ошибкой %1"_s.arg(status);
    if (status == 401 || status == 403)
        return sentence + u" (доступ запрещён)"_s;
    if (status == 404 || status == 410)
        return sentence + u" (файл не найден)"_s;
    if (status >= 500 && status <= 599)
        return sentence + u" (сбой на сервере)"_s;
    return sentence;
}

QString connectionSentence(QNetworkReply::NetworkError error, const QString &host)
{
    using E = QNetworkReply;
    switch (error) {
    // NoError with no transfer failure is shown as an empty answer from the host.
    case E::NoError:
        return u"Сервер «%1» прислал пустой ответ"_s.arg(host);
    case E::ConnectionRefusedError:
        return u"Не удалось соединиться с сервером «%1»"_s.arg(host);
    case E::HostNotFoundError:
        return u"Сервер «%1» не найден"_s.arg(host);
    case E::TimeoutError:
        return u"Сервер «%1» не отвечает"_s.arg(host);
    case E::RemoteHostClosedError:
        return u"Сервер «%1» разорвал соединение"_s.arg(host);
    case E::OperationCanceledError:
        return u"Загрузка прервана"_s;
    case E::SslHandshakeFailedError:
        return u"Не удалось установить защищённое соединение с сервером «%1»"_s.arg(host);
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
        return u"Нет соединения с сетью"_s;
    case E::ProxyNotFoundError:
        return u"Прокси-сервер не найден"_s;
    case E::ProxyAuthenticationRequiredError:
        return u"Прокси-сервер требует имя пользователя и пароль"_s;
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyTimeoutError:
    case E::UnknownProxyError:
        return u"Не удалось соединиться через прокси-сервер"_s;
    case E::ProtocolUnknownError:
        return u"Адрес сервера «%1» не поддерживается"_s.arg(host);
    // Every code not listed above falls through to the general sentence that names the host.
    default:
        break;
    }
    return u"Ошибка соединения с сервером «%1»"_s.arg(host);
}

// Through a named proxy every connection is made to the proxy, whatever host the library names.
QString proxySentence(QNetworkReply::NetworkError error, const QString &proxy)
{
    using E = QNetworkReply;
    // Each case that returns an empty string lets netErrorSentence fall back to
    // connectionSentence. Cancelling, TLS and loss of the network therefore read the same with or
    // without a proxy.
    switch (error) {
    case E::ProxyNotFoundError:
        return u"Прокси-сервер «%1» не найден"_s.arg(proxy);
    case E::ProxyAuthenticationRequiredError:
        return u"Прокси-сервер «%1» требует имя пользователя и пароль"_s.arg(proxy);
    case E::OperationCanceledError:
    case E::SslHandshakeFailedError:
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
        return {};
    default:
        // The connection itself, not an answer: the network layer's codes and the proxy's (a
        // refused tunnel for an https address can come as an unknown network error).
        if (error > E::NoError && error < E::ContentAccessDenied)
            return u"Не удалось соединиться через прокси-сервер «%1»"_s.arg(proxy);
        // Codes from ContentAccessDenied on, such as HTTP-level ones, say nothing about the proxy,
        // so the host sentence is used.
        return {};
    }
}

}  // namespace

QString netErrorSentence(const NetFailure &failure)
{
    // A transfer failure decides the sentence before the network error code is looked at.
    switch (failure.transfer) {
    case TransferError::HttpStatus:
        return httpStatusSentence(failure.httpStatus);
    case TransferError::TooLarge:
        return u"Сервер «%1» прислал слишком большой ответ"_s.arg(failure.host);
    case TransferError::TimedOut:
        return u"Загрузка с сервера «%1» заняла слишком много времени"_s.arg(failure.host);
    case TransferError::None:
        break;
    }
    if (!failure.proxy.isEmpty()) {
        const QString viaProxy = proxySentence(failure.error, failure.proxy);
        // An empty proxy sentence falls through to the host sentence below.
        if (!viaProxy.isEmpty())
            return viaProxy;
    }
    return connectionSentence(failure.error, failure.host);
}

QString netErrorText(const NetFailure &failure)
{
    return withDetail(netErrorSentence(failure), failure.detail);
}

QString withDetail(const QString &sentence, const QString &detail)
{
    // A detail that is blank after trimming leaves the sentence unchanged. A non-blank one is
    // added after "Подробности:" on a new line.
    const QString words = detail.trimmed();
    return words.isEmpty() ? sentence : sentence + u"\nПодробности: "_s + words;
}

QString xmlErrorText(const QString &caption, qint64 line, const QString &detail)
{
    // A line of 0 or less is taken as unknown and leaves out the "(строка N)" part.
    const QString where = line > 0 ? u" (строка %1)"_s.arg(line) : QString();
    return withDetail(u"Лента новостей «%1» не прочитана: ошибка в XML%2"_s.arg(caption, where), detail);
}

}  // namespace Pictora
