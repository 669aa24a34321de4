/*
 * Keeps scanned paths and their file entries in parallel lists, and maps each file name to the
 * position where it was first appended.
 */
#include "scanresults.h"

namespace Pictora {

void ScanResults::clear()
{
    m_paths.clear();
    m_files.clear();
    m_byName.clear();
}

void ScanResults::append(const QString &path, const QString &file)
{
    const QString name = fileNameOf(path);
    if (!m_byName.contains(name))
        m_byName.insert(name, int(m_paths.size()));
    m_paths.append(path);
    m_files.append(file);
}

QString ScanResults::fileNameOf(const QString &path)
{
    // With no slash, lastIndexOf gives -1, so the whole path is the name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

int ScanResults::FindFoundCard(const QString &name) const
{
    return m_byName.value(name, -1);
}

}  // namespace Pictora
