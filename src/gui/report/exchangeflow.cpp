#include "gui/report/exchangeflow.h"

namespace Pictora {

bool runExchange(QWidget *parent, Session &session, const QString &text, QString *replacement)
{
    Q_UNUSED(parent);
    Q_UNUSED(session);
    Q_UNUSED(text);
    Q_UNUSED(replacement);
    return false;
}

}  // namespace Pictora
