#include "core/net/proxyaddress.h"

#include <QHostAddress>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// These are the limits on a whole host name and on each dot-separated label.
constexpr int MaxHostLength = 253;
constexpr int MaxLabelLength = 63;
constexpr int DefaultPort = 80;
constexpr int MaxShownLength = 64;

bool isHostCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
        || c == u'_';
}

// A host name or an IPv4 address; dotted numbers must make a real address.
bool isHostName(const QString &host)
{
    if (host.isEmpty() || host.size() > MaxHostLength)
        return false;
    bool onlyDigitsAndDots = true;
    for (const QString &label : host.split(u'.')) {
        if (label.isEmpty() || label.size() > MaxLabelLength)
            return false;
        for (QChar c : label) {
            if (!isHostCharacter(c))
                return false;
            if (!c.isDigit())
                onlyDigitsAndDots = false;
        }
    }
    if (onlyDigitsAndDots) {
        const QHostAddress address(host);
        return address.protocol() == QAbstractSocket::IPv4Protocol;
    }
    return true;
}

std::optional<int> portNumber(const QString &text)
{
    // No valid port has more than five characters, and the length check keeps toInt far from
    // overflow; leading zeros pass, so "0080" gives 80.
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace

std::optional<ProxyAddress> parseProxyAddress(const QString &text, QString *error)
{
    auto fail = [error](const QString &message) -> std::optional<ProxyAddress> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    QString rest = text.trimmed();
    if (rest.isEmpty())
        return fail(u"не указан адрес прокси сервера"_s);
    // The text is quoted back, though never at a length that would fill the screen.
    const QString shown = rest.size() > MaxShownLength ? rest.left(MaxShownLength) + u"..."_s : rest;
    const QString invalid = u"неверный адрес прокси сервера \"%1\""_s.arg(shown);
    if (rest.startsWith(u"http://"_s, Qt::CaseInsensitive))
        rest = rest.mid(7);
    if (rest.endsWith(u'/'))
        rest.chop(1);

    ProxyAddress proxy;
    QString portText;
    bool hasPort = false;
    if (rest.startsWith(u'[')) {
        // An IPv6 address, in brackets so that its colons are not taken for the port's.
        const qsizetype close = rest.indexOf(u']');
        if (close < 0)
            return fail(invalid);
        const QString inner = rest.mid(1, close - 1);
        const QHostAddress address(inner);
        if (inner.isEmpty() || address.protocol() != QAbstractSocket::IPv6Protocol)
            return fail(invalid);
        proxy.host = inner;
        const QString after = rest.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(u':'))
                return fail(invalid);
            hasPort = true;
            portText = after.mid(1);
        }
    } else {
        // The first colon splits host from port: "proxy.lan:3128" gives host "proxy.lan" and port
        // text "3128".
        const qsizetype colon = rest.indexOf(u':');
        proxy.host = colon < 0 ? rest : rest.left(colon);
        if (colon >= 0) {
            hasPort = true;
            portText = rest.mid(colon + 1);
        }
        if (!isHostName(proxy.host))
            return fail(invalid);
    }
    if (!hasPort) {
        proxy.port = DefaultPort;
        return proxy;
    }
    // A second colon or a path after the port makes no address; anything else there is a wrong port.
    if (portText.contains(u':') || portText.contains(u'/'))
        return fail(invalid);
    const std::optional<int> port = portNumber(portText);
    // Port text that is not a number from 1 to 65535, such as "70000" or "8o", gets its own
    // message instead of the general one.
    if (!port)
        return fail(u"порт прокси сервера должен быть числом от 1 до 65535"_s);
    proxy.port = quint16(*port);
    return proxy;
}

}  // namespace Pictora
