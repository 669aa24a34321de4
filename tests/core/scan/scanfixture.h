#pragma once

// The scan tests' fixture: a program folder with a small card database and a collection folder.

#include "common/testsupport.h"
#include "core/files/filecrc.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace ScanFixture {

using namespace Pictora;

inline QByteArray content(const QString &card)
{
    return "JPEG picture of " + card.toUtf8();
}

inline QString crcOf(const QByteArray &bytes)
{
    return CrcText(quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size()))));
}

// Answers the rename questions from a list and records what the scan asked and showed.
class ScriptedHooks : public ScanHooks
{
public:
    QList<bool> answers;
    QList<RenameQuestion> questions;
    QStringList messages;
    QList<QStringList> shownLogs;

    bool askRename(const RenameQuestion &q) override
    {
        questions.append(q);
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    void renameTargetExists(const QString &message) override { messages.append(message); }
    void showLog(const QStringList &log) override { shownLogs.append(log); }
    void idle() override
    {
        if (onIdle)
            onIdle(++idles);
    }

    // Run at each chance to process window messages, with its count from 1.
    std::function<void(int)> onIdle;
    int idles = 0;
};

// A program folder with a small card database and a collection folder "Cards/".
class Fixture
{
public:
    // Sets: caption, then card names; each card's checksum is that of content(name) unless given
    // as "NAME=CRC".
    explicit Fixture(const QList<QStringList> &sets, const QStringList &ini = {},
                     const QString &collection = u"Cards"_s)
    {
        root = m_dir.path() + u'/' + collection + u'/';
        QDir().mkpath(root);
        TestSupport::Members members;
        QStringList setLines{u"1 Group"_s};
        for (int s = 0; s < sets.size(); ++s) {
            QStringList cards;
            for (const QString &card : sets.at(s).mid(1))
                cards.append(card.contains(u'=') ? card : card + u'=' + crcOf(content(card)));
            const QString key = u"S%1"_s.arg(s);
            setLines.append(key + u'=' + sets.at(s).first());
            members.append({key + u".txt"_s, TestSupport::text(cards)});
        }
        setLines.append(u"END"_s);
        members.append({u"!!!Sets!!!.txt"_s, TestSupport::text(setLines)});
        members.append({u"!!!GameList!!!.txt"_s, TestSupport::text({u"5=Game"_s})});
        TestSupport::writeZip(path(u"Pictora.zip"_s), members, u"1"_s);
        TestSupport::writeFile(path(u"Pictora.ini"_s),
                               TestSupport::text(QStringList{u"[Setup]"_s, u"ScanDir="_s + collection + u'\\'} + ini));
    }

    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }

    void file(const QString &relative, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(root + relative).absolutePath());
        TestSupport::writeFile(root + relative, bytes);
    }
    void card(const QString &relative, const QString &card) { file(relative, content(card)); }

    Session &open()
    {
        session = std::make_unique<Session>();
        session->open(m_dir.path());
        session->loadCatalogue();
        return *session;
    }

    ScanOutcome scan(ScanMode mode = ScanMode::Full, CacheUse cache = CacheUse::Ignore)
    {
        if (!session)
            open();
        return CollectionScanner(*session, hooks).ScanCollection(cache, mode);
    }

    QStringList found() const
    {
        QStringList relative;
        for (const QString &p : session->scanResults().foundCards())
            relative.append(p.mid(root.size()));
        return relative;
    }

    QString root;
    ScriptedHooks hooks;
    std::unique_ptr<Session> session;

private:
    QTemporaryDir m_dir;
};

inline const QStringList OneSet{u"Set"_s, u"X_1_0_5.JPG"_s, u"Y_2_0_5.JPG"_s, u"Z_3_1_5.JPG"_s};

}  // namespace ScanFixture
