/*
 * Builds a demo card database, a matching collection folder, a placeholder image pack and a
 * settings file under one folder. Every card image is drawn in code from a CardLook, encoded as
 * JPEG and stored with the CRC-32 of its bytes. write picks hand-made or synthetic groups of sets
 * from the options and passes the same group list to the database writer, the collection writer
 * and the window sizing. The collection then mixes cards the database lists with deliberate
 * oddities: a misnamed scan, a duplicate, a copy whose checksum differs, and files in an excluded
 * folder.
 */
#include "demodata.h"

#include "demowindow.h"

#include "core/catalogue/cardname.h"
#include "core/files/filecrc.h"
#include "core/files/textcodec.h"
#include "core/files/ziparchive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace Pictora::Demo {

namespace {

// Pixel size of every drawn card and placeholder image.
constexpr int CardWidth = 126;
constexpr int CardHeight = 168;
// Stored as the database archive's comment.
constexpr int DatabaseVersion = 12;

// Rarities other than the three known ones get the grey fallback.
QColor rarityColor(quint8 rarity)
{
    switch (rarity) {
    case RarityCommon:
        return QColor(0x2A9D8F);
    case RarityRare:
        return QColor(0x3A6FD8);
    case RarityUnique:
        return QColor(0xD8A02A);
    default:
        return QColor(0x888888);
    }
}

// Standard zlib CRC-32 over the whole buffer, seeded with the library's initial value.
quint32 crcOf(const QByteArray &bytes)
{
    return quint32(
        crc32(crc32(0L, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

// Creates any missing parent folders first, then treats a short write like an open failure; the
// message goes to error only when one is given.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A partial write counts as failure even though the file may already exist on disk with part
    // of the data.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        if (error)
            *error = u"Не удалось записать \"%1\": %2"_s.arg(path, file.errorString());
        return false;
    }
    return true;
}

// Joins the lines and encodes them with the project's text codec, so every text member of an
// archive uses the same encoding.
QByteArray textMember(const QStringList &lines)
{
    return Text::encode(Text::joinLines(lines));
}

// Draws a 32x32 icon; shape 0 is a rounded card, 1 a circle, and any other value a head-and-body
// figure.
QImage icon(const QColor &color, int shape)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(0xFF00FF));
    QPainter p(&image);
    p.setPen(QPen(color.darker(160), 2));
    p.setBrush(color);
    switch (shape) {
    case 0:
        p.drawRoundedRect(QRect(7, 3, 18, 26), 3, 3);
        break;
    case 1:
        p.drawEllipse(QRect(4, 4, 24, 24));
        break;
    default:
        p.drawEllipse(QRect(10, 3, 12, 12));
        p.drawRoundedRect(QRect(5, 17, 22, 12), 5, 5);
        break;
    }
    return image;
}

// One card as stored: name is both the database key and the file name in the collection, and
// crcText is normally the checksum of bytes.
struct DemoCard {
    QString name;  // upper-case file name
    quint8 rarity = 0;
    QString crcText;
    QByteArray bytes;
};

struct DemoSet {
    QString key;
    QString caption;
    QList<DemoCard> cards;
};

// A group's line is its number, a blank and its caption; setup lines go between SETUP and END in
// the sets index.
struct DemoGroup {
    QString line;
    QStringList setup;  // empty: the set lines end with END
    QList<DemoSet> sets;
};

// Indexed by set position modulo 10, and used for codes 101 to 110 in the game list.
const char16_t *const GameNames[] = {
    u"Лесная сказка", u"Северный дракон", u"Звёздный путь", u"Часовщик",      u"Морской волк",
    u"Крепость",      u"Алхимик",         u"Тёмные улицы",  u"Рунный камень", u"Дикие земли",
};

}  // namespace

