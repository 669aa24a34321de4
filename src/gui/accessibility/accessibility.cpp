/*
 * Hooks the panel and the grid into Qt accessibility through a factory, and routes each sent event
 * to an optional observer as well as to Qt.
 */
#include "gui/accessibility/accessibility.h"

#include "gui/accessibility/cardgridaccessible.h"
#include "gui/accessibility/navbaraccessible.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/navbar/navbar.h"

namespace Pictora::Accessibility {

namespace {

Observer observer = nullptr;

// Any other object gets null, leaving it to Qt's own interfaces.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *navBar = qobject_cast<NavBar *>(object))
        return new NavBarAccessible(navBar);
    if (auto *grid = qobject_cast<CardGrid *>(object))
        return new CardGridAccessible(grid);
    return nullptr;
}

}  // namespace

void install()
{
    // A function-local static runs its initializer once, so repeated install calls register
    // nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void send(QAccessibleEvent &event)
{
    if (observer)
        observer(&event);
    QAccessible::updateAccessibility(&event);
}

bool heard()
{
    return observer || QAccessible::isActive();
}

void setObserver(Observer newObserver)
{
    observer = newObserver;
}

}  // namespace Pictora::Accessibility
