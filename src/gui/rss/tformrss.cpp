/*
 * Runs the news feed window. The constructor builds a vertical splitter holding the title list,
 * with an error frame above it and a progress bar floating over it, plus a read-only description
 * pane, a link button and a status line. Showing the window starts a timer whose loadFeed fetches
 * the feed synchronously from the FeedSource, counts the progress events sent to the dialog,
 * passes the body through feedLoaded and showFeed, and lets finishLoading reveal the list. While
 * m_loading is set, row changes show no item, retry is ignored and a close is held back until
 * finishLoading replays it.
 */
#include "gui/rss/tformrss.h"

#include "core/feeds/feed.h"
#include "core/feeds/feedsource.h"
#include "core/net/weblink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr char16_t LoadingText[] = u"Загрузка ленты";
constexpr char16_t NoConnectionText[] = u"Невозможно установить соединение";
constexpr char16_t ConnectionErrorText[] = u"Ошибка соединения";

}  // namespace

TFormRSS::TFormRSS(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TFormRSS"_s);
    setMinimumSize(MinimumSide, MinimumSide);
    resize(520, 460);
    // This is the default opener; setLinkOpener replaces it, and openTarget calls it only for URLs
    // that isWebLink accepts.
    m_openLink = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    createControls();
    // The pane starts collapsed; loading opens it again for feeds that ask for it.
    m_splitter->setSizes({height(), 0});
    // Centres the bar once now; later resizes of the list panel reach centreProgressBar through
    // the event filter installed on the panel.
    centreProgressBar();
}

TFormRSS::~TFormRSS() = default;

