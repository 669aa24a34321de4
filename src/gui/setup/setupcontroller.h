#pragma once

#include "core/session/settings.h"

#include <QObject>
#include <functional>

class QAction;
class QWidget;

namespace Pictora {

class EdgeScroller;
class NavBar;
class Session;
class SettingsChange;
class TFormSetup;

// The settings dialog: opens it on a copy of the settings and the lists, and takes its values over
// on "Готово" and "Применить": the lists and the edited values first, then settingsChanged with
// what changed, for every part of the window to react to its own keys.
class SetupController : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget *window = nullptr;
        QAction *setup = nullptr;
        NavBar *navBar = nullptr;  // its active group is kept across the apply
        EdgeScroller *edgeScroller = nullptr;
        // "Проверить обновления сейчас": true when a new card database was installed.
        std::function<bool()> checkForUpdates;
    };

    SetupController(Session &session, const Parts &parts, QObject *parent = nullptr);

    void openDialog();
    // The dialog on the page where the collection folder is chosen.
    void openOnCollectionFolder();
    bool dialogOpen() const { return m_dialog != nullptr; }
    // How "Проверить обновления сейчас" ended, shown in the open dialog.
    void showUpdateResult(const QString &text);

signals:
    void collectionsChanged();
    void settingsChanged(const SettingsChange &change);
    // The dialog has closed, applied or not.
    void dialogClosed();
    // The user asked to close the program after a database download.
    void closeRequested();

protected:
    // "Применить" posts MsgApplySettings to the dialog's owner, the window.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class StartPage { First, CollectionFolder };
    void open(StartPage page);
    void apply();

    Session &m_session;
    Parts m_parts;
    TFormSetup *m_dialog = nullptr;  // while it is open
    Settings m_opened;  // the copy the dialog started from, or last applied
    int m_activeGroup = 0;
};

}  // namespace Pictora
