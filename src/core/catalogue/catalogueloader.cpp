#include "core/catalogue/catalogueloader.h"

#include "core/catalogue/cardname.h"
#include "core/files/bitmaps.h"
#include "core/files/textcodec.h"

#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int MaxCaption = 255;

// Lines as splitting will make them: CR LF, CR or LF end a line, and a last line needs no end.
qint64 countLines(const QByteArray &bytes)
{
    qint64 ends = 0;
    bool afterCr = false;
    for (const char c : bytes) {
        if (c == '\r' || (c == '\n' && !afterCr))
            ++ends;
        afterCr = c == '\r';
    }
    const bool open = !bytes.isEmpty() && !bytes.endsWith('\r') && !bytes.endsWith('\n');
    return ends + (open ? 1 : 0);
}

bool isKeyword(const QString &line, const QString &keyword)
{
    return Text::upper(line) == keyword;
}

// A set member's card lines as cleanLines and then Text::upper make them, in one pass over the
// text: one new string a card line, none for the lines that are dropped. The source gives the
// text's character at i as it is (at) and upper-cased (upperAt), and finds a character (find,
// the end when there is none) and the next line end (lineEnd), so that the pass can read the
// Windows-1251 bytes themselves. The cards are appended to an empty list; lines gets how many
// lines the text has, as countLines counts them; firstBad the first card whose name is not a
// plain file name (isPlainCardName), or -1.
template<typename Source>
void cardLines(const Source &source, QStringList &cards, qint64 *lines, qsizetype *firstBad)
{
    *lines = 0;
    *firstBad = -1;
    const qsizetype n = source.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lineEnd = source.lineEnd(i);
        qsizetype begin = i;
        qsizetype end = source.find(u';', begin, lineEnd);
        ++*lines;
        i = lineEnd + (lineEnd + 1 < n && source.at(lineEnd) == u'\r' && source.at(lineEnd + 1) == u'\n' ? 2 : 1);
        while (begin < end && source.at(begin) <= 0x20)
            ++begin;
        while (end > begin && source.at(end - 1) <= 0x20)
            --end;
        if (begin == end)
            continue;
        QString card(end - begin, Qt::Uninitialized);
        QChar *out = card.data();
        for (qsizetype c = begin; c < end; ++c)
            *out++ = source.upperAt(c);
        if (*firstBad < 0 && !source.isPlainName(begin, source.find(u'=', begin, end)))
            *firstBad = cards.size();
        cards.append(std::move(card));
    }
}

// A Windows-1251 text read a byte at a time.
class ByteSource
{
public:
    ByteSource(const QByteArray &bytes, const QChar *characters) : m_data(bytes.constData()), m_size(bytes.size())
    {
        for (int b = 0; b < 0x100; ++b) {
            m_plain[b] = characters[b].unicode();
            m_upper[b] = Text::upperChar(characters[b]);
            m_kind[b] = b == '/' || b == '\\' || b == ':' ? Path : b == '.' ? Dot : 0;
        }
    }
    qsizetype size() const { return m_size; }
    char16_t at(qsizetype i) const { return m_plain[uchar(m_data[i])]; }
    QChar upperAt(qsizetype i) const { return m_upper[uchar(m_data[i])]; }
    // Only ASCII characters are looked for, and a Windows-1251 byte below 0x80 is ASCII.
    qsizetype find(char16_t c, qsizetype from, qsizetype to) const
    {
        const void *found = std::memchr(m_data + from, c, size_t(to - from));
        return found ? static_cast<const char *>(found) - m_data : to;
    }
    qsizetype lineEnd(qsizetype from) const
    {
        const qsizetype lf = find(u'\n', from, m_size);
        return find(u'\r', from, lf);
    }
    // isPlainCardName of the characters from begin to end.
    bool isPlainName(qsizetype begin, qsizetype end) const
    {
        // Any of "/", "\\", ":" or a "." after a "." makes the name a path.
        quint8 last = 0;
        for (qsizetype i = begin; i < end; ++i) {
            const quint8 kind = m_kind[uchar(m_data[i])];
            if ((kind & Path) || (kind & last & Dot))
                return false;
            last = kind;
        }
        return true;
    }

private:
    enum : quint8 { Dot = 1, Path = 2 };

    const char *m_data;
    qsizetype m_size;
    char16_t m_plain[0x100];
    QChar m_upper[0x100];
    quint8 m_kind[0x100];
};

