#include "core/catalogue/catalogueloader.h"

#include "core/files/bitmaps.h"
#include "core/files/textcodec.h"
#include "core/files/ziparchive.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

constexpr int MaxCaption = 255;

QString trimControl(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 0x20)
        --end;
    return s.mid(begin, end - begin);
}

// Reads lines one at a time; past the end it yields empty texts.
class LineQueue
{
public:
    explicit LineQueue(QStringList lines) : m_lines(std::move(lines)) { }
    bool atEnd() const { return m_pos >= m_lines.size(); }
    QString next() { return atEnd() ? QString() : m_lines.at(m_pos++); }

private:
    QStringList m_lines;
    qsizetype m_pos = 0;
};

}  // namespace

QStringList CatalogueLoader::cleanLines(const QStringList &lines)
{
    QStringList result;
    result.reserve(lines.size());
    for (const QString &line : lines) {
        const qsizetype semicolon = line.indexOf(u';');
        const QString text = trimControl(semicolon < 0 ? line : line.left(semicolon));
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
    m_error = u"Ошибка загрузки базы данных Pictora.zip.\r%1"_s.arg(error);
    return false;
}

bool CatalogueLoader::load(const QString &path, Catalogue &catalogue)
{
    m_error.clear();
    ZipReader zip;
    if (!zip.open(path))
        return fail(zip.errorString());
    catalogue.databaseVersion = versionFromComment(zip.comment());

    auto readMember = [&](const QString &name, QStringList &lines) {
        const int index = zip.indexOf(name);
        if (index < 0)
            return fail(u"В архиве нет файла \"%1\"."_s.arg(name));
        const auto data = zip.read(index);
        if (!data)
            return fail(zip.errorString());
        lines = Text::splitLines(Text::decode(*data));
        return true;
    };

    // Group icons: every bitmap member, in archive order.
    catalogue.groupIcons.clear();
    catalogue.iconNames.clear();
    for (int i = 0; i < zip.count(); ++i) {
        const QString name = zip.name(i);
        if (!name.right(3).toUpper().endsWith(u"BMP"_s))
            continue;
        const auto data = zip.read(i);
        if (!data)
            return fail(zip.errorString());
        QImage bitmap;
        if (!bitmap.loadFromData(*data, "BMP"))
            return fail(u"Файл \"%1\" в архиве не является рисунком BMP."_s.arg(name));
        catalogue.groupIcons.append(withMagentaTransparent(bitmap));
        catalogue.iconNames.append(Text::upper(name.left(name.size() - 4)));
    }

    QStringList setsText;
    if (!readMember(u"!!!Sets!!!.txt"_s, setsText))
        return false;
    LineQueue lines(cleanLines(setsText));
    while (!lines.atEnd()) {
        CatalogueGroup group;
        const QString groupLine = lines.next();
        const qsizetype space = groupLine.indexOf(u' ');
        group.caption = (space < 0 ? groupLine : groupLine.mid(space + 1)).left(MaxCaption);
        group.componentName = u"GroupStandart%1"_s.arg(catalogue.groups.size());
        catalogue.groups.append(group);
        CatalogueGroup &current = catalogue.groups.last();

        QString line;
        for (;;) {
            line = lines.next();
            const QString keyword = Text::upper(line);
            if (keyword == u"END"_s || keyword == u"SETUP"_s)
                break;
            const qsizetype eq = line.indexOf(u'=');
            const QString key = eq < 0 ? QString() : line.left(eq);
            const QString caption = (eq < 0 ? line : line.mid(eq + 1)).left(MaxCaption);
            QStringList cards;
            if (!readMember(key + u".txt"_s, cards))
                return false;
            cards = cleanLines(cards);
            Text::upperCaseLines(cards);
            cards.prepend(caption);
            current.setIndexes.append(catalogue.setLists.size());
            catalogue.setLists.append(cards);
            catalogue.setItems.append(SetItemState());
        }

        QStringList setup;
        if (Text::upper(line) == u"SETUP"_s) {
            while (!lines.atEnd()) {
                const QString entry = lines.next();
                if (Text::upper(entry) == u"END"_s)
                    break;
                setup.append(entry);
            }
            Text::upperCaseNames(setup);
        }
        bool hasIcon = false;
        const QString icon = Text::valueFor(setup, u"ICON"_s, &hasIcon);
        current.iconIndex = hasIcon ? int(catalogue.iconNames.indexOf(Text::upper(icon))) : -1;
        bool hasCaption = false;
        bool hasLink = false;
        const QString linkCaption = Text::valueFor(setup, u"LINKCAPTION"_s, &hasCaption);
        const QString link = Text::valueFor(setup, u"LINK"_s, &hasLink);
        catalogue.groupLinks.append(hasCaption && hasLink ? linkCaption + u'=' + link : QString());
        catalogue.groupClasses.append(Text::valueFor(setup, u"CLASS"_s) == u"ZP"_s ? GroupClassZP : GroupClassOther);
    }

    catalogue.userIconIndex = int(catalogue.iconNames.indexOf(u"USER"_s));

    QStringList games;
    if (!readMember(u"!!!GameList!!!.txt"_s, games))
        return false;
    catalogue.gameList = cleanLines(games);

    catalogue.rssChannels.clear();
    catalogue.rssCaptions.clear();
    if (zip.indexOf(u"!!!RSS!!!.txt"_s) >= 0) {
        QStringList rss;
        if (!readMember(u"!!!RSS!!!.txt"_s, rss))
            return false;
        Text::upperCaseNames(rss);
        for (int n = 1;; ++n) {
            bool hasChannel = false;
            bool hasRssLink = false;
            const QString channel = Text::valueFor(rss, u"CHANNEL%1"_s.arg(n), &hasChannel);
            const QString rssLink = Text::valueFor(rss, u"LINK%1"_s.arg(n), &hasRssLink);
            if (!hasChannel || !hasRssLink)
                break;
            catalogue.rssChannels.append(Text::valueFor(rss, u"OPENSPLITTER%1"_s.arg(n)) + u'=' + rssLink);
            catalogue.rssCaptions.append(channel);
        }
    }
    return true;
}

}  // namespace Pictora
