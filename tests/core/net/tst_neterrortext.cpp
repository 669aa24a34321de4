// The user's texts for failed requests and unreadable feeds: Russian first, the library's words
// only as a detail.
#include "core/net/neterrortext.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

// Each row pairs one failure with the exact user text expected for it. The Russian sentence is
// checked alone, and then again with the library detail appended, so a change to either part shows
// up.
class TestNetErrorText : public QObject
{
    Q_OBJECT

private slots:
    void sentence_data();
    void sentence();
    void throughProxy_data();
    void throughProxy();
    void detailOnItsOwnLine_data();
    void detailOnItsOwnLine();
    void xmlError_data();
    void xmlError();
};

// A row is keyed by three values: the program's transfer outcome, Qt's network error and the HTTP
// status. The status is zero except in HttpStatus rows, where the same number reappears in the
// sentence.
void TestNetErrorText::sentence_data()
{
    using E = QNetworkReply;
    QTest::addColumn<int>("transfer");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");
    // Both enum types travel as int columns and are cast back in sentence(), so one column type
    // serves the program's enum and Qt's.
    const int none = int(TransferError::None);
    const int http = int(TransferError::HttpStatus);
    // Connection-level errors name the failure's host inside guillemets. Cancellation and a lost
    // network name no host, because the fault lies with neither server.
    QTest::newRow("refused") << none << int(E::ConnectionRefusedError) << 0
                             << u"Не удалось соединиться с сервером «cards.example»"_s;
    QTest::newRow("host not found") << none << int(E::HostNotFoundError) << 0 << u"Сервер «cards.example» не найден"_s;
    QTest::newRow("timeout") << none << int(E::TimeoutError) << 0 << u"Сервер «cards.example» не отвечает"_s;
    QTest::newRow("closed") << none << int(E::RemoteHostClosedError) << 0
                            << u"Сервер «cards.example» разорвал соединение"_s;
    QTest::newRow("cancelled") << none << int(E::OperationCanceledError) << 0 << u"Загрузка прервана"_s;
    QTest::newRow("ssl") << none << int(E::SslHandshakeFailedError) << 0
                         << u"Не удалось установить защищённое соединение с сервером «cards.example»"_s;
    QTest::newRow("network down") << none << int(E::TemporaryNetworkFailureError) << 0 << u"Нет соединения с сетью"_s;
    // Three distinct proxy errors (refused, closed, timeout) share one sentence. No proxy address
    // is set in these failures, so the sentence names none.
    QTest::newRow("proxy refused") << none << int(E::ProxyConnectionRefusedError) << 0
                                   << u"Не удалось соединиться через прокси-сервер"_s;
    QTest::newRow("proxy closed") << none << int(E::ProxyConnectionClosedError) << 0
                                  << u"Не удалось соединиться через прокси-сервер"_s;
    QTest::newRow("proxy timeout") << none << int(E::ProxyTimeoutError) << 0
                                   << u"Не удалось соединиться через прокси-сервер"_s;
    QTest::newRow("proxy not found") << none << int(E::ProxyNotFoundError) << 0 << u"Прокси-сервер не найден"_s;
    QTest::newRow("proxy password") << none << int(E::ProxyAuthenticationRequiredError) << 0
                                    << u"Прокси-сервер требует имя пользователя и пароль"_s;
    QTest::newRow("unknown scheme") << none << int(E::ProtocolUnknownError) << 0
                                    << u"Адрес сервера «cards.example» не поддерживается"_s;
    // UnknownNetworkError without a proxy is the catch-all server sentence; throughProxy expects
    // the same code to become the proxy sentence once a proxy is set.
    QTest::newRow("other") << none << int(E::UnknownNetworkError) << 0
                           << u"Ошибка соединения с сервером «cards.example»"_s;
    // NoError with TransferError::None still yields a sentence: a request that ended cleanly but
    // brought no body counts as a failure.
    QTest::newRow("empty answer") << none << int(E::NoError) << 0 << u"Сервер «cards.example» прислал пустой ответ"_s;
    // HTTP rows put the status number in the sentence. 403, 404 and the 5xx codes get a bracketed
    // gloss, while 418 gets none, so statuses without a known meaning are shown bare.
    QTest::newRow("403") << http << int(E::ContentAccessDenied) << 403 << u"Сервер ответил ошибкой 403 (доступ запрещён)"_s;
    QTest::newRow("404") << http << int(E::ContentNotFoundError) << 404 << u"Сервер ответил ошибкой 404 (файл не найден)"_s;
    QTest::newRow("500") << http << int(E::InternalServerError) << 500 << u"Сервер ответил ошибкой 500 (сбой на сервере)"_s;
    QTest::newRow("503") << http << int(E::ServiceUnavailableError) << 503
                         << u"Сервер ответил ошибкой 503 (сбой на сервере)"_s;
    QTest::newRow("418") << http << int(E::UnknownContentError) << 418 << u"Сервер ответил ошибкой 418"_s;
    // TooLarge and TimedOut come from the program's own limits rather than from Qt, so the network
    // error is NoError and the transfer field alone picks the sentence.
    QTest::newRow("too large") << int(TransferError::TooLarge) << int(E::NoError) << 0
                               << u"Сервер «cards.example» прислал слишком большой ответ"_s;
    QTest::newRow("deadline") << int(TransferError::TimedOut) << int(E::NoError) << 0
                              << u"Загрузка с сервера «cards.example» заняла слишком много времени"_s;
}

