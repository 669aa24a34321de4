#pragma once

#include "core/scan/statuscounts.h"

#include <QLabel>

namespace Pictora {

// The counts panel of the status bar. It may be narrower than its text: then the counts by
// rarity are cut short and the totals stay whole; the hint carries the whole text. It also shows
// a plain line (the update check's progress) in place of the counts, whole.
class StatusCountsLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusCountsLabel(QWidget *parent = nullptr);

    void setCounts(const StatusCounts &counts);
    void showMessage(const QString &text);
    // A line that is cut short when the panel is too narrow (the hint carries it whole).
    void showNote(const QString &text);

    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void fitText();

    QString m_cut;    // what is cut short when the panel is too narrow
    QString m_whole;  // what follows it and is always shown whole
};

}  // namespace Pictora
