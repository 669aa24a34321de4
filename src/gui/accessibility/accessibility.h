#pragma once

class QAccessibleEvent;

namespace Pictora::Accessibility {

// Registers the accessible interfaces of the panel and the grid, which paint their items
// themselves, with Qt's accessibility (once; later calls do nothing).
void install();

// Tells a screen reader what changed. Qt passes the event on only while an accessibility bridge
// is active; the observer, when set, sees every event sent (the tests' view of what a screen
// reader would hear, since no bridge runs offscreen).
void send(QAccessibleEvent &event);
// Whether anything hears what send() tells: an active accessibility bridge or the observer. Worth
// asking before an event needs interfaces made for it.
bool heard();
using Observer = void (*)(QAccessibleEvent *event);
void setObserver(Observer observer);

}  // namespace Pictora::Accessibility
