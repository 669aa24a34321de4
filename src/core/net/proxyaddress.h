#pragma once

#include <QString>
#include <optional>

namespace Pictora {

// The proxy server named by the setting ProxyAddress.
struct ProxyAddress {
    QString host;
    quint16 port = 0;
};

// Reads a proxy address as the user types it: "host:port" or "http://host:port", the host a name,
// an IPv4 address or an IPv6 address in brackets, the port 1 to 65535 (80 when it is left out,
// as for any web server); spaces around it and one "/" at its end are allowed. Anything else gives
// none, with error set to the user's text (lower case, to follow a colon). The setting itself keeps
// what the user typed.
std::optional<ProxyAddress> parseProxyAddress(const QString &text, QString *error = nullptr);

}  // namespace Pictora
