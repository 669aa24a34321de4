// The record container of Cards.dat, Favorite.dat and User.dat from arbitrary bytes, and the
// count-prefixed blocks read from its lines.
#include "core/files/recordcontainer.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Pictora;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const RecordContainer::LoadResult result = RecordContainer::decode(bytes);
    if (result.ok() != result.cause.isEmpty())
        abort();  // a damaged container says why
    // Whole or damaged, what was read is lines the program itself could write.
    if (result.lines.size() > RecordContainer::MaxLines)
        abort();
    for (const QString &line : result.lines) {
        if (!RecordContainer::isWritableLine(line))
            abort();
    }

    for (qsizetype position = 0; position < result.lines.size();) {
        const qsizetype before = position;
        const QStringList block = CountBlock::read(result.lines, position);
        if (position <= before || block.size() > position - before - 1)
            abort();  // every block moves the position on, past its own lines
    }
    for (qsizetype position = 0; position < result.lines.size();) {
        const qsizetype before = position;
        CountBlock::Fault fault = CountBlock::Fault::None;
        const QStringList block = CountBlock::read(result.lines, position, 128, fault);
        if (position <= before || position > result.lines.size() || block.size() > 128
            || block.size() > position - before - 1)
            abort();
    }

    // What was read writes back to a container with as many lines (the text itself may differ
    // where a byte has no character in Windows-1251).
    if (!RecordContainer::writeProblem(result.lines).isEmpty())
        return 0;  // only a text near the size bound, its lone line ends grown to CR LF
    const RecordContainer::LoadResult again = RecordContainer::decode(RecordContainer::encode(result.lines));
    if (!again.ok() || again.lines.size() != result.lines.size())
        abort();
    return 0;
}
