#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace Pictora {

class EdgeScroller;
class Session;
class TFormReport;

// The report window: made with the main window and kept for the whole run, so that what the user
// chose in it stays; its list of sets follows the card database.
class ReportController : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget *window = nullptr;
        QAction *report = nullptr;
        EdgeScroller *edgeScroller = nullptr;
    };

    ReportController(Session &session, const Parts &parts, QObject *parent = nullptr);

    // The card database is loaded: the report offers its sets.
    void catalogueLoaded();
    void showReport();

private:
    Session &m_session;
    Parts m_parts;
    TFormReport *m_form = nullptr;
};

}  // namespace Pictora
