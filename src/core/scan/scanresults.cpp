#include "core/scan/scanresults.h"

#include "core/files/paths.h"

namespace Pictora {

void ScanResults::clear()
{
    m_paths.clear();
    m_files.clear();
    m_byName.clear();
    scanFolder.clear();
}

void ScanResults::reserve(qsizetype count)
{
    m_paths.reserve(count);
    m_files.reserve(count);
    m_byName.reserve(count);
}

void ScanResults::append(const QString &path, const QString &file)
{
    bool inserted = false;
    m_paths.append(path);
    // The key is a view of the stored path's own characters, which never change.
    const QString &stored = m_paths.last();
    m_byName.findOrInsert(Paths::fileNameOf(QStringView(stored)), int(m_paths.size()) - 1, &inserted);
    m_files.append(file);
}

int ScanResults::FindFoundCard(const QString &name) const
{
    return m_byName.value(name);
}

}  // namespace Pictora
