#pragma once

#include "core/feeds/feedsource.h"
#include "core/net/recievethread.h"

#include <optional>

namespace Pictora {

// The feed window's network: each request is a download thread of its own, through the proxy
// the window names (the system's settings when it names none).
class NetFeedSource : public FeedSource
{
public:
    bool open(const QString &proxy) override;
    qint64 contentLength(const QString &url) override;
    Body fetch(const QString &url, QObject *receiver) override;
    void close() override;

private:
    std::optional<InternetHandle> m_internet;
};

}  // namespace Pictora
