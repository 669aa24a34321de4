#pragma once

#include "core/catalogue/cardfinder.h"
#include "core/views/viewrequest.h"

#include <QObject>

class QAction;
class QLineEdit;
class QWidget;

namespace Pictora {

class CardGrid;
class FindPopup;
class Session;

// Find: the field at the right of the tool bar (Ctrl+F) looks up sets, games and cards as the
// user types, in the catalogue's index, and lists them in a drop-down under the field. Enter or a
// click shows the set or game (recorded in the history, as any jump is) with the card found made
// current and scrolled into sight.
class FindController : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget *window = nullptr;  // the drop-down's parent
        QAction *find = nullptr;    // Ctrl+F
        QLineEdit *field = nullptr;
        CardGrid *cardGrid = nullptr;
    };

    FindController(Session &session, const Parts &parts, QObject *parent = nullptr);

    FindPopup *popup() const { return m_popup; }
    // The field takes the keys, its text chosen, the drop-down open again when it has any.
    void focusField();
    // Shows what the entry names, as Enter on its line does.
    void choose(const FindEntry &entry);
    // The catalogue was read (again): the index is made anew at the next search.
    void catalogueLoaded();

signals:
    void viewRequested(const ViewRequest &request);
    // A line for the status bar: the card found is hidden by the view's filters.
    void notice(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textEdited(const QString &text);
    bool fieldKey(int key);
    void hidePopup();

    Session &m_session;
    Parts m_parts;
    CardFinder m_finder;
    FindPopup *m_popup = nullptr;
};

}  // namespace Pictora
