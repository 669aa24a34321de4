/*
 * Builds the main window's status bar from three parts laid out left to right: a fixed-width panel
 * holding the scan progress bar, the counts label, which takes the width left over, and a notice
 * label at the right end. showNotice fills and shows the notice and restarts a single-shot timer
 * whose timeout clears and hides it, so notice() reports text only until then. setScanning changes
 * only the panel's visibility; the bar inside it keeps its own, which callers reach through
 * progress().
 */
#include "gui/mainwindow/mainstatusbar.h"

#include "gui/mainwindow/statuscountslabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Outer width of the panel in pixels; with the 2-pixel layout margins the bar gets 146.
constexpr int ProgressPanelWidth = 150;

}  // namespace

MainStatusBar::MainStatusBar(QWidget *parent)
    : QStatusBar(parent), m_progressPanel(new QWidget(this)), m_progress(new QProgressBar(m_progressPanel)),
      m_counts(new StatusCountsLabel(this)), m_notice(new QLabel(this)), m_noticeTimer(new QTimer(this))
{
    setObjectName(u"StatusBar"_s);
    // Drops the frame QStatusBar draws around each item, so only the widgets' own frames show (the
    // counts label's sunken one).
    setStyleSheet(u"QStatusBar::item { border: none; }"_s);
    m_progressPanel->setFixedWidth(ProgressPanelWidth);
    auto *progressLayout = new QHBoxLayout(m_progressPanel);
    progressLayout->setContentsMargins(2, 2, 2, 2);
    m_progress->setObjectName(u"ProgressBarScan"_s);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(14);
    m_progress->hide();
    progressLayout->addWidget(m_progress);
    addWidget(m_progressPanel);
    m_progressPanel->hide();
    // Stretch 1 gives the counts label all the width the panel and the notice leave.
    addWidget(m_counts, 1);
    m_notice->setObjectName(u"LabelNotice"_s);
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setContentsMargins(6, 0, 6, 0);
    m_notice->hide();
    addPermanentWidget(m_notice);
    m_noticeTimer->setObjectName(u"TimerNotice"_s);
    // start() on a running timer restarts it, so a second notice within 4000 ms gets its full
    // time.
    m_noticeTimer->setSingleShot(true);
    m_noticeTimer->setInterval(NoticeMs);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, [this] {
        m_notice->clear();
        m_notice->hide();
    });
}

void MainStatusBar::showNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->show();
    m_noticeTimer->start();
}

QString MainStatusBar::notice() const
{
    // Visibility decides, not the text, so an expired notice reads back as an empty string.
    return m_notice->isVisible() ? m_notice->text() : QString();
}

void MainStatusBar::setScanning(bool scanning)
{
    m_progressPanel->setVisible(scanning);
}

}  // namespace Pictora