QImage drawCard(const CardLook &look, bool lettered)
{
    QImage image(CardWidth, CardHeight, QImage::Format_RGB32);
    const QColor base = rarityColor(look.rarity);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, CardHeight);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(1, base.darker(140));
    p.fillRect(image.rect(), g);
    // A simple "art" area whose pattern depends on the card, so every card looks different.
    const uint seed = qHash(look.fileName);
    // Unlettered images skip antialiasing as well as text, so they stay plain coloured shapes.
    p.setRenderHint(QPainter::Antialiasing, lettered);
    p.fillRect(QRect(8, 24, CardWidth - 16, 92), QColor(0x20, 0x24, 0x30));
    for (int i = 0; i < 5; ++i) {
        // Each circle reads a different 5-bit-shifted window of the seed. For a seed of 1000, the
        // first circle has hue 280, saturation 140, size 18 + 125 % 30 = 23, and sits at (17, 26).
        const uint v = seed >> (i * 5);
        QColor c = QColor::fromHsv(int(v % 360), 140 + int(v % 100), 200);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const int size = 18 + int((v >> 3) % 30);
        p.drawEllipse(QRect(10 + int((v >> 7) % 80), 26 + int((v >> 11) % 60), size, size));
    }
    p.setPen(QPen(base.darker(200), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, CardWidth - 3, CardHeight - 3));
    // Returning here means no font is ever created, which lets unlettered cards be drawn without
    // font support.
    if (!lettered)
        return image;

    p.setPen(Qt::white);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(4, 4, CardWidth - 8, 18), Qt::AlignCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(look.setCaption, Qt::ElideRight, CardWidth - 8));
    font.setPixelSize(30);
    p.setFont(font);
    p.drawText(QRect(8, 24, CardWidth - 16, 92), Qt::AlignCenter, u"#%1"_s.arg(look.number));
    font.setPixelSize(10);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(4, 118, CardWidth - 8, 14), Qt::AlignCenter, rarityName(look.rarity));
    p.drawText(QRect(4, 132, CardWidth - 8, 14), Qt::AlignCenter,
               p.fontMetrics().elidedText(look.gameName, Qt::ElideRight, CardWidth - 8));
    font.setPixelSize(8);
    p.setFont(font);
    p.drawText(QRect(4, 148, CardWidth - 8, 14), Qt::AlignCenter, look.fileName);
    // The mark is drawn last, rotated about the card centre, so it lies across everything else.
    if (!look.mark.isEmpty()) {
        p.save();
        p.translate(CardWidth / 2, CardHeight / 2);
        p.rotate(-30);
        font.setPixelSize(20);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(255, 60, 60));
        p.drawText(QRect(-80, -14, 160, 28), Qt::AlignCenter, look.mark);
        p.restore();
    }
    return image;
}

// Encodes at quality 88 into memory; the result is whatever the writer produced, with no check of
// its return value.
QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(88);
    writer.write(image);
    return bytes;
}

