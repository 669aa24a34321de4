/*
 * Carries out one check synchronously. It opens the connection, then fetches and parses the
 * version file while waiting on its thread. It compares that with the session's database version
 * and runs TFormDownload modally. Only after the window ends with Yes does it wait for and install
 * the database. Each return that records a result passes through finish, which substitutes the
 * cancelled text once cancel was called. m_running and m_form point at stack objects only while
 * they are waited on, so cancel can reach them during those waits.
 */
#include "gui/update/updaterun.h"

#include "core/net/recievethread.h"
#include "core/session/session.h"
#include "gui/common/messages.h"
#include "gui/update/tformdownload.h"

#include <QCoreApplication>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// 64 KiB is the largest version file accepted.
constexpr qint64 VersionFileMaxBytes = 64 * 1024;

void prepare(TRecieveThread &thread, const InternetHandle &internet, const QUrl &url, QObject *receiver, qint32 tag)
{
    // These are the fields the thread uses: where it posts, under which tag, and which two event
    // types mark progress and done.
    thread.Finished = false;
    thread.NotifyWindow = receiver;
    thread.Url = url;
    thread.Internet = internet;
    thread.NotifyTag = tag;
    thread.DoneMessage = MsgDownloadDone;
    thread.ProgressMessage = MsgDownloadProgress;
}

// The status text of a failed transfer: its cause when it has one.
QString failureText(const TRecieveThread &thread)
{
    // A transfer that did not fail, or failed without text, gets the general connection error.
    return thread.Failed && !thread.errorText().isEmpty() ? u"Ошибка: "_s + thread.errorText()
                                                          : u"Ошибка соединения"_s;
}

}  // namespace

QObject *UpdateRun::messageReceiver() const
{
    // A receiver given in the host takes precedence over the window.
    return m_host.receiver ? m_host.receiver : m_host.window;
}

void UpdateRun::status(const QString &text)
{
    if (m_host.setStatus)
        m_host.setStatus(text);
    // Processing events here lets the status bar repaint before the next blocking step.
    QCoreApplication::processEvents();
}

bool UpdateRun::finish(bool installed, const QString &result)
{
    // Once cancelled, every outcome reads as interrupted, whatever the step reported.
    m_result = m_cancelled ? u"Проверка прервана"_s : result;
    return installed;
}

