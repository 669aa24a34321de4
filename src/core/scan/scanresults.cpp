#include "core/scan/scanresults.h"

#include "core/files/paths.h"

namespace Pictora {

void ScanResults::clear()
{
    m_paths.clear();
    m_files.clear();
    m_byName.clear();
    m_named = 0;
    scanFolder.clear();
}

void ScanResults::reserve(qsizetype count)
{
    m_paths.reserve(count);
    m_files.reserve(count);
}

void ScanResults::append(const QString &path, const QString &file)
{
    m_paths.append(path);
    m_files.append(file);
}

void ScanResults::append(QString &&path, QString &&file)
{
    m_paths.append(std::move(path));
    m_files.append(std::move(file));
}

void ScanResults::indexNames() const
{
    if (m_named == 0)
        m_byName.reserve(m_paths.size());
    for (; m_named < m_paths.size(); ++m_named) {
        // The key is a view of the stored path's own characters, which never change; the first
        // path of a name keeps it.
        bool inserted = false;
        m_byName.findOrInsert(Paths::fileNameOf(QStringView(m_paths.at(m_named))), int(m_named), &inserted);
    }
}

int ScanResults::FindFoundCard(const QString &name) const
{
    indexNames();
    return m_byName.value(name);
}

}  // namespace Pictora
