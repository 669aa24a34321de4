#pragma once

#include <QStatusBar>

class QProgressBar;

namespace Pictora {

class StatusCountsLabel;

// The main window's status bar: the scan's progress panel, there only while a scan runs so that
// the counts have the whole bar otherwise, and the counts panel.
class MainStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit MainStatusBar(QWidget *parent = nullptr);

    QProgressBar *progress() const { return m_progress; }
    StatusCountsLabel *counts() const { return m_counts; }
    void setScanning(bool scanning);

private:
    QWidget *m_progressPanel;
    QProgressBar *m_progress;
    StatusCountsLabel *m_counts;
};

}  // namespace Pictora
