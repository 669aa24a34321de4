#pragma once

#include <QStatusBar>

class QLabel;
class QProgressBar;
class QTimer;

namespace Pictora {

class StatusCountsLabel;

// The main window's status bar: the scan's progress panel, there only while a scan runs so that
// the counts have the whole bar otherwise, the counts panel, and a short notice at the right end.
class MainStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit MainStatusBar(QWidget *parent = nullptr);

    QProgressBar *progress() const { return m_progress; }
    StatusCountsLabel *counts() const { return m_counts; }
    void setScanning(bool scanning);
    // Shows text for a few seconds beside the counts, which stay as they are (a temporary
    // message of the status bar itself would hide them).
    void showNotice(const QString &text);
    QString notice() const;

    static constexpr int NoticeMs = 4000;

private:
    QWidget *m_progressPanel;
    QProgressBar *m_progress;
    StatusCountsLabel *m_counts;
    QLabel *m_notice;
    QTimer *m_noticeTimer;
};

}  // namespace Pictora