void TFormRSS::createControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(u"Splitter1"_s);
    m_splitter->setChildrenCollapsible(true);

    // The progress bar floats over the (still hidden) title list, centred above the splitter.
    m_panelList = new QWidget(m_splitter);
    m_panelList->setObjectName(u"PanelList"_s);
    auto *listLayout = new QVBoxLayout(m_panelList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    auto *frame = new QFrame(m_panelList);
    frame->setObjectName(u"FrameError"_s);
    frame->setFrameShape(QFrame::StyledPanel);
    m_frameError = frame;
    auto *errorLayout = new QHBoxLayout(m_frameError);
    m_labelError = new QLabel(m_frameError);
    m_labelError->setObjectName(u"LabelError"_s);
    m_labelError->setWordWrap(true);
    m_labelError->setTextFormat(Qt::PlainText);
    m_labelError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorLayout->addWidget(m_labelError, 1);
    auto *retryButton = new QPushButton(u"Повторить"_s, m_frameError);
    retryButton->setObjectName(u"ButtonRetry"_s);
    retryButton->setAutoDefault(false);
    errorLayout->addWidget(retryButton, 0, Qt::AlignTop);
    connect(retryButton, &QPushButton::clicked, this, &TFormRSS::retry);
    // Hidden until showError fills the label; loadFeed hides it again at the start of each
    // attempt.
    m_frameError->hide();
    listLayout->addWidget(m_frameError);
    m_listBoxTitle = new QListWidget(m_panelList);
    m_listBoxTitle->setObjectName(u"ListBoxTitle"_s);
    // The list stays hidden until finishLoading, so during a load the progress bar over the empty
    // panel is what the user sees.
    m_listBoxTitle->hide();
    listLayout->addWidget(m_listBoxTitle);
    // The bar is parented to the panel but not added to its layout, so it keeps its fixed size and
    // centreProgressBar places it by hand.
    m_progressBarLoad = new QProgressBar(m_panelList);
    m_progressBarLoad->setObjectName(u"ProgressBarLoad"_s);
    m_progressBarLoad->setFixedSize(BarWidth, BarHeight);
    m_progressBarLoad->setRange(0, 100);
    m_progressBarLoad->setAlignment(Qt::AlignCenter);
    setProgress(0);
    m_panelList->installEventFilter(this);

    m_memoDescription = new QPlainTextEdit(m_splitter);
    m_memoDescription->setObjectName(u"MemoDescription"_s);
    m_memoDescription->setReadOnly(true);
    m_memoDescription->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_memoDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoDescription->setMinimumHeight(MinimumPaneHeight);
    m_splitter->addWidget(m_panelList);
    m_splitter->addWidget(m_memoDescription);
    // Stretch 1 for the list and 0 for the pane: when the window grows, the extra height goes to
    // the list and the pane keeps its size.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    layout->addWidget(m_splitter, 1);

    m_panelBtn = new QWidget(this);
    m_panelBtn->setObjectName(u"PanelBtn"_s);
    auto *buttonLayout = new QVBoxLayout(m_panelBtn);
    buttonLayout->setContentsMargins(2, 2, 2, 2);
    m_buttonGo = new QPushButton(u"..."_s, m_panelBtn);
    m_buttonGo->setObjectName(u"ButtonGo"_s);
    m_buttonGo->setToolTip(u"Открыть страницу новости в браузере"_s);
    // Enter in the title list must not open the browser.
    m_buttonGo->setAutoDefault(false);
    m_buttonGo->setEnabled(false);
    buttonLayout->addWidget(m_buttonGo);
    layout->addWidget(m_panelBtn);

    auto *status = new QStatusBar(this);
    status->setObjectName(u"StatusBar"_s);
    status->setSizeGripEnabled(false);
    m_statusText = new QLabel(status);
    m_statusText->setObjectName(u"StatusText"_s);
    m_statusText->setAlignment(Qt::AlignCenter);
    status->addWidget(m_statusText, 1);
    layout->addWidget(status);

    m_timerStart = new QTimer(this);
    m_timerStart->setObjectName(u"TimerStart"_s);
    // showEvent starts the timer and the first tick runs loadFeed, which stops it again, so the
    // window can paint once before the load takes control.
    m_timerStart->setInterval(100);
    connect(m_timerStart, &QTimer::timeout, this, &TFormRSS::loadFeed);

    // A click shows the current row again even when the row did not change, which
    // currentRowChanged alone would not do.
    connect(m_listBoxTitle, &QListWidget::itemClicked, this, [this] { ShowItem(m_listBoxTitle->currentRow()); });
    connect(m_listBoxTitle, &QListWidget::currentRowChanged, this, [this](int row) {
        // While loading, the rows that showFeed adds and selects are not shown here; showFeed
        // calls ShowItem once itself after filling the list.
        if (!m_loading)
            ShowItem(row);
    });
    connect(m_listBoxTitle, &QListWidget::itemDoubleClicked, this, [this] {
        // The target is set only by an earlier ShowItem for a description that had a link.
        if (!m_goTarget.isEmpty())
            openTarget();
    });
    connect(m_buttonGo, &QPushButton::clicked, this, &TFormRSS::openTarget);
}

void TFormRSS::setFeed(const QString &caption, const QString &url, bool openDescriptionPane, const QString &proxy)
{
    setWindowTitle(u"RSS - "_s + caption);
    m_caption = caption;
    m_feedUrl = url;
    m_openDescriptionPane = openDescriptionPane;
    m_feedProxy = proxy;
}

bool TFormRSS::descriptionPaneOpen() const
{
    const QList<int> sizes = m_splitter->sizes();
    return sizes.size() > 1 && sizes.at(1) > 0;
}

void TFormRSS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first loadFeed sets m_loadStarted, so hiding and showing the window again does not
    // reload; after that, only retry starts a new load.
    if (!m_loadStarted)
        m_timerStart->start();
}

bool TFormRSS::event(QEvent *event)
{
    if (event->type() == FeedProgressEvent) {
        // Each progress event counts as one more chunk received.
        progressStep();
        return true;
    }
    // The done event is accepted and otherwise ignored; loadFeed handles the result once fetch
    // returns.
    if (event->type() == FeedDoneEvent)
        return true;
    return QDialog::event(event);
}

