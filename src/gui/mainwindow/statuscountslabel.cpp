#include "gui/mainwindow/statuscountslabel.h"

#include "gui/common/hints.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

StatusCountsLabel::StatusCountsLabel(QWidget *parent) : QLabel(parent)
{
    setObjectName(u"StatusBarText"_s);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setToolTipDuration(HintShowMs);
}

void StatusCountsLabel::setCounts(const QString &text)
{
    m_counts = text;
    fitText();
}

QSize StatusCountsLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(totals()) + margins.left() + margins.right() + 2 * margin(),
            QLabel::minimumSizeHint().height()};
}

void StatusCountsLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fitText();
}

void StatusCountsLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

QString StatusCountsLabel::totals() const
{
    // The parts are separated by runs of spaces; the last run starts the totals.
    const qsizetype cut = m_counts.lastIndexOf(u"  "_s);
    if (cut < 0)
        return m_counts;
    qsizetype start = cut;
    while (start > 0 && m_counts.at(start - 1) == u' ')
        --start;
    return m_counts.mid(start);
}

void StatusCountsLabel::fitText()
{
    const int room = contentsRect().width() - 2 * margin();
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(m_counts) <= room) {
        setText(m_counts);
        setToolTip(QString());
        return;
    }
    const QString tail = totals();
    const QString head = m_counts.left(m_counts.size() - tail.size());
    const int headRoom = qMax(0, room - metrics.horizontalAdvance(tail));
    setText(metrics.elidedText(head, Qt::ElideRight, headRoom) + tail);
    setToolTip(m_counts);
}

}  // namespace Pictora
