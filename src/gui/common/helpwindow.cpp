/*
 * Opens help topics: LocateHelpTopic finds the topic, and then either its HTML page opens in a new
 * self-deleting HelpWindow or a warning reports that the help is missing. Inside the window, the
 * anchorClicked handler decides what happens to each link, and any link that is neither a web link
 * nor a local file is ignored.
 */
#include "gui/common/helpwindow.h"

#include "core/files/helptopic.h"
#include "core/net/weblink.h"
#include "gui/common/messages.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent), m_browser(new QTextBrowser(this))
{
    setObjectName(u"HelpWindow"_s);
    setWindowTitle(u"Справка"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName(u"HelpBrowser"_s);
    // Turned off so that QTextBrowser does not follow links itself and every click reaches the
    // handler below.
    m_browser->setOpenLinks(false);
    // Pages of the help stay in the window; only web addresses go to the browser.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl &link) {
        // A relative link such as "next.htm" is resolved against the page shown, so it opens the
        // file beside it.
        const QUrl url = m_browser->source().resolved(link);
        if (isWebLink(url))
            QDesktopServices::openUrl(url);
        else if (url.isLocalFile())
            m_browser->setSource(url);
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Wide enough for the pictures of the windows beside the text, as far as the screen allows.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen the room is 640×520, so 840×640 shrinks to that; otherwise the limit is 90%
    // of the available area.
    const QSize room = screen ? screen->availableGeometry().size() * 0.9 : QSize(640, 520);
    resize(QSize(840, 640).boundedTo(room));
}

void HelpWindow::showPage(const QString &path)
{
    m_browser->setSource(QUrl::fromLocalFile(path));
}

void ShowHelpTopic(QWidget *parent, const QString &programDir, const QString &topic)
{
    const HelpLocation location = LocateHelpTopic(programDir, topic);
    switch (location.kind) {
    case HelpLocation::Html: {
        // Each call opens a separate non-modal window, which WA_DeleteOnClose frees when it is
        // closed.
        auto *window = new HelpWindow(parent);
        window->showPage(location.htmlPath);
        window->show();
        break;
    }
    case HelpLocation::Missing:
        Messages::warning(parent, QString::fromUtf16(MissingHelpText), u"Справка"_s);
        break;
    }
}

}  // namespace Pictora
