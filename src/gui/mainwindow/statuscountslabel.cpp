/*
 * Shows the status text as two parts, m_cut then m_whole, and refits them whenever the text or the
 * width changes. setCounts fills both, showMessage puts everything into the part never shortened,
 * and showNote puts everything into the part that may be. fitText shows the joined text when it
 * fits; otherwise it elides only the first part and puts the joined text in the hint.
 */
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

void StatusCountsLabel::setCounts(const StatusCounts &counts)
{
    m_cut = counts.byRarity;
    m_whole = counts.totals;
    fitText();
}

void StatusCountsLabel::showMessage(const QString &text)
{
    m_cut.clear();
    m_whole = text;
    fitText();
}

void StatusCountsLabel::showNote(const QString &text)
{
    m_cut = text;
    m_whole.clear();
    fitText();
}

QSize StatusCountsLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    // Only m_whole counts toward the minimum width, so the layout never squeezes it and m_cut may
    // shrink to nothing.
    return {fontMetrics().horizontalAdvance(m_whole) + margins.left() + margins.right() + 2 * margin(),
            QLabel::minimumSizeHint().height()};
}

void StatusCountsLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Elision depends on the width, so each resize refits.
    fitText();
}

void StatusCountsLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void StatusCountsLabel::fitText()
{
    const int room = contentsRect().width() - 2 * margin();
    const QFontMetrics metrics = fontMetrics();
    const QString text = m_cut + m_whole;
    if (metrics.horizontalAdvance(text) <= room) {
        setText(text);
        // The whole text is visible, so no hint is needed.
        setToolTip(QString());
        return;
    }
    // Example: a room of 200 with m_whole 80 wide leaves 120 for m_cut; when m_whole alone is
    // wider than the room, this is clamped to 0.
    const int headRoom = qMax(0, room - metrics.horizontalAdvance(m_whole));
    setText(metrics.elidedText(m_cut, Qt::ElideRight, headRoom) + m_whole);
    setToolTip(text);
}

}  // namespace Pictora