// A decoded text.
class TextSource
{
public:
    explicit TextSource(const QString &text) : m_text(text) { }
    qsizetype size() const { return m_text.size(); }
    char16_t at(qsizetype i) const { return m_text.at(i).unicode(); }
    QChar upperAt(qsizetype i) const { return Text::upperChar(m_text.at(i)); }
    qsizetype find(char16_t c, qsizetype from, qsizetype to) const
    {
        const qsizetype found = QStringView(m_text).left(to).indexOf(QChar(c), from);
        return found < 0 ? to : found;
    }
    qsizetype lineEnd(qsizetype from) const { return find(u'\r', from, find(u'\n', from, size())); }
    bool isPlainName(qsizetype begin, qsizetype end) const
    {
        return isPlainCardName(QStringView(m_text).mid(begin, end - begin));
    }

private:
    const QString &m_text;
};

void cardLines(const QByteArray &bytes, QStringList &cards, qint64 *lines, qsizetype *firstBad)
{
    if (const QChar *characters = Text::byteCharacters())
        return cardLines(ByteSource(bytes, characters), cards, lines, firstBad);
    const QString text = Text::decode(bytes);
    cardLines(TextSource(text), cards, lines, firstBad);
}

}  // namespace

// Reads lines one at a time; past the end it yields empty texts.
class CatalogueLoader::LineQueue
{
public:
    explicit LineQueue(QStringList lines) : m_lines(std::move(lines)) { }
    bool atEnd() const { return m_pos >= m_lines.size(); }
    QString next() { return atEnd() ? QString() : m_lines.at(m_pos++); }

private:
    QStringList m_lines;
    qsizetype m_pos = 0;
};

CatalogueLoader::CatalogueLoader() = default;
CatalogueLoader::~CatalogueLoader() = default;

QStringList CatalogueLoader::cleanLines(const QStringList &lines)
{
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines) {
        const qsizetype semicolon = line.indexOf(u';');
        const QString text = Text::trimControl(semicolon < 0 ? line : line.left(semicolon));
        if (!text.isEmpty())
            result.append(text);
    }
    return result;
}

int CatalogueLoader::versionFromComment(const QString &comment)
{
    bool ok = false;
    const int version = comment.trimmed().toInt(&ok, 10);
    return ok ? version : 0;
}

int CatalogueLoader::readDatabaseVersion(const QString &path)
{
    ZipReader zip;
    if (!zip.open(path))
        return 0;
    return versionFromComment(zip.comment());
}

bool CatalogueLoader::fail(const QString &error)
{
    m_cause = error;
    m_error = u"Ошибка загрузки базы данных Pictora.zip.\r%1"_s.arg(error);
    return false;
}

bool CatalogueLoader::load(const QString &path, Catalogue &catalogue)
{
    m_error.clear();
    m_cause.clear();
    m_bytesLeft = MaxDatabaseBytes;
    m_linesLeft = MaxDatabaseLines;
    m_setMembers.clear();
    if (!m_zip.open(path))
        return fail(m_zip.errorString());
    catalogue.databaseVersion = versionFromComment(m_zip.comment());
    const bool ok = loadIcons(catalogue) && loadGroups(catalogue) && loadGames(catalogue) && loadFeeds(catalogue);
    m_zip.close();
    m_setMembers.clear();
    return ok;
}

bool CatalogueLoader::failTooLarge()
{
    return fail(u"База данных слишком велика: её файлы дают больше %1 МБ текста или больше %2 строк."_s
                    .arg(MaxDatabaseBytes / (1024 * 1024))
                    .arg(MaxDatabaseLines));
}

bool CatalogueLoader::charge(qint64 bytes, qint64 lines)
{
    if (bytes > m_bytesLeft || lines > m_linesLeft)
        return failTooLarge();
    m_bytesLeft -= bytes;
    m_linesLeft -= lines;
    return true;
}

int CatalogueLoader::memberIndex(const QString &name)
{
    const int index = m_zip.indexOf(name);
    if (index < 0)
        fail(u"В архиве нет файла \"%1\"."_s.arg(name));
    return index;
}