bool TFormRSS::eventFilter(QObject *watched, QEvent *event)
{
    // The list panel changes its size with the window and with the splitter.
    if (watched == m_panelList && event->type() == QEvent::Resize)
        centreProgressBar();
    return QDialog::eventFilter(watched, event);
}

// Loading keeps control until it has ended, so a close asked for meanwhile stops the transfer
// and takes effect once loading has returned, a moment later.
void TFormRSS::done(int result)
{
    if (m_loading) {
        m_closeAsked = true;
        m_closeResult = result;
        // Only the last result asked for is kept; with no source there is nothing to cancel, and
        // the close waits for finishLoading.
        if (m_source)
            m_source->cancel();
        return;
    }
    QDialog::done(result);
}

void TFormRSS::setStatus(const QString &text)
{
    m_statusText->setText(text);
}

void TFormRSS::setProgress(int percent)
{
    m_progressBarLoad->setValue(qBound(0, percent, 100));
    m_progressBarLoad->setFormat(QString::number(percent) + u" %"_s);
}

void TFormRSS::progressStep()
{
    ++m_chunksSeen;
    // loadFeed resets m_chunksSeen to 0 and sets m_chunkCount before the fetch; the count is 100
    // before any load.
    setProgress(FeedProgress::percent(m_chunksSeen, m_chunkCount));
}

void TFormRSS::centreProgressBar()
{
    // Integer halves of the free space: a panel 520 by 300 gives x = (520 - 121) / 2 = 199 and y =
    // (300 - 16) / 2 = 142.
    m_progressBarLoad->move((m_panelList->width() - BarWidth) / 2, (m_panelList->height() - BarHeight) / 2);
}

void TFormRSS::loadFeed()
{
    m_timerStart->stop();
    m_loadStarted = true;
    // Set before anything else, so row changes, retry and close requests made during the load are
    // held back.
    m_loading = true;
    // Items and titles are cleared together, which keeps m_items parallel to the list rows across
    // retries.
    m_items.clear();
    m_listBoxTitle->clear();
    m_frameError->hide();
    setProgress(0);
    m_progressBarLoad->show();
    setStatus(QString::fromUtf16(LoadingText));

    // With no source or a failed open, the status names the cause when the source gives one, and
    // the same text goes to the error frame. processEvents lets both paint before finishLoading.
    if (!m_source || !m_source->open(m_feedProxy)) {
        const QString cause = m_source ? m_source->openError() : QString();
        setStatus(QString::fromUtf16(NoConnectionText) + (cause.isEmpty() ? QString() : u": "_s + cause));
        showError(m_statusText->text());
        QCoreApplication::processEvents();
        finishLoading();
        return;
    }
    // The expected chunk count comes from the content length before the fetch, and the seen count
    // restarts, so each attempt's bar starts from 0.
    m_chunkCount = FeedProgress::chunkCount(m_source->contentLength(m_feedUrl));
    m_chunksSeen = 0;
    // fetch returns only when the transfer has ended, and progress events are handled meanwhile;
    // close follows even after a failed or cancelled fetch.
    feedLoaded(m_source->fetch(m_feedUrl, this));
    m_source->close();
    finishLoading();
}

void TFormRSS::feedLoaded(const FeedSource::Body &body)
{
    // An empty body counts as a failure too. The status shows the source's error only when the
    // fetch failed and gave one, and the generic connection error otherwise. The frame prefers
    // body.failure and falls back to the status text.
    if (body.failed || body.data.isEmpty()) {
        setStatus(body.failed && !body.error.isEmpty() ? body.error : QString::fromUtf16(ConnectionErrorText));
        // A transfer stopped by closing the window is no error to show.
        if (!m_closeAsked)
            showError(body.failure.isEmpty() ? m_statusText->text() : body.failure);
        QCoreApplication::processEvents();
        return;
    }
    showFeed(FeedReader::read(body.data));
}