bool UpdateRun::run()
{
    m_cancelled = false;
    m_result.clear();
    status(u"Проверка новой версии"_s);
    const Settings &settings = m_host.session->settings();
    QString cause;
    const std::optional<InternetHandle> internet = OpenInternet(settings.UseProxy, settings.ProxyAddress, &cause);
    if (!internet) {
        // A cause is appended after a colon only when OpenInternet gave one.
        const QString text = u"Невозможно установить соединение"_s + (cause.isEmpty() ? QString() : u": "_s + cause);
        status(text);
        return finish(false, text);
    }

    std::optional<ServerVersion> server;
    // fetchVersionFile has already recorded the result through finish on every false return.
    if (!fetchVersionFile(*internet, &server))
        return false;
    const UpdateKind kind = compareVersions(*server, m_host.session->databaseVersion());
    if (kind == UpdateKind::None) {
        status(u"Новой версии не обнаружено"_s);
        return finish(false, u"Новой версии не обнаружено (установлена версия %1)"_s.arg(
                                 localVersionText(m_host.session->databaseVersion())));
    }
    const QString found = kind == UpdateKind::Program ? u"На сайте есть новая версия программы: %1"_s
                                                      : u"На сайте есть новая база данных: %1"_s;
    const QString offered = found.arg(serverVersionText(*server));

    TRecieveThread database;
    // Tag 1 is the only tag TFormDownload counts; the version file uses tag 0.
    prepare(database, *internet, m_host.home.database(), messageReceiver(), 1);
    database.MaxBytes = TRecieveThread::DatabaseMaxBytes;
    database.DeadlineMs = m_host.databaseDeadlineMs;
    // Cancel stays the result when the check is cancelled before the window runs.
    int result = QMessageBox::Cancel;
    {
        TFormDownload form(m_host.window);
        form.setThread(&database);
        form.ExpectedBytes = server->databaseSize;
        form.setVersions(localVersionText(m_host.session->databaseVersion()), serverVersionText(*server));
        form.UpdateKind = int(kind);
        form.setHomePage(m_host.home.homePage());
        if (m_host.openUrl)
            form.openUrl = m_host.openUrl;
        // Centred on the main window: a window 800 wide at left 100 puts the 288-wide form at 100
        // + (800 − 288) / 2 = 356.
        if (m_host.window) {
            const QRect area = m_host.window->geometry();
            form.move(area.left() + (area.width() - form.width()) / 2,
                      area.top() + (area.height() - form.height()) / 2);
        }
        m_form = &form;
        // A cancel that came before the form existed skips exec entirely.
        if (!m_cancelled)
            result = form.exec();
        m_form = nullptr;
    }
    // Any end but Yes reports the offer, including the program case, whose window always ends with
    // Cancel.
    if (result != QMessageBox::Yes || m_cancelled)
        return finish(false, offered);
    // The done event came after the results were published; the thread may still be returning.
    database.wait();
    QString error;
    // installDatabase gets the failure flag, the data, the expected size and the thread's error,
    // and decides whether anything is installed.
    if (!installDatabase(m_host.session->programDir(),
                         {database.Failed, database.Data, server->databaseSize, database.errorText()}, &error)) {
        Messages::warning(m_host.window, error, u"Обновление"_s);
        // The box shows the error as is; the result text has its carriage returns turned into line
        // feeds.
        return finish(false, QString(error).replace(u'\r', u'\n'));
    }
    return finish(true, u"Установлена новая база данных %1"_s.arg(serverVersionText(*server)));
}

// The version file, waited for; false (with the status told, unless cancelled) when there is no
// usable one.
bool UpdateRun::fetchVersionFile(const InternetHandle &internet, std::optional<ServerVersion> *server)
{
    TRecieveThread versionFile;
    prepare(versionFile, internet, m_host.home.versionFile(), messageReceiver(), 0);
    versionFile.MaxBytes = VersionFileMaxBytes;
    versionFile.DeadlineMs = m_host.versionFileDeadlineMs;
    // A check cancelled before this point never starts the transfer.
    if (m_cancelled)
        return finish(false, {});
    // While waited on, m_running lets cancel stop this transfer.
    m_running = &versionFile;
    versionFile.start();
    versionFile.waitFinished();
    m_running = nullptr;
    // After a cancel, no status is shown and the result reads as interrupted.
    if (m_cancelled)
        return finish(false, {});
    // An empty body counts as a failure even when the thread reports none.
    if (versionFile.Failed || versionFile.Data.isEmpty()) {
        status(failureText(versionFile));
        // The status bar gets the Russian text from failureText above; the result gets the
        // thread's own failureText.
        return finish(false, versionFile.failureText());
    }
    // A page that is not a version file (a cut transfer) is no answer either.
    *server = parseVersionFile(versionFile.Data);
    if (!*server) {
        status(u"Ошибка соединения"_s);
        // The message names only the host of the version file's URL.
        return finish(false, u"Файл версии на сервере «%1» не прочитан"_s.arg(m_host.home.versionFile().host()));
    }
    return true;
}

void UpdateRun::cancel()
{
    m_cancelled = true;
    // Either wait in progress is ended; the flag covers steps not yet begun.
    if (m_running)
        m_running->cancel();
    if (m_form)
        m_form->cancel();
}

bool UpdateRun::downloadMessage(QEvent *event)
{
    auto *download = dynamic_cast<DownloadEvent *>(event);
    // Only the two download event types are claimed; anything else goes back to the caller.
    if (!download
        || (event->type() != QEvent::Type(MsgDownloadProgress) && event->type() != QEvent::Type(MsgDownloadDone)))
        return false;
    // Download events are consumed even with no form open, such as the version file's.
    if (m_form)
        m_form->downloadMessage(*download);
    return true;
}

}  // namespace Pictora