// The inflated member, its size charged to the budget; the read stops at what the budget has left.
std::optional<QByteArray> CatalogueLoader::readBytes(int index)
{
    const qint64 bound = qMin(ZipReader::DefaultMaxMemberSize, m_bytesLeft);
    auto data = m_zip.read(index, bound);
    if (!data) {
        if (m_zip.tooLarge() && bound < ZipReader::DefaultMaxMemberSize)
            failTooLarge();
        else
            fail(m_zip.errorString());
        return std::nullopt;
    }
    m_bytesLeft -= data->size();
    return data;
}

// The member's lines, counted before they are split, so that a small member of empty lines
// never becomes a huge list.
bool CatalogueLoader::readText(int index, QString &text)
{
    const auto data = readBytes(index);
    if (!data)
        return false;
    if (!charge(0, countLines(*data)))
        return false;
    text = Text::decode(*data);
    return true;
}

bool CatalogueLoader::readMember(int index, QStringList &lines)
{
    QString text;
    if (!readText(index, text))
        return false;
    lines = Text::splitLines(text);
    return true;
}

bool CatalogueLoader::readMember(const QString &name, QStringList &lines)
{
    const int index = memberIndex(name);
    return index >= 0 && readMember(index, lines);
}

// Every bitmap member, in archive order, is a group icon named after the member.
bool CatalogueLoader::loadIcons(Catalogue &catalogue)
{
    catalogue.groupIcons.clear();
    catalogue.iconNames.clear();
    for (int i = 0; i < m_zip.count(); ++i) {
        const QString name = m_zip.name(i);
        if (!name.right(3).toUpper().endsWith(u"BMP"_s))
            continue;
        const auto data = readBytes(i);
        if (!data)
            return false;
        QImage bitmap;
        if (!bitmap.loadFromData(*data, "BMP"))
            return fail(u"Файл \"%1\" в архиве не является рисунком BMP."_s.arg(name));
        catalogue.groupIcons.append(withMagentaTransparent(bitmap));
        catalogue.iconNames.append(Text::upper(name.left(name.size() - 4)));
    }
    return true;
}

bool CatalogueLoader::loadGroups(Catalogue &catalogue)
{
    QStringList setsText;
    if (!readMember(u"!!!Sets!!!.txt"_s, setsText))
        return false;
    LineQueue lines(cleanLines(setsText));
    while (!lines.atEnd()) {
        if (!loadGroup(lines, catalogue))
            return false;
    }
    catalogue.userIconIndex = int(catalogue.iconNames.indexOf(u"USER"_s));
    return true;
}

// One group block: the group line, its set lines, and an optional SETUP block.
bool CatalogueLoader::loadGroup(LineQueue &lines, Catalogue &catalogue)
{
    CatalogueGroup group;
    const QString groupLine = lines.next();
    const qsizetype space = groupLine.indexOf(u' ');
    group.caption = (space < 0 ? groupLine : groupLine.mid(space + 1)).left(MaxCaption);
    group.componentName = u"GroupStandart%1"_s.arg(catalogue.groups.size());
    catalogue.groups.append(group);
    CatalogueGroup &current = catalogue.groups.last();

    // The set lines must end with END or SETUP. A set list that runs out first ends the group
    // as damaged: past its end there is only the empty text, which would name the member ".txt"
    // again and again.
    QString line;
    for (;;) {
        if (lines.atEnd())
            return fail(u"Список наборов \"!!!Sets!!!.txt\" обрывается: группа \"%1\" не закончена строкой END."_s.arg(
                current.caption));
        line = lines.next();
        if (isKeyword(line, u"END"_s) || isKeyword(line, u"SETUP"_s))
            break;
        if (!loadSet(line, current, catalogue))
            return false;
    }
    const QStringList setup = isKeyword(line, u"SETUP"_s) ? readSetup(lines) : QStringList();
    applySetup(setup, current, catalogue);
    return true;
}

// A set line "key=caption": the member key + ".txt" holds the set's card lines.
bool CatalogueLoader::loadSet(const QString &setLine, CatalogueGroup &group, Catalogue &catalogue)
{
    const qsizetype eq = setLine.indexOf(u'=');
    const QString key = eq < 0 ? QString() : setLine.left(eq);
    const QString caption = (eq < 0 ? setLine : setLine.mid(eq + 1)).left(MaxCaption);
    QStringList cards;
    if (!setCards(key + u".txt"_s, caption, cards))
        return false;
    group.setIndexes.append(catalogue.setLists.size());
    catalogue.setLists.append(cards);
    catalogue.setItems.append(SetItemState());
    return true;
}

