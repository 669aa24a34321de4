#pragma once

#include <QImage>
#include <QString>

namespace Pictora {

// The pictures shown for cards the user lacks, by kind (error, common, rare, unique, checksum)
// and style: 0 Original, 1 Simple, 2 Transparent (magenta is transparent), 3 Own (from the
// placeholder pack, a ZIP file with the members Error, Common, Rare, Unique and CRC).
class Placeholders
{
public:
    enum Style { Original = 0, Simple = 1, Transparent = 2, Own = 3 };
    static constexpr int KindCount = 5;

    Placeholders();
    // Reads the Own pictures; a missing pack gives empty pictures, a missing member the
    // Transparent common picture.
    void loadPack(const QString &packPath);
    QImage picture(int kind, int style) const;

private:
    QImage m_pictures[4][KindCount];
};

}  // namespace Pictora
