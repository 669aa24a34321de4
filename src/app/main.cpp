#include "core/session/programlock.h"
#include "gui/common/messages.h"
#include "gui/mainwindow/singleviewer.h"
#include "gui/mainwindow/stopsignalwatcher.h"
#include "gui/mainwindow/unitmain.h"

#include <QApplication>
#include <QProxyStyle>
#include <QSessionManager>

using namespace Qt::Literals::StringLiterals;

namespace {

// Hints appear after 600 ms.
class HintDelayStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 600;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new HintDelayStyle);
    QApplication::setApplicationName(u"ZP Pictora Viewer"_s);
    const QString programDir = QCoreApplication::applicationDirPath();

    // One viewer per program folder: a second one brings the first to the front and ends.
    Pictora::ProgramLock lock(programDir);
    if (lock.tryLock() == Pictora::ProgramLock::Status::Busy) {
        const bool viewer = lock.holder().appName == u"pictora"_s;
        if (viewer && Pictora::SingleViewer::raiseRunning(programDir))
            return 0;
        Pictora::Messages::error(nullptr, lock.busyText());
        return 1;
    }
    Pictora::SingleViewer single(programDir);
    if (lock.status() == Pictora::ProgramLock::Status::Held)
        single.listen();

    Pictora::TFormMain window(programDir);
    QObject::connect(&single, &Pictora::SingleViewer::raiseRequested, &window,
                     [&window] { Pictora::SingleViewer::bringToFront(&window); });
    // Stop signals, the session's end and a quit from outside save as a close does.
    Pictora::StopSignalWatcher stops;
    QObject::connect(&stops, &Pictora::StopSignalWatcher::stopRequested, &window, &Pictora::TFormMain::stopRequested);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, &Pictora::TFormMain::commitSession);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.close(); });
    if (window.showAtStart())
        window.show();
    return app.exec();
}