// The set's list: the caption, then the card lines of a set member, cleaned, upper-cased and
// checked when the member is first read, and charged to the budget again for every further set
// that names it.
bool CatalogueLoader::setCards(const QString &name, const QString &caption, QStringList &cards)
{
    const int index = memberIndex(name);
    if (index < 0)
        return false;
    const auto known = m_setMembers.constFind(index);
    if (known != m_setMembers.cend()) {
        cards = known->cards;
        cards[0] = caption;
        return charge(known->bytes, cards.size() - 1);
    }
    const qint64 bytesLeft = m_bytesLeft;
    const auto data = readBytes(index);
    if (!data)
        return false;
    // Counted before the pass makes a string of any line: a member of millions of lines is
    // refused at once, not after it became millions of strings.
    if (!charge(0, countLines(*data)))
        return false;
    qint64 lines = 0;
    qsizetype bad = -1;
    m_cardLines.clear();
    cardLines(*data, m_cardLines, &lines, &bad);
    // The scan renames files to these names, so a name that is a path would move a user's file
    // out of its folder. Dropping the line would renumber the cards after it: the member is
    // damaged as a whole.
    if (bad >= 0)
        return fail(u"Файл \"%1\" в архиве повреждён: \"%2\" не является именем файла карточки."_s.arg(
            name, Text::nameOf(m_cardLines.at(bad))));
    // The list at its size, the caption first: it never grows or moves its cards.
    cards.clear();
    cards.reserve(m_cardLines.size() + 1);
    cards.append(caption);
    for (QString &card : m_cardLines)
        cards.append(std::move(card));
    m_cardLines.clear();
    m_setMembers.insert(index, {cards, bytesLeft - m_bytesLeft});
    return true;
}

// The lines up to the next END, or to the end of the set list; keys upper-cased.
QStringList CatalogueLoader::readSetup(LineQueue &lines)
{
    QStringList setup;
    while (!lines.atEnd()) {
        const QString entry = lines.next();
        if (isKeyword(entry, u"END"_s))
            break;
        setup.append(entry);
    }
    Text::upperCaseNames(setup);
    return setup;
}

void CatalogueLoader::applySetup(const QStringList &setup, CatalogueGroup &group, Catalogue &catalogue)
{
    bool hasIcon = false;
    const QString icon = Text::valueFor(setup, u"ICON"_s, &hasIcon);
    group.iconIndex = hasIcon ? int(catalogue.iconNames.indexOf(Text::upper(icon))) : -1;
    bool hasCaption = false;
    bool hasLink = false;
    const QString linkCaption = Text::valueFor(setup, u"LINKCAPTION"_s, &hasCaption);
    const QString link = Text::valueFor(setup, u"LINK"_s, &hasLink);
    catalogue.groupLinks.append(hasCaption && hasLink ? linkCaption + u'=' + link : QString());
    catalogue.groupClasses.append(Text::valueFor(setup, u"CLASS"_s) == u"ZP"_s ? GroupClassZP : GroupClassOther);
}

bool CatalogueLoader::loadGames(Catalogue &catalogue)
{
    QStringList games;
    if (!readMember(u"!!!GameList!!!.txt"_s, games))
        return false;
    catalogue.gameList = cleanLines(games);
    return true;
}

// Feeds n = 1, 2, ... while both CHANNELn and LINKn exist; the member itself is optional.
bool CatalogueLoader::loadFeeds(Catalogue &catalogue)
{
    catalogue.rssChannels.clear();
    catalogue.rssCaptions.clear();
    if (m_zip.indexOf(u"!!!RSS!!!.txt"_s) < 0)
        return true;
    QStringList rss;
    if (!readMember(u"!!!RSS!!!.txt"_s, rss))
        return false;
    Text::upperCaseNames(rss);
    for (int n = 1;; ++n) {
        bool hasChannel = false;
        bool hasLink = false;
        const QString channel = Text::valueFor(rss, u"CHANNEL%1"_s.arg(n), &hasChannel);
        const QString link = Text::valueFor(rss, u"LINK%1"_s.arg(n), &hasLink);
        if (!hasChannel || !hasLink)
            break;
        catalogue.rssChannels.append(Text::valueFor(rss, u"OPENSPLITTER%1"_s.arg(n)) + u'=' + link);
        catalogue.rssCaptions.append(channel);
    }
    return true;
}

}  // namespace Pictora