// BMP bytes are used for the group icons in the database archive.
QByteArray bmp(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

namespace {

// Ten fixed sets with planted cases: a card without a game (NA), a special-card game (0), an
// unknown game (999) and a CRC the database does not know.
QList<DemoGroup> handMadeGroups(bool lettered)
{
    struct SetPlan {
        const char16_t *key;
        const char16_t *code;
        const char16_t *caption;
        int cards;
    };
    const SetPlan plans[] = {
        {u"S01", u"FOREST", u"Лесные духи", 10},
        {u"S02", u"DRAGON", u"Драконы севера", 12},
        {u"S03", u"PIRATE", u"Космические пираты", 9},
        {u"S04", u"GEAR", u"Механизмы", 8},
        {u"S05", u"SEA", u"Морские легенды", 10},
        {u"S06", u"CASTLE", u"Замки", 8},
        {u"S07", u"ALCHEMY", u"Алхимия", 9},
        {u"S08", u"CITY", u"Старый город", 10},
        {u"S09", u"RUNE", u"Руны", 6},
        {u"S10", u"BEAST", u"Звери", 11},
    };
    QList<DemoSet> sets;
    int gameIndex = 0;
    for (const SetPlan &plan : plans) {
        DemoSet set{QString::fromUtf16(plan.key), QString::fromUtf16(plan.caption), {}};
        for (int n = 1; n <= plan.cards; ++n) {
            // The last card is unique, every fourth one rare.
            const quint8 rarity = n == plan.cards ? RarityUnique : (n % 4 == 0 ? RarityRare : RarityCommon);
            // gameIndex grows once per set, so all cards of set i share game code 101 + i, apart
            // from the overrides below.
            QString game = QString::number(101 + gameIndex % 10);
            if (n == 3)
                game = u"NA"_s;
            if (n == 5 && set.key == u"S04"_s)
                game = u"0"_s;
            if (n == 6 && set.key == u"S02"_s)
                game = u"999"_s;  // a game the game list does not know
            DemoCard card;
            // The name carries code, number, rarity and game, e.g. the third FOREST card becomes
            // FOREST_3_<rarity>_NA.JPG.
            card.name = u"%1_%2_%3_%4.JPG"_s.arg(QString::fromUtf16(plan.code)).arg(n).arg(rarity).arg(game);
            card.rarity = rarity;
            const QString gameName = game == u"NA"_s ? u"Без игры"_s
                : game == u"0"_s                     ? u"Особые карты"_s
                : game == u"999"_s                   ? u"Неизвестная игра"_s
                                                     : QString::fromUtf16(GameNames[gameIndex % 10]);
            // The CRC is taken from the encoded JPEG bytes, so the database matches exactly what
            // the collection writes.
            card.bytes = jpeg(drawCard({set.caption, card.name, n, rarity, gameName, {}}, lettered));
            card.crcText = CrcText(crcOf(card.bytes));
            set.cards.append(card);
        }
        sets.append(set);
        ++gameIndex;
    }
    // A card whose checksum the database does not know.
    sets[2].cards[1].crcText = QString::fromUtf16(UnknownCrc);

    // Sets 0 to 3, 4 to 6 and 7 to 9 form the three groups; the third gets no setup, so its block
    // ends directly with END.
    QList<DemoGroup> groups(3);
    groups[0].line = u"1 Игры Zenith Play"_s;
    groups[0].setup
        = {u"ICON=ZP"_s, u"LINKCAPTION=Сайт Zenith Play"_s, u"LINK=https://zenithplay.example/"_s, u"CLASS=ZP"_s};
    groups[0].sets = sets.mid(0, 4);
    groups[1].line = u"2 Частные коллекции"_s;
    groups[1].setup = {u"ICON=ARCADE"_s, u"CLASS=Private"_s};
    groups[1].sets = sets.mid(4, 3);
    groups[2].line = u"3 Разное"_s;
    groups[2].sets = sets.mid(7, 3);
    return groups;
}

QList<DemoGroup> syntheticGroups(const Options &options)
{
    QList<DemoGroup> groups;
    for (int s = 0; s < options.sets; ++s) {
        // A new group starts at every twentieth set, so groups.last() always exists when a set is
        // appended. Only the first group gets CLASS=ZP.
        if (s % 20 == 0) {
            DemoGroup group;
            group.line = u"%1 Группа %1"_s.arg(groups.size() + 1);
            group.setup = {u"CLASS=%1"_s.arg(groups.isEmpty() ? u"ZP"_s : u"Private"_s)};
            groups.append(group);
        }
        // The key is zero-padded to four digits (set 7 gives SYN0007), while card names use the
        // unpadded code SYN7.
        DemoSet set{u"SYN%1"_s.arg(s, 4, 10, QLatin1Char('0')), u"Сет %1"_s.arg(s + 1), {}};
        const QString code = u"SYN%1"_s.arg(s);
        for (int n = 1; n <= options.cardsPerSet; ++n) {
            const quint8 rarity = n % 20 == 0 ? RarityUnique : (n % 5 == 0 ? RarityRare : RarityCommon);
            DemoCard card;
            // Game code is 100 plus the set index modulo the game count, with qMax guarding
            // against zero; with 50 games, sets 7 and 57 both use 107.
            card.name = u"%1_%2_%3_%4.JPG"_s.arg(code).arg(n).arg(rarity).arg(100 + s % qMax(1, options.games));
            card.rarity = rarity;
            card.bytes = jpeg(drawCard({set.caption, card.name, n, rarity, {}, {}}, options.lettered));
            card.crcText = CrcText(crcOf(card.bytes));
            set.cards.append(card);
        }
        groups.last().sets.append(set);
    }
    return groups;
}

bool writeDatabase(const QString &path, const QList<DemoGroup> &groups, QString *error)
{
    ZipWriter zip;
    // error must be non-null here; write guarantees this by pointing it at a local string.
    if (!zip.create(path)) {
        *error = zip.errorString();
        return false;
    }
    zip.setComment(QString::number(DatabaseVersion));
    // The icon member names match the ICON= values in the group setup lines.
    zip.add(u"ZP.bmp"_s, bmp(icon(QColor(0x3A6FD8), 0)));
    zip.add(u"ARCADE.bmp"_s, bmp(icon(QColor(0xD8A02A), 1)));
    zip.add(u"USER.bmp"_s, bmp(icon(QColor(0x2A9D8F), 2)));

    // The sets index lists, per group, its line, then key=caption for each set; each set also gets
    // its own member, key.txt, listing name=crc for its cards.
    QStringList sets{u"; Группы и сеты базы карт"_s};
    for (const DemoGroup &group : groups) {
        sets.append(group.line);
        for (const DemoSet &set : group.sets) {
            sets.append(set.key + u'=' + set.caption);
            QStringList cards{u"; %1"_s.arg(set.caption)};
            for (const DemoCard &card : set.cards)
                cards.append(card.name + u'=' + card.crcText);
            zip.add(set.key + u".txt"_s, textMember(cards));
        }
        if (group.setup.isEmpty()) {
            sets.append(u"END"_s);
        } else {
            sets.append(u"SETUP"_s);
            sets.append(group.setup);
            sets.append(u"END"_s);
        }
        // A blank line separates the group blocks.
        sets.append(QString());
    }
    zip.add(u"!!!Sets!!!.txt"_s, textMember(sets));

    // Codes 101 to 149, followed by NA and 0; 999 is left out on purpose.
    QStringList games;
    for (int i = 0; i < 10; ++i)
        games.append(u"%1=%2"_s.arg(101 + i).arg(QString::fromUtf16(GameNames[i])));
    for (int i = 10; i < 50; ++i)
        games.append(u"%1=Игра %1"_s.arg(100 + i));
    games.append(u"NA=Без игры"_s);
    games.append(u"0=Особые карты"_s);
    zip.add(u"!!!GameList!!!.txt"_s, textMember(games));

    zip.add(u"!!!RSS!!!.txt"_s,
            textMember({u"CHANNEL1=Новости Zenith Play"_s, u"LINK1=https://zenithplay.example/news.rss"_s,
                        u"OPENSPLITTER1=1"_s, u"CHANNEL2=Форум: обмен картами"_s,
                        u"LINK2=https://zenithplay.example/forum.rss"_s}));
    if (!zip.commit()) {
        *error = zip.errorString();
        return false;
    }
    return true;
}

bool writePlaceholderPack(const QString &path, bool lettered, QString *error)
{
    ZipWriter zip;
    if (!zip.create(path)) {
        *error = zip.errorString();
        return false;
    }
    const struct {
        const char16_t *name;
        QColor color;
        const char16_t *text;
    } kinds[] = {
        {u"Error", QColor(0x54934C), u"Ошибка"},        {u"Common", QColor(0x2A9D8F), u"Нет карты"},
        {u"Rare", QColor(0x276DAB), u"Нет карты"},      {u"Unique", QColor(0xED5F55), u"Нет карты"},
        {u"CRC", QColor(0x555555), u"Неизвестная CRC"},
    };
    // One placeholder image per kind, stored as <name>.jpg in the pack.
    for (const auto &kind : kinds) {
        QImage image(CardWidth, CardHeight, QImage::Format_RGB32);
        image.fill(kind.color.lighter(170));
        QPainter p(&image);
        p.setPen(QPen(kind.color, 4, Qt::DashLine));
        p.drawRect(QRect(4, 4, CardWidth - 9, CardHeight - 9));
        if (lettered) {
            QFont font(u"DejaVu Sans"_s);
            font.setPixelSize(12);
            font.setBold(true);
            p.setFont(font);
            p.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf16(kind.text));
        }
        // Ending the painter before encoding makes sure the drawing is complete when jpeg reads
        // the image.
        p.end();
        zip.add(QString::fromUtf16(kind.name) + u".jpg"_s, jpeg(image));
    }
    if (!zip.commit()) {
        *error = zip.errorString();
        return false;
    }
    return true;
}

bool writeHandMadeCollection(const QString &cards, const QList<DemoGroup> &groups, bool lettered, QString *error)
{
    // Flattened in group order, so index s matches the hand-made plan order S01 to S10.
    QList<DemoSet> sets;
    for (const DemoGroup &group : groups)
        sets.append(group.sets);
    // S06 is complete, S05 lacks only rare cards, the others miss a bit of everything.
    auto isOwned = [&](int s, int n) {
        if (sets.at(s).key == u"S06"_s)
            return true;
        if (sets.at(s).key == u"S05"_s)
            return sets.at(s).cards.at(n).rarity != RarityRare;
        // n is zero-based, so each set's first card is always owned. For s = 1, n = 1 gives 10 %
        // 10 = 0 (owned) and n = 2 gives 17 % 10 = 7 (missing).
        return (n * 7 + s * 3) % 10 < 6 || n == 0;
    };
    // Owned: most cards, spread over a few folders; every set misses something, one is complete.
    for (int s = 0; s < sets.size(); ++s) {
        const DemoSet &set = sets.at(s);
        // The first four sets go in the collection root, the next three in Частные/, and the last
        // three in one folder per caption under Разное/.
        const QString folder = s < 4 ? QString() : (s < 7 ? u"Частные/"_s : u"Разное/%1/"_s.arg(set.caption));
        for (int n = 0; n < set.cards.size(); ++n) {
            const DemoCard &card = set.cards.at(n);
            if (!isOwned(s, n))
                continue;
            QString name = card.name;
            // The first set's third card is owned, so a lower-case file name is always written.
            if (s == 0 && n == 2)
                name = name.toLower();  // the file system keeps whatever case the user gave
            if (!writeFile(cards + folder + name, card.bytes, error))
                return false;
        }
    }
    // Finds the first card of the second set that is not owned, starting after the always-owned
    // first card; by the formula above this is index 2.
    int missing = 1;
    while (isOwned(1, missing))
        ++missing;
    const DemoCard &misnamed = sets[1].cards[missing];  // a card the collection lacks, under a wrong name
    const DemoCard &duplicate = sets[0].cards[0];
    const DemoCard &damaged = sets[3].cards[3];
    // A copy that differs from the card: marked, or a dark corner where no fonts are at hand.
    QImage copy = drawCard({sets[3].caption, damaged.name, 4, damaged.rarity, {}, u"КОПИЯ"_s}, lettered);
    // Without lettering, the mark and the missing game name are not drawn, so the corner is what
    // makes the bytes differ.
    if (!lettered)
        QPainter(&copy).fillRect(QRect(0, 0, 24, 24), Qt::black);
    QByteArray wrong = jpeg(copy);
    // The damaged copy goes to the same root path as the genuine owned card, which the loop above
    // already wrote, and replaces it. The two Old/ files duplicate owned S05 cards inside the
    // folder the settings exclude.
    return writeFile(cards + u"Скан0001.jpg"_s, misnamed.bytes, error)
        && writeFile(cards + u"Дубли/"_s + duplicate.name, duplicate.bytes, error)
        && writeFile(cards + damaged.name, wrong, error)
        && writeFile(cards + u"Old/"_s + sets[4].cards[1].name, sets[4].cards[1].bytes, error)
        && writeFile(cards + u"Old/Архив/"_s + sets[4].cards[2].name, sets[4].cards[2].bytes, error);
}

bool writeSyntheticCollection(const QString &cards, const QList<DemoGroup> &groups, double share, QString *error)
{
    // index runs across all sets, so the spread continues over set boundaries rather than
    // restarting per set.
    int index = 0;
    for (const DemoGroup &group : groups) {
        for (const DemoSet &set : group.sets) {
            const QString folder = cards + set.key + u'/';
            QDir().mkpath(folder);
            for (const DemoCard &card : set.cards) {
                // An even spread of the owned share: the fractional part of index * share steps over 1.
                const bool owned = int((index + 1) * share) > int(index * share);
                ++index;
                if (owned && !writeFile(folder + card.name, card.bytes, error))
                    return false;
            }
        }
    }
    return true;
}

// The first window for the captions the panel shows: the sets' and the groups' (a group's line
// is its number, a blank and its caption).
FirstWindow firstWindowFor(const QList<DemoGroup> &groups)
{
    QStringList items;
    QStringList headers;
    for (const DemoGroup &group : groups) {
        // section from field 1 to the end drops the leading number, so "2 Частные коллекции" gives
        // "Частные коллекции".
        headers.append(group.line.section(u' ', 1));
        for (const DemoSet &set : group.sets)
            items.append(set.caption);
    }
    return firstWindow(items, headers);
}

}  // namespace