void TestNetErrorText::sentence()
{
    QFETCH(int, transfer);
    QFETCH(int, error);
    QFETCH(int, status);
    QFETCH(QString, expected);
    // The detail text is the same for every row, so the second line of netErrorText is predictable
    // from the row alone.
    const NetFailure failure{TransferError(transfer), QNetworkReply::NetworkError(error), status, u"cards.example"_s,
                             u"Some library words"_s, {}};
    // netErrorSentence gives the sentence only. netErrorText must equal that sentence plus exactly
    // one newline and the labelled detail.
    QCOMPARE(netErrorSentence(failure), expected);
    // The library's words follow on a line of their own, never in place of the sentence.
    QCOMPARE(netErrorText(failure), expected + u"\nПодробности: Some library words"_s);
}

// Through a named proxy, a connection that cannot be made is the proxy's: the network library
// names the target host then, which would send the user looking at the wrong server.
void TestNetErrorText::throughProxy_data()
{
    using E = QNetworkReply;
    QTest::addColumn<int>("transfer");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");
    const int none = int(TransferError::None);
    // One expected text covers every row where the connection itself could not be made. It names
    // the proxy address instead of the target host.
    const QString viaProxy = u"Не удалось соединиться через прокси-сервер «127.0.0.1:3128»"_s;
    QTest::newRow("refused") << none << int(E::ConnectionRefusedError) << 0 << viaProxy;
    QTest::newRow("host not found") << none << int(E::HostNotFoundError) << 0 << viaProxy;
    QTest::newRow("proxy refused") << none << int(E::ProxyConnectionRefusedError) << 0 << viaProxy;
    QTest::newRow("proxy timeout") << none << int(E::ProxyTimeoutError) << 0 << viaProxy;
    // This is the same network error that, without a proxy, names the server; with a proxy set it
    // must blame the proxy.
    QTest::newRow("https tunnel refused") << none << int(E::UnknownNetworkError) << 0 << viaProxy;
    QTest::newRow("cancelled") << none << int(E::OperationCanceledError) << 0 << u"Загрузка прервана"_s;
    // Proxy-not-found and proxy-authentication keep their own wording, now with the proxy address
    // inserted.
    QTest::newRow("proxy not found") << none << int(E::ProxyNotFoundError) << 0
                                     << u"Прокси-сервер «127.0.0.1:3128» не найден"_s;
    QTest::newRow("proxy password") << none << int(E::ProxyAuthenticationRequiredError) << 0
                                    << u"Прокси-сервер «127.0.0.1:3128» требует имя пользователя и пароль"_s;
    // What the server itself answered stays the server's.
    QTest::newRow("404") << int(TransferError::HttpStatus) << int(E::ContentNotFoundError) << 404
                         << u"Сервер ответил ошибкой 404 (файл не найден)"_s;
    // An empty answer came from the server through the proxy, so it still names the target host.
    QTest::newRow("empty answer") << none << int(E::NoError) << 0 << u"Сервер «cards.example» прислал пустой ответ"_s;
}

void TestNetErrorText::throughProxy()
{
    QFETCH(int, transfer);
    QFETCH(int, error);
    QFETCH(int, status);
    QFETCH(QString, expected);
    NetFailure failure{TransferError(transfer), QNetworkReply::NetworkError(error), status, u"cards.example"_s,
                       u"Connection refused"_s, {}};
    // The proxy is assigned after construction; every other field is the same as in a direct
    // request.
    failure.proxy = u"127.0.0.1:3128"_s;
    // Only the full text is compared here, so the detail line must also follow proxy sentences.
    QCOMPARE(netErrorText(failure), expected + u"\nПодробности: Connection refused"_s);
}

// The detail is trimmed before use. A null detail and a whitespace-only detail both leave the
// sentence without a second line.
void TestNetErrorText::detailOnItsOwnLine_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("expected");
    QTest::newRow("words") << u"Connection refused"_s << u"Сбой\nПодробности: Connection refused"_s;
    // The leading spaces and the trailing newline are removed, so "  Host not found \n" cannot add
    // a blank third line.
    QTest::newRow("spaces around") << u"  Host not found \n"_s << u"Сбой\nПодробности: Host not found"_s;
    QTest::newRow("none") << QString() << u"Сбой"_s;
    QTest::newRow("blank") << u"   "_s << u"Сбой"_s;
}

void TestNetErrorText::detailOnItsOwnLine()
{
    QFETCH(QString, detail);
    QFETCH(QString, expected);
    QCOMPARE(withDetail(u"Сбой"_s, detail), expected);
}

void TestNetErrorText::xmlError_data()
{
    // The line is a qint64 where zero means the position is unknown.
    QTest::addColumn<qint64>("line");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("expected");
    // A positive line adds a bracketed line number after the sentence, and the detail follows on
    // its own line as in withDetail.
    QTest::newRow("with a line") << qint64(3) << u"Opening and ending tag mismatch."_s
                                 << u"Лента новостей «Новости» не прочитана: ошибка в XML (строка 3)\n"
                                    u"Подробности: Opening and ending tag mismatch."_s;
    QTest::newRow("no line") << qint64(0) << u"Premature end of document."_s
                             << u"Лента новостей «Новости» не прочитана: ошибка в XML\n"
                                u"Подробности: Premature end of document."_s;
    QTest::newRow("no detail") << qint64(7) << QString()
                               << u"Лента новостей «Новости» не прочитана: ошибка в XML (строка 7)"_s;
}

void TestNetErrorText::xmlError()
{
    QFETCH(qint64, line);
    QFETCH(QString, detail);
    QFETCH(QString, expected);
    // The feed title is placed inside guillemets in the first sentence.
    QCOMPARE(xmlErrorText(u"Новости"_s, line, detail), expected);
}

QTEST_GUILESS_MAIN(TestNetErrorText)
#include "tst_neterrortext.moc"
