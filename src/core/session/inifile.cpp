/*
 * Reads and writes INI text as a list of lines kept in their order, so a save writes comments,
 * blank lines and unknown entries back as they were. parse splits the lines into the text before
 * the first header and a list of sections, each with its raw lines. Reads look up the section and
 * key, without regard to case, on every call and take the first match; writes change a line in
 * place or insert a new one. lines() rebuilds the text and writes each header again as "[name]".
 */
#include "core/session/inifile.h"

#include "core/files/textcodec.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

bool isSectionHeader(const QString &trimmed, QString *name)
{
    if (!trimmed.startsWith(u'['))
        return false;
    // Any text after the closing bracket is dropped: "[ Setup ] x" names the section Setup.
    const qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        return false;
    *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    // Names are compared through their upper case, so "navbar" finds the section "[NavBar]".
    return Text::upper(a) == Text::upper(b);
}

// The entry's key when the line is "key=value".
std::optional<QString> keyOf(const QString &line)
{
    // The line is split at the first '=', so a value may itself hold '='. A line without '=' has
    // no key.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return line.left(eq).trimmed();
}

QString unquote(QString value)
{
    value = value.trimmed();
    // Only one matching pair of quotes is removed: 'a b' gives a b, while a value with a quote at
    // one end only stays as it is.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

bool IniFile::load(const QString &path)
{
    bool ok = false;
    const QStringList lines = Text::readLines(path, &ok);
    // parse runs whether or not the read succeeded, so the old contents are dropped either way.
    parse(lines);
    return ok;
}

void IniFile::parse(const QStringList &lines)
{
    m_leading.clear();
    m_sections.clear();
    for (const QString &line : lines) {
        QString name;
        // Every header line starts a new section, even when its name repeats. Repeated sections
        // stay separate and are written back, but look-ups only reach the first of them.
        if (isSectionHeader(line.trimmed(), &name))
            m_sections.append({name, {}});
        else if (m_sections.isEmpty())
            m_leading.append(line);
        else
            m_sections.last().lines.append(line);
    }
}

QStringList IniFile::lines() const
{
    QStringList out = m_leading;
    for (const Section &section : m_sections) {
        out.append(u'[' + section.name + u']');
        out.append(section.lines);
    }
    return out;
}

bool IniFile::save(const QString &path, QString *error) const
{
    return Text::writeLines(path, lines(), error);
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &section : m_sections) {
        if (sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    // Windows reads the first section of the name only.
    const Section *s = findSection(section);
    if (!s)
        return std::nullopt;
    // Lines without '=' are skipped, and the first line with a matching key wins.
    for (const QString &line : s->lines) {
        const auto k = keyOf(line);
        if (k && sameName(*k, key))
            return unquote(line.mid(line.indexOf(u'=') + 1));
    }
    return std::nullopt;
}

QHash<QString, QString> IniFile::valuesOf(const QString &section) const
{
    QHash<QString, QString> values;
    const Section *s = findSection(section);
    if (!s)
        return values;
    for (const QString &line : s->lines) {
        const auto k = keyOf(line);
        if (!k)
            continue;
        // Keys are stored upper-cased, and only the first line of each key is kept, as value()
        // does.
        const QString key = Text::upper(*k);
        if (!values.contains(key))
            values.insert(key, unquote(line.mid(line.indexOf(u'=') + 1)));
    }
    return values;
}

QStringList IniFile::readList(const QString &section, const QString &countKey, const QString &itemKey,
                              const QString &missing) const
{
    const QHash<QString, QString> values = valuesOf(section);
    const int stored = parseInt(values.value(Text::upper(countKey))).value_or(0);
    // The count is capped by the number of distinct keys in the section. Count=1000 in a section
    // with three keys reads at most three items, and any item that is absent gets missing.
    const int count = qMin(stored, int(values.size()));
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(values.value(Text::upper(itemKey + QString::number(i)), missing));
    return items;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}

std::optional<int> IniFile::parseInt(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    int v = 0;
    // A leading '$' or "0x" means hexadecimal, read as unsigned and then cast, so "$FFFFFFFF"
    // gives -1. Text that is no number gives nullopt.
    if (t.startsWith(u'$'))
        v = int(t.mid(1).toUInt(&ok, 16));
    else if (t.startsWith(u"0x"_s, Qt::CaseInsensitive))
        v = int(t.mid(2).toUInt(&ok, 16));
    else
        v = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

int IniFile::readInt(const QString &section, const QString &key, int defaultValue) const
{
    const auto text = value(section, key);
    if (!text)
        return defaultValue;
    // A value that is present but cannot be parsed also falls back to the default.
    return parseInt(*text).value_or(defaultValue);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any non-zero number reads as true. A value that is no number gives the default.
    return readInt(section, key, defaultValue ? 1 : 0) != 0;
}

IniFile::Section &IniFile::sectionForWrite(const QString &name)
{
    for (Section &s : m_sections) {
        if (sameName(s.name, name))
            return s;
    }
    // A missing section is added at the end of the file.
    m_sections.append({name, {}});
    return m_sections.last();
}

QString IniFile::entryLine(const QString &key, const QString &value)
{
    // A line break would end the entry and start a line of its own, a NUL ends the text for
    // Windows: neither can be part of a value.
    QString oneLine = value;
    for (QChar &c : oneLine) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return key + u'=' + oneLine;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    writeEntries(section, {{key, value}});
}

void IniFile::writeEntries(const QString &section, const QList<std::pair<QString, QString>> &entries)
{
    Section &target = sectionForWrite(section);
    QHash<QString, qsizetype> lineOf;  // by upper-cased key, the first line of each key
    qsizetype lastEntry = -1;
    // One pass records the first line of each upper-cased key and the index of the last line that
    // is not blank.
    for (qsizetype i = 0; i < target.lines.size(); ++i) {
        if (!target.lines.at(i).trimmed().isEmpty())
            lastEntry = i;
        const auto k = keyOf(target.lines.at(i));
        if (k && !lineOf.contains(Text::upper(*k)))
            lineOf.insert(Text::upper(*k), i);
    }
    for (const auto &[key, value] : entries) {
        const auto found = lineOf.constFind(Text::upper(key));
        if (found != lineOf.cend()) {
            // The line is written again with the key spelled as it was passed, so the stored
            // spelling is replaced.
            target.lines[*found] = entryLine(key, value);
        } else {
            // New keys follow the last non-empty line, so blank lines between sections stay
            // between them; only blank lines follow it, so no line of lineOf moves.
            target.lines.insert(++lastEntry, entryLine(key, value));
            // Recording the new line's index makes a key that appears twice in entries overwrite
            // that line and not insert a second one.
            lineOf.insert(Text::upper(key), lastEntry);
        }
    }
}

void IniFile::writeList(const QString &section, const QString &countKey, const QString &itemKey,
                        const QStringList &items)
{
    QList<std::pair<QString, QString>> entries;
    entries.reserve(items.size() + 1);
    // The count is written first. Item lines left from a longer earlier list stay in the file, but
    // readList does not read past the new count.
    entries.append({countKey, QString::number(items.size())});
    for (qsizetype i = 0; i < items.size(); ++i)
        entries.append({itemKey + QString::number(i + 1), items.at(i)});
    writeEntries(section, entries);
}

void IniFile::writeInt(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? u"1"_s : u"0"_s);
}

}  // namespace Pictora
