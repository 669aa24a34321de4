#pragma once

// The parts of a main window a feature controller works with, without the main window: a session
// on a demo program folder (database loaded, collection scanned headless), the actions, the
// navigation panel, the tool bar, the card grid in its scroll box, the status bar and the edge
// scroller, all on a plain window. Header only; the test links pictora-gui and the demo data.
#include "common/demofolder.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"
#include "core/views/placeholders.h"
#include "demo/demodata.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/cardgrid/edgescroller.h"
#include "gui/mainwindow/mainactions.h"
#include "gui/mainwindow/mainstatusbar.h"
#include "gui/mainwindow/paneltop.h"
#include "gui/navbar/navbar.h"

#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

namespace TestSupport {

class ControllerParts
{
    QTemporaryDir m_root;
    bool m_ready = false;
    QString m_error;

public:
    // Declared before the window, so that they outlive the grid and the controllers on it.
    Pictora::Placeholders placeholders;
    Pictora::Session session;

    // A program folder of the demo data with a quiet start; edit changes its settings file.
    // Loads the database and scans the collection unless told not to.
    explicit ControllerParts(const std::function<void(Pictora::IniFile &)> &edit = {}, bool scan = true)
    {
        Pictora::Demo::Options options;
        options.lettered = false;
        m_ready = m_root.isValid() && writeDemoFolder(dir(), options, quietStart, edit, &m_error);
        window.resize(900, 600);
        auto *layout = new QVBoxLayout(&window);
        actions = std::make_unique<Pictora::MainActions>(&window);
        navBar = new Pictora::NavBar(&window);
        panelTop = new Pictora::PanelTop(*actions, &window);
        scrollBox = new QScrollArea(&window);
        scrollBox->setObjectName(u"ScrollBox"_s);
        scrollBox->setWidgetResizable(false);
        statusBar = new Pictora::MainStatusBar(&window);
        for (QWidget *w : {static_cast<QWidget *>(navBar), static_cast<QWidget *>(panelTop),
                           static_cast<QWidget *>(scrollBox), static_cast<QWidget *>(statusBar)})
            layout->addWidget(w);
        if (!m_ready)
            return;
        session.open(dir());
        cardGrid = new Pictora::CardGrid(scrollBox, &placeholders);
        edgeScroller = new Pictora::EdgeScroller(scrollBox, session.settings(), &window);
        if (session.loadCatalogue().status != Pictora::Session::CatalogueResult::Loaded) {
            m_ready = false;
            m_error = u"the demo database did not load"_s;
            return;
        }
        navBar->build(session.catalogue());
        if (scan) {
            Pictora::ScanHooks quiet;
            Pictora::CollectionScanner(session, quiet).ScanCollection(Pictora::CacheUse::Ignore,
                                                                      Pictora::ScanMode::Full);
        }
    }

    bool ready() const { return m_ready; }
    QString error() const { return m_error; }
    QString dir() const { return m_root.filePath(u"program"_s); }

    QWidget window;
    std::unique_ptr<Pictora::MainActions> actions;
    Pictora::NavBar *navBar = nullptr;
    Pictora::PanelTop *panelTop = nullptr;
    QScrollArea *scrollBox = nullptr;
    Pictora::MainStatusBar *statusBar = nullptr;
    Pictora::CardGrid *cardGrid = nullptr;
    Pictora::EdgeScroller *edgeScroller = nullptr;
};

}  // namespace TestSupport
