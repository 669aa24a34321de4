#pragma once

#include <QString>

class QWidget;

namespace Pictora {

class Session;

// The report window's "Обмен" on its text: works out the exchange, asks in the confirmation box
// (its details list the cards that leave and come, by set), lets the user choose the archive,
// writes it and says where. The window's buttons, progress bar and text area are found by their
// names under parent. True, with the exchange list in replacement, when an archive was written
// after a partner's report: the text area (a QTextEdit "MemoReport") then holds that list, put
// there as one edit that Ctrl+Z undoes. folder, when given, is the folder the archive dialog
// opens in (the program's folder when empty) and becomes the folder of the archive written.
bool runExchange(QWidget *parent, Session &session, const QString &text, QString *replacement,
                 QString *folder = nullptr);

}  // namespace Pictora
