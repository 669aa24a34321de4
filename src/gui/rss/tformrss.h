#pragma once

#include "core/feeds/feed.h"
#include "core/feeds/feedsource.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTimer;
class QUrl;

namespace Pictora {

// The news feed window: downloads one feed through a FeedSource once it is visible, then lists
// the items' titles and shows the chosen item's cleaned description, date and link button.
class TFormRSS : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MinimumSide = 400;
    static constexpr int DescriptionHeight = 140;
    static constexpr int MinimumPaneHeight = 40;
    static constexpr int BarWidth = 121;
    static constexpr int BarHeight = 16;

    explicit TFormRSS(QWidget *parent = nullptr);
    ~TFormRSS() override;

    // The feed: the menu's caption, its address, whether its description pane opens after
    // loading, and the proxy address ("" for none).
    void setFeed(const QString &caption, const QString &url, bool openDescriptionPane, const QString &proxy);
    // Where the feed comes from; not owned. Without one no connection can be made.
    void setFeedSource(FeedSource *source) { m_source = source; }
    // Opens links; QDesktopServices by default. Only http and https addresses reach it.
    void setLinkOpener(std::function<void(const QUrl &)> opener) { m_openLink = std::move(opener); }

    // The loading, run once by TimerStart after the window is shown.
    void loadFeed();
    // Shows the item of a row of the title list (-1: none).
    void ShowItem(int row);

    const QString &feedUrl() const { return m_feedUrl; }
    const QString &feedProxy() const { return m_feedProxy; }
    bool opensDescriptionPane() const { return m_openDescriptionPane; }
    const QString &goTarget() const { return m_goTarget; }
    bool descriptionPaneOpen() const;
    int chunkCount() const { return m_chunkCount; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void createControls();
    void setStatus(const QString &text);
    void setProgress(int percent);
    void progressStep();
    void centreProgressBar();
    void feedLoaded(const FeedSource::Body &body);
    void showFeed(const Feed &feed);
    void finishLoading();
    void openDescriptionPane();
    void openTarget();
    // The error frame above the list: what went wrong, and "Повторить".
    void showError(const QString &text);
    void retry();

    FeedSource *m_source = nullptr;
    std::function<void(const QUrl &)> m_openLink;
    QString m_caption;
    QString m_feedUrl;
    QString m_feedProxy;
    bool m_openDescriptionPane = false;
    QList<FeedItem> m_items;  // parallel to the title list
    int m_chunkCount = 100;
    int m_chunksSeen = 0;
    QString m_goTarget;
    bool m_loadStarted = false;
    bool m_loading = false;
    bool m_closeAsked = false;
    int m_closeResult = QDialog::Rejected;

    QWidget *m_panelList = nullptr;
    QListWidget *m_listBoxTitle = nullptr;
    QProgressBar *m_progressBarLoad = nullptr;
    QSplitter *m_splitter = nullptr;
    QPlainTextEdit *m_memoDescription = nullptr;
    QWidget *m_panelBtn = nullptr;
    QPushButton *m_buttonGo = nullptr;
    QLabel *m_statusText = nullptr;
    QWidget *m_frameError = nullptr;
    QLabel *m_labelError = nullptr;
    QTimer *m_timerStart = nullptr;
};

}  // namespace Pictora
