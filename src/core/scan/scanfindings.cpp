#include "core/scan/scanfindings.h"

namespace Pictora {

ScanFinding findingOf(const ScanOutcome &outcome)
{
    Q_UNUSED(outcome);
    return ScanFinding::Counted;
}

QString findingNote(const ScanOutcome &outcome, const QString &folder)
{
    Q_UNUSED(outcome);
    Q_UNUSED(folder);
    return {};
}

QString findingMessage(const ScanOutcome &outcome, const QString &folder)
{
    Q_UNUSED(outcome);
    Q_UNUSED(folder);
    return {};
}

}  // namespace Pictora
