#pragma once

// What the update tests share: databases and version files to serve, the window that passes the
// download messages on, the boxes a check showed, and program folders of the demo database.
#include "common/demofolder.h"
#include "common/httpserver.h"
#include "common/modalwatcher.h"
#include "common/testsupport.h"
#include "core/files/ziparchive.h"
#include "core/session/session.h"
#include "demo/demodata.h"
#include "gui/update/updaterun.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace UpdateFixture {

using namespace Qt::Literals::StringLiterals;
using Pictora::UpdateRun;
using Pictora::ZipReader;

inline QByteArray database(int version)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"db.zip"_s);
    TestSupport::writeZip(path, {{u"!!!Sets!!!.txt"_s, TestSupport::text({u"END"_s})}}, QString::number(version));
    return TestSupport::readFile(path);
}

inline QByteArray versionFile(int major, int minor, int db, qint64 size)
{
    return u"%1\r\n%2\r\n%3\r\n%4\r\n"_s.arg(major).arg(minor).arg(db).arg(size).toLatin1();
}

// The demo database under another version number, without one of its members when named.
inline QByteArray renumbered(const QString &path, int version, const QString &without = QString())
{
    ZipReader zip;
    if (!zip.open(path))
        return {};
    TestSupport::Members members;
    for (int i = 0; i < zip.count(); ++i) {
        if (zip.name(i).compare(without, Qt::CaseInsensitive) != 0)
            members.append({zip.name(i), zip.read(i).value_or(QByteArray())});
    }
    if (!without.isEmpty() && members.size() == zip.count())
        return {};
    QTemporaryDir dir;
    const QString target = dir.filePath(u"new.zip"_s);
    TestSupport::writeZip(target, members, QString::number(version));
    return TestSupport::readFile(target);
}

// A window that passes its download messages on to the check, as the main window does.
class CheckWindow : public QWidget
{
public:
    UpdateRun *run = nullptr;

protected:
    void customEvent(QEvent *event) override
    {
        if (!run || !run->downloadMessage(event))
            QWidget::customEvent(event);
    }
};

// The message boxes the watcher answered; it also meets the update window itself, which does not
// close on its request.
inline QList<ModalWatcher::Seen> boxes(const ModalWatcher &watcher)
{
    QList<ModalWatcher::Seen> seen;
    for (const ModalWatcher::Seen &s : watcher.seen) {
        if (s.objectName != u"FormDownload"_s)
            seen.append(s);
    }
    return seen;
}

// Program folders holding the demo database, a settings file of the given lines and a scan cache
// "cache" that an installation must remove and anything else must leave.
class DemoFolders
{
public:
    bool init(QString *error)
    {
        m_template = m_root.filePath(u"template"_s);
        Pictora::Demo::Options options;
        options.writeCollection = false;
        options.lettered = false;
        return Pictora::Demo::write(m_template, options, error);
    }
    QString make(const QStringList &iniLines)
    {
        const QString dir = m_root.filePath(u"run%1"_s.arg(++m_count));
        TestSupport::copyDemoDatabase(m_template, dir, iniLines);
        TestSupport::writeFile(dir + u"/Cards.dat"_s, "cache");
        return dir + u'/';
    }
    int count() const { return m_count; }

private:
    QTemporaryDir m_root;
    QString m_template;
    int m_count = 0;
};

// One check as the main window runs it: its window passes the download messages on, and the
// addresses it would open in the browser are listed. adjust changes the host before the start
// (deadlines).
class Check
{
public:
    Check(Pictora::Session &session, const QUrl &home, const std::function<void(UpdateRun::Host &)> &adjust = {})
        : run(host(session, home, adjust))
    {
        window.run = &run;
    }

    CheckWindow window;
    QList<QUrl> opens;
    UpdateRun run;

private:
    UpdateRun::Host host(Pictora::Session &session, const QUrl &home,
                         const std::function<void(UpdateRun::Host &)> &adjust)
    {
        UpdateRun::Host h{&window, &session, Pictora::HomeServer{home}, {}, [this](const QUrl &u) { opens.append(u); }};
        if (adjust)
            adjust(h);
        return h;
    }
};

// What every update test class holds besides QObject: the local server on 127.0.0.1 and the
// program folders.
class UpdateTests
{
protected:
    TestHttpServer m_server;
    DemoFolders m_folders;

    // For initTestCase: the server listening and the template folder written.
    bool start(QString *error)
    {
        if (!m_server.listen()) {
            *error = u"the test server does not listen"_s;
            return false;
        }
        return m_folders.init(error);
    }
    QString demoFolder(const QStringList &iniLines) { return m_folders.make(iniLines); }
    // A folder of its own on the server for the check of the latest program folder: "/name3/".
    QString newHome(const QString &name) const { return u"/%1%2/"_s.arg(name).arg(m_folders.count()); }
    // Under home, the session's database one version newer, announced and trickling in (64 bytes
    // every 100 ms).
    void serveSlowNewerDatabase(const Pictora::Session &session, const QString &home)
    {
        const QByteArray newDb = renumbered(session.databasePath(), session.databaseVersion() + 1);
        m_server.setBody(home + u"Version.txt"_s, versionFile(1, 6, session.databaseVersion() + 1, newDb.size()));
        TestHttpServer::Response slow{newDb};
        slow.trickleBytes = 64;
        slow.trickleIntervalMs = 100;
        m_server.setResponse(home + u"Files/Pictora.zip"_s, slow);
    }
};

}  // namespace UpdateFixture
