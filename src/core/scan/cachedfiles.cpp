/*
 * Indexes a cached listing of file paths, one a line, by folder, so a scan can ask whether a
 * folder held a given name. assign normalises the whole text in place and then records, for each
 * folder prefix, the byte ranges of the runs of consecutive lines under it. names() gives a
 * folder's ranges to a Names cursor, whose contains first tries the next name in file order and,
 * only on a miss, builds a table of all the folder's names once.
 */
#include "core/scan/cachedfiles.h"

#include "core/files/textcodec.h"

#include <cstring>

namespace Pictora {

namespace {

// The end of the line that starts at begin (its CR or LF, or size), and where the next one starts.
qsizetype lineEnd(const char *data, qsizetype size, qsizetype begin, qsizetype *next)
{
    // LF is found first and CR is sought only before it, so a lone CR also ends a line and CR LF
    // counts as one break. Example: "a\r\nb" gives end 1, next 3; a last line without a break ends
    // at size.
    const void *lf = std::memchr(data + begin, '\n', size_t(size - begin));
    const qsizetype lfAt = lf ? static_cast<const char *>(lf) - data : size;
    const void *cr = std::memchr(data + begin, '\r', size_t(lfAt - begin));
    const qsizetype end = cr ? static_cast<const char *>(cr) - data : lfAt;
    *next = end + (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
    return end;
}

}  // namespace

void CachedFiles::assign(QByteArray lines)
{
    m_text = std::move(lines);
    m_folders.clear();
    m_blocks.clear();
    m_count = 0;
    const std::array<char, 0x100> &upper = Text::upperStoredBytes();
    char *data = m_text.data();
    const qsizetype size = m_text.size();
    for (qsizetype i = 0; i < size; ++i)
        data[i] = data[i] == '\\' ? '/' : upper[uchar(data[i])];

    QByteArrayView lastFolder;
    int lastNumber = -1;
    qsizetype next = 0;
    for (qsizetype begin = 0; begin < size; begin = next) {
        const qsizetype end = lineEnd(data, size, begin, &next);
        // The folder is everything up to and including the last slash; a line with no slash has an
        // empty folder.
        qsizetype slash = end;
        while (slash > begin && data[slash - 1] != '/')
            --slash;
        const QByteArrayView folder(data + begin, slash - begin);
        ++m_count;
        // A line under the same folder as the line before extends that folder's last block instead
        // of opening a new one.
        if (lastNumber >= 0 && folder == lastFolder) {
            m_blocks[lastNumber].last().end = next;
            continue;
        }
        bool inserted = false;
        // A folder seen before, but not just before, gets a further block; a new folder's number
        // is the index of its new block list.
        lastNumber = m_folders.findOrInsert(folder, int(m_blocks.size()), &inserted);
        lastFolder = folder;
        if (inserted)
            m_blocks.append(QList<Block>());
        // A block ends where the line after its last one starts, so its end equals that line's
        // next.
        m_blocks[lastNumber].append({begin, next});
    }
}

CachedFiles::Names CachedFiles::names(QByteArrayView folder) const
{
    Names names;
    const int number = m_folders.value(folder);
    // An unknown folder gives a Names with no text, for which contains is always false.
    if (number < 0)
        return names;
    names.m_text = &m_text;
    names.m_blocks = m_blocks.at(number);
    names.m_folderLength = folder.size();
    // Every folder number got a block when it was inserted, so first() exists; the cursor starts
    // at the folder's first line.
    names.m_line = names.m_blocks.first().begin;
    return names;
}

// The name of the line that starts at line; next gets where the following line of the folder starts,
// or -1 at the end of a block.
QByteArrayView CachedFiles::Names::nameAt(qsizetype line, qsizetype *next) const
{
    const char *data = m_text->constData();
    const qsizetype end = lineEnd(data, m_text->size(), line, next);
    // The name is the line past the folder's prefix, so line must start a line of this folder.
    return QByteArrayView(data + line + m_folderLength, end - line - m_folderLength);
}

bool CachedFiles::Names::contains(QByteArrayView name, quint32 hash)
{
    if (!m_text)
        return false;
    // The next name in file order.
    if (m_block < m_blocks.size()) {
        qsizetype next = 0;
        if (nameAt(m_line, &next) == name) {
            m_line = next;
            // Past a block's end the cursor moves to the next block's first line; after the last
            // block the in-order check is skipped.
            if (m_line >= m_blocks.at(m_block).end && ++m_block < m_blocks.size())
                m_line = m_blocks.at(m_block).begin;
            return true;
        }
    }
    if (!m_tabled) {
        m_tabled = true;
        // The first pass only counts the lines, so the table can reserve room before the second
        // pass fills it.
        qsizetype lines = 0;
        for (const Block &block : std::as_const(m_blocks)) {
            for (qsizetype line = block.begin, next = 0; line < block.end; line = next, ++lines)
                nameAt(line, &next);
        }
        m_table.reserve(lines);
        for (const Block &block : std::as_const(m_blocks)) {
            for (qsizetype line = block.begin, next = 0; line < block.end; line = next)
                m_table.insertOrAssign(nameAt(line, &next), 1);
        }
    }
    // Names were stored with 1, so any value of 0 or more means the name is present.
    return m_table.value(name, hash) >= 0;
}

}  // namespace Pictora
