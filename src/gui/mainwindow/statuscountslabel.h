#pragma once

#include <QLabel>

namespace Pictora {

// The counts panel of the status bar. It may be narrower than its text: then the counts by
// rarity are cut short and the totals, the last part of the text, stay whole; the hint carries
// the whole text.
class StatusCountsLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusCountsLabel(QWidget *parent = nullptr);

    void setCounts(const QString &text);
    const QString &counts() const { return m_counts; }

    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The totals with the separator before them: the part that is never cut.
    QString totals() const;
    void fitText();

    QString m_counts;
};

}  // namespace Pictora