bool write(const QString &dir, const Options &options, QString *error)
{
    // Lets every helper write to *error without checking for null.
    QString ignored;
    if (!error)
        error = &ignored;
    const QString root = QDir(dir).absolutePath() + u'/';
    if (!QDir().mkpath(root)) {
        *error = u"Не удалось создать папку \"%1\"."_s.arg(root);
        return false;
    }
    // A positive set count selects synthetic data; the same groups then drive the database, the
    // collection and the window sizing, so the three stay consistent.
    const QList<DemoGroup> groups = options.sets > 0 ? syntheticGroups(options) : handMadeGroups(options.lettered);
    if (!writeDatabase(root + u"Pictora.zip"_s, groups, error))
        return false;
    const QString cards = root + u"Cards/"_s;
    if (options.writeCollection) {
        const bool ok = options.sets > 0 ? writeSyntheticCollection(cards, groups, options.ownedShare, error)
                                         : writeHandMadeCollection(cards, groups, options.lettered, error);
        if (!ok)
            return false;
    } else if (!QDir().mkpath(cards)) {
        // The settings name the folder: an empty collection, not a missing one.
        *error = u"Не удалось создать папку \"%1\"."_s.arg(cards);
        return false;
    }
    if (!writePlaceholderPack(root + u"NoImage.zip"_s, options.lettered, error))
        return false;
    const QString ini = root + u"Pictora.ini"_s;
    // An existing settings file is kept untouched, so user settings survive a rerun. The new one
    // points ScanDir at Cards and excludes Old.
    if (!QFile::exists(ini)) {
        QStringList lines{u"[Setup]"_s,   u"ScanDir=Cards\\"_s, u"NoImage=NoImage.zip"_s,
                          u"[Exclude]"_s, u"Count=1"_s,         u"Item1=Old"_s};
        // Window sizing uses the hand-made captions only, so synthetic data never gets it.
        if (options.sizedWindow && options.sets == 0)
            lines += firstWindowLines(firstWindowFor(groups));
        if (!Text::writeLines(ini, lines, error))
            return false;
    }
    return true;
}

}  // namespace Pictora::Demo
