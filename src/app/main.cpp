#include "core/session/datafolder.h"
#include "core/session/programlock.h"
#include "core/session/qttranslation.h"
#include "gui/common/messages.h"
#include "gui/common/toolicons.h"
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
    QApplication::setApplicationName(QString::fromUtf16(Pictora::ApplicationName));
    // The window groups with the desktop entry, which is named like the program's icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf16(Pictora::ToolIcons::AppIconName));
    Pictora::installQtTranslation();

    // Beside the program, or the user's own data folder when the program is installed.
    const Pictora::DataFolder data = Pictora::chooseDataFolder(Pictora::currentDataFolderPlaces());
    if (!data.error.isEmpty())
        Pictora::Messages::error(nullptr, data.error);
    const QString programDir = data.dir;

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

    Pictora::TFormMain window(programDir, data.layout);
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
