#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace Pictora {

// An ini file read and written the way the Windows profile functions do it: Windows-1251, CR LF,
// "[Section]" headers, "key=value" lines without quoting or escaping, section and key names
// matched without regard to case. Lines it does not understand are kept as they are.
class IniFile
{
public:
    bool load(const QString &path);
    void parse(const QStringList &lines);
    QStringList lines() const;
    // Writes through a temporary file and a rename.
    bool save(const QString &path, QString *error = nullptr) const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A value that is not a whole number gives the default.
    int readInt(const QString &section, const QString &key, int defaultValue) const;
    // Any non-zero number is true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // The values of itemKey + "1" .. itemKey + count, where count is the value of countKey; a
    // missing item gives missing. The list never has more items than the section has keys, so a
    // count that is out of all proportion costs nothing.
    QStringList readList(const QString &section, const QString &countKey, const QString &itemKey,
                         const QString &missing) const;

    // Replaces the first entry of the key, or appends it at the end of its section (a new section
    // goes at the end of the file). Line breaks and NULs in the value become spaces.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInt(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    // countKey = the number of items, then itemKey + "1" .., each written like writeString, in
    // one pass over the section however long the list.
    void writeList(const QString &section, const QString &countKey, const QString &itemKey, const QStringList &items);

    static std::optional<int> parseInt(const QString &text);

private:
    struct Section {
        QString name;
        QStringList lines;  // raw lines of the section, without its header
    };
    const Section *findSection(const QString &name) const;
    Section &sectionForWrite(const QString &name);
    static QString entryLine(const QString &key, const QString &value);
    void writeEntries(const QString &section, const QList<std::pair<QString, QString>> &entries);
    // The section's values by upper-cased key, the first entry of each key.
    QHash<QString, QString> valuesOf(const QString &section) const;
    QStringList m_leading;  // lines before the first section
    QList<Section> m_sections;
};

}  // namespace Pictora
