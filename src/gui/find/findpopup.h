#pragma once

#include "core/catalogue/cardfinder.h"

#include <QListWidget>
#include <functional>

namespace Pictora {

// The drop-down of the find field: the games, the sets and under each set its cards, as the
// core found them. It never takes the focus, so typing goes on in the field; the field moves its
// current line (arrows, Page Up/Down) and Enter or a click chooses it.
class FindPopup : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int MaxRowsShown = 16;

    explicit FindPopup(QWidget *window);

    // The results in their lines; owned tells whether the user has a card (the others are shown
    // greyed). The first card, or else the first line, becomes current.
    void showResults(const FindResults &results, const std::function<bool(const QString &)> &owned);
    // The entry of the current line; false when no line can be chosen.
    bool currentEntry(FindEntry *entry) const;
    // The entry of a line; false for a line that only tells something.
    bool entryAt(int row, FindEntry *entry) const;
    // Moves the current line by rows (Up -1, Down 1, a page), over lines that cannot be chosen.
    void moveCurrent(int rows);
    // Under the field, right-aligned with it, as high as its lines need (within the window).
    void placeUnder(const QWidget *field);

signals:
    void entryChosen(const FindEntry &entry);

private:
    void addLine(const QString &text, int entryIndex, bool strong, bool greyed, int indent);

    FindResults m_results;
};

}  // namespace Pictora