void TFormRSS::showFeed(const Feed &feed)
{
    // An oversized document adds no items and shows only the size message.
    if (feed.status == Feed::Status::TooLarge) {
        setStatus(QString::fromUtf16(FeedTooLargeText));
        showError(feedErrorText(feed, m_caption));
        return;
    }
    // Any status other than Read shows the error, but the partial content is still listed below
    // it.
    if (feed.status != Feed::Status::Read)
        showError(feedErrorText(feed, m_caption));
    // A document that was read whole names its channel's title and build date, empty when it
    // lacks them; of a broken one only what came before the error is shown.
    const bool whole = feed.status == Feed::Status::Read;
    if (whole || feed.hasTitle)
        setWindowTitle(feed.title);
    if (whole || feed.hasBuildDate)
        setStatus(feed.lastBuildDate);
    for (const FeedItem &item : feed.items)
        m_listBoxTitle->addItem(item.title);
    // Items are appended in the same order as the titles, so row i of the list is m_items[i].
    m_items.append(feed.items);
    if (m_listBoxTitle->count() > 0)
        m_listBoxTitle->setCurrentRow(0);
    // With no items, currentRow is -1 and ShowItem clears the pane.
    ShowItem(m_listBoxTitle->currentRow());
}

void TFormRSS::finishLoading()
{
    // Runs after every attempt, whether it succeeded or not, so the list and the button come back;
    // the pane opens only for feeds set to open it.
    m_progressBarLoad->hide();
    if (m_openDescriptionPane)
        openDescriptionPane();
    m_listBoxTitle->show();
    m_buttonGo->setEnabled(true);
    m_listBoxTitle->setFocus();
    m_loading = false;
    // A close asked for during the load is carried out now; m_loading is already false, so done
    // passes it on to QDialog.
    if (m_closeAsked)
        done(m_closeResult);
}

void TFormRSS::openDescriptionPane()
{
    const QList<int> sizes = m_splitter->sizes();
    int total = 0;
    for (int size : sizes)
        total += size;
    // The splitter keeps its total height and the pane gets at least MinimumPaneHeight: sizes
    // {460, 0} become {320, 140}, and qMax(0, …) keeps the list's size from going negative.
    const int pane = qMax(DescriptionHeight, MinimumPaneHeight);
    m_splitter->setSizes({qMax(0, total - pane), pane});
}

void TFormRSS::ShowItem(int row)
{
    // -1 comes from an empty list; the button panel and the target stay as they were last set.
    if (row < 0) {
        m_memoDescription->clear();
        return;
    }
    // QList::value returns a default item for a row out of range, so such a row gives an empty
    // description instead of an out-of-range access.
    const ShownDescription shown = showDescription(m_items.value(row).description);
    const int selected = m_listBoxTitle->currentRow();
    // The button's text and target are set only when the description has a link; otherwise the
    // whole button panel hides.
    if (shown.hasLink) {
        m_buttonGo->setText(shown.linkText);
        m_goTarget = m_items.value(selected).link;
        m_panelBtn->show();
    } else {
        m_panelBtn->hide();
    }
    m_memoDescription->setPlainText(shown.lines.join(u'\n'));
    // Scrolls back to the top for each item shown.
    m_memoDescription->moveCursor(QTextCursor::Start);
    setStatus(m_items.value(selected).pubDate);
}

void TFormRSS::showError(const QString &text)
{
    m_labelError->setText(text);
    m_frameError->show();
}

void TFormRSS::retry()
{
    // Ignored while a load runs. Otherwise the window goes back to its pre-load look (caption
    // title, empty pane, disabled button, hidden list) before loading again.
    if (m_loading)
        return;
    setWindowTitle(u"RSS - "_s + m_caption);
    m_memoDescription->clear();
    m_buttonGo->setEnabled(false);
    m_listBoxTitle->hide();
    loadFeed();
}

void TFormRSS::openTarget()
{
    const QUrl url(m_goTarget);
    if (isWebLink(url))
        m_openLink(url);
}

}  // namespace Pictora
