#pragma once

#include <QString>

class QWidget;

namespace Pictora {

class Session;

// "Обмен" on the text of the report window. True when the text is to be replaced by
// *replacement (the exchange list after a partner's report).
bool runExchange(QWidget *parent, Session &session, const QString &text, QString *replacement);

}  // namespace Pictora
