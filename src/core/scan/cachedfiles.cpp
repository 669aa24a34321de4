#include "core/scan/cachedfiles.h"

#include "core/files/textcodec.h"

#include <cstring>

namespace Pictora {

void CachedFiles::assign(QByteArray lines)
{
    m_text = std::move(lines);
    m_folders.clear();
    m_names.clear();
    m_count = 0;
    const std::array<char, 0x100> &upper = Text::upperStoredBytes();
    char *data = m_text.data();
    const qsizetype size = m_text.size();
    for (qsizetype i = 0; i < size; ++i)
        data[i] = data[i] == '\\' ? '/' : upper[uchar(data[i])];

    // First the folders and how many files each holds, then each folder's table at its size.
    struct Name {
        int folder;
        qsizetype begin;
        qsizetype length;
        quint32 hash;
    };
    QList<Name> names;
    QList<int> counts;
    QByteArrayView lastFolder;
    int lastNumber = -1;
    qsizetype i = 0;
    while (i < size) {
        const qsizetype begin = i;
        const void *lf = std::memchr(data + i, '\n', size_t(size - i));
        const qsizetype lfAt = lf ? static_cast<const char *>(lf) - data : size;
        const void *cr = std::memchr(data + i, '\r', size_t(lfAt - i));
        const qsizetype end = cr ? static_cast<const char *>(cr) - data : lfAt;
        i = end + (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
        qsizetype slash = end;
        while (slash > begin && data[slash - 1] != '/')
            --slash;
        // The files of a folder mostly follow each other.
        const QByteArrayView folder(data + begin, slash - begin);
        if (lastNumber < 0 || folder != lastFolder) {
            bool inserted = false;
            lastNumber = m_folders.findOrInsert(folder, int(counts.size()), &inserted);
            lastFolder = folder;
            if (inserted)
                counts.append(0);
        }
        ++counts[lastNumber];
        names.append({lastNumber, slash, end - slash, scanHash(QByteArrayView(data + slash, end - slash))});
    }
    m_count = names.size();
    m_names.resize(counts.size());
    for (qsizetype f = 0; f < counts.size(); ++f)
        m_names[f].reserve(counts.at(f));
    for (const Name &name : std::as_const(names)) {
        bool inserted = false;
        m_names[name.folder].findOrInsert(QByteArrayView(data + name.begin, name.length), name.hash, 1, &inserted);
    }
}

}  // namespace Pictora
