#pragma once

#include <QString>

class QWidget;

namespace Pictora {

class Session;

// The report window's "Обмен" on its text: works out the exchange, asks in the confirmation box,
// lets the user choose the archive and writes it. The window's buttons, progress bar and text
// area are found by their names under parent. True, with the exchange list in replacement, when
// an archive was written after a partner's report: the window's text is then that list.
bool runExchange(QWidget *parent, Session &session, const QString &text, QString *replacement);

}  // namespace Pictora
