#include "gui/mainwindow/mainstatusbar.h"

#include "gui/mainwindow/statuscountslabel.h"

#include <QHBoxLayout>
#include <QProgressBar>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int ProgressPanelWidth = 150;

}  // namespace

MainStatusBar::MainStatusBar(QWidget *parent)
    : QStatusBar(parent), m_progressPanel(new QWidget(this)), m_progress(new QProgressBar(m_progressPanel)),
      m_counts(new StatusCountsLabel(this))
{
    setObjectName(u"StatusBar"_s);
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
    addWidget(m_counts, 1);
}

void MainStatusBar::setScanning(bool scanning)
{
    m_progressPanel->setVisible(scanning);
}

}  // namespace Pictora
